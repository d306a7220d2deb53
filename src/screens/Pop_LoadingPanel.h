#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/HttpClient.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "screens/ScreensState.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The first screen of every launch: runs the progress bar while the first web requests and the feature
// switch are under way, then hands over to the home screens.
class Pop_LoadingPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // What loading asks of the web service and the settings screen (see LoadingServices).
    using Services = LoadingServices;
    static inline Services& services = screensState().loadingServices;

    // The path and the fixed query of the feature-switch request.
    static constexpr const char* FeatureSwitchPath = "/event/switch";
    // The one reply body that switches pack B on.
    static constexpr const char* FeatureSwitchOnBody = R"({"store_review": true})";
    // Time limits of the feature-switch request (connect, whole request), in seconds.
    static inline double& featureSwitchConnectTimeout = screensState().featureSwitchConnectTimeout;
    static inline double& featureSwitchTotalTimeout = screensState().featureSwitchTotalTimeout;
    // Name of the feature-switch task on the game manager's runner (it outlives this panel).
    static constexpr const char* FeatureSwitchTaskName = "FeatureSwitch";
    // The longest frame the bar counts, in seconds.
    static constexpr float MaxStep = 0.04f;
    // Speed of the bar's second half while the first requests are still out.
    static constexpr float SlowSpeed = 0.1f;

    explicit Pop_LoadingPanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType, const std::vector<int>&) override {}
    void SendArgs(PanelType, const std::vector<int>&) override {}
    // Loading is over for this launch: the panel object goes.
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // The feature-switch request's address, or "" when no endpoint is configured.
    static std::string FeatureSwitchUrl();
    // True when a reply switches pack B on.
    static bool SwitchesPackBOn(const engine::HttpResponse& response);
    // Starts the feature-switch request on the game manager's runner.
    static void StartFeatureSwitchRequest();

    // The fields of the panel, bound to the template's views.
    engine::ui::View& bgRect;
    engine::ui::Text& progressText;
    engine::ui::Image& progressImage;
    engine::ui::Button& contactButton;
    engine::ui::Text& textGoogle_tip;
    engine::ui::Text& textContact_us;

private:
    // The flags the first web requests raise when they come back; shared with their callbacks.
    struct LoadingFlags {
        bool friendDataArrived = false;
        bool abModeSet = false;
    };

    engine::Task Loading();
    static engine::Task FeatureSwitch(std::string url);
    void ShowProgress(float progress);

    int shownPercent_ = -1;
};

}  // namespace Out_Module
