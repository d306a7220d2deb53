#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/Enums.h"
#include "engine/ui/View.h"
#include "ui/PanelBindError.h"

namespace Out_Module {

// Finds the views a controller needs below its root, and their components, throwing PanelBindError when one
// is missing. Panel controllers (through UIPanel) and the rows, cells and items inside panels all bind their
// reference members with it, in the constructor's initialiser list: `VX_BIND(nameText, "Name")`.
class ViewBinder {
public:
    // How a binding error names the view: by its path below the panel's root, or (for a row, a cell or an
    // item that a panel holds many of) by the row view's name and the path below it ("Cell/Num").
    enum class ErrorPath { BelowPanel, BelowRow };

protected:
    // Called for every view bound; a panel registers it under the field's name (see UIPanel), a row passes
    // none and keeps nothing.
    using BoundHook = void (*)(const ViewBinder& binder, std::string_view field, engine::ui::View& view);

    ViewBinder(PanelType panel, engine::ui::View& root, ErrorPath errorPath, BoundHook onBound = nullptr)
        : bindPanel_(panel), bindRoot_(&root), errorPath_(errorPath), onBound_(onBound) {}
    ~ViewBinder() = default;
    ViewBinder(const ViewBinder&) = default;
    ViewBinder& operator=(const ViewBinder&) = default;

    // The view at a slash-separated path below the root ("" is the root itself), bound as `field`.
    engine::ui::View& BindView(std::string_view field, std::string_view path) const;
    // The component T on the view at `path`, whose view is bound as `field`.
    template <class T>
    T& Bind(std::string_view field, std::string_view path) const {
        engine::ui::View& view = BindView(field, path);
        if (T* component = view.Get<T>()) return *component;
        throw PanelBindError(bindPanel_, ErrorName(path), "has no " + ComponentKindName(typeid(T)) + " component");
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

private:
    std::string ErrorName(std::string_view path) const;
    static std::string ComponentKindName(const std::type_info& type);

    PanelType bindPanel_;
    engine::ui::View* bindRoot_;
    ErrorPath errorPath_;
    BoundHook onBound_;
};

// Initialises the reference member `field` of a panel controller or a row from the view at `path` (and, on a
// panel, registers it under the member's own name): `VX_BIND(playButton, "Play")` in an initialiser list.
#define VX_BIND(field, path) field(BindAs<decltype(field)>(#field, path))

}  // namespace Out_Module
