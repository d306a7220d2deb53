/*
 * Turns one show's argument list into reward lines and priced buttons, then reports the player's
 * choice to the game panel as a short message. Each show reads the style, lays out the buttons,
 * which stores how many cards each one costs, and then fills and fits the lines. A later press of
 * the home or again button looks only at its stored cost, so the layout has to run before Choose.
 * Lines outlive a show: the next one hides them all and reactivates those it needs.
 */
#include "screens/Pop_GameOverPanel.h"

#include <algorithm>
#include <string>

#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

using engine::ui::View;

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

std::string PlayFor(int cards) { return LanguageManager::Format(Text(LanguageAreaEnum::GameOver_PlayAgain), cards); }

void SetY(View& view, float y) { view.SetLocalPosition({view.LocalPosition().x, y}); }

// Runs inside the constructor's initializer list, where the UIPanel base already exists, so the
// panel type can be named in the error. It throws because the result is a reference and cannot
// stand for a missing line.
View& LineView(const UIPanel& panel, View& root) {
    if (View* line = root.Find("Content/Plate/Lines/Line")) return *line;
    throw PanelBindError(panel.Type(), "Content/Plate/Lines/Line", "is missing");
}

}  // namespace

Pop_GameOverPanel::Pop_GameOverPanel(View& root)
    : UIPanel(PanelType::GameOverPanel, root),
      VX_BIND(closeButton, "Content/Close"),
      singleItem(LineView(*this, root)),
      VX_BIND(homeButton, "Content/Home"),
      VX_BIND(againButton, "Content/Again"),
      VX_BIND(againText, "Content/Again/Text"),
      VX_BIND(textHome, "Content/Home/Text"),
      VX_BIND(textTitle, "Content/Title/Text") {
    RegisterField("singleItem", singleItem.Line());
    // Gold's slot points at the member itself, so a show never clones a line for it and clones_
    // does not own it.
    items[static_cast<std::size_t>(Reward::Gold)] = &singleItem;
    RegisterField("items[1]", singleItem.Line());
    ButtonClickEvents::AddClickEvent(homeButton, [this] { OnHomeButtonClick(); });
    ButtonClickEvents::AddClickEvent(againButton, [this] { OnAgainButtonClick(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
}

void Pop_GameOverPanel::SetContent() { textTitle.SetText(Text(LanguageAreaEnum::REWARDS)); }

void Pop_GameOverPanel::SendPanelShowArgs(PanelType, const std::vector<int>& args) {
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
    currentPanelStyle = ConfigManager::GetGameOverPanelStyle_AtABTest();
    const int cards = args.empty() ? 0 : args[0];
    LayOutButtons(cards);

    for (GameOverItemOne* item : items)
        if (item) item->Line().SetActive(false);
    // One card count plus whole pairs gives an odd size. With {2, 1, 50, 3} the loop handles kind
    // 1 with amount 50, then stops at i = 3 because 4 < 4 fails, dropping kind 3.
    if (args.size() % 2 == 0) engine::Log::Warn("game over: a reward kind without an amount is left out");
    // Flags rather than a counter, so a kind reported twice counts as one line when the list is
    // fitted.
    std::array<bool, LineKinds> shown{};
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        const int kind = args[i];
        if (kind < 0 || kind >= LineKinds) {
            engine::Log::Error("game over: no line for reward kind {}", kind);
            continue;
        }
        // A reference to the slot, so the assignment below also fills the array for later shows.
        GameOverItemOne*& item = items[static_cast<std::size_t>(kind)];
        if (!item) {
            // The clone shares the template's parent, which FitLines measures and scales. clones_
            // owns the wrapper, and its heap address stays valid for items when the vector grows.
            View& line = singleItem.Line().CloneUnder(*singleItem.Line().Parent());
            clones_.push_back(std::make_unique<GameOverItemOne>(line));
            item = clones_.back().get();
            RegisterField("items[" + std::to_string(kind) + "]", line);
        }
        // A kind reported twice shows its last amount on its one line.
        shown[static_cast<std::size_t>(kind)] = true;
        // Lines keep the order of this play's report, whatever order they were made in.
        item->Line().SetAsLastSibling();
        item->Line().SetActive(true);
        item->Init(static_cast<Reward>(kind), args[i + 1]);
    }
    FitLines(static_cast<int>(std::count(shown.begin(), shown.end(), true)));
}

// For 2 cards, style 1 offers home and 2, style 2 offers a single 2, and style 3 offers 2 on the
// left and 4 on the right.
void Pop_GameOverPanel::LayOutButtons(int cards) {
    View& left = homeButton.Owner();
    View& right = againButton.Owner();
    switch (currentPanelStyle) {
        case 1:
            currentLeftButtonNeedCard = 0;
            textHome.SetText(Text(LanguageAreaEnum::GameOver_HOME));
            left.SetActive(true);
            SetY(left, ButtonDownPosY);
            currentRightButtonNeedCard = cards;
            againText.SetText(PlayFor(cards));
            SetY(right, ButtonUpPosY);
            break;
        case 2:
            left.SetActive(false);
            currentRightButtonNeedCard = cards;
            againText.SetText(PlayFor(cards));
            right.SetLocalPosition(SingleButtonPos);
            break;
        case 3:
            // Four cards are not doubled to eight; one centred button repeats the same number.
            if (cards == 4) {
                currentLeftButtonNeedCard = 4;
                textHome.SetText(PlayFor(4));
                left.SetActive(false);
                currentRightButtonNeedCard = 4;
                againText.SetText(PlayFor(4));
                right.SetLocalPosition(SingleButtonPos);
            } else {
                currentLeftButtonNeedCard = cards;
                textHome.SetText(PlayFor(cards));
                left.SetActive(true);
                SetY(left, ButtonDownPosY);
                currentRightButtonNeedCard = 2 * cards;
                againText.SetText(PlayFor(2 * cards));
                SetY(right, ButtonUpPosY);
            }
            break;
        default:
            engine::Log::Warn("game over: unknown panel style {}", currentPanelStyle);
            break;
    }
}

// Six lines of height 100 with spacing 20 need 700; in a room of 560 the scale is 0.8. Shorter
// lists set it back to 1, undoing an earlier shrink.
void Pop_GameOverPanel::FitLines(int shown) {
    auto* layout = singleItem.Line().Parent()->Get<engine::ui::LayoutGroup>();
    View& lines = *singleItem.Line().Parent();
    const float spacing = layout ? layout->Spacing() : 0.0f;
    const float lineHeight = singleItem.Line().Size().y;
    const float needed = static_cast<float>(shown) * lineHeight + static_cast<float>(std::max(0, shown - 1)) * spacing;
    const float room = lines.Size().y;
    // The layout centres the lines on the list, overflowing it evenly; scaling the list down about its
    // centre brings the overflow back inside.
    const float scale = shown > FullSizeLines && needed > room ? room / needed : 1.0f;
    lines.SetLocalScale({scale, scale});
}

void Pop_GameOverPanel::Choose(int need) {
    if (need == 0) {
        UIManager::HidePanel(Root());
        UIManager::SendMessageToPanel(PanelType::GameOverPanel, PanelType::GamePanel, {1});
        return;
    }
    // Holding exactly the needed number is enough. Nothing is deducted here, and the stored costs
    // stay for the next press.
    if (GameManager::SaveData().cardNum < need) {
        // The summary stays up under the offer; with more cards the player presses again.
        UIManager::ShowPanel(PanelType::GetMoreBingoCardsPanel, PanelType::GameOverPanel, {});
        return;
    }
    UIManager::HidePanel(Root());
    UIManager::SendMessageToPanel(PanelType::GameOverPanel, PanelType::GamePanel, {0, need});
}

void Pop_GameOverPanel::OnHomeButtonClick() { Choose(currentLeftButtonNeedCard); }

void Pop_GameOverPanel::OnAgainButtonClick() { Choose(currentRightButtonNeedCard); }

// Sends the same {1} as a zero-cost button, so going home stays possible in layouts without a home
// button.
void Pop_GameOverPanel::OnCloseButtonClick() {
    UIManager::HidePanel(Root());
    UIManager::SendMessageToPanel(PanelType::GameOverPanel, PanelType::GamePanel, {1});
}

}  // namespace Out_Module
