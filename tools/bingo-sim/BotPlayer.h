#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameHost.h"
#include "app/HeadlessDriver.h"

namespace sim {

// How the bot plays.
struct BotOptions {
    int cards = 1;          // cards it plays each time: 1, 2 or 4
    double reaction = 1.0;  // game seconds from a called ball, or a panel appearing, to its tap
    int speed = 1;          // the ball speed it picks at the start of each play: 1, 2 or 3
};

// What the bot did on one look at the screen.
struct BotStep {
    bool tapped = false;           // it tapped something
    bool home = false;             // the home screen is in front, nothing over it
    bool waitingForCards = false;  // home with too few cards and no offer left: it waits for the refill
};

// A player who takes everything the game offers: it daubs every called number after its reaction time, claims
// every reward, watches every offered video, takes the extra-ball offers, lets the wheel spin, opens every key
// box, saves into the piggy bank (and breaks it when it may), claims finished tasks and gift balloons, and when
// the card stock runs out takes the get-more-cards offer while the day has offers left, then waits for the
// refill. It sees the screen as a player does (the panels showing, the texts, which buttons respond) and taps
// through the headless driver by PANEL.field, one tap at a time. It never draws from the game's random source.
class BotPlayer {
public:
    // The shortest time between two taps, in game seconds: a quick player's pace.
    static constexpr double TapInterval = 0.25;
    // The daily limit of the get-more-cards offer (the offer panel itself refuses beyond it).
    static constexpr int CardOffersPerDay = 20;

    BotPlayer(app::HeadlessDriver& driver, app::GameHost& host, BotOptions options);

    // Looks at the screen at game time `now` (seconds since the launch) and taps what is due. On the home
    // screen it starts the next play (and claims what waits there) only while `mayStartPlay`.
    BotStep Act(double now, bool mayStartPlay);
    // A new play's window begins: the task list may be looked at again on the home screen.
    void BeginPlay();

    // Stand-in ads the bot has closed, by kind, since the last call; the counts start again.
    int TakeRewardedAds();
    int TakeInterstitialAds();

    // Told of every tap that went through: (game time, what was tapped), for --trace.
    std::function<void(double, const std::string&)> onTap;

    // The panel in front as the bot last saw it ("" before the first look).
    const std::string& Front() const { return front_; }

private:
    // A view a panel registered under a field ("PANEL.field"), or null.
    engine::ui::View* Field(std::string_view address) const;
    // The field's view is showing.
    bool Shown(std::string_view address) const;
    // The field is a button that would take a tap now.
    bool Ready(std::string_view address) const;
    // The text a field shows ("" without one).
    std::string TextOf(std::string_view address) const;
    // Taps a field through the driver when it is ready; true when the tap went through.
    bool Tap(const std::string& address, double now);
    // Runs a driver command of the game (`guide`); true when it succeeded.
    bool Command(const std::string& name, double now);

    bool AnswerAd(double now);
    BotStep PlayTurn(double now);
    BotStep HomeTurn(double now, bool mayStartPlay);
    bool AnswerPanel(const std::string& panel, double now);
    bool OpenKeyBoxes(double now);
    bool AnswerMoneyBox(double now);
    bool AnswerSlots(double now);
    bool AnswerTasks(double now);
    bool AnswerCardOffer(double now);

    app::HeadlessDriver& driver_;
    app::GameHost& host_;
    BotOptions options_;

    std::string front_;
    double frontSince_ = 0;
    std::string seenFront_;                // the panel in front when the view versions below were read
    std::uint64_t seenStructure_ = 0;
    std::uint64_t seenActivity_ = 0;
    double nextTapAt_ = 0;
    bool tasksLooked_ = false;
    bool balloonSeen_ = false;
    double balloonSince_ = 0;
    int rewardedAds_ = 0;
    int interstitialAds_ = 0;

    // The balls of the running play as the bot saw them called: when, and whether all their cells are open.
    std::vector<double> calledAt_;
    std::vector<bool> daubed_;
    std::size_t firstUndaubed_ = 0;
};

}  // namespace sim
