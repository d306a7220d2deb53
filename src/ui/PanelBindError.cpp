/*
 * Composes the message from the panel's name, path and problem, and copies the path so the error
 * owns it.
 */
#include "ui/PanelBindError.h"

#include <fmt/format.h>

#include "engine/EnumNames.h"

namespace Out_Module {

PanelBindError::PanelBindError(PanelType panel, std::string_view path, std::string_view problem)
    : std::runtime_error(fmt::format("panel {}: view \"{}\" {}", engine::EnumName(panel), path, problem)),
      panel_(panel),
      path_(path) {}

}  // namespace Out_Module
