/*
 * Builds the running game under one canvas, then passes window events to it and answers questions
 * about its panels. Start works in a fixed order: hooks and asset check, save store, settings and
 * audio, scene views, game manager, then analytics and ads. Views are kept as refs that can come
 * back null, so lookups test them before use, and ordinary panels are found through the shared map
 * UIManager::panelGo. Static hooks and services borrow pointers into this object, which the
 * destructor takes back.
 */
#include "app/BingoGameHost.h"

#include "ads/AdOverlayPanel.h"
#include "ads/AdjustEventLogger.h"
#include "ads/AdsManager.h"
#include "ads/DeepLink.h"
#include "ads/AdsDriverCommands.h"
#include "app/App.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/StartupContext.h"
#include "core/SaveManager.h"
#include "engine/EnumNames.h"
#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Settings.h"
#include "engine/SaveStore.h"
#include "engine/ads/DesktopAdSdk.h"
#include "engine/attribution/DesktopAttributionSdk.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "app/DriverCommands.h"
#include "app/GameWiring.h"
#include "app/PanelRegistration.h"
#include "online/Server.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/StartupAssetCheck.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace app {
namespace {
using Out_Module::PanelType;

// Layer views, back to front; panels are made under them by the panel manager.
constexpr const char* kLayerNames[] = {"BasePanelRoot", "MenuRoot", "PopPanelRoot"};

// Fills the parent completely. The child is added after the existing ones, so it lies in front of
// siblings made earlier; callers rely on this for their stacking order.
engine::ui::View& StretchedChild(engine::ui::View& parent, const char* name) {
    engine::ui::View& v = parent.CreateChild(name);
    v.StretchToParent();
    return v;
}

}  // namespace

// Defined here, like the destructor, because the unique_ptr members point at classes the header
// only forward-declares; their full types are known in this file.
BingoGameHost::BingoGameHost() = default;

// This body runs before any member is destroyed, so the static pointers and the showTip callback,
// which captures this object, are cleared while what they point at still exists. A new static hook
// that captures the host or one of its members needs a matching line here.
BingoGameHost::~BingoGameHost() {
    Out_Module::SetAdsDriverServices(nullptr);
    Out_Module::Server::advertisingIdQuery = nullptr;
    Out_Module::GameManager::hooks.showTip = nullptr;
    UnwireLoadingServices();
    Out_Module::SaveManager::SetStore(nullptr);
}

// Each return of false fills `error` first. The exit status stays 1 unless a damaged asset or a
// save folder held by another copy changes it to kExitSetupError. Steps already done are not
// undone on failure; the destructor clears the static pointers.
bool BingoGameHost::Start(engine::ui::View& canvas, const HostContext& context, std::string& error) {
    // Declared this early because its folder is needed again near the end for the event file. It
    // stays empty when the record is kept in memory.
    std::filesystem::path file;
    startFailureStatus_ = 1;
    // The core reaches the panels, texts, tables and analytics only through its hooks, wired here once.
    WireGameHooks();
    // A damaged asset ends the start here, before anything is written, rather than as a blank screen later.
    if (std::string damaged = Out_Module::StartupAssetCheck::FirstDamaged(); !damaged.empty()) {
        error = std::move(damaged);
        startFailureStatus_ = kExitSetupError;
        return false;
    }
    // An in-memory record opens no save file and takes no folder lock, so several such runs can go
    // on side by side.
    if (context.recordInMemory) {
        store_ = std::make_unique<engine::MemoryKeyValueStore>();
    } else {
        // With a data folder of "/tmp/a" the save is "/tmp/a/player.db" and the lock below is
        // taken on "/tmp/a". The lock must come before the store is opened.
        file = context.dataDir.empty() ? engine::SaveStore::DefaultFile() : context.dataDir / "player.db";
        // Two copies on one save would each write their own progress over the other's.
        std::string why;
        switch (folderLock_.TryAcquire(file.parent_path(), why)) {
            case engine::DataFolderLock::Outcome::Acquired: break;
            case engine::DataFolderLock::Outcome::HeldElsewhere:
                error = "the game is already running with the save in " + file.parent_path().string() +
                        "; close it before starting another copy";
                startFailureStatus_ = kExitSetupError;
                return false;
            case engine::DataFolderLock::Outcome::Unavailable:
                // A folder we cannot create a file in will not take the save either; the store says so.
                engine::Log::Warn("the save folder could not be locked: {}", why);
                break;
        }
        try {
            store_ = engine::SaveStore::Open(file);
        } catch (const engine::StoreError& e) {
            // Never start a fresh record over a save we cannot read.
            error = e.what();
            return false;
        }
    }
    // A borrowed pointer: store_ stays the owner.
    Out_Module::SaveManager::SetStore(store_.get());
    engine::Settings::LoadDefault();
    // Overrides follow the defaults so that they win for the same key, and they come before the
    // analytics and ad configurations are read from the settings further down.
    for (const auto& [key, value] : context.settingOverrides) engine::Settings::Set(key, value);
    if (!context.language.empty()) Out_Module::LanguageManager::SetLanguageOverride(context.language);
    // There are three cases: a headless run is silent, a window normally opens the device now, and
    // a window that waits for its first frame does neither here.
    if (context.headless) engine::Audio::UseSilent();
    else if (!context.audioAfterFirstFrame) engine::Audio::OpenDevice();
    // True only for a window. With headless and audioAfterFirstFrame both set it is false, so
    // OnFirstFrameShown leaves the silent backend alone.
    audioWaiting_ = !context.headless && context.audioAfterFirstFrame;

    // Creation order is stacking order: background, the three layers, the web-service overlay,
    // then the toast.
    engine::ui::View& background = StretchedChild(canvas, "Background");
    background.Add<engine::ui::Image>().SetColor({0.16f, 0.10f, 0.33f, 1});
    background_ = background.Ref();
    // The index carries meaning elsewhere: 0 is base, 1 menu and 2 pop-up. VisiblePanels counts
    // down from 2 to list the front first.
    for (int i = 0; i < 3; ++i) layers_[i] = StretchedChild(canvas, kLayerNames[i]).Ref();
    try {
        // Above every panel; the loading panel's first requests go through it.
        serverOverlay_ = Out_Module::Server::Create(canvas).Owner().Ref();
        WireLoadingServices();
    } catch (const std::exception& e) {
        // The start goes on after this failure. PanelRoot("Server") gives null if the overlay was
        // not made.
        engine::Log::Error("web-service client not created: {}", e.what());
    }
    BuildToast(canvas);

    // The text is set on hiding as well as on showing. Moving the toast to the last place keeps it
    // in front of canvas children made after it, such as the ad overlay.
    Out_Module::GameManager::hooks.showTip = [this](bool show, const std::string& text) {
        if (auto* t = toastText_.Get()) t->Get<engine::ui::Text>()->SetText(text);
        if (auto* v = toast_.Get()) {
            v->SetActive(show);
            v->SetAsLastSibling();
        }
    };
    RegisterGamePanels();
    RegisterDriverCommands();

    Out_Module::StartupContext startup;
    startup.canvasHeight = context.metrics.canvasHeight;
    // The arguments go in the order menu, base, pop-up, which is not the order of the array. The
    // refs are used without a test, so the layers have to exist when the game manager calls this.
    startup.initPanelLayers = [this] {
        Out_Module::UIManager::Init(*layers_[1].Get(), *layers_[0].Get(), *layers_[2].Get());
    };
    // The flag is copied, so the callback keeps the value it had during Start. The music and sound
    // queries are set in both cases, which lets the later Init in OnFirstFrameShown use them too.
    startup.initAudio = [waiting = audioWaiting_] {
        Out_Module::AudioManager::SetSettingsQuery([] { return Out_Module::GameManager::SaveData().music_on; },
                                                   [] { return Out_Module::GameManager::SaveData().sound_on; });
        // The music starts with the device (OnFirstFrameShown).
        if (!waiting) Out_Module::AudioManager::Init();
    };
    try {
        game_ = std::make_unique<Out_Module::GameManager>();
        game_->Start(startup);
    } catch (const engine::StoreError& e) {
        // A store error is caught ahead of the general case so that its own message is shown
        // without a prefix.
        error = e.what();
        return false;
    } catch (const std::exception& e) {
        error = std::string("the game could not start: ") + e.what();
        return false;
    }
    // An in-memory record passes an empty folder, so the analytics events stay off the disk as
    // well.
    StartAdsAndAnalytics(canvas, context, context.recordInMemory ? std::filesystem::path() : file.parent_path());
    // The callback is optional. It runs after the game manager has started, and its failure still
    // fails the whole start, with status 1.
    if (context.setTextLanguage) {
        std::string fontError;
        const std::string code(Out_Module::LanguageManager::GetFontLanguageCode());
        if (!context.setTextLanguage(code, fontError)) {
            error = fontError;
            return false;
        }
    }
    return true;
}

// Takes effect once: the flag is cleared on the first call that finds a game, and later calls
// return at once. It can therefore be called after every frame.
void BingoGameHost::OnFirstFrameShown() {
    if (!audioWaiting_ || !game_) return;
    audioWaiting_ = false;
    // Anything played before now went to the silent stand-in; its players and clips cannot play on the device.
    Out_Module::AudioManager::ReleaseBackendObjects();
    engine::Audio::OpenDevice();
    // Makes the Init call that initAudio left out during Start. The device has to be open first,
    // or the music would again be set up on the silent backend.
    Out_Module::AudioManager::Init();
}

void BingoGameHost::StartAdsAndAnalytics(engine::ui::View& canvas, const HostContext& context,
                                         const std::filesystem::path& dataFolder) {
    attributionSdk_ = std::make_unique<engine::DesktopAttributionSdk>();
    // Capacity, size limit and file are set before the logger starts, so they already hold for
    // anything it sends while starting.
    attributionSdk_->SetCapacity(context.keptEvents);
    // Zero leaves the SDK's own size limit in place.
    if (context.maxEventFileBytes > 0) attributionSdk_->SetMaxEventFileBytes(context.maxEventFileBytes);
    if (!dataFolder.empty()) attributionSdk_->SetEventFile(dataFolder / "events.jsonl");
    Out_Module::AdjustEventLogger::Config analytics = Out_Module::AdjustEventLogger::Config::FromSettings();
    // The stand-in needs no analytics account either.
    if (analytics.appToken.empty()) analytics.appToken = "desktopstand";
    eventLogger_ = std::make_unique<Out_Module::AdjustEventLogger>(*attributionSdk_, std::move(analytics));
    eventLogger_->Start();
    // Reads the id at each call instead of copying it now, so an id that arrives later is still
    // seen.
    Out_Module::Server::advertisingIdQuery = [] { return Out_Module::AdjustEventLogger::ifa; };
    Out_Module::SetAdsDriverServices(attributionSdk_.get());

    adSdk_ = std::make_unique<engine::DesktopAdSdk>();
    adSdk_->ApplySettings();
    adSdk_->SetClosedByPlayer(true);
    // The stand-in needs no ad account; unset ids get stand-in values so its ads fill as the settings say.
    Out_Module::AdsManager::Config config = Out_Module::AdsManager::Config::FromSettings();
    if (config.sdkKey.empty()) config.sdkKey = "desktop-stand-in";
    if (config.rewardedUnit.empty()) config.rewardedUnit = "desktop-rewarded";
    if (config.interstitialUnit.empty()) config.interstitialUnit = "desktop-interstitial";
    ads_ = std::make_unique<Out_Module::AdsManager>(*adSdk_, std::move(config));
    // The notice is handed to the manager before the overlay is built. If the overlay's template
    // fails, the notice stays in use and only the overlay hook is left unset.
    try {
        engine::ui::View& notice =
            engine::ui::TemplateLibrary::Shared().InstantiateHidden("Out_Module/Prefabs/AdNotice", canvas);
        notice.SetActive(false);
        ads_->notice = notice.Ref();
        engine::ui::View& overlay =
            engine::ui::TemplateLibrary::Shared().InstantiateHidden(Out_Module::AdOverlayPanel::TemplatePath, canvas);
        auto panel = std::make_unique<Out_Module::AdOverlayPanel>(overlay, *adSdk_);
        // Taken before the move below empties `panel`. The view owns the panel once it is
        // attached, so this pointer is good only while adOverlayRoot_ still finds the view, which
        // the hook tests before using it.
        adOverlay_ = panel.get();
        overlay.Attach(std::move(panel));
        adOverlayRoot_ = overlay.Ref();
        adSdk_->SetOverlayHook([this](const engine::AdOverlay& o) {
            if (adOverlayRoot_) adOverlay_->OnOverlay(o);
        });
    } catch (const std::exception& e) {
        engine::Log::Error("stand-in ad views not created: {}", e.what());
    }
    // Started after the views are in place, so the notice and the overlay hook are ready for the
    // first ad.
    ads_->Start();

    deepLink_ = std::make_unique<Out_Module::DeepLink>();
    deepLink_->Start(context.openUrl);
}

void BingoGameHost::BuildToast(engine::ui::View& canvas) {
    engine::ui::View& toast = canvas.CreateChild("Tip");
    toast.SetAnchor({0.5f, 0.5f});
    toast.SetSize({880, 160});
    toast.SetAnchoredPosition({0, -420});
    // A rounded plate in the pop-ups' colours; the text keeps clear of its rounded ends. A notice lets taps
    // through to what is under it, as a phone's toast does.
    auto& plate = toast.Add<engine::ui::Image>();
    plate.SetSprite("Popup", "toast");
    plate.SetRaycastTarget(false);
    engine::ui::View& label = StretchedChild(toast, "Text");
    // Insets of 56 at each side and 18 above and below leave the text 880 - 112 = 768 by 160 - 36
    // = 124 units.
    label.SetOffsetMin({56, 18});
    label.SetOffsetMax({-56, -18});
    auto& text = label.Add<engine::ui::Text>();
    text.SetRaycastTarget(false);
    text.SetFontSize(44);
    text.SetColor(engine::ui::Color::White());
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetWrap(true);
    // Notices run long in some languages; they shrink rather than spill out of the box.
    text.SetBestFit(true);
    // Together with the font size above, this lets the text shrink from 44 to 36 and no further.
    text.SetMinFontSize(36);
    // Hidden until the showTip hook is called with true. Start sets that hook after this method
    // returns, so both refs below are filled by then.
    toast.SetActive(false);
    toast_ = toast.Ref();
    toastText_ = label.Ref();
}

// The web-service and ad overlays are kept by the host and not in panelGo, so their names are
// tested first. Null means an unknown name, a panel not yet made, or one whose view is gone.
engine::ui::View* BingoGameHost::PanelRoot(std::string_view panelName) {
    if (panelName == "Server") return serverOverlay_.Get();
    if (panelName == Out_Module::AdOverlayPanel::Name) return adOverlayRoot_.Get();
    const auto type = engine::EnumParse<PanelType>(panelName);
    if (!type) return nullptr;
    // Uses find because indexing the map would add an empty entry for a panel that was merely
    // asked about.
    auto it = Out_Module::UIManager::panelGo.find(*type);
    return it == Out_Module::UIManager::panelGo.end() ? nullptr : it->second.Get();
}

// Needs a UIPanel on the panel's root view; a root without one gives null, just like an unknown
// panel.
engine::ui::View* BingoGameHost::FieldView(std::string_view panelName, std::string_view field) {
    engine::ui::View* root = PanelRoot(panelName);
    const auto* panel = root ? root->Get<Out_Module::UIPanel>() : nullptr;
    return panel ? panel->FieldView(field) : nullptr;
}

// An empty result means the name is no panel type, while false means a known panel that is not
// showing. Unlike PanelRoot, this has no special case for the two overlays.
std::optional<bool> BingoGameHost::IsShown(std::string_view panelType) {
    const auto type = engine::EnumParse<PanelType>(panelType);
    if (!type || !engine::EnumDefined(*type)) return std::nullopt;
    return Out_Module::UIManager::PanelShow(*type);
}

// An empty string means the click may go ahead. The ad overlay's own views are let through, since
// its close button is the way out.
std::string BingoGameHost::ClickBlocked(std::string_view panelName) {
    const engine::ui::View* overlay = adOverlayRoot_.Get();
    if (!overlay || !overlay->ActiveInHierarchy() || panelName == Out_Module::AdOverlayPanel::Name) return {};
    return "the stand-in ad covers the screen; close it first (AdOverlay.closeButton)";
}

// Climbs from the view towards the canvas and stops at the first panel root it meets, so the
// innermost panel wins. A view outside every panel, such as the toast, gives an empty name.
std::string BingoGameHost::PanelNameOf(const engine::ui::View& view) {
    for (const engine::ui::View* v = &view; v; v = v->Parent()) {
        // `v` is never null inside the loop, so a ref whose view is gone cannot match by accident.
        if (v == adOverlayRoot_.Get()) return std::string(Out_Module::AdOverlayPanel::Name);
        if (v == serverOverlay_.Get()) return "Server";
        for (const auto& [type, ref] : Out_Module::UIManager::panelGo)
            if (ref.Get() == v) return std::string(engine::EnumName(type));
    }
    return {};
}

std::vector<std::string> BingoGameHost::VisiblePanels() {
    // Front to back: the stand-in ad over everything, then the pop-up layer, later siblings in front.
    std::vector<std::string> names;
    if (const engine::ui::View* overlay = adOverlayRoot_.Get(); overlay && overlay->ActiveInHierarchy())
        names.emplace_back(Out_Module::AdOverlayPanel::Name);
    for (int layer = 2; layer >= 0; --layer) {
        engine::ui::View* root = layers_[layer].Get();
        if (!root) continue;
        // Counts down with an unsigned index: three children are visited as 2, 1, 0, and an empty
        // layer ends at the first test without wrapping into the body.
        for (std::size_t i = root->ChildCount(); i-- > 0;) {
            engine::ui::View* child = root->Child(i);
            if (!child->ActiveInHierarchy()) continue;
            // Children that are not in the map are passed over, so only real panels are named.
            for (const auto& [type, ref] : Out_Module::UIManager::panelGo) {
                if (ref.Get() == child) names.push_back(engine::EnumName(type));
            }
        }
    }
    return names;
}

// Empty until a record has been loaded.
std::optional<std::string> BingoGameHost::RecordJson() {
    if (!Out_Module::SaveManager::saveData) return std::nullopt;
    return Out_Module::SaveManager::SerializeRecord();
}

// Window events can come before the game exists or after a failed start; they are dropped then,
// here and in OnPauseChanged.
void BingoGameHost::OnFocusChanged(bool focused) {
    if (game_) game_->OnApplicationFocus(focused);
}

void BingoGameHost::OnPauseChanged(bool paused) {
    if (game_) game_->OnApplicationPause(paused);
}

// The flag is set before the call, so a second quit, even one arriving during the first, does not
// save again.
void BingoGameHost::OnQuit() {
    if (game_ && !quitSaved_) {
        quitSaved_ = true;
        game_->OnApplicationQuit();
    }
}

std::string BingoGameHost::QuitError() const { return game_ ? game_->QuitSaveError() : std::string(); }

// A canvas height of 2400 gives 2400 / 1920 = 1.25 and counts as a big screen; exactly 1920 gives
// 1.0 and does not. Both values are static, so this works without a running game.
void BingoGameHost::OnCanvasResized(const engine::CanvasMetrics& metrics) {
    Out_Module::GameManager::ExpandCoe = metrics.canvasHeight / 1920.0f;
    Out_Module::GameManager::IsBigScreen = Out_Module::GameManager::ExpandCoe > 1.0f;
}

}  // namespace app
