#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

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

protected:
    // The view at a slash-separated path below the root ("" is the root itself).
    engine::ui::View& BindView(std::string_view path) const;
    // The component T on the view at `path`.
    template <class T>
    T& Bind(std::string_view path) const {
        engine::ui::View& view = BindView(path);
        if (T* component = view.Get<T>()) return *component;
        throw PanelBindError(panelType_, path, "has no " + ComponentKindName(typeid(T)) + " component");
    }

private:
    static std::string ComponentKindName(const std::type_info& type);

    PanelType panelType_;
    engine::ui::View* root_;
};

}  // namespace Out_Module
