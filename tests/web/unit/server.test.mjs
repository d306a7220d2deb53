import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// GET with the raw path as given (no normalisation by the client), so traversal attempts reach the server.
function get(port, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: rawPath, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('the site server types, compresses and keeps to its folder', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexoria-serve-'));
  const site = path.join(dir, 'site');
  fs.mkdirSync(path.join(site, 'fonts'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>x</title>');
  fs.writeFileSync(path.join(site, 'vexoria.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(site, 'manifest.webmanifest'), '{}');
  fs.writeFileSync(path.join(dir, 'secret.txt'), 'outside the site');
  fs.symlinkSync(path.join(dir, 'secret.txt'), path.join(site, 'link.txt'));
  const server = spawn('python3', [path.join(root, 'scripts/web-serve.py'), site, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  t.after(() => {
    server.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const url = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(String(d).trim())));
  const port = Number(new URL(url).port);

  const wasm = await get(port, '/vexoria.wasm', { 'Accept-Encoding': 'gzip, br' });
  assert.equal(wasm.status, 200);
  assert.equal(wasm.headers['content-type'], 'application/wasm');
  assert.equal(wasm.headers['content-encoding'], 'gzip');
  assert.deepEqual([...zlib.gunzipSync(wasm.body)], [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
  assert.equal(Number(wasm.headers['content-length']), wasm.body.length);

  const plain = await get(port, '/vexoria.wasm');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.body.length, 8);

  assert.equal((await get(port, '/manifest.webmanifest')).headers['content-type'], 'application/manifest+json');
  const home = await get(port, '/?seed=3');
  assert.equal(home.status, 200);
  assert.match(home.headers['content-type'], /^text\/html/);

  for (const p of ['/../secret.txt', '/%2e%2e/secret.txt', '/fonts/../../secret.txt', '/link.txt', '/fonts/', '/missing.js']) {
    const r = await get(port, p);
    assert.equal(r.status, 404, p);
    assert.ok(!r.body.toString().includes('outside the site'), p);
  }
});
