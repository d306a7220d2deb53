#include "app/OnlineDriverCommands.h"

#include <charconv>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "app/DriverCommands.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/HttpClient.h"
#include "online/Server.h"

namespace app {
namespace {

bool RequestsOut() {
    const auto* server = Out_Module::Server::Instance;
    return engine::HttpClient::Main().InFlight() > 0 || (server && server->RequestsInFlight() > 0);
}

}  // namespace

void RegisterOnlineDriverCommands() {
    DriverCommands::Register("settle", "settle [SECONDS]", [](std::string_view arguments, std::ostream&) {
        double limit = 10.0;
        if (!arguments.empty()) {
            const auto [end, ec] =
                std::from_chars(arguments.data(), arguments.data() + arguments.size(), limit);
            if (ec != std::errc() || end != arguments.data() + arguments.size() || limit <= 0)
                return std::string("settle takes a positive number of seconds");
        }
        // Web replies take real time, which frames run as fast as they can do not give them.
        const auto start = std::chrono::steady_clock::now();
        constexpr double kFrame = 1.0 / 60.0;
        auto* manual = dynamic_cast<engine::ManualClock*>(&engine::Clock::Current());
        do {
            if (manual) manual->Advance(kFrame);
            engine::FrameLoop::Main().Advance(kFrame);
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limit))
                return std::string("web requests still out after the time limit");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (RequestsOut());
        return std::string();
    });
}

}  // namespace app
