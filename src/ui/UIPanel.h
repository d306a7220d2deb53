#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "engine/TaskRunner.h"
#include "engine/ui/Component.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// The controller of a panel: a component on the root view of the panel's template instance. A controller
// binds its fields to named views in its constructor (throwing PanelBindError when one is missing) and takes
// part in the panel protocol by also deriving from IUIMessage and, with localised texts, ILanguage.
class UIPanel : public engine::ui::Component, protected ViewBinder {
public:
    UIPanel(PanelType panelType, engine::ui::View& root)
        : ViewBinder(panelType, root, ErrorPath::BelowPanel, &RegisterBound), panelType_(panelType), root_(&root) {}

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
    // Registers a view made at run time (a cloned cell, a list row) under a field name; a later registration
    // of the same name replaces the earlier one.
    void RegisterField(std::string_view field, engine::ui::View& view) const;

private:
    // Every view bound (VX_BIND, BindView, Bind) is registered under its field name.
    static void RegisterBound(const ViewBinder& binder, std::string_view field, engine::ui::View& view) {
        static_cast<const UIPanel&>(binder).RegisterField(field, view);
    }

    PanelType panelType_;
    engine::ui::View* root_;
    // Field name → view; views are refs, so a destroyed row reads as missing rather than dangling.
    mutable std::vector<std::pair<std::string, engine::ui::ViewRef>> fields_;
};

}  // namespace Out_Module
