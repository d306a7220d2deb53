#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/DriverScript.h"
#include "app/GameHost.h"
#include "app/Stage.h"
#include "engine/Clock.h"
#include "engine/render/SoftwareTarget.h"

namespace app {

// Runs the game without a window from a script of commands (see DriverScript.h), printing query results as
// one JSON value a line. The local clock is a manual one that moves with the frames the driver runs.
class HeadlessDriver {
public:
    // `stage` and `host` must be started; `start` is the local time the clock begins at.
    HeadlessDriver(Stage& stage, GameHost& host, engine::SoftwareTarget& target, engine::DateTime start,
                   std::ostream& out, std::ostream& err);
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;
    ~HeadlessDriver();

    // Runs every line; returns the exit status: 0, or 1 after the first failing line (reported on `err` with
    // its line number). The game is told it quits at the end either way.
    int Run(std::istream& script);

    // Runs one command; "" on success, else what failed.
    std::string Execute(const DriverCommand& command);
    // True once a quit command ran.
    bool QuitRequested() const { return quit_; }

private:
    void RunFrames(int count, double dt);
    // The view a script names ("PANEL/path" or "PANEL.field[/path]"), or null with `error` set.
    engine::ui::View* ResolveView(const std::string& address, std::string& error);

    Stage& stage_;
    GameHost& host_;
    engine::SoftwareTarget& target_;
    std::ostream& out_;
    std::ostream& err_;
    std::shared_ptr<engine::ManualClock> clock_;
    bool quit_ = false;
    bool quitReported_ = false;
};

}  // namespace app
