#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/Enums.h"
#include "ui/UiState.h"

namespace engine::ui {
class Image;
}

namespace Out_Module {

// One image of a sprite sheet: the sheet's folder name and the image's name in it, as views draw it.
struct Sprite {
    std::string sheet;
    std::string name;
};

// A loaded sprite sheet: the names of the images in its folder.
struct SpriteSheet {
    std::string folder;
    std::unordered_set<std::string> names;
};

// Fetches sprite images by sheet and name; sheets and images are loaded once and kept for the run.
class SpriteManager {
public:
    // Where the sheets live; a sheet is the folder PathPre + sheet name, one SVG file per image.
    static constexpr std::string_view PathPre = "Out_Module/SpriteAtlas/";

    // The image `sprite_name` of a sheet, or nullptr (logged) when it cannot be had.
    static const Sprite* GetSprite(SpriteAtlas_Name spriteAtlas_Name, std::string_view sprite_name);

    // Shows `sprite` on an image, or no image at all when it is nullptr.
    static void SetImage(engine::ui::Image& image, const Sprite* sprite);

    // Sheets loaded from disk so far (each is loaded once).
    static int SheetLoadCount() { return sheetLoads_; }
    // Replaces a sheet's folder name in the sheet table; "" makes it empty, for tests of bad tables.
    static void SetSheetPathForTests(SpriteAtlas_Name sheet, std::string folder);
    // Removes a sheet from the sheet table, for tests of bad tables.
    static void RemoveSheetPathForTests(SpriteAtlas_Name sheet);

private:
    static std::shared_ptr<const SpriteSheet> LoadSheet(const std::string& path, const std::string& folder);
    static std::unordered_map<SpriteAtlas_Name, std::string>& spriteAtlasPathDic();

    static inline std::unordered_map<SpriteAtlas_Name, std::shared_ptr<const SpriteSheet>>& loadedSpriteAtlasDic_ =
        uiState().sprites.loadedSpriteAtlasDic;
    static inline std::unordered_map<std::string, std::shared_ptr<const Sprite>>& loadedSpriteDic_ = uiState().sprites.loadedSpriteDic;
    static inline int& sheetLoads_ = uiState().sprites.sheetLoads;
};

}  // namespace Out_Module
