/*
 * Keeps a panel's field names and view refs in one small vector that is searched linearly.
 */
#include "ui/UIPanel.h"

namespace Out_Module {

void UIPanel::RegisterField(std::string_view field, engine::ui::View& view) const {
    for (auto& [name, ref] : fields_) {
        if (name == field) {
            // Replacing in place keeps names unique, so FieldView can stop at its first match, and
            // keeps the name's original position in FieldNames.
            ref = view.Ref();
            return;
        }
    }
    fields_.emplace_back(std::string(field), view.Ref());
}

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

}  // namespace Out_Module
