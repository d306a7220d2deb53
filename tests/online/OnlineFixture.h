#pragma once

// The game core, the panel manager and the web-service client on a design canvas, talking to a fake game and
// event service that a test starts on 127.0.0.1 and scripts reply by reply.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "online/Server.h"
#include "screens/HomeScreensFixture.h"

namespace onlinetest {

using Out_Module::PanelType;
using Out_Module::Server;
using Out_Module::Server_RequestType;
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
        int status = 200;
        std::string body;
        int delayMs = 0;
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
    void Set(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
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
        Reply reply{404, "", 0};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto it = replies_.find(hit.path); it != replies_.end()) reply = it->second;
            hits_.push_back(std::move(hit));
        }
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    }

    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Hit> hits_;
    int port_ = 0;
};

// A friend-data reply of the game service.
inline std::string FriendReply(const std::string& inviteData, const std::string& code = "VX42",
                               const std::string& uuid = "u-1", const std::string& name = "Mia") {
    return R"({"invite_data":)" + inviteData + R"(,"self_code":")" + code + R"(","uuid":")" + uuid +
           R"(","user_name":")" + name + R"("})";
}

// The home-screen fixture with the web-service overlay on the canvas and the fake service as both services.
class OnlineTest : public hometest::HomeScreensTest {
protected:
    void SetUp() override {
        HomeScreensTest::SetUp();
        Server::ResetForTests();
        Server::connectTimeoutSeconds = 2.0;
        Server::totalTimeoutSeconds = 3.0;
        engine::Log::StartCapture();
    }
    void TearDown() override {
        if (auto* s = Server::Instance) s->Owner().Destroy();
        Server::ResetForTests();
        HomeScreensTest::TearDown();
    }

    // Points both services at `base` (or leaves them unset) and builds the client.
    Server& UseServices(const std::string& base) {
        engine::Settings::SetForTests(
            {{"package_id", "com.vexoria.bingo"}, {"game_service_url", base}, {"event_service_url", base}});
        return Server::Create(canvas.Root());
    }
    // A game manager that has not started: enough for the record, the toast and requests made by hand.
    void CoreOnly() { game = std::make_unique<Out_Module::GameManager>(); }

    // Runs frames in real time until `done` holds (or a few seconds pass).
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 8.0) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(maxSeconds))
                return false;
            Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames until no request of the client is out any more.
    bool RunUntilIdle(double maxSeconds = 8.0) {
        Frame(1.0 / 60.0);  // a request task takes its first step on the next frame
        return RunUntil(
            [] {
                return Server::Instance->Owner().Tasks().RunningCount() == 0 ||
                       (Server::Instance->Owner().Tasks().RunningCount() == 1 &&
                        Server::Instance->Owner().Tasks().IsRunning("WaitConnecting"));
            },
            maxSeconds);
    }

    static Server& Client() { return *Server::Instance; }
    static bool OverlayShown() { return Client().OverlayShown(); }
    static bool FailureShown() { return OverlayShown() && Client().retryButton.Owner().ActiveInHierarchy(); }

    FakeService service;
};

}  // namespace onlinetest
