/*
 * Plays a driver script against the running game: Run reads and parses a line, Execute carries it
 * out, and RunFrames moves time forward where a command needs it. Errors travel back as text, with
 * an empty string for success, and Run turns the first one into a message and an exit status. The
 * quit flag and the process's quit signal end both the line loop and the frame loops. Whichever
 * way the script ends, the game is told once that it quits.
 */
#include "app/HeadlessDriver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "engine/JsonDepth.h"
#include "engine/FrameLoop.h"
#include "app/DriverCommands.h"
#include "app/DriverViews.h"
#include "app/WindowLoop.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"

namespace app {

HeadlessDriver::HeadlessDriver(Stage& stage, GameHost& host, engine::SoftwareTarget& target, engine::DateTime start,
                               std::ostream& out, std::ostream& err)
    : stage_(stage), host_(host), target_(target), out_(out), err_(err),
      clock_(std::make_shared<engine::ManualClock>(start)) {
    engine::Clock::Install(clock_);
}

HeadlessDriver::~HeadlessDriver() { engine::Clock::Install(nullptr); }

// The quit checks run before each frame, so a long run stops between frames and never in the
// middle of one.
void HeadlessDriver::RunFrames(int count, double dt) {
    for (int i = 0; i < count && !quit_ && !QuitSignalled(); ++i) {
        // The local clock moves first so that the frame's tasks see the time the frame ends at.
        clock_->Advance(dt);
        stage_.Frame(dt);
        // As the window does after each frame it shows.
        target_.Renderer().WarmUp(kWarmUpSecondsPerFrame);
    }
}

int HeadlessDriver::Run(std::istream& script) {
    std::string line;
    int number = 0;
    int status = 0;
    while (!quit_ && std::getline(script, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++number;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (QuitSignalled()) break;
        const ParsedLine parsed = ParseDriverLine(line);
        std::string error = parsed.error;
        if (error.empty() && parsed.command) {
            // An exception from the game becomes an ordinary failed line, so the quit steps after
            // the loop still run and the game can save.
            try {
                error = Execute(*parsed.command);
            } catch (const std::exception& e) {
                error = std::string("the game failed: ") + e.what();
            }
        }
        // Flushed after each line so that a program reading through a pipe gets the answer before
        // it sends its next command, and so that results come out ahead of an error.
        out_.flush();
        if (!error.empty()) {
            err_ << "line " << number << ": " << line << "\n  " << error << "\n";
            status = 1;
            break;
        }
    }
    // An interrupted script must not pass for a finished one. When a line has already failed, its
    // own report stands alone.
    if (status == 0 && QuitSignalled()) {
        err_ << "line " << number << ": interrupted\n";
        status = 1;
    }
    // A quit command has already told the game, in which case the flag skips the second call.
    if (!quitReported_) {
        quitReported_ = true;
        host_.OnQuit();
    }
    out_.flush();
    // Asked only after OnQuit, where the game saves. A failed script keeps status 1 even if the
    // save failed too.
    if (const std::string why = host_.QuitError(); !why.empty()) {
        err_ << "vexoria-bingo: " << why << "\n";
        if (status == 0) status = kExitSaveFailed;
    }
    return status;
}

std::string HeadlessDriver::Execute(const DriverCommand& c) {
    using K = DriverCommand::Kind;
    switch (c.kind) {
        case K::Frames: RunFrames(c.frames, c.seconds); return {};
        case K::Wait: {
            auto& clock = engine::FrameLoop::Main().Clock();
            // At scale 0 the game clock stands still and the loop below would never reach its end.
            // A wait of 0 passes, since it runs no frame.
            if (c.seconds > 0 && clock.TimeScale() <= 0) return "game time is stopped (time scale 0)";
            const double until = clock.Time() + c.seconds;
            // A tiny tolerance so 60 frames of 1/60 s count as one second despite rounding.
            while (clock.Time() + 1e-9 < until && !quit_ && !QuitSignalled()) RunFrames(1, 1.0 / 60.0);
            return {};
        }
        case K::Click:
        case K::Clickable: {
            const bool click = c.kind == K::Click;
            // Something covering the whole panel is reported first; the view is looked up only
            // when nothing blocks the panel.
            std::string why = host_.ClickBlocked(ParseViewAddress(c.argument).panel);
            engine::ui::PointerInput::TapCheck check;
            if (why.empty()) {
                // A bad address also lands in `why`, so `clickable` prints false for an unknown
                // view where `click` fails the line.
                engine::ui::View* view = ResolveView(c.argument, why);
                if (view) why = engine::ui::PointerInput::WhyNotTappable(*view, c.argument, &check);
                if (view && !why.empty() && check.hit)
                    if (const std::string cover = host_.PanelNameOf(*check.hit); !cover.empty())
                        why += " (" + cover + ")";
            }
            if (!click) {
                out_ << (why.empty() ? "true" : "false") << "\n";
                return {};
            }
            if (!why.empty()) return why;
            // The same press and release a player's finger makes, so the click goes where a tap would.
            stage_.Pointer().Tap(check);
            return {};
        }
        case K::Tap: stage_.Pointer().Tap({c.x, c.y}); return {};
        case K::Text: {
            std::string error;
            engine::ui::View* view = ResolveView(c.argument, error);
            if (!view) return error;
            const auto* text = view->Get<engine::ui::Text>();
            if (!text) return "\"" + c.argument + "\" has no text";
            // Dumped as JSON so that line breaks and quotes inside the text are escaped and the
            // answer stays on one line.
            out_ << nlohmann::json(text->GetText()).dump() << "\n";
            return {};
        }
        case K::Where: {
            std::string error;
            engine::ui::View* view = ResolveView(c.argument, error);
            if (!view) return error;
            // Taken from the target's size, as the screenshot command does, so the box fits the
            // pixels of a saved picture.
            const auto metrics = engine::CanvasMetrics::ForPixels(target_.Width(), target_.Height());
            const nlohmann::ordered_json box = DriverViewBox(*view, metrics);
            out_ << box.dump() << "\n";
            return {};
        }
        case K::Shown: {
            const auto shown = host_.IsShown(c.argument);
            // No value means an unknown name, which fails the line; a known panel that is hidden
            // prints false.
            if (!shown) return "\"" + c.argument + "\" is not a panel type";
            out_ << (*shown ? "true" : "false") << "\n";
            return {};
        }
        case K::Panels: out_ << nlohmann::json(host_.VisiblePanels()).dump() << "\n"; return {};
        case K::Record: {
            const auto record = host_.RecordJson();
            if (!record) {
                out_ << "null\n";
                return {};
            }
            // Re-dumped so the record is one line whatever the game's formatting.
            const auto parsed = engine::ParseJsonText<nlohmann::ordered_json>(*record);
            if (parsed.is_discarded()) return "the player record is not valid JSON";
            out_ << parsed.dump() << "\n";
            return {};
        }
        case K::Screenshot: {
            engine::ViewRenderer& renderer = target_.Renderer();
            // No frame runs here: the picture shows the ui tree as the last command left it.
            renderer.SetMetrics(engine::CanvasMetrics::ForPixels(target_.Width(), target_.Height()));
            renderer.Render(stage_.Root());
            std::string error;
            if (!target_.SavePng(c.argument, error)) return error;
            return {};
        }
        // Moves the local clock alone, without a frame, so the game clock that `wait` reads does
        // not change.
        case K::Clock: clock_->Advance(c.seconds); return {};
        case K::Focus: host_.OnFocusChanged(c.flag); return {};
        case K::Pause: host_.OnPauseChanged(c.flag); return {};
        case K::Quit:
            // Both flags are set before OnQuit, so if it throws, Run still stops and does not tell
            // the game a second time.
            quit_ = true;
            quitReported_ = true;
            host_.OnQuit();
            return {};
        case K::Game: return DriverCommands::Run(c, out_);
    }
    return "unhandled command";
}

engine::ui::View* HeadlessDriver::ResolveView(const std::string& address, std::string& error) {
    return ResolveDriverView(host_, address, error);
}

}  // namespace app
