/*
 * Finds a panel's views by path and keeps them in one list of named refs, which binding fills and
 * the lookups read, so a missing view stops the controller's construction with an error.
 */
#include "ui/UIPanel.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/EnumNames.h"

namespace Out_Module {

PanelBindError::PanelBindError(PanelType panel, std::string_view path, std::string_view problem)
    : std::runtime_error(fmt::format("panel {}: view \"{}\" {}", engine::EnumName(panel), path, problem)),
      panel_(panel),
      path_(path) {}

engine::ui::View& UIPanel::BindView(std::string_view field, std::string_view path) const {
    engine::ui::View* view = root_->Find(path);
    if (!view) throw PanelBindError(panelType_, path, "is missing");
    RegisterField(field, *view);
    return *view;
}

// Replaces the ref in place when the name is known, so a registered name keeps its position in
// FieldNames.
void UIPanel::RegisterField(std::string_view field, engine::ui::View& view) const {
    for (auto& [name, ref] : fields_) {
        if (name == field) {
            ref = view.Ref();
            return;
        }
    }
    fields_.emplace_back(std::string(field), view.Ref());
}

// Null can mean an unknown name or a registered view that has since been destroyed.
engine::ui::View* UIPanel::FieldView(std::string_view field) const {
    for (const auto& [name, ref] : fields_) {
        if (name == field) return ref.Get();
    }
    return nullptr;
}

std::vector<std::string> UIPanel::FieldNames() const {
    std::vector<std::string> names;
    names.reserve(fields_.size());
    for (const auto& entry : fields_) names.push_back(entry.first);
    return names;
}

std::string UIPanel::ComponentKindName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter; if it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Out_Module
