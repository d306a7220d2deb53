#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Enums.h"

namespace Out_Module {

// Raised when a panel controller, or a row inside a panel, cannot bind one of its views; the text names the
// panel and the view path.
class PanelBindError : public std::runtime_error {
public:
    PanelBindError(PanelType panel, std::string_view path, std::string_view problem);
    PanelType Panel() const { return panel_; }
    const std::string& ViewPath() const { return path_; }

private:
    PanelType panel_;
    std::string path_;
};

}  // namespace Out_Module
