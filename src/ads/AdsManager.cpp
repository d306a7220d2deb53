/*
 * Decides which ad the game shows and when its callers' callbacks run. A rewarded request stores
 * its callbacks, then shows a loaded video or starts a task that waits for one and falls back to
 * an interstitial. An interstitial request runs its callback first and shows an ad only if the
 * conditions allow. Both share GameManager::isWatchAd as a lock, set before an ad is shown and
 * cleared by InvokeGetRewardMethod or InvokePopAd.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"

namespace Out_Module {

AdsManager::Config AdsManager::Config::FromSettings() {
    return {engine::Settings::Get("ad_sdk_key"), engine::Settings::Get("ad_rewarded_unit"),
            engine::Settings::Get("ad_interstitial_unit")};
}

AdsManager::AdsManager(engine::AdSdk& sdk, Config config, engine::FrameLoop& loop)
    : MAX_APP_KEY(std::move(config.sdkKey)),
      MAX_Interstitial_adUnitID(std::move(config.interstitialUnit)),
      MAX_Rewarded_adUnitID(std::move(config.rewardedUnit)),
      sdk_(sdk),
      loop_(loop),
      rewarded_(*this, sdk, runner_),
      interstitial_(*this, sdk, runner_),
      runner_(loop) {
    _instance = this;
}

AdsManager::~AdsManager() {
    // The SDK may outlive the manager: its handlers must not reach the companions any more.
    sdk_.SetCallbacks(engine::AdKind::Rewarded, {});
    sdk_.SetCallbacks(engine::AdKind::Interstitial, {});
    if (_instance == this) _instance = nullptr;
}

void AdsManager::Start() {
    _instance = this;
    // Initialisation may finish after the manager is gone, and the handler then does nothing. The
    // two companions get their ad units only here, once the SDK has answered.
    std::weak_ptr<bool> alive = alive_;
    sdk_.Initialize(MAX_APP_KEY, [this, alive] {
        if (alive.expired()) return;
        rewarded_.InitializeRewardedAds(MAX_Rewarded_adUnitID);
        interstitial_.InitializeInterstitialAds(MAX_Interstitial_adUnitID);
    });
}

float AdsManager::RealTime() const { return static_cast<float>(loop_.Clock().UnscaledTime()); }

void AdsManager::Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    // The callback may start a new request that overwrites the very member passed in; running a
    // copy keeps the function alive until it returns.
    std::function<void()> copy = callback;
    copy();
}

bool AdsManager::ShowRewardVideo(std::function<void()> rewardedCallback, int clickAdTime, std::string_view des,
                                 std::function<void()> timeoutCallback, engine::ui::View* requester) {
    if (GameManager::isWatchAd) {
        // A second ad cannot show over the first; its failure would also mark the first as closed.
        engine::Log::Warn("ads: a rewarded video was asked for while an ad is on screen; refused");
        return false;
    }
    adDes.assign(des);
    rewardCallback = std::move(rewardedCallback);
    rvTimeoutCallback = std::move(timeoutCallback);
    requester_ = requester ? requester->Ref() : engine::ui::ViewRef{};
    // Tells a request made without a view from one whose view has since gone, since requester_
    // yields no view in either case.
    hasRequester_ = requester != nullptr;
    if (rewarded_.IsReady()) {
        runner_.Stop(WaitTaskName);
        SetNoticeText({});
        GameManager::isWatchAd = true;
        rewarded_.Show(adDes);
        return true;
    }
    // The newest request replaces a wait already under way, so only one video can come of it.
    runner_.Stop(WaitTaskName);
    runner_.Start(WaitTaskName, WaitLoadAD(clickAdTime));
    return false;
}

// Each pass lasts a second, adds a dot to the notice and looks for a video. With RewardedWaitTicks
// at 3, say, timeOut would go 2, 1, 0, and the fallback would come on the third pass, after a last
// look for the video.
engine::Task AdsManager::WaitLoadAD(int clickAdTime) {
    if (text.empty()) text = GameManager::hooks.Text(LanguageAreaEnum::Tip_NoAd);
    std::string noticeText = GameManager::hooks.Text(LanguageAreaEnum::Tip_Loading);
    SetNoticeText(noticeText);
    int timeOut = RewardedWaitTicks;
    for (;;) {
        // One real second, whatever the game's time scale, looking every frame for the offer being closed.
        for (double waited = 0; waited + 1e-6 < 1.0;) {
            co_await engine::NextFrame{};
            // The 1e-6 in the loop's test absorbs rounding: sixty steps of 1/60 s may add up to
            // just under 1 and would otherwise cost another frame.
            waited += loop_.Clock().UnscaledDeltaTime();
            if (RequestWithdrawn()) {
                CancelAwaitedRequest();
                co_return;
            }
        }
        --timeOut;
        noticeText += '.';
        SetNoticeText(noticeText);
        if (rewarded_.IsReady()) {
            GameManager::isWatchAd = true;
            rewarded_.Show(adDes);
            SetNoticeText({});
            co_return;
        }
        if (timeOut > 0) continue;
        if (interstitial_.IsReady()) {
            isRV2IV = true;
            popCallback = rewardCallback;
            adDes.assign(ReplacedRewardedDes);
            // The reward is given before the interstitial shows, so it does not depend on how that
            // ad ends.
            Invoke(rewardCallback);
            engine::Log::Info("RV2IV【{}】", adDes);
            GameManager::isWatchAd = true;
            interstitial_.Show(adDes);
            SetNoticeText({});
            co_return;
        }
        GameManager::SendAdjustPlayAdEvent(false, true, adDes);
        SetNoticeText({});
        // The tip and the timeout callback need a clickAdTime of 2 or more; at 1 the notice just
        // disappears.
        if (clickAdTime > 1) {
            if (GameManager::Instance) GameManager::Instance->ShowTip(text, NoAdTipSeconds);
            Invoke(rvTimeoutCallback);
        }
        co_return;
    }
}

bool AdsManager::RequestWithdrawn() const {
    if (!hasRequester_) return false;
    const engine::ui::View* panel = requester_.Get();
    return !panel || !panel->ActiveInHierarchy();
}

void AdsManager::CancelAwaitedRequest() {
    engine::Log::Info("ads: the offer of \"{}\" was closed while its video was awaited; no video is shown", adDes);
    SetNoticeText({});
    // Drops what the callbacks captured and keeps the closed offer's reward from being run later.
    rewardCallback = {};
    rvTimeoutCallback = {};
    requester_ = {};
    hasRequester_ = false;
}

void AdsManager::ShowInterstialAd(std::function<void()> callback, std::string_view des) {
    if (GameManager::isWatchAd) {
        // The ad on screen keeps its description; the caller still goes on.
        Invoke(callback);
        return;
    }
    adDes.assign(des);
    popCallback = std::move(callback);
    // The caller's effect never depends on the ad showing.
    Invoke(popCallback);
    if (GameManager::SaveData().isLockInterstialAd) return;
    // Measured in unscaled time from the last interstitial's end. With a gap of 60 s, say, and an
    // end at 100 s, a request at 159 s shows nothing and one at 160 s passes.
    if (RealTime() - interstialLasttime < InterstitialGapSeconds) return;
    // The callback may itself have put an ad on screen; a second one would fail over it.
    if (GameManager::isWatchAd) return;
    if (!interstitial_.IsReady()) {
        GameManager::SendAdjustPlayAdEvent(false, false, adDes);
        return;
    }
    isRV2IV = false;
    GameManager::isWatchAd = true;
    interstitial_.Show(adDes);
}

void AdsManager::GetReward() { canGetReward = true; }

// GetReward only notes that a reward is due; it is paid here. Both flags are cleared before the
// callback runs, so that it can ask for another ad without being refused and one grant pays once.
void AdsManager::InvokeGetRewardMethod() {
    GameManager::isWatchAd = false;
    if (!canGetReward) return;
    canGetReward = false;
    Invoke(rewardCallback);
}

void AdsManager::InvokePopAd() {
    GameManager::isWatchAd = false;
    // A stand-in for a rewarded video does not restart the gap between interstitials.
    if (!isRV2IV) interstialLasttime = RealTime();
}

void AdsManager::SetNoticeText(std::string_view noticeText) {
    engine::ui::View* view = notice.Get();
    if (!view) return;
    if (noticeText.empty()) {
        view->SetActive(false);
        return;
    }
    if (engine::ui::View* label = view->Find("Text"))
        if (auto* t = label->Get<engine::ui::Text>()) t->SetText(std::string(noticeText));
    // Raised to the front only when it turns visible, so the dots added each second do not reorder
    // the views.
    if (!view->ActiveSelf()) {
        view->SetActive(true);
        view->SetAsLastSibling();
    }
}

}  // namespace Out_Module
