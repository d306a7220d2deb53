/*
 * Resolves paths below a root view, reporting a found view to the optional hook and a failure as a
 * PanelBindError.
 */
#include "ui/ViewBinder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Out_Module {

engine::ui::View& ViewBinder::BindView(std::string_view field, std::string_view path) const {
    engine::ui::View* view = bindRoot_->Find(path);
    if (!view) throw PanelBindError(bindPanel_, ErrorName(path), "is missing");
    // Runs before Bind looks for the component, so the view stays registered even when Bind then
    // throws.
    if (onBound_) onBound_(*this, field, *view);
    return *view;
}

std::string ViewBinder::ErrorName(std::string_view path) const {
    if (errorPath_ == ErrorPath::BelowPanel) return std::string(path);
    return bindRoot_->Name() + "/" + std::string(path);
}

std::string ViewBinder::ComponentKindName(const std::type_info& type) {
    int status = 0;
    // The demangled name is malloc'd, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Out_Module
