/*
 * Turns a sheet value and an image name into a Sprite that views can draw. GetSprite tries the
 * image cache, then the sheet cache, then the sheet table and LoadSheet, and stores what it finds
 * on the way back. The caches, the table and the load counter all live in the sprites part of
 * uiState(), and the class reaches them through references. A failed lookup is logged and returns
 * nullptr, which SetImage turns into a cleared image.
 */
#include "ui/SpriteManager.h"

#include <filesystem>
#include <system_error>

#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"

namespace Out_Module {

namespace {

std::unordered_map<SpriteAtlas_Name, std::string> DefaultSheetTable() {
    std::unordered_map<SpriteAtlas_Name, std::string> table;
    // One entry per listed enum value; emplace keeps the first one should two names share a value.
    for (const auto& [value, name] : engine::EnumTable<SpriteAtlas_Name>::kEntries)
        table.emplace(value, std::string(SpriteAtlasSheetName(value)));
    return table;
}

// The value's name without building a string (the warm path allocates nothing).
std::string_view AtlasValueName(SpriteAtlas_Name value, std::string& fallback) {
    for (const auto& [v, name] : engine::EnumTable<SpriteAtlas_Name>::kEntries)
        if (v == value) return name;
    // A value outside the enum's list gets its text here. The returned view then points into
    // `fallback`, so the caller's string must outlive it.
    fallback = engine::EnumName(value);
    return fallback;
}

}  // namespace

SpriteState::SpriteState() : spriteAtlasPathDic(DefaultSheetTable()) {}
SpriteState::~SpriteState() = default;

std::unordered_map<SpriteAtlas_Name, std::string>& SpriteManager::spriteAtlasPathDic() {
    return uiState().sprites.spriteAtlasPathDic;
}

const Sprite* SpriteManager::GetSprite(SpriteAtlas_Name spriteAtlas_Name, std::string_view sprite_name) {
    // One reused buffer keeps the warm path (a cached image) free of allocations.
    static std::string key;
    std::string unnamed;
    const std::string_view atlasName = AtlasValueName(spriteAtlas_Name, unnamed);
    // The key uses the enum name, not the folder name, so images already cached stay valid keys
    // when the sheet table changes. The static buffer is shared by all calls, so two calls must
    // not overlap.
    key.assign(atlasName).append("/").append(sprite_name);

    if (auto it = loadedSpriteDic_.find(key); it != loadedSpriteDic_.end()) {
        if (it->second) return it->second.get();
        engine::Log::Error("获取精灵图片错误：已加载精灵图片字典中存在该键，但对应的精灵图片为空！精灵图片的路径为：{}", key);
        // Dropping the empty entry lets the next call build the image again; this call still
        // fails.
        loadedSpriteDic_.erase(it);
        return nullptr;
    }

    std::shared_ptr<const SpriteSheet> sheet;
    if (auto it = loadedSpriteAtlasDic_.find(spriteAtlas_Name); it != loadedSpriteAtlasDic_.end()) {
        if (!it->second) {
            engine::Log::Error("获取精灵图片错误：已经加载的精灵图集字典中存在该图集的键，但对应的图集为空！图集名称为：{}",
                               atlasName);
            loadedSpriteAtlasDic_.erase(it);
            return nullptr;
        }
        sheet = it->second;
    } else {
        const auto& table = spriteAtlasPathDic();
        const auto pathIt = table.find(spriteAtlas_Name);
        if (pathIt == table.end()) {
            engine::Log::Error("获取精灵图片错误：精灵图集字典中不存在该图集的路径！图集名称为：{}", atlasName);
            return nullptr;
        }
        if (pathIt->second.empty()) {
            engine::Log::Error("获取精灵图片错误：精灵图片所在图集的路径为空！图集名称为：{}", atlasName);
            return nullptr;
        }
        const std::string path = std::string(PathPre) + pathIt->second;
        sheet = LoadSheet(path, pathIt->second);
        if (!sheet) {
            engine::Log::Error("获取精灵图片错误：请确认图集的路径是正确的！图集路径：{}", path);
            return nullptr;
        }
        // Reached only after a successful load, so a sheet that failed is tried again on the next
        // request.
        loadedSpriteAtlasDic_.emplace(spriteAtlas_Name, sheet);
    }

    if (sheet->names.find(std::string(sprite_name)) == sheet->names.end()) {
        engine::Log::Error("获取精灵图片错误：精灵图集中不存在该名称的精灵图片！精灵图片的名称为：{}", sprite_name);
        return nullptr;
    }
    // The sprite carries the sheet's folder name, as drawing needs it. The caller borrows the
    // pointer: the cache owns the object, and growth of the map does not move it.
    auto sprite = std::make_shared<const Sprite>(Sprite{sheet->folder, std::string(sprite_name)});
    return loadedSpriteDic_.emplace(key, std::move(sprite)).first->second.get();
}

std::shared_ptr<const SpriteSheet> SpriteManager::LoadSheet(const std::string& path, const std::string& folder) {
    // Resolve refuses paths that would leave the resources folder (a sheet name is data).
    const auto dir = engine::Resources::Resolve(path, "");
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) return nullptr;
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->folder = folder;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        // Names are kept without their extension ("a.svg" becomes "a"), which is the form
        // GetSprite looks up. Subfolders are not entered.
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".svg") continue;
        sheet->names.insert(entry.path().stem().string());
    }
    if (ec) return nullptr;
    ++sheetLoads_;
    return sheet;
}

void SpriteManager::SetImage(engine::ui::Image& image, const Sprite* sprite) {
    if (sprite)
        image.SetSprite(sprite->sheet, sprite->name);
    else
        image.ClearSprite();
}

void SpriteManager::SetSheetPathForTests(SpriteAtlas_Name sheet, std::string folder) {
    // Changes the table alone: a sheet already in the cache is served from there without reading
    // the table.
    spriteAtlasPathDic()[sheet] = std::move(folder);
}

void SpriteManager::RemoveSheetPathForTests(SpriteAtlas_Name sheet) { spriteAtlasPathDic().erase(sheet); }

}  // namespace Out_Module
