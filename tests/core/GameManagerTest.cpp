/*
 * Runs the game core from start-up through loading, play, rewards, background saves and analytics,
 * and checks what each step leaves behind. A test starts a GameManager on its own frame loop, acts
 * on it or on the static operations, then reads the shared record through Data(), the recorded
 * panel calls and the captured analytics events. Advancing the loop alone moves frame time, while
 * Run also moves the wall clock on which card refills depend. A test with several launches follows
 * a fixed order: release the manager, relaunch, prepare the stored record, start again.
 */
#include <gtest/gtest.h>

#include "core/GameManagerFixture.h"
#include "engine/JsonMapper.h"
#include "engine/Settings.h"

using namespace Out_Module;
using engine::DateTime;

namespace {

// Each test decides when the game starts, because hooks, settings and the stored record have to be
// in place before Start reads them.
class GameManagerTest : public vx_test::GameManagerFixture {
protected:
    // Starts the game on the test's own frame loop.
    GameManager& StartGame(float canvasHeight = 1920.0f) {
        // The new manager is built before the assignment releases the old one, so a test that
        // starts twice calls manager.reset() first. Otherwise two managers would share the loop
        // for a moment.
        manager = std::make_unique<GameManager>(loop);
        StartupContext context;
        context.canvasHeight = canvasHeight;
        manager->Start(context);
        return *manager;
    }

    engine::FrameLoop loop;
    // Declared after loop so that it is destroyed first: the manager was given the loop and must
    // not outlive it.
    std::unique_ptr<GameManager> manager;
};

// Counts broadcasts of each menu event while alive.
struct EventCounter {
    // Registers with its own address as identity, so a counter must stay where it was built; a
    // copy would not match the entries in the table.
    explicit EventCounter(std::initializer_list<EventType> types) : types_(types) {
        for (EventType t : types_) EventManager::AddListener(t, CallBack<>(this, [this, t] { ++counts[t]; }));
    }
    // The entries must still exist at this point. RemoveListener raises when an event has no
    // entry, and an exception leaving a destructor ends the program, so a counter has to go out of
    // scope before the event table is reset.
    ~EventCounter() {
        // The address alone finds the entry, so an empty function is enough here.
        for (EventType t : types_) EventManager::RemoveListener(t, CallBack<>(this, std::function<void()>()));
    }
    std::vector<EventType> types_;
    std::map<EventType, int> counts;
};

TEST_F(GameManagerTest, StartUpRunsInOrderAndShowsTheLoadingPanel) {
    std::vector<std::string> order;
    // Each step notes whether the record was loaded when it ran. The language comes before the
    // record and the panels after it, so a swapped order shows up as another string in the list.
    GameManager::hooks.languageInit = [&] {
        order.push_back(SaveManager::saveData ? "language after record" : "language");
    };
    manager = std::make_unique<GameManager>(loop);
    StartupContext context;
    // 2160 / 1920 is 1.125, the factor that scales the background; to_string writes it with six
    // decimals.
    context.canvasHeight = 2160.0f;
    context.initPanelLayers = [&] { order.push_back(SaveManager::saveData ? "panels" : "panels before record"); };
    context.initAudio = [&] { order.push_back("audio"); };
    context.scaleBackground = [&](float coe) { order.push_back("background x" + std::to_string(coe)); };
    manager->Start(context);

    EXPECT_EQ(order, (std::vector<std::string>{"language", "panels", "audio", "background x1.125000"}));
    EXPECT_EQ(GameManager::Instance, manager.get());
    EXPECT_FLOAT_EQ(GameManager::ExpandCoe, 1.125f);
    EXPECT_TRUE(GameManager::IsBigScreen);
    EXPECT_EQ(loop.TargetFrameRate(), 60);
    EXPECT_TRUE(store.Has(SaveManager::SaveKey)) << "the record is saved during start-up";
    EXPECT_EQ(calls, (std::vector<vx_test::PanelCall>{{"show", PanelType::LoadingPanel, PanelType::System, {}}}));
    // The timer starts even for a new player with a full stock and ends itself on its first frame,
    // as the refill tests below show.
    EXPECT_TRUE(manager->CardRefillTimerRunning());
}

TEST_F(GameManagerTest, OnlyAScreenTallerThanTheDesignIsABigScreen) {
    // The factors are 0.75, 1 and 1.25. A factor of exactly 1 does not count as big.
    for (const auto& [height, big] : {std::pair{1440.0f, false}, std::pair{1920.0f, false}, std::pair{2400.0f, true}}) {
        manager.reset();
        StartGame(height);
        EXPECT_FLOAT_EQ(GameManager::ExpandCoe, height / 1920.0f);
        EXPECT_EQ(GameManager::IsBigScreen, big) << height << ": a tablet has less room, not more";
    }
}

TEST_F(GameManagerTest, StartUpKeepsARecordAlreadyLoadedByAnEarlierRead) {
    StoreRecord([](SaveData& d) { d.gold = 10; });
    // Reading the record loads it before any manager exists. Start has to adopt this object: a
    // second load would bring gold back to the stored 10 and leave earlier references pointing at
    // the old record.
    SaveData* early = &Data();
    early->gold = 500;  // changed in memory before the game object starts
    StartGame();
    EXPECT_EQ(&Data(), early) << "the one record is never replaced during a run";
    EXPECT_EQ(Data().gold, 500);
}

TEST_F(GameManagerTest, LoadingEndFixesThePackDefaultsTheModeAndShowsTheMenus) {
    StartGame();
    // Drops the LoadingPanel call of start-up so that the list below holds the menus alone.
    calls.clear();
    // The signal is just a flag until loading ends. OnLoadingEnd turns it into the stored pack and
    // the pack of this launch together.
    GameManager::WillSetPackB = true;
    manager->OnLoadingEnd();

    EXPECT_TRUE(Data().isPackB);
    EXPECT_TRUE(Data().isPackBThisTime);
    // No mode was stored, so loading fills in "A" before the open event goes out; the event below
    // already carries it as ab_version.
    EXPECT_EQ(Data().mode, "A");
    EXPECT_TRUE(GameManager::isLoadingEnd);
    EXPECT_EQ(calls, (std::vector<vx_test::PanelCall>{{"show", PanelType::MainMenu, PanelType::System, {}},
                                                      {"show", PanelType::MainPanel, PanelType::System, {}}}));
    ASSERT_EQ(AnalyticsSink::EventsWithToken("TOKEN_packb").size(), 1u);
    const auto start = AnalyticsSink::EventsWithToken("TOKEN_open");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].parameters, (std::vector<std::pair<std::string, std::string>>{
                                       {"install_version", engine::build::kVersion}, {"ab_version", "A"}}));

    // Pack B is sticky and reported once; a stored mode is kept.
    GameManager::SetIsPackB();
    Data().mode = "B";
    manager->OnLoadingEnd();
    EXPECT_EQ(AnalyticsSink::EventsWithToken("TOKEN_packb").size(), 1u);
    EXPECT_EQ(Data().mode, "B");
}

TEST_F(GameManagerTest, TheHomeScreenSaysWhenTheStoredRecordWasRepairedOrReplaced) {
    struct Case {
        const char* stored;  // nullptr: a sound record
        const char* tip;     // nullptr: no toast
    };
    // A field of the wrong type is repaired on its own, while text that cannot be parsed restarts
    // the record; each has its own tip. The localized text hook answers with the key's name, so
    // the tip text can be compared with that name.
    for (const Case c : {Case{nullptr, nullptr}, Case{R"({"cardNum": "6"})", "Tip_RecordRepaired"},
                         Case{"[damaged", "Tip_RecordRestarted"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "sound");
        manager.reset();
        Relaunch();
        if (c.stored) store.Set(SaveManager::SaveKey, c.stored);
        else StoreRecord([](SaveData&) {});
        StartGame();
        // The outcome is known once the record is loaded, but the toast is held back until
        // OnLoadingEnd.
        EXPECT_FALSE(manager->TipVisible()) << "not over the loading screen";
        manager->OnLoadingEnd();
        EXPECT_EQ(manager->TipVisible(), c.tip != nullptr);
        if (c.tip) EXPECT_EQ(manager->TipText(), c.tip);
    }
}

TEST_F(GameManagerTest, TheNewPlayerPackSettingGivesANewPlayerThePackBSignal) {
    struct Case {
        const char* setting;
        bool returning;  // a stored record: not a new player
        bool packB;
    };
    // Just "B" on a player without a record gives the pack. An empty or unknown value counts as no
    // signal, and a returning player keeps the pack already stored.
    for (const Case c : {Case{"B", false, true}, Case{"A", false, false}, Case{"", false, false},
                         Case{"C", false, false}, Case{"B", true, false}}) {
        SCOPED_TRACE(std::string(c.setting) + (c.returning ? " returning" : " new"));
        manager.reset();
        Relaunch();
        // Relaunch keeps the store, so the record written in the previous round must go or this
        // player would count as returning.
        store.Remove(SaveManager::SaveKey);
        if (c.returning) StoreRecord([](SaveData&) {});
        engine::Settings::SetForTests({{"new_player_pack", c.setting}});
        StartGame();
        EXPECT_FALSE(Data().isPackBThisTime) << "the pack of a launch is fixed when loading ends";
        manager->OnLoadingEnd();
        EXPECT_EQ(Data().isPackB, c.packB);
        EXPECT_EQ(Data().isPackBThisTime, c.packB);
        EXPECT_EQ(AnalyticsSink::EventsWithToken("TOKEN_packb").size(), c.packB ? 1u : 0u);
    }
    // The settings are shared by the whole process, so they are emptied for the tests that follow.
    engine::Settings::SetForTests({});
}

TEST_F(GameManagerTest, PackBAskedAfterLoadingWaitsForTheNextLaunch) {
    StartGame();
    manager->OnLoadingEnd();
    // After loading, the request changes the stored pack and leaves this launch alone, so the pack
    // cannot switch in the middle of a session.
    GameManager::SetIsPackB();
    EXPECT_TRUE(Data().isPackB);
    EXPECT_FALSE(Data().isPackBThisTime);
    // ChangePack, by contrast, flips the pack of the running launch at once and shows the new
    // letter as a toast.
    manager->ChangePack();
    EXPECT_TRUE(Data().isPackBThisTime);
    EXPECT_EQ(manager->TipText(), "B");
    manager->ChangePack();
    EXPECT_FALSE(Data().isPackBThisTime);
    EXPECT_EQ(manager->TipText(), "A");
}

TEST_F(GameManagerTest, FullStockEndsTheRefillTimerAndSpendingRestartsAFullCountdown) {
    StartGame();
    // A new player holds six cards, so the first frame finds nothing to refill and the timer ends.
    loop.Advance(0.1);
    EXPECT_FALSE(manager->CardRefillTimerRunning());

    // Time spent with a full stock must not count towards the next card. If the reference did not
    // move on spending, these 100 s would shorten the countdown.
    Run(loop, 100);
    manager->ChangeCardNum(-1, PanelType::MainPanel);
    EXPECT_EQ(Data().lastGetCardTime, clock->Now());
    EXPECT_TRUE(manager->CardRefillTimerRunning());
    // Makes the panelShow hook answer yes for MainPanel, the receiver of the countdown messages
    // read below.
    showing = {PanelType::MainPanel};
    Run(loop, 2.0);
    const auto countdown = MessagesTo(PanelType::MainPanel);
    ASSERT_FALSE(countdown.empty());
    // The first message comes after one second, so it reads 600 - 1.
    EXPECT_EQ(countdown.front().args, std::vector<int>{599});

    // 2 + 597.5 = 599.5 s since the card was spent, just short of the 600 s it takes. The next 1.5
    // s cross that limit and fill the stock, which ends the timer again.
    Run(loop, 597.5);
    EXPECT_EQ(Data().cardNum, 5);
    Run(loop, 1.5);
    EXPECT_EQ(Data().cardNum, 6);
    EXPECT_FALSE(manager->CardRefillTimerRunning());
}

TEST_F(GameManagerTest, AlmostDueCardArrivesAfterOneSecondAndSurvivesARestart) {
    StoreRecord([&](SaveData& d) {
        d.cardNum = 3;
        // One second is left of the 600, so the first tick reports 0 and adds the card.
        d.lastGetCardTime = clock->Now().AddSeconds(-599);
    });
    showing = {PanelType::MainPanel};
    StartGame();
    Run(loop, 1.5);
    EXPECT_EQ(Data().cardNum, 4);
    EXPECT_EQ(MessagesTo(PanelType::MainPanel).front().args, std::vector<int>{0});
    // The card came at 1 s, so the tick at 2 s is the first of the new countdown and reads 599.
    Run(loop, 1.0);
    EXPECT_EQ(MessagesTo(PanelType::MainPanel).back().args, std::vector<int>{599}) << "the countdown restarts at 600";

    // Quitting writes the record. The next launch uses the same store and must find four cards,
    // neither losing the refilled one nor adding it twice.
    manager->OnApplicationQuit();
    manager.reset();
    Relaunch();
    StartGame();
    EXPECT_EQ(Data().cardNum, 4);
}

TEST_F(GameManagerTest, RefillStopsAtSixEvenWhenSeveralCardsAreDue) {
    StoreRecord([](SaveData& d) { d.cardNum = 0; });
    StartGame();
    // The record's reference was set at load; a long sleep of the device while running catches up at once.
    clock->Advance(3 * 600 + 30);
    // The clock jumped without any frames, so the timer is started again and settles the whole gap
    // on its next frame.
    manager->StartCardRefillTimer();
    loop.Advance(0.1);
    EXPECT_EQ(Data().cardNum, 3);
    // 1830 s pay for three cards and leave 30 s. The reference moves by the time used and not to
    // now, so the remainder counts towards the next card.
    EXPECT_EQ(Data().lastGetCardTime, clock->Now().AddSeconds(-30));
    // Ten more cards would be due, but three fit. The stock stops at six and the timer ends.
    clock->Advance(10 * 600);
    manager->StartCardRefillTimer();
    loop.Advance(0.1);
    EXPECT_EQ(Data().cardNum, 6);
    EXPECT_FALSE(manager->CardRefillTimerRunning());
}

TEST_F(GameManagerTest, ChangeCardNumMovesTheReferenceOnlyWhenLeavingTheFullStock) {
    struct Case {
        int before;
        int change;
        PanelType from;
        int after;
        bool referenceNow;
        bool timerRunning;
        bool playCounted;
    };
    // Going from 6 to 4 leaves the full stock and starts a fresh countdown, while 5 to 4 keeps the
    // countdown already running. A reward may lift the stock above six, to 8, and stops the timer.
    // The single card from System moves the reference too, although the stock was not full.
    const Case cases[] = {
        {6, -2, PanelType::MainPanel, 4, true, true, true},
        {5, -1, PanelType::MainPanel, 4, false, true, true},
        {5, 3, PanelType::GetSingleRewardPanel, 8, false, false, false},
        {4, 1, PanelType::System, 5, true, true, false},
    };
    for (const auto& c : cases) {
        // Packs the row into one number for the failure text: 6 and -2 give 58.
        SCOPED_TRACE(c.before * 10 + c.change);
        manager.reset();
        Relaunch();
        StoreRecord([&](SaveData& d) {
            d.cardNum = c.before;
            // 120 s lie well within the 600 of a refill, so no card falls due during the round,
            // and the old reference cannot be mistaken for the current time.
            d.lastGetCardTime = clock->Now().AddSeconds(-120);
        });
        StartGame();
        loop.Advance(0.1);
        const DateTime referenceBefore = Data().lastGetCardTime;
        // Lives for one round, so its listeners are gone before the next Relaunch.
        EventCounter events{EventType::UpdatePlayBingoTicketText};
        // Moves the clock away from start-up, so a reference set by ChangeCardNum differs from one
        // set while loading.
        clock->Advance(5);

        manager->ChangeCardNum(c.change, c.from);

        EXPECT_EQ(Data().cardNum, c.after);
        EXPECT_EQ(Data().lastGetCardTime, c.referenceNow ? clock->Now() : referenceBefore);
        EXPECT_EQ(manager->CardRefillTimerRunning(), c.timerRunning);
        // In these rows a play is counted when MainPanel spends cards; rewards and refills pass
        // through the same method without counting. A counted play also adds its cards to the
        // total, starts the play clock and sends one stage event.
        EXPECT_EQ(Data().totalPlayTimes, c.playCounted ? 1 : 0);
        EXPECT_EQ(Data().totalCardNum, c.playCounted ? -c.change : 0);
        EXPECT_EQ(manager->Runner().IsRunning(GameManager::PlayClockName), c.playCounted);
        EXPECT_EQ(AnalyticsSink::EventsWithToken("TOKEN_stage_start").size(), c.playCounted ? 1u : 0u);
        // The ticket text is refreshed once per change, in every row, whatever the source.
        EXPECT_EQ(events.counts[EventType::UpdatePlayBingoTicketText], 1);
    }
}

TEST_F(GameManagerTest, PlayEventsReportCardsSpentAndTimeWithoutAds) {
    StartGame();
    manager->ChangeCardNum(-3, PanelType::MainPanel);
    const auto started = AnalyticsSink::EventsWithToken("TOKEN_stage_start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(*started[0].Find("id"), "1");
    EXPECT_EQ(*started[0].Find("power_ok"), "3");

    // 10 frames of 0.5 s count, the next 10 fall within an ad and are left out, and the last 4
    // count again: 5 + 2 = 7 s.
    for (int i = 0; i < 10; ++i) loop.Advance(0.5);
    GameManager::isWatchAd = true;
    for (int i = 0; i < 10; ++i) loop.Advance(0.5);
    GameManager::isWatchAd = false;
    for (int i = 0; i < 4; ++i) loop.Advance(0.5);
    EXPECT_FLOAT_EQ(manager->timeInStage, 7.0f);

    Data().cash = 250;
    Data().gold = 40;
    // Ending the play stops the clock as well as sending the event, so the next play does not
    // start with two clocks.
    manager->SendAdjustGameEndEvent(true, 3);
    EXPECT_FALSE(manager->Runner().IsRunning(GameManager::PlayClockName));
    const auto ended = AnalyticsSink::EventsWithToken("TOKEN_stage_end");
    ASSERT_EQ(ended.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : ended[0].parameters) keys.push_back(k);
    // The order of the keys is checked too, not just their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"install_version", "ab_version", "id", "value", "new_value", "stage_id",
                                              "time", "reason", "power_ok", "other_int1", "other_int2"}));
    EXPECT_EQ(*ended[0].Find("time"), "7");
    EXPECT_EQ(*ended[0].Find("reason"), "1");
    EXPECT_EQ(*ended[0].Find("value"), "250");
    EXPECT_EQ(*ended[0].Find("other_int1"), "40");
    EXPECT_TRUE(Data().isLockInterstialAd) << "the first play does not unlock interstitials";

    // A second play is needed, because interstitials stay locked until its end event.
    manager->ChangeCardNum(-1, PanelType::MainPanel);
    manager->SendAdjustGameEndEvent(false, 1);
    EXPECT_FALSE(Data().isLockInterstialAd);
}

TEST_F(GameManagerTest, SecondToastReplacesTheFirstAndRestartsTheDelay) {
    std::vector<std::pair<bool, std::string>> shown;
    // Set before the start and recorded in full, so an extra hide or a repeated show would appear
    // in the list at the end.
    GameManager::hooks.showTip = [&](bool visible, const std::string& text) { shown.emplace_back(visible, text); };
    StartGame();
    manager->ShowTip("first", 2.0f);
    for (int i = 0; i < 6; ++i) loop.Advance(0.25);  // 1.5 s
    // At 1.5 s the first toast still has 0.5 s to go. Its pending hide must be dropped here, or it
    // would take away the second toast at 2.0 s.
    manager->ShowTip("second", 2.0f);
    for (int i = 0; i < 6; ++i) loop.Advance(0.25);
    EXPECT_TRUE(manager->TipVisible()) << "the first toast's hide must not cut the second short";
    EXPECT_EQ(manager->TipText(), "second");
    // 1.5 + 1.0 = 2.5 s after the second toast, past its own 2 s.
    for (int i = 0; i < 4; ++i) loop.Advance(0.25);
    EXPECT_FALSE(manager->TipVisible());
    // One hide for two shows, and it carries the text of the second toast.
    EXPECT_EQ(shown, (std::vector<std::pair<bool, std::string>>{{true, "first"}, {true, "second"}, {false, "second"}}));
}

TEST_F(GameManagerTest, LifecycleSavesOnFocusLossPauseAndQuit) {
    StartGame();
    struct Case {
        const char* what;
        std::function<void(GameManager&)> act;
        bool saves;
    };
    const Case cases[] = {
        {"focus gained", [](GameManager& g) { g.OnApplicationFocus(true); }, false},
        {"focus lost", [](GameManager& g) { g.OnApplicationFocus(false); }, true},
        {"resumed", [](GameManager& g) { g.OnApplicationPause(false); }, false},
        {"paused", [](GameManager& g) { g.OnApplicationPause(true); }, true},
        {"quit", [](GameManager& g) { g.OnApplicationQuit(); }, true},
    };
    int gold = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round uses a new gold value, so finding it in the store proves that this very
        // action saved.
        Data().gold = ++gold;
        c.act(*manager);
        SaveData stored;
        engine::JsonMapper::Deserialize(*store.Get(SaveManager::SaveKey), stored);
        EXPECT_EQ(stored.gold == gold, c.saves);
        // Brings the store up to date after an action that does not save, so each round begins
        // with nothing but its own gold unsaved.
        if (!c.saves) SaveManager::Save();
    }
    manager->OnApplicationFocus(false);
    EXPECT_FALSE(manager->isFocus);
}

// A store whose writes fail, like a full disk.
class FailingStore final : public engine::KeyValueStore {
public:
    std::optional<std::string> Get(std::string_view) const override { return std::nullopt; }
    // Every write raises the store's own error type, the one that the lifecycle handlers catch and
    // that a direct save passes on.
    void Set(std::string_view, std::string_view) override { throw engine::StoreError("disk full"); }
    void Remove(std::string_view) override {}
};

TEST_F(GameManagerTest, FailedLifecycleSaveIsLoggedAndKeepsTheGameRunning) {
    StartGame();
    FailingStore failing;
    // Swapped in after the start, because start-up itself saves the record and needs a working
    // store.
    SaveManager::SetStore(&failing);
    // The system calls this handler with nobody above it to deal with an error, so the failure
    // ends in the log.
    EXPECT_NO_THROW(manager->OnApplicationQuit());
    EXPECT_TRUE(engine::Log::CapturedContains("disk full"));
    EXPECT_THROW(SaveManager::Save(), engine::StoreError) << "a direct save reports the failure";
    // The failing store is local to this test. SaveManager holds its address, so it must be
    // pointed back before the store goes out of scope.
    SaveManager::SetStore(&store);
}

TEST_F(GameManagerTest, AddRewardUpdatesBalancesEventsAndMenus) {
    StartGame();
    showing = {PanelType::MainMenu, PanelType::Mini_Menu};
    EventCounter events{EventType::UpdateMenuGoldText, EventType::UpdateMenuCashText, EventType::UpdateKeyShow,
                        EventType::UpdateMenuAmazonCardText};
    calls.clear();

    // The last argument decides whether the menu event is broadcast. With false the count stays 0,
    // yet both menus get their panel message with the new balance of 100.
    GameManager::AddReward(Reward::Gold, 100, false);
    EXPECT_EQ(Data().gold, 100);
    EXPECT_EQ(events.counts[EventType::UpdateMenuGoldText], 0);
    EXPECT_EQ(MessagesTo(PanelType::MainMenu).back().args, (std::vector<int>{1, 100}));
    EXPECT_EQ(MessagesTo(PanelType::Mini_Menu).back().args, (std::vector<int>{1, 100}));

    Data().key = 2;
    // Keys stop at three, so 2 + 2 leaves 3 and the surplus is lost.
    GameManager::AddReward(Reward::Key, 2, true);
    EXPECT_EQ(Data().key, 3);
    EXPECT_EQ(events.counts[EventType::UpdateKeyShow], 1);
    EXPECT_EQ(MessagesTo(PanelType::MainMenu).back().args, (std::vector<int>{18, 0})) << "keys read 0 here";
    EXPECT_TRUE(MessagesTo(PanelType::GamePanel).empty());

    // Spending all three keys sends GamePanel a message without arguments, which gaining keys did
    // not do.
    GameManager::AddReward(Reward::Key, -3, false);
    EXPECT_EQ(Data().key, 0);
    EXPECT_EQ(events.counts[EventType::UpdateKeyShow], 1);
    ASSERT_EQ(MessagesTo(PanelType::GamePanel).size(), 1u);
    EXPECT_TRUE(MessagesTo(PanelType::GamePanel)[0].args.empty());

    // ManyCash is another name for the same balance: its 250 ends up in cash and raises the cash
    // event.
    GameManager::AddReward(Reward::ManyCash, 250, true);
    GameManager::AddReward(Reward::AmazonCard, 2, true);
    GameManager::AddReward(Reward::SonyTV, 4, true);
    GameManager::AddReward(Reward::Pt, 9, true);
    EXPECT_EQ(Data().cash, 250);
    EXPECT_EQ(Data().amazonCard, 2);
    EXPECT_EQ(GameManager::GetRewardValue(Reward::SonyTV), 4);
    EXPECT_EQ(events.counts[EventType::UpdateMenuCashText], 1);
    EXPECT_EQ(events.counts[EventType::UpdateMenuAmazonCardText], 1);

    const auto before = calls.size();
    // Cards are refused here and the log names the method to use. ChangeCardNum also looks after
    // the refill reference, the timer and the play count, which a plain addition would skip.
    GameManager::AddReward(Reward::PlayBingoTicket, 2, true);
    EXPECT_EQ(Data().cardNum, 6);
    EXPECT_EQ(calls.size(), before);
    EXPECT_TRUE(engine::Log::CapturedContains("use [ChangeCardNum]"));

    Data().newPlayerCash = 40;
    // The displayed value adds the new player's cash, 250 + 40, while GetRewardValue below reads
    // the real balance alone.
    EXPECT_EQ(GameManager::GetShowCashValue(), 290);
    EXPECT_EQ(GameManager::GetRewardValue(Reward::Cash), 250);
}

TEST_F(GameManagerTest, EveryBalanceKindReadsItsOwnField) {
    StartGame();
    SaveData& d = Data();
    // The pointers lead straight into the record, which stays one object during a run. They show
    // that AddReward and GetRewardValue agree on the field, not just with each other.
    const std::pair<Reward, int*> fields[] = {
        {Reward::Macbook, &d.macFragment},          {Reward::SamsungPhone, &d.phoneFragment},
        {Reward::SonyTV, &d.SonyTV_Fragment},       {Reward::LV_Bag, &d.LV_BagFragment},
        {Reward::iPad, &d.iPadFragment},            {Reward::DysonHairDryer, &d.DysonHairDryerFragment},
        {Reward::Switch, &d.SwitchFragment},        {Reward::PhilipsCoffeeMachine, &d.PhilipsCoffeeMachineFragment},
        {Reward::GucciPerfume, &d.GucciPerfumeFragment}, {Reward::ChanelLipstick, &d.ChanelLipstickFragment},
        {Reward::CashFragment, &d.CashFragment},    {Reward::AmazonCard, &d.amazonCard},
        {Reward::Gold, &d.gold},                    {Reward::Cash, &d.cash},
    };
    int n = 0;
    for (const auto& [kind, field] : fields) {
        // Each kind gets its own amount, from 1 for Macbook to 14 for Cash, so an amount that
        // lands in another kind's field shows as a wrong number.
        GameManager::AddReward(kind, ++n, false);
        EXPECT_EQ(*field, n) << engine::EnumName(kind);
        EXPECT_EQ(GameManager::GetRewardValue(kind), n) << engine::EnumName(kind);
    }
    d.friendCoin = 77;
    // Set directly in the record above, so this checks the reading side alone.
    EXPECT_EQ(GameManager::GetRewardValue(Reward::FriendCoin), 77);
    EXPECT_EQ(GameManager::GetRewardValue(Reward::PlayBingoTicket), d.cardNum);
    EXPECT_EQ(GameManager::GetRewardValue(Reward::Key), 0);
}

TEST_F(GameManagerTest, PiggyBankFillsToItsCapacityAndCountsOnlyIncreases) {
    StartGame();
    struct Case {
        int bank;
        int add;
        int expectBank;
        int expectTotalGrowth;
    };
    // The bank holds 2000. From 800, adding 1500 fills it and 1200 counts as growth, since the 300
    // that do not fit are dropped. Emptying it leaves the total as it is, and a full bank takes
    // nothing more.
    const Case cases[] = {{800, 1500, 2000, 1200}, {2000, -2000, 0, 0}, {0, 300, 300, 300}, {2000, 50, 2000, 0}};
    for (const auto& c : cases) {
        Data().cash_moneyBox = c.bank;
        Data().total_pigCash = 1000;
        calls.clear();
        GameManager::AddPigCash(c.add);
        EXPECT_EQ(Data().cash_moneyBox, c.expectBank);
        EXPECT_EQ(Data().total_pigCash, 1000 + c.expectTotalGrowth);
        EXPECT_EQ(MessagesTo(PanelType::MainMenu).back().args, std::vector<int>{19});
    }
    // Cards and ads count towards the full bank's payout only while it is full.
    Data().cash_moneyBox = 1999;
    // At 1999 the bank is one short of full, so the payout counters stay at zero while the
    // lifetime totals already grow. That is why the totals below read 4 and 2 but the counters 2
    // and 1.
    GameManager::AddTotalPlayCardNum(2);
    GameManager::AddTotalAdTimes(1);
    EXPECT_EQ(Data().pig_totalPlayCard + Data().pig_totalAdTimes, 0);
    Data().cash_moneyBox = 2000;
    GameManager::AddTotalPlayCardNum(2);
    GameManager::AddTotalAdTimes(1);
    EXPECT_EQ(Data().pig_totalPlayCard, 2);
    EXPECT_EQ(Data().pig_totalAdTimes, 1);
    EXPECT_EQ(Data().totalCardNum, 4);
    EXPECT_EQ(Data().totalAdTimes, 2);
    // Clears the payout counters for the next round of filling.
    GameManager::ResetPigCashTask();
    EXPECT_EQ(Data().pig_totalPlayCard + Data().pig_totalAdTimes, 0);
}

TEST_F(GameManagerTest, WheelSpinsClimbTheLeaderboard) {
    StartGame();
    Data().rankOrder = 100000;
    GameManager::AddPlayWheelTime(1);
    // One spin moves the player up by 13 to 17 places. The step is random, so the test checks the
    // range.
    EXPECT_GE(Data().rankOrder, 100000 - 17);
    EXPECT_LE(Data().rankOrder, 100000 - 13);
    EXPECT_EQ(Data().playWheelTimes, 1);
    // Far from the top there are no rows yet; they are made when the player gets into the first
    // ten.
    EXPECT_FALSE(Data().rankTop10.has_value());

    // From 20, even the smallest step of 13 leads to place 7, so this spin is certain to create
    // the rows.
    Data().rankOrder = 20;
    Data().totalBingoNum = 40;
    GameManager::AddPlayWheelTime(1);
    ASSERT_TRUE(Data().rankTop10.has_value());
    const auto& rows = *Data().rankTop10;
    ASSERT_EQ(rows.size(), 10u);
    for (int j = 0; j < 10; ++j) {
        // The player's 40 bingos plus one give the unit 41. Row j lies between (2j + 1) and (2j +
        // 2) units: row 0 from 41 to 82, row 9 from 779 to 820. The ranges do not touch, so the
        // rows rise strictly from last place to first.
        EXPECT_GE(rows[j].bingo_num, (2 * j + 1) * 41);
        EXPECT_LE(rows[j].bingo_num, (2 * j + 2) * 41);
        EXPECT_GE(rows[j].head_id, 1001);
        EXPECT_LE(rows[j].head_id, 1024);
        EXPECT_FALSE(rows[j].name.empty());
    }
    EXPECT_LE(Data().rankOrder, 10);

    // The rows stay fixed; beating row j puts the player at 10 - j.
    Data().totalBingoNum = rows[4].bingo_num - 1;
    // A total one below row 4 is enough to pass it and gives 10 - 4 = 6. Row 5 starts at 11 * 41 =
    // 451, above row 4's highest of 410, so the result does not depend on the random values.
    GameManager::AddPlayWheelTime(1);
    EXPECT_EQ(Data().rankOrder, 6);
    EXPECT_EQ(Data().rankTop10->size(), 10u);
}

TEST_F(GameManagerTest, RecordOperationsChangeOnlyWhatTheySay) {
    StartGame();
    GameManager::ChangeUUID("first");
    // The id is set once and a second call is ignored. The id from the server, saved with the
    // friend data below, replaces it all the same.
    GameManager::ChangeUUID("second");
    EXPECT_EQ(Data().uuid, "first");
    AllData_FriendData friends;
    friends.invite_num = 3;
    GameManager::SaveFriendData(friends, "CODE7", "server-id", "Mia");
    EXPECT_EQ(Data().uuid, "server-id");
    // Saving marks the data as received; the test itself did not set hasGet.
    EXPECT_TRUE(Data().friendData.hasGet);
    EXPECT_EQ(Data().friendData.invite_num, 3);
    EXPECT_EQ(Data().inviteCode, "CODE7");
    EXPECT_EQ(Data().user_name, "Mia");
    // Updates two fields inside the friend data saved above and leaves the rest of it in place.
    GameManager::SaveInviteReward(12.5, 2);
    EXPECT_EQ(Data().friendData.user_total, 12.5);
    EXPECT_EQ(Data().friendData.reward_conf.invite_receive, 2);

    // Loading has not ended, so no mode is stored yet and the first call may set it. After that
    // the last argument decides: false keeps "B", true forces "C".
    GameManager::ChangeABTestMode("B", false);
    EXPECT_EQ(Data().mode, "B");
    GameManager::ChangeABTestMode("C", false);
    EXPECT_EQ(Data().mode, "B");
    GameManager::ChangeABTestMode("C", true);
    EXPECT_EQ(Data().mode, "C");

    // Flips the setting and returns the new state. Music starts on, so the first click gives false
    // and the second true.
    EXPECT_FALSE(GameManager::ClickMusicSetting());
    EXPECT_TRUE(GameManager::ClickMusicSetting());

    // Marks every square up to and including the position, so 4 turns squares 0 to 4 old, five in
    // all.
    GameManager::MoveDicePlayerPosData(4);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(Data().mini_Dice_Grids[i] == Mini_Dice_GridType::Old, i <= 4) << i;
    GameManager::MoveDicePlayerPosData(40);  // past the end: the whole board, nothing beyond
    EXPECT_EQ(std::count(Data().mini_Dice_Grids.begin(), Data().mini_Dice_Grids.end(), Mini_Dice_GridType::Old), 23);
    GameManager::RefreshDiceGridData();
    EXPECT_EQ(std::count(Data().mini_Dice_Grids.begin(), Data().mini_Dice_Grids.end(), Mini_Dice_GridType::Old), 0);

    Data().rankOrder = 8;
    Data().totalBingoNum = 31;
    // Copies the current place and bingo total into the "last" fields, the values a later change
    // can be compared with.
    GameManager::UpdateOrderLast();
    EXPECT_EQ(Data().rankOrderLast, 8);
    EXPECT_EQ(Data().totalBingNumLast, 31);

    GameManager::SetHasClickGiftFriendToday();
    EXPECT_TRUE(Data().hasClcikGiftFriendToday);
    EXPECT_EQ(AnalyticsSink::EventsWithToken("TOKEN_invte_page").size(), 1u);
}

TEST_F(GameManagerTest, LuckySpinBookkeeping) {
    StartGame();
    GameManager::RefreshLuckySpinReawrd();
    ASSERT_EQ(Data().spinItemState.size(), 8u);
    // A fresh wheel has eight slots, all with this flag set and none claimed; data1 holds the
    // reward as a number.
    EXPECT_EQ(Data().spinItemAbandonState, std::vector<bool>(8, true));
    // The rewards are placed at random, so the test looks for one slot with a ticket and one with
    // something else.
    int ticket = -1;
    int other = -1;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Data().spinItemState[i].data2, 0);
        if (Data().spinItemState[i].data1 == static_cast<int>(Reward::PlayBingoTicket)) ticket = i;
        else other = i;
    }
    ASSERT_GE(ticket, 0);
    GameManager::SaveSpinRewardClaimState(other, true);
    GameManager::SaveGetSpinRewardState(other);
    // The same two calls as for the other slot, but a ticket slot keeps its initial state: its
    // flag stays set and data2 stays 0, so it remains on the wheel.
    GameManager::SaveSpinRewardClaimState(ticket, true);
    GameManager::SaveGetSpinRewardState(ticket);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Data().spinItemAbandonState[i], i != other) << i;
        EXPECT_EQ(Data().spinItemState[i].data2, i == other ? 1 : 0) << i;
    }
    GameManager::SaveGetSpinRewardState(8);  // no such slot: logged, nothing changes
    EXPECT_TRUE(engine::Log::CapturedContains("slot 8"));

    Data().bingoForLuckySpin_Times = 100;
    // A spin costs five of the collected bingos, 100 - 5, and is counted.
    GameManager::ReduceBingoTimeForSpinAfterSpin();
    EXPECT_EQ(Data().bingoForLuckySpin_Times, 95);
    EXPECT_EQ(Data().luckySpinTimes, 1);

    // Ten days are enough for a refresh, which clears the collected fragments. The reference then
    // moves nine days to yesterday and not to now, so the day left over counts towards the next
    // refresh.
    Data().lastRefreshFragmentTime = clock->Now().AddDays(-10);
    Data().iPadFragment = 7;
    GameManager::RefreshLuckySpinTime();
    EXPECT_EQ(Data().iPadFragment, 0);
    EXPECT_EQ(Data().lastRefreshFragmentTime, clock->Now().AddDays(-1));
}

TEST_F(GameManagerTest, TasksCountByTypeAndClaimById) {
    StartGame();
    GameManager::TriggerTask(TaskType::PlayGame, 3);
    GameManager::TriggerTask(TaskType::PlayGame, 4);
    EXPECT_EQ(Data().taskProgress[0], Data2Int(0, 7)) << "counting goes on past the target";
    const auto before = Data().taskProgress;
    // A type without a progress entry is ignored; used as an index it would reach outside the
    // list.
    GameManager::TriggerTask(static_cast<TaskType>(9), 1);
    EXPECT_EQ(Data().taskProgress, before);

    Data().cash = 5;
    // Ids start at 1 and the list at 0, so task 2 is stored at index 1. The event's value of 5 is
    // the cash balance set above.
    GameManager::FinishTask(2, Reward::Cash);
    EXPECT_EQ(Data().taskState[1], Data2Int(2, 1));
    const auto events = AnalyticsSink::EventsWithToken("TOKEN_task");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(*events[0].Find("id"), "2");
    EXPECT_EQ(*events[0].Find("type"), "0");
    EXPECT_EQ(*events[0].Find("value"), "5");
}

TEST_F(GameManagerTest, AnalyticsBuildersUseTheirFixedKeys) {
    StartGame();
    // These three fields return in the events: the mode as ab_version, the spins as the gift's id
    // and the opened boxes as the box's id.
    Data().mode = "B";
    Data().luckySpinTimes = 4;
    Data().totalOpenBoxTimes = 6;
    GameManager::SendAdjustDrawRewardsEvent(Reward::PlayBingoTicket, false);
    GameManager::SendAdjustPlayAdEvent(false, true, "转动luckyspin");
    GameManager::SendAdjustFBDeepLink("vexoria://open");
    GameManager::SendAdjustOpenBoxEvent();

    // at(0) raises when the event was not sent, which fails the test cleanly where an index would
    // read past the end.
    const auto gift = AnalyticsSink::EventsWithToken("TOKEN_gift").at(0);
    EXPECT_EQ(*gift.Find("ab_version"), "B");
    EXPECT_EQ(*gift.Find("id"), "4");
    EXPECT_EQ(*gift.Find("type"), "2");
    EXPECT_EQ(*gift.Find("reason"), "0");
    const auto ad = AnalyticsSink::EventsWithToken("TOKEN_noads").at(0);
    EXPECT_EQ(*ad.Find("id"), "转动luckyspin");
    EXPECT_EQ(*ad.Find("type"), "1");
    EXPECT_EQ(ad.parameters.size(), 9u);
    const auto link = AnalyticsSink::EventsWithToken("TOKEN_deeplink").at(0);
    EXPECT_EQ(*link.Find("link"), "vexoria://open");
    // The link is sent under two keys, and both must hold the full text.
    EXPECT_EQ(*link.Find("order_id"), "vexoria://open");
    EXPECT_EQ(*AnalyticsSink::EventsWithToken("TOKEN_box").at(0).Find("id"), "6");
}

}  // namespace
