#include "screens/Pop_GuidePanel.h"

#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

using engine::ui::Vec2;
using engine::ui::View;

// Runs in the constructor's initialiser list, so maskImage must be bound before maskButton_; the
// order of declaration in the class sees to that. A mask without a Button throws here, which stops
// the panel from being built with a dark layer that takes no taps.
engine::ui::Button& MaskButton(engine::ui::Image& mask) {
    if (auto* button = mask.Owner().Get<engine::ui::Button>()) return *button;
    throw PanelBindError(PanelType::GuidePanel, mask.Owner().Name(), "has no Button component");
}

const Sprite* GuideSprite(const std::string& name) { return SpriteManager::GetSprite(SpriteAtlas_Name::Guide, name); }

// Where each pointer sprite's tip is, as a pivot, so the tip touches the hole's edge.
constexpr Vec2 kHandTip{0.04f, 0.617f};
constexpr Vec2 kCursorTip{0.04f, 0.5f};

}  // namespace

// clickButton and clickArea are bound to the same view, so PlaceHole moves the button when it
// moves the area. In the same way dialogueText and textExtra_prop_guide are one text.
Pop_GuidePanel::Pop_GuidePanel(View& root)
    : UIPanel(PanelType::GuidePanel, root),
      VX_BIND(clickButton, "Content/ClickArea"),
      VX_BIND(clickArea, "Content/ClickArea"),
      VX_BIND(maskImage, "Mask"),
      VX_BIND(cursorRect, "Content/Cursor"),
      VX_BIND(cursorImage, "Content/Cursor"),
      VX_BIND(dialogueRect, "Content/Dialogue"),
      VX_BIND(dialogueText, "Content/Dialogue/Text"),
      VX_BIND(cashoutGuideImage, "Content/CashoutGuide"),
      VX_BIND(cashoutGuideRect, "Content/CashoutGuide"),
      VX_BIND(cashoutGuideArrowImage, "Content/CashoutArrow"),
      VX_BIND(cashoutGudieArrowRect, "Content/CashoutArrow"),
      VX_BIND(textExtra_prop_guide, "Content/Dialogue/Text"),
      VX_BIND(textNormal_guide, "Content/CashoutGuide/Text"),
      maskButton_(MaskButton(maskImage)) {
    ButtonClickEvents::AddClickEvent(clickButton, [this] { OnClickAreaClick(); });
    ButtonClickEvents::AddClickEvent(maskButton_, [this] { OnMaskClick(); });
}

void Pop_GuidePanel::SetContent() {
    textExtra_prop_guide.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Guide_ExtraPropGuide));
}

void Pop_GuidePanel::SendPanelShowArgs(PanelType from, const std::vector<int>& args) {
    // A new request while a step shows replaces it: its timers start over.
    Tasks().Stop(CursorTaskName);
    Tasks().Stop(AutoCloseTaskName);
    fromPanelType = from;
    isClickGuideArea = false;
    guideStep = args.empty() ? GameManager::SaveData().guideStep : args[0];
    const auto step = static_cast<GuideType>(guideStep);

    if (step == GuideType::Cashout_Cash || step == GuideType::Cashout_Amazon) {
        // Counted even when skipped, so the chain leaves the tutorial at the same step in either pack.
        GameManager::AddGuideStep();
        if (!GameManager::SaveData().isPackBThisTime) {
            // Hiding reports the step unclicked and the asking panel moves the chain on (it may show the next
            // step from inside this call), so nothing may follow it here.
            UIManager::HidePanel(Root());
            return;
        }
    }

    PlaceHole();
    switch (step) {
        case GuideType::Cashout_Cash:
            ShowCashoutPointer("cashoutguide1_", "cashoutguide1_arrow", LanguageAreaEnum::Guide_CashGuide);
            break;
        case GuideType::Cashout_Amazon:
            ShowCashoutPointer("cashoutguide2_", "cashoutguide2_arrow", LanguageAreaEnum::Guide_CoinGuide);
            break;
        case GuideType::GameGuide_ClickCard:
            GameManager::AddGuideStep();
            ShowCursor("cursor");
            ShowDialogueBeside(LanguageAreaEnum::Guide_ClickNumber);
            break;
        case GuideType::GameGuide_ExtraProp:
            GameManager::AddGuideStep();
            cashoutGuideRect.SetActive(false);
            cashoutGudieArrowRect.SetActive(false);
            cursorRect.SetActive(false);
            dialogueText.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Guide_ExtraPropGuide));
            dialogueRect.SetActive(true);
            dialogueRect.SetLocalPosition({holeCenter_.x + holeSize_.x / 2, holeCenter_.y});
            KeepOnCanvas(dialogueRect);
            break;
        case GuideType::PlayGame:
        case GuideType::Pt_Earn:
            if (step == GuideType::PlayGame) GameManager::AddGuideStep();
            ShowCursor("hand");
            cursorRect.SetLocalScale({1, 1});
            ShowDialogueBeside(step == GuideType::PlayGame ? LanguageAreaEnum::Guide_PlayGame
                                                           : LanguageAreaEnum::Guide_PtEarn);
            Tasks().Start(AutoCloseTaskName, AutoClose());
            break;
        default:
            // The unlock steps are never asked for: the hole alone shows, and a tap anywhere closes it.
            engine::Log::Warn("guide step {} has no pointer", guideStep);
            cashoutGuideRect.SetActive(false);
            cashoutGudieArrowRect.SetActive(false);
            cursorRect.SetActive(false);
            dialogueRect.SetActive(false);
            break;
    }
}

void Pop_GuidePanel::PlaceHole() {
    Vec2 size;
    // The call returns the target's world position and writes its size into the argument.
    const Vec2 world = UIManager::GetGuideMaskArgs(size);
    holeSize_ = size + Vec2{HoleMargin, HoleMargin};
    const auto screen = GameManager::WorldToScreenPoint({world.x, world.y, 0.0f});
    holeCenter_ = {screen[0], screen[1]};

    auto& material = maskImage.MaterialForEdit();
    material.SetVector("_Center", {holeCenter_.x, holeCenter_.y, 0, 0});
    // The material takes half sizes. A target of 150 by 100 gives a hole of 200 by 150, 25 units
    // wider on each side, so 100 and 75 are set here.
    material.SetFloat("_Width", holeSize_.x / 2);
    material.SetFloat("_Height", holeSize_.y / 2);
    clickArea.SetLocalPosition(holeCenter_);
    clickArea.SetSize(holeSize_);
}

void Pop_GuidePanel::KeepOnCanvas(View& view) {
    // The box's own parent spans the canvas with its origin at the canvas's lower-left corner.
    const Vec2 canvas = view.Parent()->Size();
    const engine::ui::Rect r = view.LocalRect();
    const Vec2 at = view.LocalPosition();
    Vec2 shift;
    // The position plus the local rect gives the box's edges. On a canvas 1080 wide, a box
    // reaching from 800 to 1200 gets a shift of -120 and ends up from 680 to 1080.
    if (at.x + r.x + r.width > canvas.x) shift.x = canvas.x - (at.x + r.x + r.width);
    // Tested after the right edge and replaces that shift, so a box wider than the canvas lines up
    // on the left and sticks out on the right. The vertical pair favours the bottom edge in the
    // same way.
    if (at.x + r.x + shift.x < 0) shift.x = -(at.x + r.x);
    if (at.y + r.y + r.height > canvas.y) shift.y = canvas.y - (at.y + r.y + r.height);
    if (at.y + r.y + shift.y < 0) shift.y = -(at.y + r.y);
    view.SetLocalPosition(at + shift);
}

void Pop_GuidePanel::ShowCashoutPointer(const char* picturePrefix, const char* arrowSprite, LanguageAreaEnum caption) {
    const std::string payName = LanguageManager::GetDifferentCountryPayName();
    SpriteManager::SetImage(cashoutGuideImage, GuideSprite(picturePrefix + payName));
    SpriteManager::SetImage(cashoutGuideArrowImage, GuideSprite(arrowSprite));
    textNormal_guide.SetText(LanguageManager::GetMultiLanguageByArea(caption));
    cashoutGuideRect.SetActive(true);
    cashoutGudieArrowRect.SetActive(true);
    cursorRect.SetActive(false);
    dialogueRect.SetActive(false);

    // The arrow's tip sits just under the highlighted counter, so it points at what the text names and not at
    // whatever hangs below the counter.
    const float arrowHeight = cashoutGudieArrowRect.Size().y;
    const float arrowY = holeCenter_.y - holeSize_.y / 2 - ArrowGap - arrowHeight / 2;
    cashoutGudieArrowRect.SetLocalPosition({holeCenter_.x, arrowY});
    const float pictureHeight = cashoutGuideRect.Size().y;
    cashoutGuideRect.SetLocalPosition({0, arrowY - arrowHeight / 2 - pictureHeight / 2 + PictureOverlap});
}

void Pop_GuidePanel::ShowDialogueBeside(LanguageAreaEnum caption) {
    dialogueText.SetText(LanguageManager::GetMultiLanguageByArea(caption));
    dialogueRect.SetActive(true);
    // Above the hole when there is room for it, else below; never over the hole or off the canvas.
    const engine::ui::Rect r = dialogueRect.LocalRect();
    const float canvasHeight = dialogueRect.Parent()->Size().y;
    const float above = holeCenter_.y + holeSize_.y / 2 + DialogueGap;
    const float y = above + r.height <= canvasHeight ? above : holeCenter_.y - holeSize_.y / 2 - DialogueGap - r.height;
    dialogueRect.SetLocalPosition({holeCenter_.x - r.width / 2, y - r.y});
    KeepOnCanvas(dialogueRect);
}

void Pop_GuidePanel::ShowCursor(const char* sprite) {
    SpriteManager::SetImage(cursorImage, GuideSprite(sprite));
    cursorImage.SetNativeSize();
    // Compared as a string_view because == on two char pointers would compare addresses, not text.
    cursorRect.SetPivot(std::string_view(sprite) == "hand" ? kHandTip : kCursorTip);
    cursorRect.SetActive(true);
    cashoutGuideRect.SetActive(false);
    cashoutGudieArrowRect.SetActive(false);
    dialogueRect.SetActive(false);
    // Must be set before the task starts: CursorMove takes the current position as the left end of
    // its travel.
    cursorRect.SetLocalPosition({holeCenter_.x + holeSize_.x / 2, holeCenter_.y});
    Tasks().Start(CursorTaskName, CursorMove());
}

engine::Task Pop_GuidePanel::CursorMove() {
    const Vec2 start = cursorRect.LocalPosition();
    const Vec2 end = start + Vec2{CursorTravel, 0};
    float t = 0;
    float direction = 1;
    for (;;) {
        co_await engine::NextFrame{};
        // t is the share of the way covered, from 0 to 1. A frame of 0.02 s changes it by 2 * 0.02
        // = 0.04, which is 4 of the 100 units.
        t += direction * CursorSpeed * static_cast<float>(Tasks().Loop().Clock().DeltaTime());
        // Reverse exactly at the ends so the travel never overshoots.
        if (t >= 1) {
            t = 1;
            direction = -1;
        } else if (t <= 0) {
            t = 0;
            direction = 1;
        }
        cursorRect.SetLocalPosition(start + (end - start) * t);
    }
}

engine::Task Pop_GuidePanel::AutoClose() {
    co_await engine::WaitSeconds{AutoCloseDelay};
    // Ends like a tap on the dark layer, so the step is reported as not clicked. The first-card
    // guard in OnMaskClick does not hold it up, because the task is started for PlayGame and
    // Pt_Earn only.
    OnMaskClick();
}

void Pop_GuidePanel::OnClickAreaClick() {
    // Raised before hiding, because the hide message reads it.
    isClickGuideArea = true;
    UIManager::HidePanel(Root());
}

void Pop_GuidePanel::OnMaskClick() {
    // The first card cell must be tapped: the rest of the screen waits.
    if (guideStep == static_cast<int>(GuideType::GameGuide_ClickCard)) return;
    UIManager::HidePanel(Root());
}

void Pop_GuidePanel::TriggerPanelHideEvent() {
    // The message holds the step shown, then 1 for a tap inside the hole or 0 otherwise.
    UIManager::SendMessageToPanel(PanelType::GuidePanel, fromPanelType, {guideStep, isClickGuideArea ? 1 : 0});
}

}  // namespace Out_Module
