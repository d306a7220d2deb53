#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The panel root a panel is created under.
enum class PanelLayer {
    Base,  // full screens: the home screen, the play, the dice board
    Menu,  // the bars over them
    Pop,   // pop-ups over everything
};

// Builds the controller of a freshly made instance of a panel's template; it binds its views and may throw
// PanelBindError.
using PanelFactory = std::function<std::unique_ptr<UIPanel>(engine::ui::View& root)>;

// Factory of controller class T, built as T(root).
template <class T>
PanelFactory ControllerOf() {
    return [](engine::ui::View& root) -> std::unique_ptr<UIPanel> { return std::make_unique<T>(root); };
}

// Everything the game knows about one panel, declared once by the subsystem that owns it.
struct PanelDescriptor {
    PanelType type;
    // Template path below UIManager::PathPre.
    std::string_view templatePath;
    PanelLayer layer;
    // Folder under SpriteAtlas/ of the panel's own sprites ("" when it only uses shared sheets).
    std::string_view sheet;
    // The controller; empty shows the template alone.
    PanelFactory factory;
};

// The panels of the game, by type: their descriptors as the subsystems registered them, and which controller
// runs each one. The panel manager attaches a panel's controller to each new instance of its template.
class PanelRegistry {
public:
    using Factory = PanelFactory;

    // Registers (or replaces) panels as their subsystem declares them.
    static void Register(std::initializer_list<PanelDescriptor> panels);
    // Registers (or replaces) the controller factory of a panel, keeping its descriptor.
    static void Register(PanelType panelType, Factory factory);
    // Registers controller class T, built as T(root).
    template <class T>
    static void Register(PanelType panelType) {
        Register(panelType, ControllerOf<T>());
    }
    // The factory of a panel, or nullptr.
    static const Factory* Find(PanelType panelType);
    // The descriptor of a panel, or nullptr when none was registered.
    static const PanelDescriptor* Descriptor(PanelType panelType);
    // The layer of a panel; the base layer for one without a descriptor.
    static PanelLayer Layer(PanelType panelType);
    // Every described panel's template path.
    static std::map<PanelType, std::string> TemplatePaths();
    // Every descriptor, by type.
    static const std::map<PanelType, PanelDescriptor>& All();
    // Forgets every controller (tests show templates alone); the descriptors' paths and layers stay.
    static void Clear();

private:
    static std::map<PanelType, PanelDescriptor>& Panels();
};

}  // namespace Out_Module
