#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/PanelRegistration.h"
#include "engine/EnumNames.h"
#include "ui/PanelRegistry.h"
#include "ui/UIManager.h"

// The panels the game registers, checked against the files they name: a descriptor pointing at a template
// or sheet that is not there, or a panel type left without a descriptor, fails here rather than at the first
// show on a phone.

namespace {

using Out_Module::PanelLayer;
using Out_Module::PanelRegistry;
using Out_Module::PanelType;

bool IsMarker(PanelType type) {
    const std::string name = engine::EnumName(type);
    return type == PanelType::System || name.find("______boundary") != std::string::npos;
}

TEST(PanelDescriptors, EveryPanelTypeIsDescribedWithFilesThatExist) {
    app::RegisterGamePanels();
    const std::filesystem::path resources = VX_SOURCE_RESOURCES;
    for (const auto& [type, name] : engine::EnumTable<PanelType>::kEntries) {
        const auto* panel = PanelRegistry::Descriptor(type);
        if (IsMarker(type)) {
            EXPECT_TRUE(panel == nullptr || panel->templatePath.empty()) << name << " is a marker, not a panel";
            continue;
        }
        ASSERT_NE(panel, nullptr) << name << " has no descriptor";
        EXPECT_TRUE(panel->factory) << name << " has no controller";
        const auto templateFile = resources / std::string(Out_Module::UIManager::PathPre) / (std::string(panel->templatePath) + ".json");
        EXPECT_TRUE(std::filesystem::is_regular_file(templateFile)) << name << ": " << templateFile;
        if (!panel->sheet.empty())
            EXPECT_TRUE(std::filesystem::is_directory(resources / "Out_Module/SpriteAtlas" / panel->sheet))
                << name << " names sheet " << panel->sheet;
    }
    PanelRegistry::Clear();
}

TEST(PanelDescriptors, LayersAndPathsComeFromTheDescriptorsAndStayAfterClear) {
    struct Case {
        PanelType type;
        PanelLayer layer;
    };
    for (const Case& c : {Case{PanelType::GamePanel, PanelLayer::Base}, Case{PanelType::Mini_Menu, PanelLayer::Menu},
                          Case{PanelType::WheelPanel, PanelLayer::Pop}, Case{PanelType::RankPanel, PanelLayer::Pop},
                          Case{PanelType::Pop______boundary, PanelLayer::Base}})
        EXPECT_EQ(PanelRegistry::Layer(c.type), c.layer) << engine::EnumName(c.type);
    // Tests forget the controllers, never what the game knows of its panels.
    PanelRegistry::Register(PanelType::WheelPanel, [](engine::ui::View&) { return nullptr; });
    PanelRegistry::Clear();
    EXPECT_EQ(PanelRegistry::Find(PanelType::WheelPanel), nullptr);
    EXPECT_EQ(PanelRegistry::Layer(PanelType::WheelPanel), PanelLayer::Pop);
    EXPECT_EQ(Out_Module::UIManager::DefaultPanelPaths().at(PanelType::WheelPanel), "PopPanel/WheelPanel");
}

}  // namespace
