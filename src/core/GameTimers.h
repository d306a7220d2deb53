#pragma once

#include "engine/Task.h"

namespace engine {
class TaskRunner;
}

namespace Out_Module {

class GameManager;

// The game manager's two clocks: the card refill (one card per interval up to the stock's limit, counted
// from the record's last refill) and the play clock (seconds of the current play, ads excluded), on the
// manager's runner under GameManager::CardRefillTimerName and PlayClockName.
class GameTimers {
public:
    GameTimers(GameManager& game, engine::TaskRunner& runner) : game_(game), runner_(runner) {}

    // (Re)starts the one card-refill timer.
    void StartCardRefill();
    // Stops the card-refill timer.
    void StopCardRefill();
    // True while the card-refill timer runs.
    bool CardRefillRunning() const;
    // Starts the play clock from 0 (GameManager::timeInStage).
    void StartPlayClock();
    // Stops the play clock.
    void StopPlayClock();

private:
    engine::Task CardRefill();
    engine::Task PlayClock();

    GameManager& game_;
    engine::TaskRunner& runner_;
};

}  // namespace Out_Module
