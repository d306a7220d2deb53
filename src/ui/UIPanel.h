#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "engine/TaskRunner.h"
#include "engine/ui/Component.h"
#include "engine/ui/View.h"

namespace Out_Module {

// Raised when a panel controller cannot bind one of its views; the text names the panel and the view path.
class PanelBindError : public std::runtime_error {
public:
    PanelBindError(PanelType panel, std::string_view path, std::string_view problem);
    PanelType Panel() const { return panel_; }
    const std::string& ViewPath() const { return path_; }

private:
    PanelType panel_;
    std::string path_;
};

// The controller of a panel: a component on the root view of the panel's template instance. A controller
// binds its fields to named views in its constructor (throwing PanelBindError when one is missing) and takes
// part in the panel protocol by also deriving from IUIMessage and, with localised texts, ILanguage.
class UIPanel : public engine::ui::Component {
public:
    UIPanel(PanelType panelType, engine::ui::View& root) : panelType_(panelType), root_(&root) {}

    std::string_view TypeName() const override { return "UIPanel"; }

    // Which panel this controls.
    PanelType Type() const { return panelType_; }
    // The root view of the panel's instance.
    engine::ui::View& Root() const { return *root_; }
    // The panel's tasks: they end when the panel is hidden.
    engine::TaskRunner& Tasks() const { return root_->Tasks(); }

    // The view registered under a field name (see VX_BIND and RegisterField), or null. Scripts and tests
    // address a panel's views this way, so they keep working when a template's view paths change.
    engine::ui::View* FieldView(std::string_view field) const;
    // The registered field names, in registration order.
    std::vector<std::string> FieldNames() const;

protected:
    // The view at a slash-separated path below the root ("" is the root itself), registered as `field`.
    engine::ui::View& BindView(std::string_view field, std::string_view path) const;
    // The component T on the view at `path`, whose view is registered as `field`.
    template <class T>
    T& Bind(std::string_view field, std::string_view path) const {
        engine::ui::View& view = BindView(field, path);
        if (T* component = view.Get<T>()) return *component;
        throw PanelBindError(panelType_, path, "has no " + ComponentKindName(typeid(T)) + " component");
    }
    // Binds a reference member of type `Ref` (a view or a component); used through VX_BIND.
    template <class Ref>
    Ref BindAs(std::string_view field, std::string_view path) const {
        using T = std::remove_cvref_t<Ref>;
        if constexpr (std::is_same_v<T, engine::ui::View>) {
            return BindView(field, path);
        } else {
            return Bind<T>(field, path);
        }
    }
    // Registers a view made at run time (a cloned cell, a list row) under a field name; a later registration
    // of the same name replaces the earlier one.
    void RegisterField(std::string_view field, engine::ui::View& view) const;

private:
    static std::string ComponentKindName(const std::type_info& type);

    PanelType panelType_;
    engine::ui::View* root_;
    // Field name → view; views are refs, so a destroyed row reads as missing rather than dangling.
    mutable std::vector<std::pair<std::string, engine::ui::ViewRef>> fields_;
};

// Initialises the reference member `field` of a panel controller from the view at `path` and registers it
// under the member's own name: `VX_BIND(playButton, "Play")` in a constructor's initialiser list.
#define VX_BIND(field, path) field(BindAs<decltype(field)>(#field, path))

}  // namespace Out_Module
