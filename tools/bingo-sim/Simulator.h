#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "BotPlayer.h"
#include "EconomyReport.h"
#include "app/BingoGameHost.h"
#include "app/HeadlessDriver.h"
#include "app/Stage.h"
#include "core/Enums.h"
#include "engine/render/SoftwareTarget.h"

namespace sim {

// What the simulator runs.
struct SimOptions {
    std::uint64_t seed = 1;
    BotOptions bot;
    // The pack a new player starts in: 'A', 'B', or 0 for what the resources' Settings.json says.
    char pack = 0;
    // Game seconds a frame lasts while anything happens, and while the bot only waits for cards. Every wait
    // of the game (the five-second ball, the half-second meter step, the one-second refill tick) is a whole
    // number of 0.25 s frames, so this length changes nothing the game does.
    double frameSeconds = 1.0 / 60.0;
    double idleFrameSeconds = 1.0;
    // The local time the game starts at ("YYYY-MM-DD HH:MM:SS").
    std::string now = "2026-06-01 09:00:00";
    // Prints every tap of the bot on standard error.
    bool trace = false;
};

// The bot cannot go on (a panel it cannot leave, a play that never ends) or the game failed.
class SimError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The real game, headless and never drawn, with the record in memory, played by a BotPlayer one play at a
// time. The game runs exactly as under the headless driver (the same host, stage, panels and managers, the
// driver's manual clock moved by every frame) with zero-length stand-in ads and no web service.
class Simulator {
public:
    // A bot that sees nothing change on the screen or in the record for this long is stuck.
    static constexpr double StuckSeconds = 900;

    explicit Simulator(SimOptions options);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    ~Simulator();

    // Starts the game on the resources already located; false with a reason when it cannot.
    bool Start(std::string& error);
    // The pack the player started in ('A' or 'B'), once started.
    char Pack() const { return startedPack_; }
    // Plays the next play: from where the last one ended to the home screen after this one. Throws SimError
    // when the bot gets stuck, and whatever the game throws when it fails.
    PlayResult Play();
    // The player record as JSON text.
    std::string RecordJson();
    // Tells the game it quits (it saves into its in-memory store, as at the end of a driver script).
    void Quit();

private:
    void Frame(double dt);
    // Adds the balance changes since the last look to the play's accounts.
    void Account(PlayResult& play);
    void OnCardStockChanged(int change, Out_Module::PanelType from);
    // What the screen and the play look like, for a stuck bot's report.
    std::string Describe();

    SimOptions options_;
    // The host outlives the stage its views hang under, as in the game's own main.
    app::BingoGameHost host_;
    std::unique_ptr<app::Stage> stage_;
    std::unique_ptr<engine::SoftwareTarget> target_;
    std::ostringstream driverOut_;
    std::ostringstream driverErr_;
    std::unique_ptr<app::HeadlessDriver> driver_;
    std::unique_ptr<BotPlayer> bot_;

    double now_ = 0;
    long long played_ = 0;
    Balances last_{};
    // Card-stock changes reported since the last look.
    int cardsSpent_ = 0;
    int cardsRefilled_ = 0;
    int cardsFromOffers_ = 0;
    int cardsWon_ = 0;
    int cardsPlayed_ = 0;
    bool quit_ = false;
    char startedPack_ = 0;
};

}  // namespace sim
