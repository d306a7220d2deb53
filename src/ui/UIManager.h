#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/View.h"

namespace Out_Module {

// What the panel manager forwards to the running bingo play; the play controller registers itself.
class IPlayController {
public:
    virtual ~IPlayController() = default;
    // The wheel's prize of a bingo has been taken.
    virtual void AfterGetBingoWheelReward() = 0;
    // The first-extra-reward panel was closed.
    virtual void AfterCloseFirstGetExtraReward() = 0;
    // A wheel spin is still owed to the player.
    virtual bool GetWillShowWheelPanel() = 0;
};

// The panel manager: creates each panel from its template on first use, shows and hides it and delivers
// small integer messages. It is also the face of the small services panels share, which live in classes of
// their own: the panels' descriptors (PanelRegistry), reward fly targets (FlyTargets), the tutorial spotlight
// (TutorialSpotlight), the count handed between the friend panels (FriendInviteCounter) and the cash-out's
// entry rule (CashoutRule). Panels are made lazily and never destroyed.
class UIManager {
public:
    // The three parent layers.
    static inline engine::ui::ViewRef MenuRoot;
    static inline engine::ui::ViewRef BasePanelRoot;
    static inline engine::ui::ViewRef PopPanelRoot;
    // Prefix of every panel template path.
    static constexpr std::string_view PathPre = "Out_Module/Prefabs/";
    // Template paths set over the panels' own (tests, AddNewPanelType), below PathPre; a panel not listed
    // here takes its descriptor's path.
    static std::map<PanelType, std::string> panelPath;
    // Panels whose template has been loaded, with the template's full path.
    static inline std::map<PanelType, std::string> panelLoadedResource;
    // The one instance of each panel made so far.
    static inline std::map<PanelType, engine::ui::ViewRef> panelGo;
    // Fly targets of gold, cash, piggy-bank cash and balls.
    static inline engine::ui::ViewRef goldTrans;
    static inline engine::ui::ViewRef cashTrans;
    static inline engine::ui::ViewRef pigTrans;
    static inline engine::ui::ViewRef ballTextTrans;
    // Fly targets of the first, second and third key.
    static inline std::array<engine::ui::ViewRef, 3> keyTrans;
    // Centre and size of the tutorial spotlight.
    static inline engine::ui::Vec2 guideMaskWorldPos;
    static inline engine::ui::Vec2 guideMaskSize;
    // Count handed between the friend panels.
    static inline int inviteOkCount = 0;

    // Stores the three layers and makes the reward-flight object (above the pop-up layer).
    static void Init(engine::ui::View& menuRoot, engine::ui::View& basePanelRoot, engine::ui::View& popPanelRoot);

    // Shows a panel, creating it on first use, and hands it `args`.
    static void ShowPanel(PanelType panelType, PanelType fromPanelType, const std::vector<int>& args);
    // Gets the sprites of a panel not made yet ready ahead of its first showing, spread over the next frames
    // (nothing happens without a renderer, or when the panel exists).
    static void WarmPanel(PanelType panelType);
    // Hides a panel (its root view) and tells it so.
    static void HidePanel(engine::ui::View& panel);
    // Delivers a message to a panel that exists, showing or hidden.
    static void SendMessageToPanel(PanelType fromPanelType, PanelType targetPanelType, const std::vector<int>& args);
    // An instance has been created (shown or hidden).
    static bool PanelExist(PanelType panelType);
    // An instance exists and is active.
    static bool PanelShow(PanelType panelType);
    // True while a panel of the pop-up layer is showing that `ignore` does not pass over.
    static bool PopupShown(bool (*ignore)(PanelType) = nullptr);
    // Gives a template path to a panel that has none.
    static void AddNewPanelType(PanelType panelType, std::string path);
    // The layer a panel is created under.
    static engine::ui::View* GetPanelRoot(PanelType panelType);

    // Fly targets, registered by the menus and the play.
    static void SetGoldTransAndCashTrans(engine::ui::View& gold, engine::ui::View& cash);
    static void SetPigCashFlyTarget(engine::ui::View& pigCash);
    static void SetBallTextTransAndKeyTrans(engine::ui::View& ball, const std::array<engine::ui::View*, 3>& keys);
    // Flies `rewardNum` icons of a kind from a canvas point to the counter of that kind (see FlyReward::FlyTo
    // for the spread).
    static void Fly_Reward(Reward reward, int rewardNum, engine::ui::Vec2 startWorldPos, bool randomSpread = true);

    // Opens the guide panel on the tutorial step `guideName`, remembering the spotlight.
    static void ShowGuidePanel(PanelType fromPanelType, engine::ui::Vec2 maskWorldPos, engine::ui::Vec2 maskSize,
                               std::string_view guideName);
    // The spotlight's centre; its size goes to `size`.
    static engine::ui::Vec2 GetGuideMaskArgs(engine::ui::Vec2& size);

    // The count handed between the friend panels.
    static void SetInviteOkCount(int count);
    static int GetInviteOkCount();

    // Forwarders to the running play; they do nothing (false) until a play controller registers.
    static void AfterGetBingoWheelReward();
    static void AfterFirstGetExtraReward();
    static bool GetWillShowWheelPanel();
    // The play controller registers itself on creation and unregisters (nullptr) when it goes.
    static void SetPlayController(IPlayController* controller) { playController_ = controller; }

    // How the manager reads the player's cash-out unlock and key count; unset, from the player record.
    static void SetCashoutUnlockedQuery(std::function<bool()> query) { cashoutUnlocked_ = std::move(query); }
    static void SetKeyCountQuery(std::function<int()> query) { keyCount_ = std::move(query); }

    // Forgets every panel, template, target, hook and path change (the views belong to the caller's layers).
    static void ResetForTests();

    // The template paths the game starts with (its panels' descriptors).
    static std::map<PanelType, std::string> DefaultPanelPaths();

private:
    friend class FlyTargets;
    friend class CashoutRule;

    static engine::ui::View* CreateInstance(PanelType panelType, const std::string& templatePath);
    // The template path of a panel below PathPre ("" for none).
    static std::string TemplatePath(PanelType panelType);

    static inline IPlayController* playController_ = nullptr;
    static inline std::function<bool()> cashoutUnlocked_;
    static inline std::function<int()> keyCount_;
};

}  // namespace Out_Module
