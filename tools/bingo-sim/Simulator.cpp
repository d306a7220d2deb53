/*
 * Runs the game headless one play at a time and turns the changes in the player record into the
 * accounts of each play. Start builds the stage, target, driver and host in a fixed order, then
 * sets the card stock hook and makes the bot, so it must succeed before the first play. Play
 * loops: the bot acts, Frame moves game time on by one step, and Account compares the balances
 * with the last look. Card stock changes arrive through the hook and wait in counters until
 * Account checks them against the record and empties them.
 */
#include "Simulator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/JsonDepth.h"
#include "app/DeviceDriverCommands.h"
#include "bingo/CardGenerate.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/DateTime.h"
#include "engine/EnumNames.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/ViewRenderer.h"

namespace sim {
namespace {

using Out_Module::CardGenerate;
using Out_Module::GameManager;
using Out_Module::PanelType;

// The drawable the driver is given; nothing is ever drawn on it.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The simulator's fixed settings: stand-in ads that last no time and always come, no service to talk to, and
// the new player's pack, whatever a developer's own settings file or environment says, so that a run depends
// on its resources, its options and its seed alone.
std::map<std::string, std::string> FixedSettings(char pack) {
    return {
        {"new_player_pack", std::string(1, pack)},
        {"desktop_ad_rewarded_seconds", "0"},
        {"desktop_ad_interstitial_seconds", "0"},
        {"desktop_ad_fill", "always"},
        {"desktop_ad_display", "works"},
        {"game_service_url", ""},
        {"event_service_url", ""},
        {"feature_switch_url", ""},
        {"install_check_url", ""},
        {"attribution_network", ""},
    };
}

// The new player's pack as the resources' own Settings.json gives it (the game's rule: only B is B).
char ResourcesPack() {
    std::ifstream in(engine::Resources::Root() / "Settings.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto settings = engine::ParseJsonText<nlohmann::json>(text);
    // Text that did not parse, or whose top level is not an object, counts as pack A, as do a
    // missing entry and one that is not a string.
    if (settings.is_discarded() || !settings.is_object()) return 'A';
    const auto it = settings.find("new_player_pack");
    // A lower-case b counts as B too.
    return it != settings.end() && it->is_string() && (*it == "B" || *it == "b") ? 'B' : 'A';
}

}  // namespace

Simulator::Simulator(SimOptions options) : options_(std::move(options)) {}

// The hook is shared by the whole process and holds this object's address, so it is cleared before
// the object goes. The quit is sent only when a driver was made and Quit has not run yet.
Simulator::~Simulator() {
    GameManager::hooks.cardStockChanged = nullptr;
    if (driver_ && !quit_) Quit();
}

bool Simulator::Start(std::string& error) {
    // The time is checked first, so a badly written one fails before any process-wide state is
    // touched.
    const auto start = engine::DateTime::ParseIso(options_.now);
    if (!start) {
        error = "the start time must be \"YYYY-MM-DD HH:MM:SS\"";
        return false;
    }
    engine::ViewRenderer::InstallSpriteSizeProvider();
    // Seeded before the host starts, so that random draws made during the start already follow
    // from the seed.
    engine::Random::Shared().Seed(options_.seed);
    app::InstallHeadlessDevice();

    stage_ = std::make_unique<app::Stage>(kWidth, kHeight);
    target_ = std::make_unique<engine::SoftwareTarget>(kWidth, kHeight);
    if (!target_->Renderer().SetLanguage("en", &error)) return false;
    app::HostContext context;
    context.recordInMemory = true;
    // A pack of 0 means none was chosen, and only then are the resources asked.
    startedPack_ = options_.pack ? options_.pack : ResourcesPack();
    context.settingOverrides = FixedSettings(startedPack_);
    // Nothing reads the analytics events here; a few are kept, so a long run's memory stays put.
    context.keptEvents = 16;
    context.language = "en";
    context.metrics = stage_->Metrics();
    context.headless = true;
    context.setTextLanguage = [this](std::string_view code, std::string& why) {
        return target_->Renderer().SetLanguage(code, &why);
    };
    // The driver's clock is installed first, so the game starts at the start time.
    driver_ = std::make_unique<app::HeadlessDriver>(*stage_, host_, *target_, *start, driverOut_, driverErr_);
    if (!host_.Start(stage_->Root(), context, error)) return false;
    // Set after the host's start and just before the first balances are read, with no frame in
    // between, so the hook's counters and last_ begin from the same card stock.
    GameManager::hooks.cardStockChanged = [this](int change, PanelType from) { OnCardStockChanged(change, from); };
    bot_ = std::make_unique<BotPlayer>(*driver_, host_, options_.bot);
    if (options_.trace) {
        bot_->onTap = [this](double now, const std::string& what) {
            std::fprintf(stderr, "bingo-sim: play %lld at %.2f s: %s\n", played_, now, what.c_str());
        };
    }
    // The baseline is read once the game is up, so what a new player starts with is not booked as
    // a gain of the first play.
    last_ = ReadBalances(GameManager::SaveData());
    return true;
}

// Sorts each change by its sign and the panel it came from. A change of -2 adds 2 to both
// cardsSpent_ and cardsPlayed_; Account empties the first after every frame, while the second
// lasts for the whole play and tells Play that it has started.
void Simulator::OnCardStockChanged(int change, PanelType from) {
    if (change < 0) {
        cardsSpent_ -= change;
        cardsPlayed_ -= change;
    } else if (from == PanelType::MainPanel) {
        // The refill timer's card (the main panel itself only ever spends).
        cardsRefilled_ += change;
    } else if (from == PanelType::GetMoreBingoCardsPanel) {
        cardsFromOffers_ += change;
    } else {
        cardsWon_ += change;
    }
}

// Runs exactly one driver frame of dt game seconds. now_ is a separate sum of these steps,
// starting at 0, so every frame must go through here for it to keep pace with the driver.
void Simulator::Frame(double dt) {
    app::DriverCommand frame;
    frame.kind = app::DriverCommand::Kind::Frames;
    frame.frames = 1;
    frame.seconds = dt;
    driver_->Execute(frame);
    now_ += dt;
}

void Simulator::Account(PlayResult& play) {
    const Balances now = ReadBalances(GameManager::SaveData());
    for (std::size_t i = 0; i < now.size(); ++i) {
        // A plain difference would hide cards spent and refilled in the same frame, so the card
        // stock is handled below.
        if (i == kCardNumIndex) continue;
        // Gains and spending are both kept as positive amounts: gold going from 100 to 70 adds 30
        // to spent. Changes within one frame are netted, so 50 in and 30 out together show as 20
        // gained.
        const long long change = now[i] - last_[i];
        (change > 0 ? play.gained[i] : play.spent[i]) += change > 0 ? change : -change;
    }
    // The card stock is accounted from the game's own reports, which must add up to what the record holds.
    const long long reported = cardsRefilled_ + cardsFromOffers_ + cardsWon_ - cardsSpent_;
    // For example, 1 refilled, 2 won and 4 spent report -1, so a stock of 10 must now be 9.
    const long long changed = now[kCardNumIndex] - last_[kCardNumIndex];
    if (changed != reported)
        throw SimError(fmt::format("play {}: the card stock changed by {} but the game reported {} (refilled {}, "
                                   "offers {}, won {}, spent {})",
                                   play.play, changed, reported, cardsRefilled_, cardsFromOffers_, cardsWon_,
                                   cardsSpent_));
    play.gained[kCardNumIndex] += cardsWon_;
    play.spent[kCardNumIndex] += cardsSpent_;
    play.cardsRefilled += cardsRefilled_;
    play.cardsFromOffers += cardsFromOffers_;
    // Emptied together with moving last_ on, or the next look would compare old reports with a new
    // difference. cardsPlayed_ stays, as it belongs to the whole play.
    cardsRefilled_ = cardsFromOffers_ = cardsWon_ = cardsSpent_ = 0;
    last_ = now;
}

PlayResult Simulator::Play() {
    PlayResult result;
    result.play = ++played_;
    bot_->BeginPlay();
    const auto& record = GameManager::SaveData();
    // These counts run over the player's whole life; the differences taken at the end give this
    // play's share.
    const int wheelBefore = record.playWheelTimes;
    const int boxesBefore = record.totalOpenBoxTimes;
    const int ballOffersBefore = record.totalGetMoreBallTimes;
    const double start = now_;
    double lastChange = now_;
    std::string lastFront;
    std::size_t lastCalled = 0;
    Balances lastBalances = last_;
    // Must be zero before the loop, because a value above zero means that this play's cards have
    // been paid for.
    cardsPlayed_ = 0;
    bool playShown = false;

    for (;;) {
        const bool started = cardsPlayed_ > 0;
        const BotStep step = bot_->Act(now_, !started);
        // The play is over once the home screen is back after the game panel showed it.
        if (started && playShown && step.home) break;
        // Waiting for cards uses the longer idle frame, which keeps long refill waits cheap to
        // simulate.
        const double dt = step.waitingForCards ? options_.idleFrameSeconds : options_.frameSeconds;
        Frame(dt);
        if (step.waitingForCards) result.waitSeconds += dt;
        Account(result);
        // Remembered once seen. Without it, a home screen still showing just after the cards were
        // paid for would end the play at once.
        if (cardsPlayed_ > 0 && host_.IsShown("GamePanel").value_or(false)) playShown = true;

        const std::size_t called = CardGenerate::Instance ? CardGenerate::Instance->hasShowBallNums.size() : 0;
        // A tap, a new front panel, another called ball or a changed balance counts as progress. A
        // refilled card changes the balances, so a long wait for several cards restarts the stuck
        // clock with each one.
        if (step.tapped || bot_->Front() != lastFront || called != lastCalled || last_ != lastBalances) {
            lastChange = now_;
            lastFront = bot_->Front();
            lastCalled = called;
            lastBalances = last_;
        } else if (now_ - lastChange > StuckSeconds) {
            // The limit must be passed, not just met: with one-second idle frames and no progress,
            // the 901st frame throws.
            throw SimError(fmt::format("play {}: nothing has changed for {:.0f} s of game time; {}", result.play,
                                       now_ - lastChange, Describe()));
        }
    }

    result.seconds = now_ - start;
    result.cards = cardsPlayed_;
    // Without an instance, the balls stay 0 and the lines stay empty.
    if (const CardGenerate* play = CardGenerate::Instance) {
        result.balls = static_cast<int>(play->hasShowBallNums.size());
        // The smaller of the two sizes keeps the copy inside the vector: 4 counts with 2 panels in
        // play give 2 entries.
        const std::size_t cards = std::min<std::size_t>(play->all_panel_bingoCount.size(),
                                                        static_cast<std::size_t>(play->PanelNum()));
        result.lines.assign(play->all_panel_bingoCount.begin(),
                            play->all_panel_bingoCount.begin() + static_cast<std::ptrdiff_t>(cards));
    }
    result.after = last_;
    result.rewardedAds = bot_->TakeRewardedAds();
    result.interstitialAds = bot_->TakeInterstitialAds();
    result.wheelSpins = record.playWheelTimes - wheelBefore;
    result.keyBoxes = record.totalOpenBoxTimes - boxesBefore;
    result.extraBallOffers = record.totalGetMoreBallTimes - ballOffersBefore;
    return result;
}

std::string Simulator::Describe() {
    std::string panels;
    for (const std::string& p : host_.VisiblePanels()) panels += (panels.empty() ? "" : ", ") + p;
    app::DriverCommand state;
    state.kind = app::DriverCommand::Kind::Game;
    state.name = "state";
    // The driver writes its answers into this stream, so older output is emptied first and only
    // the state asked for here remains.
    driverOut_.str({});
    driver_->Execute(state);
    std::string play = driverOut_.str();
    if (!play.empty() && play.back() == '\n') play.pop_back();
    const auto& record = GameManager::SaveData();
    return fmt::format("panels showing (front first): [{}]; the play: {}; cards {}, keys {}, tutorial step {}", panels,
                       play, record.cardNum, record.key, record.guideStep);
}

// Without a record the text is "null", which is still valid JSON.
std::string Simulator::RecordJson() { return host_.RecordJson().value_or("null"); }

void Simulator::Quit() {
    // Set before the command runs, so the destructor does not send a second quit, even if this one
    // throws.
    quit_ = true;
    app::DriverCommand quit;
    quit.kind = app::DriverCommand::Kind::Quit;
    driver_->Execute(quit);
}

}  // namespace sim
