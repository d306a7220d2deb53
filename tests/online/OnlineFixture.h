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

#include "app/GameWiring.h"
#include "online/FakeService.h"
#include "online/Server.h"
#include "screens/HomeScreensFixture.h"

namespace onlinetest {

using Out_Module::PanelType;
using Out_Module::Server;
using Out_Module::Server_RequestType;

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
        Server::connectTimeoutSeconds = 2.0;
        Server::totalTimeoutSeconds = 3.0;
        engine::Log::StartCapture();
    }
    void TearDown() override {
        if (auto* s = Server::Instance) s->Owner().Destroy();
        HomeScreensTest::TearDown();
    }

    // Points both services at `base` (or leaves them unset) and builds the client.
    Server& UseServices(const std::string& base) {
        engine::Settings::SetForTests(
            {{"package_id", "com.vexoria.bingo"}, {"game_service_url", base}, {"event_service_url", base}});
        Server& server = Server::Create(canvas.Root());
        app::WireLoadingServices();
        return server;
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
