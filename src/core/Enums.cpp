/*
 * Two switches turn a sound slot or a sprite sheet into its resource name. The names are string
 * literals, so the returned views stay valid for the whole run and need no owner. They are
 * separate from the enumerator names in the header's tables and often differ from them, even in
 * letter case alone, as with ReadyGo and "ReadyGO".
 */
#include "core/Enums.h"

namespace Out_Module {

std::string_view AudioClipName(AudioPlayArea area) {
    switch (area) {
        // The same empty result comes back for a value outside the enum, so a caller has to tell
        // BallNum apart by the slot and not by the text.
        case AudioPlayArea::BallNum: return "";
        case AudioPlayArea::BGM: return "MainBGM";
        case AudioPlayArea::Bingo: return "Bingo";
        case AudioPlayArea::Button: return "button";
        case AudioPlayArea::WindowShow: return "WindowShow";
        case AudioPlayArea::ReadyGo: return "ReadyGO";
        case AudioPlayArea::EnterGamePage: return "EnterGamePage";
        case AudioPlayArea::ExtraRewardFill: return "ExtraRewardFill";
        case AudioPlayArea::ExtraGoldReach: return "TriggerCoinItem";
        case AudioPlayArea::StarReach: return "TriggerMustHitItem";
        case AudioPlayArea::TripleReach: return "TriggerTripleItem";
        case AudioPlayArea::ClickCardBingo: return "SquClick";
        case AudioPlayArea::DrawPhone_getFragment: return "DrawPhone_getFragment";
        case AudioPlayArea::GameOver: return "GameOver";
    }
    // Reached only by a number cast to the enum that matches no case; without this return, running
    // off the end would be undefined behaviour.
    return "";
}

std::string_view SpriteAtlasSheetName(SpriteAtlas_Name atlas) {
    // There is no default case, so a compiler that checks switches over enums can report an
    // enumerator added without a sheet name.
    switch (atlas) {
        case SpriteAtlas_Name::BackToMain: return "BackMain";
        case SpriteAtlas_Name::Mini_Dice: return "zMini_Dice";
        case SpriteAtlas_Name::Game: return "Game";
        case SpriteAtlas_Name::Wheel: return "Wheel";
        case SpriteAtlas_Name::Slots: return "Slots";
        case SpriteAtlas_Name::GetSingleReward: return "GetSingleReward";
        case SpriteAtlas_Name::FirstGetExtraReward: return "FirstGetExtraReward";
        case SpriteAtlas_Name::Main: return "Main";
        case SpriteAtlas_Name::Setting: return "Setting";
        case SpriteAtlas_Name::Task: return "Task";
        case SpriteAtlas_Name::DrawPhone: return "DrawPhone";
        case SpriteAtlas_Name::Friend: return "Friend";
        case SpriteAtlas_Name::MainMenu: return "MainMenu";
        case SpriteAtlas_Name::Guide: return "Guide";
        case SpriteAtlas_Name::Cashout: return "Cashout";
        case SpriteAtlas_Name::EnterCashoutTask: return "EnterCashoutTask";
        case SpriteAtlas_Name::Server: return "Server";
    }
    return "";
}

}  // namespace Out_Module
