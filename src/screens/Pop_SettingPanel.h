#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Task.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The settings panel: the player's avatar and name (renamed through the game service), music and sound, and
// the shortcuts to withdrawal, the leaderboard, friends, the prize terms and the contact-us mail. Every
// twentieth press of music or sound flips the cash features for the rest of the launch.
class Pop_SettingPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // The most characters a player types into the name field.
    static constexpr int NameCharacterLimit = 20;
    // Presses of music and sound that flip the pack.
    static constexpr int PressesPerPackFlip = 20;
    // The body of the contact-us mail: invite code, model, OS version, app version, id, advertising id, days
    // since install, plays, shown cash, gift-card value, gold.
    static constexpr const char* MailBodyFormat =
        "\n\n----------------------------------\nID:{0}\nUUID:{4}\nADID:{5}\nSPID:{6}-{7}-{8}-{9}-{10}\n"
        "Version:{3}\nModel:{1}({2})\n----------------------------------\n";
    // Degrees per second the waiting mark turns while the friend data is out (clockwise on screen).
    static constexpr float LoadingTurnSpeed = -300.0f;
    // How long the avatar's loading arc turns before the default avatar and name stand in (no service).
    static constexpr double LoadingShownSeconds = 3.0;
    // The toast without a support address, in seconds.
    static constexpr float NoMailTipSeconds = 2.0f;

    explicit Pop_SettingPanel(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    // The closing animation's end: the panel hides.
    void OnCloseAnimationEnd();
    // Opens the contact-us mail, or says that mail is not available on this build.
    static void SendEmail();
    // The contact-us link ("" without a usable support address).
    static std::string ContactMailLink();
    // URL escaping of a mail link's part, spaces as %20.
    static std::string MyEscapeURL(std::string_view text);
    // The support address from the settings, "" when unset or not a plain mail address.
    static std::string SupportAddress();

    engine::ui::Animator& animator;
    engine::ui::Button& closeButton;
    engine::ui::TextInput& inputField;
    engine::ui::Image& headImage;
    engine::ui::View& loadingGo;
    engine::ui::Button& withdrawButton;
    engine::ui::Image& payImage;
    engine::ui::Button& rankButton;
    engine::ui::Button& friendButton;
    engine::ui::Button& itemuseButton;
    engine::ui::Button& contactButton;
    engine::ui::Button& musicButton;
    engine::ui::Button& soundButton;
    // The auto-daub switch.
    engine::ui::Button& autoDaubButton;
    engine::ui::Dropdown& abtestDrop;
    int count = 0;
    engine::ui::Text& textWithdraw;
    engine::ui::Text& textRank;
    engine::ui::Text& textInvite_friend;
    engine::ui::Text& textItem_of_use;
    engine::ui::Text& textContact_us;
    // The ribbon's title, as every pop-up has one.
    engine::ui::Text& textTitle;
    // The auto-daub switch's caption.
    engine::ui::Text& textAutoDaub;

private:
    void StartClosing();
    void OnNameEdited(const std::string& text);
    void ShowStoredName();
    // The default avatar and the generic player name, while the player's own are not known.
    void ShowDefaultIdentity();
    void OnMusicButtonClick();
    void OnSoundButtonClick();
    void OnAutoDaubButtonClick();
    void CountPress();
    void RefreshSwitchSprites();
    engine::Task WaitFriendData();
};

}  // namespace Out_Module
