#!/usr/bin/env python3
"""Serves one folder as a static site for the browser build: the right MIME types (application/wasm, the
manifest), gzip for whoever accepts it, no directory listings, nothing outside the folder, GET and HEAD only.

    web-serve.py ROOT [--host ADDR] [--port N]   (port 0 picks a free one; the first line printed names it)
"""
import argparse
import gzip
import http.server
import os
import posixpath
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".ttf": "font/ttf",
    ".otf": "font/otf",
    ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
}
# Already compressed: gzip would only cost time.
NO_GZIP = {".png", ".woff2", ".ico"}


class Site:
    """The files under one root, each compressed once per version of the file."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.gz = {}

    def resolve(self, url_path):
        path = posixpath.normpath(urllib.parse.unquote(url_path.split("?", 1)[0].split("#", 1)[0]))
        parts = [p for p in path.split("/") if p and p not in (".", "..")]
        full = os.path.realpath(os.path.join(self.root, *parts)) if parts else self.root
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        if os.path.isdir(full):
            full = os.path.join(full, "index.html")
        return full if os.path.isfile(full) else None

    def gzipped(self, full, stat):
        key = (full, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            hit = self.gz.get(full)
            if hit and hit[0] == key:
                return hit[1]
        with open(full, "rb") as fh:
            data = gzip.compress(fh.read(), 6)
        with self.lock:
            self.gz[full] = (key, data)
        return data


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "vexoria-web"
    sys_version = ""
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.serve(True)

    def do_HEAD(self):
        self.serve(False)

    def serve(self, with_body):
        site = self.server.site
        full = site.resolve(self.path)
        if full is None:
            self.send_error(404, "Not found")
            return
        ext = os.path.splitext(full)[1].lower()
        ctype = TYPES.get(ext, "application/octet-stream")
        stat = os.stat(full)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and ext not in NO_GZIP:
            body = site.gzipped(full, stat)
            encoding = "gzip"
        else:
            with open(full, "rb") as fh:
                body = fh.read()
            encoding = None
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        # The service worker is the offline cache; the browser's own cache always asks again, so a new build
        # is never half taken from it.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("web-serve: %s %s\n" % (self.address_string(), fmt % args))


def main():
    ap = argparse.ArgumentParser(description="Serves the browser build.")
    ap.add_argument("root")
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--verbose", action="store_true")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.root, "index.html")):
        sys.exit(f"web-serve: no index.html in {a.root}")
    httpd = http.server.ThreadingHTTPServer((a.host, a.port), Handler)
    httpd.daemon_threads = True
    httpd.site = Site(a.root)
    httpd.verbose = a.verbose
    host, port = httpd.server_address[:2]
    shown = f"[{host}]" if ":" in host else host
    print(f"http://{shown}:{port}/", flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
