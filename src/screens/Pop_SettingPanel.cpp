/*
 * Drives the settings window: navigation rows, the music, sound and auto-daub switches, the
 * player's name and avatar, and the contact mail. Showing it either fills in the stored identity
 * or puts up a read-only default and starts a task that waits for the friend data. Closing takes
 * two steps: the buttons only set the animator's flag, and the event at the end of the animation
 * hides the panel. Switch states live in the save data, and the sprites are redrawn from there
 * after a change. The contact mail is built by static functions that need no open panel.
 */
#include "screens/Pop_SettingPanel.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Utf8.h"
#include "engine/ui/Text.h"
#include "online/HeadIcon.h"
#include "online/Server.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/ToolManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

const std::string& Localized(LanguageAreaEnum key) {
    return LanguageManager::GetMultiLanguageByArea(key);
}

// Returns a reference, so the dash has to be static to outlive the call. The text passed in must
// likewise outlive the use of the result, which rules out temporaries.
const std::string& OrDash(const std::string& text) {
    static const std::string dash = "-";
    return text.empty() ? dash : text;
}

// Characters with a meaning in a link, such as '?', '&' and '%', are left out, so an address that
// passes can stand unescaped in a mailto link. Bytes outside ASCII fail as well.
bool MailLocalChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '+' || c == '-';
}

// Narrower than the part before the '@': underscore and plus are not accepted here.
bool MailDomainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// A stored name as the name box shows it: one line, no control characters, at most the longest shown name.
std::string ShownName(const std::string& stored) { return engine::SingleLine(stored, ToolManager::NameMaxCodePoints); }

}  // namespace

Pop_SettingPanel::Pop_SettingPanel(engine::ui::View& root)
    : UIPanel(PanelType::SettingPanel, root),
      VX_BIND(animator, ""),
      VX_BIND(closeButton, "Card/Close"),
      VX_BIND(inputField, "Card/Name"),
      VX_BIND(headImage, "Card/Avatar/Head"),
      VX_BIND(loadingGo, "Card/Avatar/Loading"),
      VX_BIND(withdrawButton, "Card/Rows/Withdraw"),
      VX_BIND(payImage, "Card/Rows/Withdraw/Pay"),
      VX_BIND(rankButton, "Card/Rows/Rank"),
      VX_BIND(friendButton, "Card/Rows/Friends"),
      VX_BIND(itemuseButton, "Card/Rows/Terms"),
      VX_BIND(contactButton, "Card/Rows/Contact"),
      VX_BIND(musicButton, "Card/Switches/Music"),
      VX_BIND(soundButton, "Card/Switches/Sound"),
      VX_BIND(autoDaubButton, "Card/Switches/AutoDaub"),
      VX_BIND(abtestDrop, "Card/AbTest"),
      VX_BIND(textWithdraw, "Card/Rows/Withdraw/Text"),
      VX_BIND(textRank, "Card/Rows/Rank/Text"),
      VX_BIND(textInvite_friend, "Card/Rows/Friends/Text"),
      VX_BIND(textItem_of_use, "Card/Rows/Terms/Text"),
      VX_BIND(textContact_us, "Card/Rows/Contact/Text"),
      VX_BIND(textTitle, "Card/Ribbon/Text"),
      VX_BIND(textAutoDaub, "Card/Switches/Caption") {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { StartClosing(); });
    // The cash-out panel is asked for while this one is still playing its closing animation; the
    // same overlap happens with the other rows that open a panel.
    ButtonClickEvents::AddClickEvent(withdrawButton, [this] {
        StartClosing();
        UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::SettingPanel, {1});
    });
    ButtonClickEvents::AddClickEvent(rankButton, [this] {
        StartClosing();
        UIManager::ShowPanel(PanelType::RankPanel, PanelType::SettingPanel, {});
    });
    ButtonClickEvents::AddClickEvent(friendButton, [this] {
        StartClosing();
        // As from the main menu, the friends panel opens only once there is friend data to show.
        if (!GameManager::SaveData().friendData.hasGet) {
            // The closing has already begun at this point, so without friend data the player gets
            // the tip and no new panel.
            if (GameManager::Instance)
                GameManager::Instance->ShowTip(Localized(LanguageAreaEnum::Tip_FriendDataNotGet), 1.0f);
            return;
        }
        UIManager::ShowPanel(PanelType::Friend, PanelType::SettingPanel, {});
    });
    ButtonClickEvents::AddClickEvent(itemuseButton, [this] {
        UIManager::ShowPanel(PanelType::DrawPhoneHelpPanel, PanelType::SettingPanel, {1});
        StartClosing();
    });
    ButtonClickEvents::AddClickEvent(contactButton, [this] {
        SendEmail();
        StartClosing();
    });
    ButtonClickEvents::AddClickEvent(musicButton, [this] { OnMusicButtonClick(); });
    ButtonClickEvents::AddClickEvent(autoDaubButton, [this] { OnAutoDaubButtonClick(); });
    ButtonClickEvents::AddClickEvent(soundButton, [this] { OnSoundButtonClick(); });
    inputField.AddOnEndEdit([this](const std::string& text) { OnNameEdited(text); });
    // The name box holds one line; a name wider than the box ends in an ellipsis at the box's font size.
    if (engine::ui::View* shown = root.Find("Card/Name/Text"))
        if (auto* text = shown->Get<engine::ui::Text>()) {
            text->SetWrap(false);
            text->SetOverflowWrap(false);
            // With the minimum set to the current size, best fit has no room to shrink the
            // letters.
            text->SetMinFontSize(text->FontSize());
            text->SetBestFit(true);
        }
    // This event is what leads to the panel being hidden; an animation that never raises it would
    // leave the window up.
    animator.On("OnCloseAnimationEnd", [this] { OnCloseAnimationEnd(); });

    RefreshSwitchSprites();
    // Read once, when the panel is built: a later change of the flag does not by itself show or
    // hide these two rows on an existing panel.
    const bool packB = GameManager::SaveData().isPackBThisTime;
    withdrawButton.Owner().SetActive(packB);
    friendButton.Owner().SetActive(packB);
    SpriteManager::SetImage(payImage,
                            SpriteManager::GetSprite(SpriteAtlas_Name::Setting,
                                                     "pay_" + LanguageManager::GetDifferentCountryPayName()));
    abtestDrop.Owner().SetActive(false);
}

void Pop_SettingPanel::SetContent() {
    textWithdraw.SetText(Localized(LanguageAreaEnum::Withdraw));
    textRank.SetText(Localized(LanguageAreaEnum::Rank));
    textInvite_friend.SetText(Localized(LanguageAreaEnum::Invite_Friends));
    textItem_of_use.SetText(Localized(LanguageAreaEnum::Setting_ItemOFUse));
    textTitle.SetText(Localized(LanguageAreaEnum::Setting_Title));
    textContact_us.SetText(Localized(LanguageAreaEnum::Setting_ContactUs));
    textAutoDaub.SetText(Localized(LanguageAreaEnum::Setting_AutoDaub));
}

// The arguments are ignored; what is shown depends on whether the friend data has arrived. If it
// has, the stored name and avatar appear at once and no waiting task is started.
void Pop_SettingPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
    if (GameManager::SaveData().friendData.hasGet) {
        ShowStoredName();
        return;
    }
    ShowDefaultIdentity();
    // Without a game service (none built, or no address for the friend data) the player's data never comes: the
    // default avatar shows at once, with no arc turning over it.
    loadingGo.SetActive(Server::Instance != nullptr && Server::CanRequest(Server_RequestType::FriendData));
    // Ends a wait left over from an earlier showing, so that two tasks do not turn the same arc.
    Tasks().Stop("WaitFriendData");
    Tasks().Start("WaitFriendData", WaitFriendData());
}

// Polls the save data once a frame and swaps the defaults for the stored identity when the data is
// there. There is no time limit on the wait itself: passing LoadingShownSeconds hides the arc, but
// the loop goes on.
engine::Task Pop_SettingPanel::WaitFriendData() {
    const auto& clock = Tasks().Loop().Clock();
    double waited = 0;
    while (!GameManager::SaveData().friendData.hasGet) {
        const double dt = clock.UnscaledDeltaTime();
        waited += dt;
        // A slow or absent answer leaves the defaults showing; the data still replaces them when it comes.
        if (waited >= LoadingShownSeconds) loadingGo.SetActive(false);
        // Scaling by the frame time keeps the turning speed the same at any frame rate.
        loadingGo.SetRotation(loadingGo.Rotation() + LoadingTurnSpeed * static_cast<float>(dt));
        co_await engine::NextFrame{};
    }
    loadingGo.SetRotation(0.0f);
    ShowStoredName();
}

// Expects the friend data to be present, as both callers check first. A save without a name gives
// an empty field.
void Pop_SettingPanel::ShowStoredName() {
    const auto& data = GameManager::SaveData();
    loadingGo.SetActive(false);
    SpriteManager::SetImage(headImage, HeadIcon::Get(SpriteAtlas_Name::Setting, data.friendData.user_title));
    const std::string name = ShownName(data.user_name.value_or(""));
    // The limit is for typing: a longer name from the service still shows whole (and is not renamed by a
    // cut).
    inputField.SetCharacterLimit(
        std::max(NameCharacterLimit, static_cast<int>(engine::ui::TextInput::CodePoints(name))));
    inputField.SetText(name);  // SetText raises no end-of-edit
    // Undoes the lock set by ShowDefaultIdentity; from here on the player can rename.
    inputField.SetEditable(true);
}

// The field is locked because its text is only a translated placeholder, which must not be edited
// and sent as a rename.
void Pop_SettingPanel::ShowDefaultIdentity() {
    SpriteManager::SetImage(headImage, HeadIcon::Get(SpriteAtlas_Name::Setting, HeadIcon::DefaultId));
    inputField.SetText(Localized(LanguageAreaEnum::Rank_Player));
    inputField.SetEditable(false);
}

void Pop_SettingPanel::OnNameEdited(const std::string& text) {
    const std::string stored = GameManager::SaveData().user_name.value_or("");
    // What was typed goes out as one line without control characters; the stored name as shown is no change.
    const std::string typed = engine::SingleLine(text, ToolManager::NameMaxCodePoints);
    // Both forms are compared because the shown name can differ from the stored one. If a stored
    // name is longer than NameMaxCodePoints, the box holds the shortened form; leaving it
    // untouched matches the second test, and no rename is sent.
    if (typed == stored || typed == ShownName(stored)) {
        inputField.SetText(ShownName(stored));
        return;
    }
    // Whatever the service answers, the field then shows the stored name: the new one, or the old one kept.
    const auto putBack = [this] { inputField.SetText(ShownName(GameManager::SaveData().user_name.value_or(""))); };
    // Without a service no callback would ever restore the field, so it is put back here.
    if (!Server::Instance || !Server::CanRequest(Server_RequestType::Rename)) {
        engine::Log::Info("rename not sent: no game service on this build");
        putBack();
        return;
    }
    Server::Instance->ConnectToRename(putBack, putBack, putBack, typed);
}

// Only sets the flag for the animation; OnCloseAnimationEnd does the hiding. Calling it again
// while the window is closing just sets the same value.
void Pop_SettingPanel::StartClosing() {
    animator.SetBool("Close", true);
}

void Pop_SettingPanel::OnCloseAnimationEnd() {
    // The flag is cleared before hiding so that it is not still set when the window is shown
    // again.
    animator.SetBool("Close", false);
    UIManager::HidePanel(Root());
}

// Redraws all three switches from the save data, so a handler must change the saved value before
// calling this. The template has to keep an Image on the same view as each switch button, because
// the pointer is used directly.
void Pop_SettingPanel::RefreshSwitchSprites() {
    const auto& data = GameManager::SaveData();
    SpriteManager::SetImage(
        *musicButton.Owner().Get<engine::ui::Image>(),
        SpriteManager::GetSprite(SpriteAtlas_Name::Setting, data.music_on ? "music_on" : "music_off"));
    SpriteManager::SetImage(
        *soundButton.Owner().Get<engine::ui::Image>(),
        SpriteManager::GetSprite(SpriteAtlas_Name::Setting, data.sound_on ? "sound_on" : "sound_off"));
    SpriteManager::SetImage(
        *autoDaubButton.Owner().Get<engine::ui::Image>(),
        SpriteManager::GetSprite(SpriteAtlas_Name::Setting, data.autoDaub ? "autodaub_on" : "autodaub_off"));
}

// Flips the saved value itself, while music and sound go through the game manager. It does not
// call CountPress, so these taps do not count towards the pack change.
void Pop_SettingPanel::OnAutoDaubButtonClick() {
    auto& data = GameManager::SaveData();
    data.autoDaub = !data.autoDaub;
    RefreshSwitchSprites();
}

void Pop_SettingPanel::OnMusicButtonClick() {
    // The click handler runs first and returns the state that is then passed to the audio manager;
    // the sprites are drawn from the save data after it.
    const bool on = GameManager::ClickMusicSetting();
    RefreshSwitchSprites();
    AudioManager::SetMusicState(on);
    CountPress();
}

void Pop_SettingPanel::OnSoundButtonClick() {
    const bool on = GameManager::ClickSoundSetting();
    RefreshSwitchSprites();
    AudioManager::SetSoundState(on);
    CountPress();
}

// Music and sound presses share one counter, so any mix of them adds up. The press that brings it
// to PressesPerPackFlip takes that number off again, leaving 0, and asks for the pack change.
// Without a game manager the presses are used up with no effect.
void Pop_SettingPanel::CountPress() {
    ++count;
    if (count < PressesPerPackFlip) return;
    count -= PressesPerPackFlip;
    if (GameManager::Instance) GameManager::Instance->ChangePack();
}

// Works in two passes: form escaping first, then each '+' becomes "%20". For example "A b+c" turns
// into "A+b%2Bc" and then "A%20b%2Bc".
std::string Pop_SettingPanel::MyEscapeURL(std::string_view text) {
    // Form escaping writes a space as '+'; a mail program wants %20.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // One input byte becomes at most three characters, so the first pass needs no regrowth.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Plain char may be signed; without the cast a byte of 0x80 or more could give a negative
        // index into kHex. Byte 0xC3 gives 12 and 3, written as "%C3", so UTF-8 text is escaped
        // byte by byte.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    std::string escaped;
    escaped.reserve(out.size());
    for (const char c : out) {
        // A '+' at this point can only stand for a space, since a typed plus has already become
        // "%2B".
        if (c == '+')
            escaped += "%20";
        else
            escaped.push_back(c);
    }
    return escaped;
}

// Returns the configured address, or an empty string when it is unset or malformed; callers treat
// both cases as having no contact mail.
std::string Pop_SettingPanel::SupportAddress() {
    const std::string& address = engine::Settings::Get("support_mail");
    if (address.empty()) return {};
    // Only a plain address goes in front of the link's own "?subject=…".
    const auto at = address.find('@');
    // Needs exactly one '@' with text on both sides: in a text of length 3 it must be at index 1,
    // because index 0 fails the first bound and index 2 gives 3 < 3. The npos test must come
    // first, as the later ones do arithmetic with the position.
    const bool plain =
        at != std::string::npos && at > 0 && at + 1 < address.size() &&
        address.find('@', at + 1) == std::string::npos &&
        std::all_of(address.begin(), address.begin() + static_cast<long>(at), MailLocalChar) &&
        std::all_of(address.begin() + static_cast<long>(at) + 1, address.end(), MailDomainChar);
    if (!plain) {
        engine::Log::Warn("Setting 'support_mail' is not a plain mail address; the contact mail stays off");
        return {};
    }
    return address;
}

// Returns an empty string when there is no usable address, which SendEmail takes as the sign to
// show a tip instead.
std::string Pop_SettingPanel::ContactMailLink() {
    const std::string address = SupportAddress();
    if (address.empty()) return {};
    const auto& data = GameManager::SaveData();
    const std::string& code = OrDash(data.inviteCode);
    const auto days = static_cast<long long>(
        engine::DateTime::DaysBetween(data.installTime, engine::Clock::Current().Now()));
    // The values are passed by position, from the invite code to the gold, so their order must
    // stay in step with MailBodyFormat. Missing ids go in as a dash so that their places are not
    // blank.
    const std::string body = LanguageManager::Format(
        MailBodyFormat, code, engine::Device::Model(), engine::Device::OsVersion(),
        engine::Device::AppVersion(), OrDash(data.uuid), OrDash(data.adid), std::to_string(days),
        std::to_string(data.totalPlayTimes), std::to_string(GameManager::GetShowCashValue()),
        std::to_string(data.amazonCard), std::to_string(data.gold));
    // Subject and body are escaped separately, so a '&' or line break inside them cannot end the
    // field. The separators of the link itself must stay unescaped.
    return "mailto:" + address + "?subject=" + MyEscapeURL("Question from ID " + code) +
           "&body=" + MyEscapeURL(body);
}

// Static, because the loading screen calls it without a settings panel; it must not rely on panel
// fields. If no link can be built, the player sees a tip when there is a game manager, and
// otherwise only the log records it.
void Pop_SettingPanel::SendEmail() {
    const std::string link = ContactMailLink();
    if (link.empty()) {
        engine::Log::Info("contact us: no support address on this build");
        if (GameManager::Instance)
            GameManager::Instance->ShowTip(Localized(LanguageAreaEnum::Tip_ContactUnavailable),
                                           NoMailTipSeconds);
        return;
    }
    engine::Device::OpenUrl(link);
}

}  // namespace Out_Module
