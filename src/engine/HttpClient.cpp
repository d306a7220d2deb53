/*
 * Carries web requests over libcurl's multi interface without blocking the frame. Send configures
 * an easy handle and queues it; the frame listener calls Poll, which lets curl move data into the
 * shared operation through WriteBody and hands completed transfers to Finish. The caller holds the
 * same operation and sees the result once its done flag is set. Each Transfer owns its curl
 * handles until Finish or the destructor releases them, and a null easy handle marks it as ready
 * for erasing.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/AppIdentity.h"
#include "engine/Log.h"

namespace engine {

// Curl keeps raw pointers to this object for its callbacks, so it lives behind a unique_ptr and
// keeps its address when the vector grows.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    std::shared_ptr<HttpOperation> op;
    std::size_t maxBody = 0;
    std::string url;
};

namespace {

// URL without its query, so logs never carry ids or tokens sent as parameters.
std::string WithoutQuery(std::string_view url) { return std::string(url.substr(0, url.find('?'))); }

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

std::size_t HttpClient::WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    auto& body = t->op->response_.body;
    // The cap is inclusive: with 1048576 bytes allowed, a body of exactly that size passes and one
    // more byte aborts. Chunks received earlier stay in the body.
    if (body.size() + bytes > t->maxBody) {
        t->op->response_.bodyTooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    body.append(data, bytes);
    return bytes;
}

HttpClient::HttpClient(FrameLoop& loop) : loop_(&loop) {
    // Curl's global setup has to precede the first handle. As a function static it runs once, and
    // it outlives a static client whose constructor triggered it.
    static CurlGlobal global;
    multi_ = curl_multi_init();
    listenerId_ = loop_->AddListener([this](const FrameClock&) { Poll(); });
}

HttpClient::~HttpClient() {
    // The listener captures this, so it goes before anything it would touch.
    loop_->RemoveListener(listenerId_);
    for (auto& t : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        curl_mime_free(t->mime);
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}


std::shared_ptr<const HttpOperation> HttpClient::Send(HttpRequest request) {
    if (!IsWebUrl(request.url)) return RefusedNotWeb(request.url);
    auto op = std::make_shared<HttpOperation>();
    auto t = std::make_unique<Transfer>();
    t->op = op;
    t->maxBody = request.maxBodyBytes;
    t->url = WithoutQuery(request.url);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The URL check above sees only the first address; this holds redirect targets to the same two
    // schemes.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    // A fourth redirect ends the transfer with a curl error, which Finish reports as a failed
    // connection.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Curl takes whole milliseconds, so the default of 10 seconds becomes 10000.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (const std::string& agent = AppIdentity::Current().userAgent; !agent.empty())
        curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    if (request.method == HttpRequest::Method::PostForm) {
        t->mime = curl_mime_init(e);
        for (const auto& [name, value] : request.formFields) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    }
    // Queuing sends nothing yet; the transfer starts moving at the next Poll. Curl has copied the
    // URL and form fields, so the request may go out of scope.
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
    return op;
}

void HttpClient::Poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) Finish(*t, msg->data.result);
    }
    // Erasing waits until the message loop is over, so Finish works on a Transfer that still
    // exists.
    std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
}

void HttpClient::Finish(Transfer& t, int code) {
    auto& r = t.op->response_;
    // The status must be read before the handle is cleaned up. It stays 0 when no reply arrived.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        // An abort by WriteBody also arrives as a curl error, but there the server did answer, so
        // connectionFailed stays false.
        if (!r.bodyTooLarge) {
            r.connectionFailed = true;
            r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            r.error = curl_easy_strerror(static_cast<CURLcode>(code));
        } else {
            r.error = "reply too large";
        }
        Log::Warn("Web request to {} failed: {}", t.url, r.error);
    } else if (r.status >= 400) {
        r.httpError = true;
        r.error = "status " + std::to_string(r.status);
    }
    t.op->done_ = true;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    curl_mime_free(t.mime);
    t.easy = nullptr;
    t.mime = nullptr;
}

std::size_t HttpClient::InFlight() const { return transfers_.size(); }

}  // namespace engine
