#include "app/DriverCommands.h"

#include <charconv>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "ads/AdsDriverCommands.h"
#include "app/DeviceDriverCommands.h"
#include "bingo/PlayDriverCommands.h"
#include "cashout/CashoutDriverCommands.h"
#include "dice/DiceDriverCommands.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/HttpClient.h"
#include "online/OnlineDriverCommands.h"
#include "online/Server.h"
#include "rewards/RewardDriverCommands.h"
#include "rewards/SideGameDriverCommands.h"
#include "screens/GuideDriverCommands.h"

namespace app {
namespace {

bool RequestsOut() {
    const auto* server = Out_Module::Server::Instance;
    return engine::HttpClient::Main().InFlight() > 0 || (server && server->RequestsInFlight() > 0);
}

// `settle [SECONDS]`: runs frames in real time until no web request of the game is out any more.
void RegisterSettle() {
    DriverCommands::Register("settle", "settle [SECONDS]", [](const DriverArgs& args, std::ostream&) {
        double limit = 10.0;
        if (!args.rest.empty()) {
            const auto [end, ec] =
                std::from_chars(args.rest.data(), args.rest.data() + args.rest.size(), limit);
            if (ec != std::errc() || end != args.rest.data() + args.rest.size() || limit <= 0)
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

}  // namespace

void RegisterDriverCommands() {
    // Each subsystem registers the commands of its panels from a function in its own folder.
    RegisterDeviceDriverCommands();
    Out_Module::RegisterSideGameDriverCommands();
    Out_Module::RegisterPlayDriverCommands();
    Out_Module::RegisterRewardDriverCommands();
    Out_Module::RegisterOnlineDriverCommands();
    RegisterSettle();
    Out_Module::RegisterAdsDriverCommands();
    Out_Module::RegisterCashoutDriverCommands();
    Out_Module::RegisterDiceDriverCommands();
    Out_Module::RegisterGuideDriverCommands();
}

}  // namespace app
