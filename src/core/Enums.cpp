/*
 * Maps sound slots to clip names and sprite sheets to folder names, as views of string literals
 * that stay valid for the whole run.
 */
#include "core/Enums.h"

namespace Out_Module {

std::string_view AudioClipName(AudioPlayArea area) {
    switch (area) {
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
    // Reached only by a number outside the enum; with no default case, compilers can warn about a
    // slot left out above.
    return "";
}

std::string_view SpriteAtlasSheetName(SpriteAtlas_Name atlas) {
    switch (atlas) {
// Each list line becomes one case: X(BackToMain, 6, "BackMain") makes BackToMain return
// "BackMain".
#define VX_SHEET_FOLDER(name, value, folder) \
        case SpriteAtlas_Name::name: return folder;
        VX_SPRITE_SHEETS(VX_SHEET_FOLDER)
#undef VX_SHEET_FOLDER
    }
    return "";
}

}  // namespace Out_Module
