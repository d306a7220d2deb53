#include "rewards/Pop_WheelPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "bingo/CardGenerate.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

constexpr std::string_view kSpinnerPath = "Content/Wheel/Spinner";

// The spinner's travel in a state of the wheel's animation, from its first key to its last (0 without one).
float SpinnerTravel(const engine::ui::Animator& animator, std::string_view state) {
    const engine::ui::AnimatorController* controller = animator.Controller();
    const int index = controller ? controller->StateIndex(state) : -1;
    if (index < 0) return 0;
    for (const auto& track : controller->states[static_cast<std::size_t>(index)].tracks)
        if (track.path == kSpinnerPath && track.property == engine::ui::TrackProperty::Rotation && !track.keys.empty())
            return std::abs(track.keys.back().value.x - track.keys.front().value.x);
    return 0;
}

}  // namespace

Pop_WheelPanel::Pop_WheelPanel(engine::ui::View& root)
    : UIPanel(PanelType::WheelPanel, root),
      wheelOne(BindView("wheelOne", "Content/Wheel/Spinner/Settle/Base/Sector")
                   .Add<WheelOne>(BindView("wheelOne", "Content/Wheel/Spinner/Settle/Base/Sector"))),
      VX_BIND(wheelRect, "Content/Wheel/Spinner/Settle/Base"),
      VX_BIND(animator, ""),
      VX_BIND(textTitle, "Content/Title/Text"),
      spinner_(BindView("spinner", kSpinnerPath)),
      settle_(BindView("settle", "Content/Wheel/Spinner/Settle")),
      landed_(BindView("landed", "Content/Wheel/Landed")) {
    stopTravel_ = SpinnerTravel(animator, StopState);
    if (stopTravel_ <= 0) engine::Log::Warn("the wheel's stop animation does not turn the spinner");
    AutoGenerateWheelIcon();
}

void Pop_WheelPanel::AutoGenerateWheelIcon() {
    wheelAllocation = ConfigManager::GetWheelRewardAllocation();
    if (static_cast<int>(wheelAllocation.size()) != WheelMustAllocationNum) {
        engine::Log::Error("wheel config error");
        return;
    }
    const float step = 360.0f / static_cast<float>(WheelMustAllocationNum);
    engine::ui::View& parent = *wheelOne.Rect().Parent();
    for (int k = 0; k < WheelMustAllocationNum; ++k) {
        WheelOne* sector = &wheelOne;
        if (k > 0) {
            engine::ui::View& view = wheelOne.Rect().CloneUnder(parent);
            view.SetName("Sector" + std::to_string(k));
            sector = &view.Add<WheelOne>(view);
        }
        const Vector2Int& entry = wheelAllocation[static_cast<std::size_t>(k)];
        sector->Init(entry.x, entry.y);
        sector->Rect().SetRotation(-static_cast<float>(k) * step);
        sectors_.push_back(sector);
        const std::string index = "[" + std::to_string(k) + "]";
        RegisterField("sectors" + index, sector->Rect());
        RegisterField("sectorTexts" + index, sector->numText.Owner());
    }
}

void Pop_WheelPanel::SetContent() {
    textTitle.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Wheel_Title));
}

void Pop_WheelPanel::SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>&) {
    if (visiting_) {
        // Shown again while up (the spins owed are one count): the visit goes on as it was.
        engine::Log::Warn("wheel shown again by {} during a visit", engine::EnumName(fromPanelType));
        return;
    }
    visiting_ = true;
    animator.SetBool("Show", true);
    isZero = false;
    drawFailed_ = false;
    awaitingClaim_ = false;
    // A visit that was cut short (the panel hidden mid-spin) leaves no settling turn behind.
    settling_ = false;
    settle_.SetRotation(0);
    holdLeft_ = 0;
    landed_.SetActive(false);
    // One task for the whole visit: a spin starts none, so spinning frames allocate nothing.
    Tasks().Start(SettleTaskName, Settle());
}

void Pop_WheelPanel::OnAnimationEvent(std::string_view function) {
    if (function == "ChangeWheelBase") ChangeWheelBase();
    else if (function == "AfterRotateAnimation") AfterRotateAnimation();
    else if (function == "AfterHideAnimation") AfterHideAnimation();
}

void Pop_WheelPanel::ChangeWheelBase() {
    GameManager::TriggerTask(TaskType::PlayWheel, 1);
    GameManager::AddPlayWheelTime(1);
    int index = 0;
    try {
        index = ConfigManager::GetRandomWheelReward(willGetRewardTypeMultiple, willGetRewardNeedRandomMultiple);
        drawFailed_ = index < 0 || static_cast<std::size_t>(index) >= wheelAllocation.size();
        if (drawFailed_) engine::Log::Error("wheel draw {} outside the {} sectors", index, wheelAllocation.size());
    } catch (const std::exception& e) {
        // A broken wheel table must not stop the play: this spin pays nothing.
        engine::Log::Error("{}", e.what());
        drawFailed_ = true;
    }
    animator.SetBool("Spin", false);
    if (drawFailed_) return;

    const Vector2Int& entry = wheelAllocation[static_cast<std::size_t>(index)];
    willGetRewardType = entry.x;
    willGetRewardNum = entry.y;
    const float oldBase = wheelRect.Rotation();
    const float newBase = static_cast<float>(index) * (360.0f / static_cast<float>(wheelAllocation.size()));
    wheelRect.SetRotation(newBase);
    // The settling view keeps the wheel where it was (an angle is the same a whole turn on) and gives the
    // difference back clockwise, the way the wheel spins.
    float take = std::fmod(settle_.Rotation() + oldBase - newBase, 360.0f);
    if (take < 0) take += 360.0f;
    settleFrom_ = take;
    settling_ = true;
    settle_.SetRotation(take);
}

engine::Task Pop_WheelPanel::Settle() {
    for (;;) {
        co_await engine::NextFrame{};
        if (holdLeft_ > 0) {
            holdLeft_ -= static_cast<float>(Root().Tasks().Loop().Clock().DeltaTime());
            if (holdLeft_ <= 0) {
                holdLeft_ = 0;
                ShowClaim();
            }
        }
        if (!settling_) continue;
        const std::string_view state = animator.CurrentState();
        if (state == SpinState || state == SpinStateAgain) continue;  // still at full speed
        float u = 1.0f;
        if (state == StopState && stopTravel_ > 0) u = std::clamp(-spinner_.Rotation() / stopTravel_, 0.0f, 1.0f);
        const float eased = u * u * (3.0f - 2.0f * u);
        settle_.SetRotation(u >= 1.0f ? 0.0f : settleFrom_ * (1.0f - eased));
        settling_ = u < 1.0f;
    }
}

float Pop_WheelPanel::ShownRotation() const { return spinner_.Rotation() + settle_.Rotation() + wheelRect.Rotation(); }

void Pop_WheelPanel::AfterRotateAnimation() {
    if (drawFailed_) {
        PlayHideAnimation();
        return;
    }
    // The player sees what the wheel gave before a claim panel covers it: the sector under the pointer is
    // lit with a burst for a moment (the visit's task counts the hold down).
    landed_.SetActive(false);
    landed_.SetActive(true);
    holdLeft_ = LandedHoldSeconds;
}

void Pop_WheelPanel::ShowClaim() {
    PanelType claim = PanelType::GetSingleRewardPanel;
    std::vector<int> args{willGetRewardType, willGetRewardNum};
    if (willGetRewardType == static_cast<int>(Reward::Empty)) {
        claim = PanelType::MoreSpinPanel;
        args.clear();
    } else if (willGetRewardNeedRandomMultiple) {
        claim = PanelType::SlotsPanel;
        args.push_back(willGetRewardTypeMultiple);
    }
    awaitingClaim_ = true;
    UIManager::ShowPanel(claim, PanelType::WheelPanel, args);
    if (!UIManager::PanelExist(claim)) {
        // Nobody would ever report back: the spin is used up and the wheel goes on.
        engine::Log::Error("the wheel's prize panel could not be shown; the spin is lost");
        awaitingClaim_ = false;
        PlayHideAnimation();
    }
}

void Pop_WheelPanel::SendArgs(PanelType fromPanelType, const std::vector<int>& args) {
    switch (fromPanelType) {
        case PanelType::MoreSpinPanel:
        case PanelType::SlotsPanel:
        case PanelType::GetSingleRewardPanel:
        case PanelType::DrawBoxPanel: break;
        default: return;
    }
    if (!awaitingClaim_ || !Root().ActiveSelf()) {
        // Only the claim of the spin that just ended may take a spin.
        engine::Log::Warn("wheel report from {} ignored: no prize is being claimed", engine::EnumName(fromPanelType));
        return;
    }
    awaitingClaim_ = false;
    if (fromPanelType == PanelType::MoreSpinPanel && !args.empty() && args[0] == 1) ++CardGenerate::BingoCount;
    PlayHideAnimation();
}

void Pop_WheelPanel::PlayHideAnimation() {
    landed_.SetActive(false);
    // Never below zero: a spin owed later must still open the wheel.
    CardGenerate::BingoCount = std::max(0, CardGenerate::BingoCount - 1);
    if (CardGenerate::BingoCount <= 0) {
        animator.SetBool("Show", false);
        return;
    }
    animator.Play(isZero ? SpinState : SpinStateAgain);
    isZero = !isZero;
}

void Pop_WheelPanel::AfterHideAnimation() {
    UIManager::HidePanel(Root());
    if (GameManager::SaveData().key > 2)
        UIManager::ShowPanel(PanelType::DrawBoxPanel, PanelType::GamePanel, {});
    else if (UIManager::PanelShow(PanelType::GamePanel))
        UIManager::AfterGetBingoWheelReward();
}

void Pop_WheelPanel::TriggerPanelHideEvent() {
    visiting_ = false;
    // The main menu refreshes its lucky-spin progress on it.
    UIManager::SendMessageToPanel(PanelType::WheelPanel, PanelType::MainMenu, {});
    UIManager::SendMessageToPanel(PanelType::WheelPanel, PanelType::GamePanel, {});
}

}  // namespace Out_Module
