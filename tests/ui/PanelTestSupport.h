#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/GameServices.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/PanelRegistry.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace paneltest {

using Out_Module::PanelType;

// One call a panel received.
struct Call {
    std::string what;
    PanelType panel;
    PanelType from;
    std::vector<int> args;
    bool operator==(const Call&) const = default;
};

// Every call made to the probe panels of a test, in order.
inline std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

// A panel that records the protocol calls it gets; binds the label of the test template.
class ProbePanel : public Out_Module::UIPanel, public Out_Module::IUIMessage, public Out_Module::ILanguage {
public:
    ProbePanel(PanelType type, engine::ui::View& root) : UIPanel(type, root), VX_BIND(label, "Body/Label") {}

    void SendPanelShowArgs(PanelType from, const std::vector<int>& args) override {
        Calls().push_back({"show", Type(), from, args});
    }
    void SendArgs(PanelType from, const std::vector<int>& args) override {
        Calls().push_back({"message", Type(), from, args});
    }
    void TriggerPanelHideEvent() override { Calls().push_back({"hide", Type(), PanelType::System, {}}); }
    void SetContent() override { Calls().push_back({"content", Type(), PanelType::System, {}}); }

    engine::ui::View& label;
};

// The test panel template, with a probe controller registered for each given panel.
inline void UseProbe(std::initializer_list<PanelType> panels) {
    for (PanelType type : panels) {
        Out_Module::UIManager::panelPath[type] = "Test/ProbePanel";
        Out_Module::PanelRegistry::Register(
            type, [type](engine::ui::View& root) { return std::make_unique<ProbePanel>(type, root); });
    }
}

// Three panel layers on a design canvas, a clean panel manager and a captured log. Unless `ownServices` is
// false (a fixture that already began a fresh game lifetime), the fixture begins one and ends it.
class PanelFixture {
public:
    explicit PanelFixture(bool ownServices = true) : ownServices_(ownServices) {
        if (ownServices_) Out_Module::GameServices::ResetForTests();
        Calls().clear();
        engine::Log::StartCapture();
        menu = &canvas.Root().CreateChild("MenuRoot");
        base = &canvas.Root().CreateChild("BasePanelRoot");
        pop = &canvas.Root().CreateChild("PopPanelRoot");
        for (auto* layer : {menu, base, pop}) layer->StretchToParent();
    }
    ~PanelFixture() {
        if (ownServices_) Out_Module::GameServices::ResetForTests();
        engine::Log::StopCapture();
    }

    engine::ui::View* Instance(PanelType type) const {
        const auto it = Out_Module::UIManager::panelGo.find(type);
        return it == Out_Module::UIManager::panelGo.end() ? nullptr : it->second.Get();
    }

    engine::ui::Canvas canvas;
    engine::ui::View* menu = nullptr;
    engine::ui::View* base = nullptr;
    engine::ui::View* pop = nullptr;

private:
    bool ownServices_;
};

}  // namespace paneltest
