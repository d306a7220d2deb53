#include "engine/HttpClient.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

// The browser's web requests: the page's fetch(), with an abort after the total time limit, redirects either
// followed by the browser or refused (a redirect reply then counts as a failed request, as nothing was
// answered), and the same reply size cap as on the desktop. Replies arrive between frames and are handed to
// the waiting tasks at the next Poll.

namespace engine {

struct HttpClient::Transfer {
    int id = 0;
    std::shared_ptr<HttpOperation> op;
    std::size_t maxBody = 0;
    std::string url;
    bool arrived = false;
    bool finished = false;
};

namespace {

std::string WithoutQuery(std::string_view url) { return std::string(url.substr(0, url.find('?'))); }

int nextId = 1;
// Replies that came in, by transfer id: status, failure kind (0 none, 1 network, 2 time-out, 3 redirect), body.
struct Arrival {
    long status = 0;
    int failure = 0;
    std::string body;
};
std::map<int, Arrival>& Arrivals() {
    static std::map<int, Arrival> arrivals;
    return arrivals;
}

// clang-format off
EM_JS(void, vx_http_start, (int id, int post, const char* url, const char* fieldsJson, int timeoutMs,
                            int follow, int maxBody), {
    var target = UTF8ToString(url);
    var fields = JSON.parse(UTF8ToString(fieldsJson));
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timedOut = false;
    var timer = setTimeout(function() { timedOut = true; if (controller) controller.abort(); }, timeoutMs);
    var init = { method: post ? 'POST' : 'GET', redirect: follow ? 'follow' : 'manual', credentials: 'omit',
                 cache: 'no-store' };
    if (controller) init.signal = controller.signal;
    if (post) {
        var form = new FormData();
        for (var i = 0; i < fields.length; i++) form.append(fields[i][0], fields[i][1]);
        init.body = form;
    }
    function done(status, failure, bytes) {
        clearTimeout(timer);
        var n = bytes ? bytes.length : 0;
        var ptr = _malloc(n + 1);
        if (n) HEAPU8.set(bytes, ptr);
        Module._vx_http_done(id, status, failure, ptr, n);
        _free(ptr);
    }
    fetch(target, init).then(function(response) {
        if (response.type === 'opaqueredirect' || (response.redirected && !follow)) { done(0, 3, null); return; }
        return response.arrayBuffer().then(function(buffer) {
            var bytes = new Uint8Array(buffer);
            // One byte past the cap tells C++ the reply was too large.
            if (bytes.length > maxBody) bytes = bytes.subarray(0, maxBody + 1);
            done(response.status, 0, bytes);
        });
    }).catch(function(e) { done(0, timedOut ? 2 : 1, null); });
});
// clang-format on

}  // namespace

std::size_t HttpClient::WriteBody(char*, std::size_t, std::size_t, void*) { return 0; }

HttpClient::HttpClient(FrameLoop& loop) : loop_(&loop) {
    listenerId_ = loop_->AddListener([this](const FrameClock&) { Poll(); });
}

HttpClient::~HttpClient() {
    loop_->RemoveListener(listenerId_);
    // Replies to requests nobody waits for any more are dropped as they come.
    for (auto& t : transfers_) Arrivals().erase(t->id);
}

std::shared_ptr<const HttpOperation> HttpClient::Send(HttpRequest request) {
    if (!IsWebUrl(request.url)) return RefusedNotWeb(request.url);
    auto op = std::make_shared<HttpOperation>();
    auto t = std::make_unique<Transfer>();
    t->id = nextId++;
    t->op = op;
    t->maxBody = request.maxBodyBytes;
    t->url = WithoutQuery(request.url);
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& [name, value] : request.formFields) fields.push_back({name, value});
    const double seconds = std::max(request.connectTimeoutSeconds, request.totalTimeoutSeconds);
    vx_http_start(t->id, request.method == HttpRequest::Method::PostForm ? 1 : 0, request.url.c_str(),
                  fields.dump().c_str(), static_cast<int>(seconds * 1000), request.followRedirects ? 1 : 0,
                  static_cast<int>(std::min<std::size_t>(request.maxBodyBytes, 1 << 30)));
    transfers_.push_back(std::move(t));
    return op;
}

void HttpClient::Poll() {
    if (transfers_.empty()) return;
    for (auto& t : transfers_) {
        auto it = Arrivals().find(t->id);
        if (it == Arrivals().end()) continue;
        auto& r = t->op->response_;
        Arrival& a = it->second;
        r.status = a.status;
        if (a.failure != 0) {
            r.connectionFailed = true;
            r.timedOut = a.failure == 2;
            r.error = a.failure == 2 ? "timed out" : a.failure == 3 ? "redirect refused" : "network error";
            Log::Warn("Web request to {} failed: {}", t->url, r.error);
        } else if (a.body.size() > t->maxBody) {
            r.bodyTooLarge = true;
            r.error = "reply too large";
            Log::Warn("Web request to {} failed: {}", t->url, r.error);
        } else {
            r.body = std::move(a.body);
            if (r.status >= 400) {
                r.httpError = true;
                r.error = "status " + std::to_string(r.status);
            }
        }
        t->op->done_ = true;
        t->finished = true;
        Arrivals().erase(it);
    }
    std::erase_if(transfers_, [](const auto& t) { return t->finished; });
}

void HttpClient::Finish(Transfer&, int) {}

std::size_t HttpClient::InFlight() const { return transfers_.size(); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void vx_http_done(int id, int status, int failure, const char* body, int length) {
    engine::Arrival a;
    a.status = status;
    a.failure = failure;
    if (length > 0) a.body.assign(body, static_cast<std::size_t>(length));
    engine::Arrivals()[id] = std::move(a);
}
