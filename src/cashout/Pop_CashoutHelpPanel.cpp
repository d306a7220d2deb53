#include "cashout/Pop_CashoutHelpPanel.h"

#include <cmath>

#include "core/ExtensionManager.h"
#include "engine/Utf8.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

// Room a rule line keeps above and below its text.
constexpr float kRulePadding = 12.0f;

// Drops the first `count` characters (code points, so a wide separator goes whole).
std::string DropCharacters(const std::string& text, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) engine::NextCodePoint(text, i);
    return text.substr(i);
}

}  // namespace

Pop_CashoutHelpPanel::Pop_CashoutHelpPanel(engine::ui::View& root)
    : UIPanel(PanelType::CashoutHelpPanel, root),
      VX_BIND(closeButton, "Window/Close"),
      VX_BIND(oneRule, "Window/Scroll/Content/Rule"),
      VX_BIND(all_rules_content, "Window/Scroll/Content"),
      VX_BIND(all_rulesScorllrect, "Window/Scroll"),
      VX_BIND(textTitle, "Window/Title") {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { UIManager::HidePanel(Root()); });
    all_rules.push_back(&oneRule);
    RegisterField("all_rules[0]", oneRule.Owner());
}

void Pop_CashoutHelpPanel::SetContent() {
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::CashHelp_INSTRUCTIONS));
    ShowRules(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::CashHelp_Rule));
}

void Pop_CashoutHelpPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
    // Hidden before the list came back on: it comes back now.
    if (!all_rules_content.ActiveSelf()) {
        all_rules_content.SetActive(true);
        all_rules_content.MarkLayoutDirty();
    }
}

int Pop_CashoutHelpPanel::EstimateLines(const std::string& text, float fontSize, float width) {
    if (text.empty() || width <= 0) return 1;
    // Advances as fractions of the font size: Latin, Cyrillic and Devanagari letters run narrow, the CJK
    // ideographs and syllables a full square. Wrapping at word ends loses some room, hence the margin.
    float run = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = engine::NextCodePoint(text, i);
        run += cp < 0x80 ? 0.55f : cp >= 0x2E80 ? 1.0f : 0.62f;
    }
    return std::max(1, static_cast<int>(std::ceil(run * fontSize * 1.12f / width)));
}

void Pop_CashoutHelpPanel::ShowRules(const std::string& rules) {
    const std::vector<std::string> lines = ExtensionManager::GetTextFlexiableContent(rules);
    for (engine::ui::Text* rule : all_rules) rule->Owner().SetActive(false);
    engine::ui::View* parent = oneRule.Owner().Parent();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= all_rules.size()) {
            if (!parent) break;
            engine::ui::View& clone = oneRule.Owner().CloneUnder(*parent);
            clone.SetName("Rule" + std::to_string(i));
            all_rules.push_back(clone.Get<engine::ui::Text>());
            RegisterField("all_rules[" + std::to_string(i) + "]", clone);
        }
        engine::ui::Text& rule = *all_rules[i];
        const std::string& line = lines[i];
        rule.SetAlignment(engine::ui::TextAnchor::UpperLeft);
        rule.Owner().SetActive(true);
        rule.SetText(line);

        engine::ui::View* badge = rule.Owner().Child(0);
        const bool numbered = !line.empty() && line[0] >= '0' && line[0] <= '9';
        if (badge) {
            badge->SetActive(numbered);
            if (numbered)
                if (auto* number = badge->GetInChildren<engine::ui::Text>(true)) number->SetText(std::string(1, line[0]));
        }
        if (numbered) rule.SetText(DropCharacters(line, 2));

        const float lineHeight = rule.FontSize() * rule.LineSpacing() * 1.3f;
        const int count = EstimateLines(rule.GetText(), rule.FontSize(), rule.Owner().Size().x);
        rule.Owner().SetHeight(static_cast<float>(count) * lineHeight + 2 * kRulePadding);
    }
    // The list is laid out again once every line has its size.
    all_rules_content.SetActive(false);
    Tasks().Start("RefreshLayout", RefreshLayout());
}

engine::Task Pop_CashoutHelpPanel::RefreshLayout() {
    co_await engine::NextFrame{};
    all_rules_content.SetActive(true);
    all_rules_content.MarkLayoutDirty();
}

}  // namespace Out_Module
