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

engine::ui::View& UIPanel::BindView(std::string_view path) const {
    if (engine::ui::View* view = root_->Find(path)) return *view;
    throw PanelBindError(panelType_, path, "is missing");
}

std::string UIPanel::ComponentKindName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Out_Module
