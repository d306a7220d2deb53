#pragma once

// A copy of the game's resources for a test in which only Out_Module/Config.json is edited: every other file
// and folder is a link to the shipped one, as a designer trying a change would set it up.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace vxtest {

// Builds `folder`/resources from `source` with Config.json passed through `edit`; returns its path.
inline std::filesystem::path ResourcesWithEditedConfig(const std::filesystem::path& source,
                                                       const std::filesystem::path& folder,
                                                       const std::function<void(nlohmann::json&)>& edit) {
    namespace fs = std::filesystem;
    const fs::path root = folder / "resources";
    fs::create_directories(root / "Out_Module");
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "Out_Module") fs::create_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(source / "Out_Module"))
        if (entry.path().filename() != "Config.json")
            fs::create_symlink(entry.path(), root / "Out_Module" / entry.path().filename());
    std::ifstream in(source / "Out_Module" / "Config.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json config = nlohmann::json::parse(text.str());
    edit(config);
    std::ofstream(root / "Out_Module" / "Config.json") << config.dump(2);
    return root;
}

}  // namespace vxtest
