/*
 * Replaces one of four table assets with the input's bytes and then runs the ConfigManager draws
 * over it. The first byte picks the asset and the rest becomes its text. A ConfigError is an
 * accepted outcome; any other exception leaves the target and ends the run. Each input starts from
 * reset services and a new in-memory store, and the overrides and cached tables are dropped again
 * at the end.
 */
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "core/GameServices.h"
#include "core/SaveManager.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Resources.h"
#include "fuzz/FuzzTarget.h"

namespace {

using Out_Module::ConfigManager;
using Out_Module::Reward;

// The asset an input replaces, chosen by its first byte.
constexpr const char* kAssets[] = {"Out_Module/Config", "Out_Module/ABTestConfig", "Out_Module/RobotNameList",
                                   "Out_Module/Mini_Config"};

// Every draw the game makes over the tables; a ConfigError is the tables' documented refusal.
void DrawEverything() {
    int amount = 0;
    bool flag = false;
    (void)ConfigManager::GetCardRandomRewradNum(Reward::Gold);
    (void)ConfigManager::GetCardRandomRewardCardNum(Reward::Cash);
    (void)ConfigManager::GetRandomExtraReward();
    (void)ConfigManager::GetWheelRewardAllocation();
    // The wheel draw has its own catch, so its refusal does not skip the draws below. A
    // ConfigError from another draw leaves this function and ends the draws for that input.
    try {
        (void)ConfigManager::GetRandomWheelReward(amount, flag);
    } catch (const Out_Module::ConfigError&) {
    }
    const std::vector<Reward> slots = ConfigManager::GetDrawPhoneSpinRandomList();
    (void)ConfigManager::GetRandomLuckySpinReward(amount, slots);
    for (Reward r : slots) (void)ConfigManager::GetDrawPhoneSpinItemReawrdNum(r);
    (void)ConfigManager::GetCurrentSpinNeedBingoTime();
    (void)ConfigManager::GetRandomGiftFragment();
    (void)ConfigManager::GetRandomFragmentExceptReward({Reward::Macbook, Reward::iPad});
    (void)ConfigManager::GetFragmentMax(Reward::SamsungPhone);
    (void)ConfigManager::CheckAnyFragmentInLimit();
    const int balls = ConfigManager::GetRandomMoreBallNum();
    (void)ConfigManager::GetMoreBallUsefulCount(balls);
    if (ConfigManager::CheckWetherCanFlyGiftBallon()) (void)ConfigManager::GetRandomGiftBallonReward(amount);
    for (int box = 0; box < 9; ++box) (void)ConfigManager::GetRandomdDrawBoxReward(amount, box, box % 2 == 0);
    (void)ConfigManager::GetRandomPigCash(0);
    (void)ConfigManager::CheckCanShowPig();
    (void)ConfigManager::GetRandomName();
    (void)ConfigManager::GetRandomMiniDiceGridType();
    (void)ConfigManager::GetTaskTypeData();
    (void)ConfigManager::GetTaskAll_ID();
    std::vector<Out_Module::Data7Int> tasks;
    (void)ConfigManager::GetTaskShowContent(tasks);
    (void)ConfigManager::CheckTaskHasFinish();
    (void)ConfigManager::CheckCanShowRankPanel_AtABTest();
    (void)ConfigManager::GetGameOverPanelStyle_AtABTest();
}

}  // namespace

// Designer tables of any content either serve every draw or are refused; no draw crashes, hangs or reads
// outside its table.
VX_FUZZ_TARGET(config) {
    if (input.empty()) return;
    // The cast keeps the index from going negative where char is signed: byte 0xFF gives 255 % 4 =
    // 3, the last asset. The 4 must match the length of kAssets.
    const char* asset = kAssets[static_cast<unsigned char>(input[0]) % 4];
    engine::MemoryKeyValueStore store;
    Out_Module::GameServices::ResetForTests();
    Out_Module::SaveManager::SetStore(&store);
    Out_Module::SaveManager::Init();
    engine::Resources::SetTextOverride(asset, ".json", std::string(input.substr(1)));
    // Cleared after the override is set, so the draws read the replaced text and not tables kept
    // from an earlier input.
    ConfigManager::ClearCache();
    try {
        DrawEverything();
    } catch (const Out_Module::ConfigError&) {
    }
    engine::Resources::ClearTextOverrides();
    ConfigManager::ClearCache();
    Out_Module::GameServices::ResetForTests();
}
