/*
 * Runs two coroutine loops on the shared runner, one granting cards for elapsed time and one
 * adding up frame time. Starting either replaces its running loop. The refill keeps its progress
 * in the record's lastGetCardTime, so a restart picks up a partly elapsed interval, while the play
 * clock begins again from zero.
 */
#include "core/GameTimers.h"

#include <cstdint>

#include "core/GameManager.h"
#include "core/RecordLimits.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/FrameLoop.h"
#include "engine/TaskRunner.h"

namespace Out_Module {

void GameTimers::StartCardRefill() {
    runner_.Stop(GameManager::CardRefillTimerName);
    runner_.Start(GameManager::CardRefillTimerName, CardRefill());
}

void GameTimers::StopCardRefill() { runner_.Stop(GameManager::CardRefillTimerName); }

bool GameTimers::CardRefillRunning() const { return runner_.IsRunning(GameManager::CardRefillTimerName); }

engine::Task GameTimers::CardRefill() {
    auto& hooks = GameManager::hooks;
    // From the refill's own time: with the clock set back it counts from the latest time seen, then in
    // real seconds.
    std::int64_t counter =
        engine::DateTime::SecondsBetween(GameManager::SaveData().lastGetCardTime, SaveManager::RefillNow());
    bool firstStep = true;
    for (;;) {
        if (!firstStep) {
            counter += 1;
            if (hooks.PanelShow(PanelType::MainPanel))
                hooks.SendMessageToPanel(PanelType::System, PanelType::MainPanel,
                                         {static_cast<int>(RecordLimits::NextBingoCardNeedSeconds - counter)});
        }
        firstStep = false;
        if (GameManager::SaveData().cardNum >= RecordLimits::MaxBingoCardNum) co_return;
        // Pays out the intervals already elapsed in one step, stopping early at a full stock: with
        // an interval of 600, a counter of 1500 gives two cards and leaves 300.
        while (counter >= RecordLimits::NextBingoCardNeedSeconds) {
            counter -= RecordLimits::NextBingoCardNeedSeconds;
            auto& d = GameManager::SaveData();
            // Advances by one interval, not to the current time, so the leftover seconds still
            // count after a restart.
            d.lastGetCardTime = d.lastGetCardTime.AddSeconds(RecordLimits::NextBingoCardNeedSeconds);
            game_.ChangeCardNum(1, PanelType::MainPanel);
            // A full stock ends the task, so refilling resumes only through a new StartCardRefill.
            if (GameManager::SaveData().cardNum >= RecordLimits::MaxBingoCardNum) co_return;
        }
        // Real seconds: the countdown follows the wall clock whatever the game's time scale.
        co_await engine::WaitRealSeconds{1.0};
    }
}

void GameTimers::StartPlayClock() {
    game_.timeInStage = 0.0f;
    runner_.Stop(GameManager::PlayClockName);
    runner_.Start(GameManager::PlayClockName, PlayClock());
}

void GameTimers::StopPlayClock() { runner_.Stop(GameManager::PlayClockName); }

engine::Task GameTimers::PlayClock() {
    for (;;) {
        // The loop keeps running during an ad but adds nothing.
        if (!GameManager::isWatchAd) game_.timeInStage += static_cast<float>(runner_.Loop().Clock().DeltaTime());
        co_await engine::NextFrame{};
    }
}

}  // namespace Out_Module
