#pragma once

// A fake game and event service on 127.0.0.1 for tests of the game's web requests, scripted reply by reply.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace onlinetest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One request the fake service received.
struct Hit {
    std::string method;
    std::string path;
    Fields form;  // multipart fields, in the order they were sent
};

// A fake game and event service on 127.0.0.1: every path answers a set status and body after a set delay.
class FakeService {
public:
    struct Reply {
        Reply(int status_ = 200, std::string body_ = "", int delayMs_ = 0, std::string location_ = "")
            : status(status_), body(std::move(body_)), delayMs(delayMs_), location(std::move(location_)) {}
        int status;
        std::string body;
        int delayMs;
        std::string location;  // a redirect's target, when set
    };

    FakeService() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Answer({"GET", req.path, {}}, res);
        });
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& content) {
            Hit hit{"POST", req.path, {}};
            if (req.is_multipart_form_data()) {
                content(
                    [&](const httplib::MultipartFormData& part) {
                        hit.form.emplace_back(part.name, "");
                        return true;
                    },
                    [&](const char* data, size_t size) {
                        if (!hit.form.empty()) hit.form.back().second.append(data, size);
                        return true;
                    });
            } else {
                content([](const char*, size_t) { return true; });
            }
            Answer(std::move(hit), res);
        });
        // One request per connection, so stopping the server never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeService() {
        server_.stop();
        thread_.join();
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Set(const std::string& path, Reply reply) { SetSequence(path, {std::move(reply)}); }
    // Replies given in turn; the last one repeats.
    void SetSequence(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(replies);
    }
    std::vector<Hit> Hits() {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_;
    }
    int HitsOf(const std::string& path) {
        int n = 0;
        for (const auto& h : Hits()) n += h.path == path ? 1 : 0;
        return n;
    }
    // The form of the last request to a path.
    Fields LastForm(const std::string& path) {
        Fields form;
        for (const auto& h : Hits())
            if (h.path == path) form = h.form;
        return form;
    }

private:
    void Answer(Hit hit, httplib::Response& res) {
        Reply reply{404, "", 0, ""};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = replies_.find(hit.path); it != replies_.end() && !it->second.empty()) {
                reply = it->second.front();
                if (it->second.size() > 1) it->second.erase(it->second.begin());
            }
            hits_.push_back(std::move(hit));
        }
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        res.status = reply.status;
        if (!reply.location.empty()) res.set_header("Location", reply.location);
        res.set_content(reply.body, "application/json");
    }

    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Reply>> replies_;
    std::vector<Hit> hits_;
    int port_ = 0;
};

}  // namespace onlinetest
