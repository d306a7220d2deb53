/*
 * Runs a one-panel game that counts button clicks. Start builds the panel, checks its parts and
 * loads an earlier count; each click then raises the count, updates the text, recolours the button
 * and starts a pulse. Losing focus, pausing and quitting all go through Save, which writes the
 * count when a data folder was given.
 */
#include "app/DemoHost.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "engine/render/SdlInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// The colours the button cycles through, one per click.
constexpr engine::ui::Color kButtonColors[] = {
    {0.98f, 0.73f, 0.15f, 1}, {0.30f, 0.80f, 0.45f, 1}, {0.25f, 0.60f, 0.95f, 1}, {0.93f, 0.33f, 0.45f, 1}};

// Grows the view a little and back over a third of a second.
engine::Task Pulse(engine::ui::View& view) {
    constexpr double kSeconds = 0.3;
    double t = 0;
    while (t < kSeconds) {
        co_await engine::NextFrame{};
        t += engine::FrameLoop::Main().Clock().DeltaTime();
        // Held at 1 so that a long last frame cannot carry the scale below its normal size.
        const double phase = std::min(1.0, t / kSeconds);
        // Rises and falls in straight lines: a phase of 0.25 gives 1.075, the middle gives the
        // peak of 1.15, and a phase of 1 is back at 1.
        const float s = 1.0f + 0.15f * static_cast<float>(phase < 0.5 ? phase * 2 : (1 - phase) * 2);
        view.SetLocalScale({s, s});
    }
    view.SetLocalScale({1, 1});
}

}  // namespace

bool DemoHost::Start(engine::ui::View& canvas, const HostContext& context, std::string& error) {
    try {
        panel_ = &engine::ui::TemplateLibrary::Shared().Instantiate(kTemplate, canvas);
    } catch (const std::exception& e) {
        error = std::string("cannot build the demo panel: ") + e.what();
        return false;
    }
    panel_->SetName(kPanelName);
    engine::ui::View* button = panel_->Find("Button");
    engine::ui::View* counter = panel_->Find("Counter");
    // Tested once here because ShowCount uses the Text without a test of its own.
    if (!button || !button->Get<engine::ui::Button>() || !counter || !counter->Get<engine::ui::Text>()) {
        error = "the demo panel template lacks its Button or Counter";
        return false;
    }
    button_ = button->Ref();
    counter_ = counter->Ref();
    button->Get<engine::ui::Button>()->AddClick([this] { OnClick(); });

    // Without a folder saveFile_ stays empty, the count starts at 0 and Save writes nothing.
    if (!context.dataDir.empty()) {
        std::error_code ec;
        // The error code form does not throw; a folder that cannot be made shows up later, when
        // Save fails to write.
        std::filesystem::create_directories(context.dataDir, ec);
        saveFile_ = context.dataDir / "demo.json";
        std::ifstream in(saveFile_);
        if (in) {
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const auto saved = engine::ParseJsonText<nlohmann::json>(text);
            // A missing count reads as 0, and a negative one such as -3 is refused, which keeps
            // the colour index below in range.
            if (saved.is_object() && saved.value("clicks", 0) >= 0) clicks_ = saved.value("clicks", 0);
        }
    }
    ShowCount();
    return true;
}

void DemoHost::OnClick() {
    ++clicks_;
    ShowCount();
    if (engine::ui::View* b = button_.Get()) {
        // The count wraps round the four colours: click 5 gives 5 % 4 = 1, the second colour.
        if (auto* image = b->Get<engine::ui::Image>())
            image->SetColor(kButtonColors[static_cast<std::size_t>(clicks_) % std::size(kButtonColors)]);
        b->Tasks().Start("pulse", Pulse(*b));
    }
}

void DemoHost::ShowCount() {
    if (engine::ui::View* c = counter_.Get()) c->Get<engine::ui::Text>()->SetText("Clicks: " + std::to_string(clicks_));
}

engine::ui::View* DemoHost::PanelRoot(std::string_view panelName) {
    return panelName == kPanelName ? panel_ : nullptr;
}

// An unknown name gives an empty result, which differs from false for the demo panel when it is
// hidden or not built.
std::optional<bool> DemoHost::IsShown(std::string_view panelType) {
    if (panelType != kPanelName) return std::nullopt;
    return panel_ && panel_->ActiveInHierarchy();
}

std::vector<std::string> DemoHost::VisiblePanels() {
    if (panel_ && panel_->ActiveInHierarchy()) return {kPanelName};
    return {};
}

std::optional<std::string> DemoHost::RecordJson() { return std::nullopt; }

void DemoHost::Save() {
    // Counted before the file test, so calls without a data folder are counted too.
    ++saves_;
    if (saveFile_.empty()) return;
    std::ofstream out(saveFile_, std::ios::trunc);
    out << nlohmann::json{{"clicks", clicks_}}.dump() << "\n";
    // A failed open leaves the stream in a failed state, so this test reports that as well.
    if (!out) engine::Log::Error("demo: cannot write {}", saveFile_.string());
}

void DemoHost::OnFocusChanged(bool focused) {
    if (!focused) Save();
}

void DemoHost::OnPauseChanged(bool paused) {
    if (paused) Save();
}

void DemoHost::OnQuit() { Save(); }

}  // namespace app
