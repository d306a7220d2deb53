/*
 * Offers the store page and reports back to the opener. Each of the three buttons ends in
 * HidePanel; yes first builds a link from the settings and opens it if there is one. The opener
 * stored by SendPanelShowArgs then gets the hide message.
 */
#include "screens/Pop_RateusPanel.h"

#include "engine/Device.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

const std::string& Localized(LanguageAreaEnum key) {
    return LanguageManager::GetMultiLanguageByArea(key);
}

}  // namespace

Pop_RateusPanel::Pop_RateusPanel(engine::ui::View& root)
    : UIPanel(PanelType::RateusPanel, root),
      VX_BIND(closeButton, "Card/Close"),
      VX_BIND(yesButton, "Card/Yes"),
      VX_BIND(noButton, "Card/No"),
      VX_BIND(textTitle, "Card/Title"),
      VX_BIND(textTip, "Card/Tip"),
      VX_BIND(textYes, "Card/Yes/Text"),
      VX_BIND(textNo, "Card/No/Text") {
    ButtonClickEvents::AddClickEvent(yesButton, [this] { OnYesButtonClick(); });
    ButtonClickEvents::AddClickEvent(noButton, [this] { UIManager::HidePanel(Root()); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { UIManager::HidePanel(Root()); });
}

void Pop_RateusPanel::SetContent() {
    textTitle.SetText(Localized(LanguageAreaEnum::Rateus_RateUs));
    textTip.SetText(Localized(LanguageAreaEnum::Rateus_Tip));
    textYes.SetText(Localized(LanguageAreaEnum::Rateus_Yes));
    textNo.SetText(Localized(LanguageAreaEnum::Rateus_No));
}

void Pop_RateusPanel::SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>&) {
    // Kept for TriggerPanelHideEvent, which has no other way to know whom to tell.
    fromPanelType_ = fromPanelType;
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
}

void Pop_RateusPanel::TriggerPanelHideEvent() {
    UIManager::SendMessageToPanel(PanelType::RateusPanel, fromPanelType_, {});
}

std::string Pop_RateusPanel::StorePageLink() {
    const std::string& pattern = engine::Settings::Get("store_page_url");
    if (pattern.empty()) return {};
    std::string link = pattern;
    // Replaces the first "{0}" only: a pattern ending in "id={0}" with the package a.b ends in
    // "id=a.b". A pattern without the mark is used as it stands.
    if (const auto at = link.find("{0}"); at != std::string::npos)
        link.replace(at, 3, engine::HttpClient::UrlEncode(engine::Device::PackageIdentifier()));
    // Checked after the replacement, so the test covers the exact text that would be opened.
    if (!engine::HttpClient::IsWebUrl(link)) {
        engine::Log::Warn("Setting 'store_page_url' is not an http(s) address; rating opens nothing");
        return {};
    }
    return link;
}

void Pop_RateusPanel::OnYesButtonClick() {
    const std::string link = StorePageLink();
    if (link.empty())
        engine::Log::Info("rate us: no store page on this build");
    else
        engine::Device::OpenUrl(link);
    // Hides in both cases, so the panel does not stay up when there is no page to open.
    UIManager::HidePanel(Root());
}

}  // namespace Out_Module
