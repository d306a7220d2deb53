/*
 * Decides which addresses may be requested, takes hosts out of them and assembles query strings.
 * IsWebUrl is the gate for the rest: HostOf returns nothing for a URL that fails it, and
 * IsPrivateWebUrl combines it with HostOf and IsLoopbackHost. Apart from the main client and the
 * refused operation, these are pure functions of their arguments.
 */
#include "engine/HttpClient.h"

#include "engine/Log.h"

#include <algorithm>
#include <cctype>

// The parts of the web client every platform shares: the main client and the URL rules. The transfers
// themselves are in HttpClient.cpp (libcurl) or web/HttpClientFetch.cpp (the browser's fetch).

namespace engine {

HttpClient& HttpClient::Main() {
    // The main loop is constructed while the argument is evaluated, before the client is complete,
    // so at exit the client is destroyed first and can still remove its listener.
    static HttpClient client(FrameLoop::Main());
    return client;
}

std::shared_ptr<const HttpOperation> HttpClient::RefusedNotWeb(const std::string& url) {
    auto op = std::make_shared<HttpOperation>();
    op->response_.connectionFailed = true;
    op->response_.error = "refused: not an http(s) address";
    // The operation is done before the caller receives it, so a task waiting on it needs no Poll.
    op->done_ = true;
    // The query may carry codes or addresses, so the log names the address without it.
    Log::Warn("Web request refused: '{}' is not an http(s) address", url.substr(0, url.find('?')));
    return op;
}

bool HttpClient::IsWebUrl(std::string_view url) {
    std::string_view rest;
    if (url.rfind("http://", 0) == 0) rest = url.substr(7);
    else if (url.rfind("https://", 0) == 0) rest = url.substr(8);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '?') return false;
    // The cast to unsigned keeps bytes of 0x80 and above from comparing as negative and being
    // rejected with the control characters.
    return std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '\\' || c == '"' || c == '<' || c == '>';
    });
}

std::string HttpClient::HostOf(std::string_view url) {
    if (!IsWebUrl(url)) return {};
    std::string_view rest = url.substr(url.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // "user:pass@host" names the host after the last '@'.
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string_view host;
    // An IPv6 address contains colons itself, so its end is the bracket: "[::1]:80" gives "::1".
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
    // The comparison includes the end so that a trailing dot, as in "127.0.0.1.", yields an empty
    // part and is refused. "127.1" has valid parts but only two of them, so it fails the final
    // count.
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

std::string HttpClient::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three bytes per input byte is the longest possible result, so the string does not grow
    // again.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // The high half of the byte comes first: '/' is 0x2F and becomes "%2F". Text in UTF-8
            // is encoded byte by byte, so "é" becomes "%C3%A9".
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string HttpClient::BuildUrl(std::string_view base, std::string_view path,
                                 const std::vector<std::pair<std::string, std::string>>& query) {
    std::string url(base);
    while (!url.empty() && url.back() == '/' && !path.empty() && path.front() == '/') url.pop_back();
    url += path;
    // A base or path that already has a '?' is continued with '&'.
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

}  // namespace engine
