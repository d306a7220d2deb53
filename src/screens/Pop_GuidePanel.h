#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "core/LanguageEnums.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The tutorial overlay: darkens the screen except for a hole over one target, points at the hole with a
// hand, a cursor, a speech box or the cash-out pictures, and tells the panel that asked whether the player
// tapped inside the hole. Each tutorial step is one GuideType; the asking panel decides what a tap means.
class Pop_GuidePanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Added to the target's size on both axes, so the hole leaves a margin around it.
    static constexpr float HoleMargin = 50.0f;
    // How far the hand or cursor travels to the right and back.
    static constexpr float CursorTravel = 100.0f;
    // Passes of the cursor's way per second (half a second each way).
    static constexpr float CursorSpeed = 2.0f;
    // Seconds before the hand steps close by themselves.
    static constexpr float AutoCloseDelay = 3.0f;
    // Gap between the target and the arrow of the cash-out steps.
    static constexpr float ArrowGap = 12.0f;
    // Between the hole and a line of text placed beside it.
    static constexpr float DialogueGap = 40.0f;
    // How far the cash-out picture tucks up under its arrow.
    static constexpr float PictureOverlap = 9.6239f;
    // Task names on the panel's runner.
    static constexpr const char* CursorTaskName = "CursorMove";
    static constexpr const char* AutoCloseTaskName = "AutoClose";

    explicit Pop_GuidePanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // A tap inside the hole closes the step as clicked.
    void OnClickAreaClick();
    // A tap on the dark layer closes the step, except while the player must tap the first card cell.
    void OnMaskClick();

    // The hole's centre in canvas units and its size (the target's size plus the margin), as last shown.
    engine::ui::Vec2 HoleCenter() const { return holeCenter_; }
    engine::ui::Vec2 HoleSize() const { return holeSize_; }

    engine::ui::Button& clickButton;
    engine::ui::View& clickArea;
    engine::ui::Image& maskImage;
    engine::ui::View& cursorRect;
    engine::ui::Image& cursorImage;
    engine::ui::View& dialogueRect;
    engine::ui::Text& dialogueText;
    engine::ui::Image& cashoutGuideImage;
    engine::ui::View& cashoutGuideRect;
    engine::ui::Image& cashoutGuideArrowImage;
    engine::ui::View& cashoutGudieArrowRect;
    int guideStep = 0;
    PanelType fromPanelType = PanelType::System;
    bool isClickGuideArea = false;
    engine::ui::Text& textExtra_prop_guide;
    engine::ui::Text& textNormal_guide;

private:
    // Places the dark layer's hole and the tappable area over the stored target.
    void PlaceHole();
    // The cash-out steps: caption, picture and arrow under the hole.
    void ShowCashoutPointer(const char* picturePrefix, const char* arrowSprite, LanguageAreaEnum caption);
    // Moves a box that would stick out of the screen back inside it.
    static void KeepOnCanvas(engine::ui::View& view);
    // The hand or cursor at the hole's right edge, moving right and back.
    void ShowCursor(const char* sprite);
    // Shows the dialogue box with `caption` next to the hole.
    void ShowDialogueBeside(LanguageAreaEnum caption);
    engine::Task CursorMove();
    engine::Task AutoClose();

    engine::ui::Button& maskButton_;
    engine::ui::Vec2 holeCenter_;
    engine::ui::Vec2 holeSize_;
};

}  // namespace Out_Module
