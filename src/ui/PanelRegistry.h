#pragma once

#include <functional>
#include <map>
#include <memory>

#include "core/Enums.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// Which controller class runs each panel. A factory builds the controller for a freshly made instance of
// the panel's template (it binds its views and may throw PanelBindError); the panel manager attaches it to
// the instance's root view. A panel with no factory is shown as its template alone.
class PanelRegistry {
public:
    using Factory = std::function<std::unique_ptr<UIPanel>(engine::ui::View& root)>;

    // Registers (or replaces) the controller factory of a panel.
    static void Register(PanelType panelType, Factory factory);
    // Registers controller class T, built as T(root).
    template <class T>
    static void Register(PanelType panelType) {
        Register(panelType, [](engine::ui::View& root) -> std::unique_ptr<UIPanel> {
            return std::make_unique<T>(root);
        });
    }
    // The factory of a panel, or nullptr.
    static const Factory* Find(PanelType panelType);

private:
    static std::map<PanelType, Factory>& Factories();
};

}  // namespace Out_Module
