#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/GameServices.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/View.h"
#include "core/LanguageEnums.h"

namespace engine {
class AudioClip;
class SoundPlayer;
class TaskRunner;
}  // namespace engine

namespace Out_Module {

class FlyReward;
class IPlayController;
struct Sprite;
struct SpriteSheet;

// The panel manager's registry, fly targets, spotlight and hooks (see UIManager).
struct UIManagerState {
    UIManagerState();  // with the described panels' template paths (in UIManager.cpp)

    engine::ui::ViewRef MenuRoot;
    engine::ui::ViewRef BasePanelRoot;
    engine::ui::ViewRef PopPanelRoot;
    std::map<PanelType, std::string> panelPath;
    std::map<PanelType, std::string> panelLoadedResource;
    std::map<PanelType, engine::ui::ViewRef> panelGo;
    engine::ui::ViewRef goldTrans;
    engine::ui::ViewRef cashTrans;
    engine::ui::ViewRef pigTrans;
    engine::ui::ViewRef ballTextTrans;
    std::array<engine::ui::ViewRef, 3> keyTrans;
    engine::ui::Vec2 guideMaskWorldPos;
    engine::ui::Vec2 guideMaskSize;
    int inviteOkCount = 0;
    IPlayController* playController = nullptr;
    std::function<bool()> cashoutUnlocked;
    std::function<int()> keyCount;
};

// Texts of every language and the selection (see LanguageManager).
struct LanguageState {
    std::map<LanguageCountryEnum, std::map<LanguageAreaEnum, std::string>> multi_language_differ_country;
    const std::map<LanguageAreaEnum, std::string>* multi_language_differ_area = nullptr;
    std::vector<std::pair<std::string, std::string>> multi_language_differ_value;
    LanguageCountryEnum currentLanguage = LanguageCountryEnum::LanguageTypeNum;
    std::string languageOverride;
    std::function<bool()> isPackBThisTime;
};

// Music, effect players and loaded clips (see AudioManager).
struct AudioState {
    AudioState();  // with the clip names (in AudioManager.cpp)
    ~AudioState();

    const void* Root = nullptr;
    engine::SoundPlayer* bgmAs = nullptr;
    std::map<AudioPlayArea, std::string> audioClipPathDic;
    std::map<AudioPlayArea, std::shared_ptr<engine::AudioClip>> loadedAudioclipDic;
    std::map<int, std::shared_ptr<engine::AudioClip>> loadedBallNumClipDic;
    std::vector<std::unique_ptr<engine::SoundPlayer>> allPlayer;
    std::vector<AudioPlayArea> allPlayerType;
    std::unique_ptr<engine::SoundPlayer> musicPlayer;
    std::function<bool()> musicOn;
    std::function<bool()> soundOn;
};

// Loaded sheets and images, and the sheet table (see SpriteManager).
struct SpriteState {
    SpriteState();  // with the sheet table the game ships (in SpriteManager.cpp)
    ~SpriteState();

    std::unordered_map<SpriteAtlas_Name, std::shared_ptr<const SpriteSheet>> loadedSpriteAtlasDic;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> loadedSpriteDic;
    int sheetLoads = 0;
    std::unordered_map<SpriteAtlas_Name, std::string> spriteAtlasPathDic;
};

// The ui folder's state for one game lifetime.
struct UiState {
    UiState();
    ~UiState();

    UIManagerState uiManager;
    LanguageState language;
    AudioState audio;
    SpriteState sprites;
    FlyReward* flyRewardInstance = nullptr;
    std::function<void()> clickSound;
    // Where ToolManager's layout steps run: the given host, else `builtInHost`, made on first use.
    engine::TaskRunner* toolHost = nullptr;
    std::unique_ptr<engine::TaskRunner> builtInHost;
};

// The ui folder's state of the current game lifetime (owned by GameServices).
inline UiState& uiState() { return GameStateSlot<UiState>::Get(); }

}  // namespace Out_Module
