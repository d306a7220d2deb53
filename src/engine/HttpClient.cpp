/*
 * Sends web requests through one curl multi handle and holds the URL checks that decide what may
 * be sent. Send wraps a request in a Transfer and gives the caller a shared operation to watch.
 * Once a frame the loop's listener calls Poll, which moves the transfers on and passes completed
 * ones to Finish; that fills in the response, marks the operation done and frees the curl handles.
 * Poll then drops the emptied transfers.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// Curl keeps raw pointers to this object for the write callback and the private data, so it must
// stay at one address until its handle is cleaned up; the list holds it by unique_ptr for that
// reason. A null easy handle marks a finished transfer.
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
    // The check comes before the append, so the body never exceeds the cap: with a cap of 10 and 8
    // bytes stored, a chunk of 3 is refused whole and the 8 stay. The flag lets Finish tell this
    // abort from a connection failure.
    if (body.size() + bytes > t->maxBody) {
        t->op->response_.bodyTooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    body.append(data, bytes);
    return bytes;
}

HttpClient::HttpClient(FrameLoop& loop) : loop_(&loop) {
    // A static local, so curl is set up once, before the first multi handle, however many clients
    // are made.
    static CurlGlobal global;
    multi_ = curl_multi_init();
    listenerId_ = loop_->AddListener([this](const FrameClock&) { Poll(); });
}

HttpClient::~HttpClient() {
    // The listener captures this client, so it goes first. Each easy handle then leaves the multi
    // handle before it is cleaned up, and its form data is freed after it.
    loop_->RemoveListener(listenerId_);
    for (auto& t : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        curl_mime_free(t->mime);
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Main() {
    static HttpClient client(FrameLoop::Main());
    return client;
}

bool HttpClient::IsWebUrl(std::string_view url) {
    std::string_view rest;
    if (url.rfind("http://", 0) == 0) rest = url.substr(7);
    else if (url.rfind("https://", 0) == 0) rest = url.substr(8);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '?') return false;
    // The unsigned cast lets bytes above 127 through; as signed chars they would be negative and
    // count as control characters.
    return std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '\\' || c == '"' || c == '<' || c == '>';
    });
}

std::string HttpClient::HostOf(std::string_view url) {
    if (!IsWebUrl(url)) return {};
    std::string_view rest = url.substr(url.find("://") + 3);
    // The authority is cut out first, so an '@' in the path or query is not taken for the end of
    // user info. "me:pw@HOST:80" then becomes "HOST:80", "HOST" and finally "host". User info must
    // go before the port, since it may hold a ':' itself.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // "user:pass@host" names the host after the last '@'.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string_view host;
    // An IPv6 address has colons of its own, so the brackets bound it: "[::1]:80" gives "::1".
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return {};
        host = rest.substr(1, close - 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    std::string out(host);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool HttpClient::IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 in dotted form: four decimal parts of at most three digits, each ≤ 255, the first 127.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        const auto dot = host.find('.', start);
        const std::string_view part = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

bool HttpClient::IsPrivateWebUrl(std::string_view url) {
    if (!IsWebUrl(url)) return false;
    if (url.rfind("https://", 0) == 0) return true;
    return IsLoopbackHost(HostOf(url));
}

// Works on bytes, not characters: a space (0x20) becomes "%20", and a two-byte UTF-8 character
// becomes two escapes. Three output characters per byte is the worst case, hence the reserve.
std::string HttpClient::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// When both sides bring a slash, those ending the base are dropped and the path keeps its own. If
// the joined text already has a '?', parameters continue it: "a?x=1" with k=v gives "a?x=1&k=v".
std::string HttpClient::BuildUrl(std::string_view base, std::string_view path,
                                 const std::vector<std::pair<std::string, std::string>>& query) {
    std::string url(base);
    while (!url.empty() && url.back() == '/' && !path.empty() && path.front() == '/') url.pop_back();
    url += path;
    char sep = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : query) {
        url += sep;
        url += UrlEncode(key);
        url += '=';
        url += UrlEncode(value);
        sep = '&';
    }
    return url;
}

// A refused address returns an operation that is already done, so callers wait on it like any
// other. An accepted one only joins the multi handle here; Poll moves it forward.
std::shared_ptr<const HttpOperation> HttpClient::Send(HttpRequest request) {
    auto op = std::make_shared<HttpOperation>();
    if (!IsWebUrl(request.url)) {
        op->response_.connectionFailed = true;
        op->response_.error = "refused: not an http(s) address";
        op->done_ = true;
        Log::Warn("Web request refused: '{}' is not an http(s) address", WithoutQuery(request.url));
        return op;
    }
    auto t = std::make_unique<Transfer>();
    t->op = op;
    t->maxBody = request.maxBodyBytes;
    t->url = WithoutQuery(request.url);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    // Curl copies string options and form data, so the request may go away when Send returns.
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets do not pass through IsWebUrl, so curl itself has to limit their schemes.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Seconds become whole milliseconds, 0.5 giving 500. Curl reads 0 as its default limit for
    // connecting and as no limit for the whole transfer.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Lets Poll get from a completed curl handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "VexoriaBingo");
    if (request.method == HttpRequest::Method::PostForm) {
        t->mime = curl_mime_init(e);
        for (const auto& [name, value] : request.formFields) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            curl_mime_name(part, name.c_str());
            // Passing the size keeps zero bytes inside a value.
            curl_mime_data(part, value.data(), value.size());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    }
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
        // The result is handed over by value because the message is no longer valid once Finish
        // removes the handle.
        if (t) Finish(*t, msg->data.result);
    }
    // Erased only after the message loop, so no Transfer disappears while Finish is using it.
    std::erase_if(transfers_, [](const auto& t) { return t->easy == nullptr; });
}

void HttpClient::Finish(Transfer& t, int code) {
    auto& r = t.op->response_;
    // The status must be read before the easy handle is cleaned up. It can be set even when the
    // transfer failed later, for instance on a reply that was too large.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        if (!r.bodyTooLarge) {
            r.connectionFailed = true;
            r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            r.error = curl_easy_strerror(static_cast<CURLcode>(code));
        } else {
            r.error = "reply too large";
        }
        Log::Warn("Web request to {} failed: {}", t.url, r.error);
    } else if (r.status >= 400) {
        // A reply such as 404 is a completed transfer for curl, so it is flagged here and its body
        // is kept.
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

// Refused requests never count, and finished ones stop counting when Poll drops them.
std::size_t HttpClient::InFlight() const { return transfers_.size(); }

}  // namespace engine
