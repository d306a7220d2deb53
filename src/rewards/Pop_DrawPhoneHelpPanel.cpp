#include "rewards/Pop_DrawPhoneHelpPanel.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/Utf8.h"
#include "engine/ui/LayoutGroup.h"
#include "rewards/PanelTexts.h"
#include "ui/ButtonClickEvents.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

// Average advance of a glyph as a share of the font size (wide scripts take a whole em), and the line height.
constexpr float kGlyphWidth = 0.52f;
constexpr float kWideGlyphWidth = 1.0f;
constexpr float kLineHeight = 1.5f;  // the tallest of the nine languages' fonts

// The width of a line of text in ems.
float Ems(std::string_view line) {
    float ems = 0;
    for (std::size_t i = 0; i < line.size();) ems += engine::NextCodePoint(line, i) >= 0x2E80 ? kWideGlyphWidth : kGlyphWidth;
    return ems;
}

}  // namespace

Pop_DrawPhoneHelpPanel::Pop_DrawPhoneHelpPanel(engine::ui::View& root)
    : UIPanel(PanelType::DrawPhoneHelpPanel, root),
      VX_BIND(titleRect, "Plate/Title"),
      VX_BIND(closeButton, "Plate/Close"),
      VX_BIND(maskRect, "Plate/Mask"),
      VX_BIND(scrollRect, "Plate/Mask"),
      VX_BIND(textTitle, "Plate/Title/Text"),
      VX_BIND(textRule, "Plate/Mask/Content/Rule"),
      VX_BIND(textOtherRule, "Plate/Mask/Content/OtherRule") {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { UIManager::HidePanel(Root()); });
    // Only a screen taller than the design moves the box's top down and lets it grow; a shorter one keeps
    // the authored box, which fits it.
    if (GameManager::IsBigScreen && GameManager::ExpandCoe > 1.0f) {
        const engine::ui::Vec2 down{0, GameManager::TopMoveDownOffset};
        titleRect.SetAnchoredPosition(titleRect.AnchoredPosition() - down);
        closeButton.Owner().SetAnchoredPosition(closeButton.Owner().AnchoredPosition() - down);
        maskRect.SetAnchoredPosition(maskRect.AnchoredPosition() - down);
        const float grow = (GameManager::ExpandCoe - 1) * 1920.0f - GameManager::TopMoveDownOffset;
        if (grow > 0) maskRect.SetHeight(maskRect.Size().y + grow);
        // The box grows with its mask, keeping the mask's bottom margin.
        engine::ui::View& plate = *titleRect.Parent();
        plate.SetHeight(plate.Size().y + std::max(0.0f, grow) + GameManager::TopMoveDownOffset);
    }
}

void Pop_DrawPhoneHelpPanel::SendPanelShowArgs(PanelType, const std::vector<int>& args) {
    const int content = args.empty() ? 0 : args[0];
    if (content == 1) {
        textTitle.SetText(Localized(LanguageAreaEnum::Item_Of_Use));
        textRule.SetText(Localized(LanguageAreaEnum::Item_Of_Use_Content1));
        textOtherRule.SetText(Localized(LanguageAreaEnum::Item_Of_Use_Content2));
    } else {
        textTitle.SetText(Localized(LanguageAreaEnum::RULES));
        textRule.SetText(Localized(LanguageAreaEnum::Drawphone_Rule));
        textOtherRule.SetText("");
    }
    Tasks().Stop(RelayoutTaskName);
    Tasks().Start(RelayoutTaskName, Relayout());
}

float Pop_DrawPhoneHelpPanel::FitHeight(const engine::ui::Text& text, float width) {
    const std::string& s = text.GetText();
    if (s.empty()) return 0;
    const float size = text.FontSize();
    // Words wrap early and glyphs run wider than the estimate, so a line holds rather less than the width.
    const float perLine = std::max(1.0f, 0.75f * width / size);
    int lines = 0;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find('\n', start), s.size());
        lines += std::max(1, static_cast<int>(std::ceil(Ems(std::string_view(s).substr(start, end - start)) / perLine)));
        start = end + 1;
    }
    return static_cast<float>(lines) * size * kLineHeight + size;
}

engine::Task Pop_DrawPhoneHelpPanel::Relayout() {
    for (engine::ui::Text* text : {&textRule, &textOtherRule}) {
        engine::ui::View& view = text->Owner();
        view.SetHeight(FitHeight(*text, view.Size().x));
        view.SetActive(!text->GetText().empty());
    }
    engine::ui::View* content = scrollRect.Content();
    auto* layout = content ? content->Get<engine::ui::LayoutGroup>() : nullptr;
    if (layout) layout->SetEnabled(false);
    co_await engine::NextFrame{};
    if (layout) {
        layout->SetEnabled(true);
        content->MarkLayoutDirty();
    }
    co_await engine::NextFrame{};
    scrollRect.SetNormalizedPosition({0, 1});
}

}  // namespace Out_Module
