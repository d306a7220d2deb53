#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/FrameLoop.h"

namespace engine {

// One web request: a GET, or a POST of multipart form data with text fields.
struct HttpRequest {
    enum class Method { Get, PostForm };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> formFields;  // PostForm only, sent in this order
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 20;
    std::size_t maxBodyBytes = 1 << 20;  // a longer reply is cut off and reported as failed
    bool followRedirects = true;         // off: a redirect is the reply itself, never followed elsewhere

    // A GET of `url`.
    static HttpRequest Get(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return r;
    }
    // A multipart POST of text fields to `url`.
    static HttpRequest PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields) {
        HttpRequest r;
        r.method = Method::PostForm;
        r.url = std::move(url);
        r.formFields = std::move(fields);
        return r;
    }
    // The same request with other time limits.
    HttpRequest WithTimeouts(double connectSeconds, double totalSeconds) && {
        connectTimeoutSeconds = connectSeconds;
        totalTimeoutSeconds = totalSeconds;
        return std::move(*this);
    }
    // The same request, answered by whatever the address itself replies (a redirect is not followed).
    HttpRequest WithoutRedirects() && {
        followRedirects = false;
        return std::move(*this);
    }
    // The same request with another reply size cap.
    HttpRequest WithMaxBody(std::size_t bytes) && {
        maxBodyBytes = bytes;
        return std::move(*this);
    }
};

// What came back; a request that could not be sent at all has connectionFailed set.
struct HttpResponse {
    long status = 0;
    bool connectionFailed = false;  // no reply: refused, unreachable, TLS failure, time-out, refused URL
    bool httpError = false;         // a reply with a status of 400 or more
    bool timedOut = false;
    bool bodyTooLarge = false;
    std::string body;
    std::string error;  // a short reason for logs; never holds request data
    bool Succeeded() const { return !connectionFailed && !httpError && !bodyTooLarge; }
};

// A request in flight; finished once the client has polled its completion.
class HttpOperation {
public:
    bool Done() const { return done_; }
    const HttpResponse& Response() const { return response_; }

private:
    friend class HttpClient;
    bool done_ = false;
    HttpResponse response_;
};

// Web requests on libcurl's multi interface, advanced once per frame and never blocking it.
// Tasks wait with `co_await WaitUntil{[op] { return op->Done(); }}`.
class HttpClient {
public:
    // A client polled by `loop` every frame.
    explicit HttpClient(FrameLoop& loop);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // The client the game uses, polled by the main frame loop.
    static HttpClient& Main();

    // Starts a request. Only http and https URLs are sent; anything else finishes at once as failed.
    std::shared_ptr<const HttpOperation> Send(HttpRequest request);
    // Moves every transfer forward without waiting and completes the finished ones.
    void Poll();
    // Requests not yet finished.
    std::size_t InFlight() const;

    // Percent-encodes a query value.
    static std::string UrlEncode(std::string_view text);
    // base + path + "?k1=v1&k2=v2..." with the keys in the given order and the values encoded.
    static std::string BuildUrl(std::string_view base, std::string_view path,
                                const std::vector<std::pair<std::string, std::string>>& query);
    // True for an absolute http:// or https:// URL with a host.
    static bool IsWebUrl(std::string_view url);
    // The host of a web URL, lower-cased, without user info, port or IPv6 brackets; empty when there is none.
    static std::string HostOf(std::string_view url);
    // True for a host name that can only mean this machine (localhost, 127.x.x.x, ::1).
    static bool IsLoopbackHost(std::string_view host);
    // True for a web URL whose traffic is either encrypted (https) or never leaves this machine.
    static bool IsPrivateWebUrl(std::string_view url);

private:
    struct Transfer;
    // The finished operation of a request whose URL is not an http(s) address; both platforms send nothing for it.
    static std::shared_ptr<const HttpOperation> RefusedNotWeb(const std::string& url);
    // Receives reply bytes, refusing more than the request's cap.
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* transfer);
    void Finish(Transfer& transfer, int curlCode);

    FrameLoop* loop_;
    std::uint64_t listenerId_ = 0;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
