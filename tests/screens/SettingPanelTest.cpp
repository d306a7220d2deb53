#include "online/Server.h"
#include "screens/HomeScreensFixture.h"
#include "screens/Pop_SettingPanel.h"
#include "support/NameBoxCheck.h"

namespace hometest {
namespace {

using Out_Module::Pop_SettingPanel;

// The settings panel itself on the home-screen fixture (which otherwise stands a probe in for it).
class SettingPanelTest : public HomeScreensTest {
protected:
    void SetUp() override {
        HomeScreensTest::SetUp();
        // Runs after the base set-up, so that this registration and the default path replace the
        // probe's.
        Out_Module::PanelRegistry::Register<Pop_SettingPanel>(PanelType::SettingPanel);
        Out_Module::UIManager::panelPath[PanelType::SettingPanel] =
            Out_Module::UIManager::DefaultPanelPaths().at(PanelType::SettingPanel);
    }
    Pop_SettingPanel& Open() {
        Out_Module::UIManager::ShowPanel(PanelType::SettingPanel, PanelType::MainMenu, {});
        return *Instance(PanelType::SettingPanel)->Get<Pop_SettingPanel>();
    }
};

// Offline (no game service here) the friend data never comes: the default avatar and the generic name show at
// once, with no loading arc, until it does.
TEST_F(SettingPanelTest, TheNameWaitsForTheFriendDataAndIsNeverReadAsMarkup) {
    StoreRecord([](Out_Module::SaveData& d) { d.user_name = "<color=red>Mia</color>"; });
    Out_Module::AudioManager::Init();
    LaunchToHome();
    auto& panel = Open();
    Run(5.0);
    EXPECT_FALSE(panel.loadingGo.ActiveSelf());
    EXPECT_EQ(panel.headImage.Sprite(), "head_1000");
    EXPECT_EQ(panel.inputField.GetText(), Text(Out_Module::LanguageAreaEnum::Rank_Player));
    EXPECT_EQ(panel.inputField.GetText(), "Player");
    EXPECT_FALSE(panel.inputField.Editable());

    auto& data = Data();
    data.friendData.hasGet = true;
    data.friendData.user_title = 1009;
    Run(2.0 / 60.0);
    EXPECT_FALSE(panel.loadingGo.ActiveSelf());
    EXPECT_EQ(panel.headImage.Sprite(), "head_1009");
    EXPECT_EQ(panel.inputField.GetText(), "<color=red>Mia</color>");
    EXPECT_TRUE(panel.inputField.Editable());
    const auto* shown = panel.inputField.Owner().Find("Text")->Get<engine::ui::Text>();
    EXPECT_FALSE(shown->RichText());
    EXPECT_EQ(shown->GetText(), "<color=red>Mia</color>");
}

// The loading arc turns only while the friend data can still come: with the game's service overlay built but no
// address for the data (a build without a game service), the default avatar shows at once and nothing turns.
TEST_F(SettingPanelTest, TheLoadingArcShowsOnlyWhenTheFriendDataCanCome) {
    using Out_Module::Server;
    struct Case {
        const char* what;
        bool server;
        bool address;
        bool arcAfterASecond;
    };
    const Case cases[] = {
        {"no service overlay", false, false, false},
        {"the overlay without an address", true, false, false},
        {"the overlay with the friend data's address", true, true, true},
    };
    LaunchToHome();
    for (const Case& c : cases) {
        if (c.server) Server::Create(canvas.Root());
        if (c.address) Server::getdata_uri_dic[Out_Module::Server_RequestType::FriendData] = "http://127.0.0.1:9/start";
        auto& panel = Open();
        Run(1.0);
        EXPECT_EQ(panel.loadingGo.ActiveInHierarchy(), c.arcAfterASecond) << c.what;
        EXPECT_EQ(panel.headImage.Sprite(), "head_1000") << c.what;
        EXPECT_EQ(panel.inputField.GetText(), "Player") << c.what;
        Out_Module::UIManager::HidePanel(panel.Owner());
        if (auto* s = Server::Instance) s->Owner().Destroy();
        Server::getdata_uri_dic.clear();
        Run(0.1);
    }
}

// A stored name from the service shows on one line inside the name box, whatever the player typed.
TEST_F(SettingPanelTest, EveryNameStaysOnOneLineInsideTheNameBox) {
    StoreRecord([](Out_Module::SaveData& d) { d.friendData.hasGet = true; });
    LaunchToHome();
    for (const auto& name : vxtest::HostileNames()) {
        SCOPED_TRACE(name.what);
        Data().user_name = name.text;
        auto& panel = Open();
        Run(1.0);
        EXPECT_EQ(panel.inputField.GetText().find('\n'), std::string::npos);
        const auto problems = vxtest::CheckNameBoxes(panel.Root(), 540, 960, "en", "Card/Name/Text");
        EXPECT_TRUE(problems.empty()) << vxtest::Lines(problems);
        Out_Module::UIManager::HidePanel(panel.Root());
        Run(1.0);
    }
}

TEST_F(SettingPanelTest, SwitchesFlipTheRecordTheirSpritesAndTheAudio) {
    Out_Module::AudioManager::Init();
    LaunchToHome();
    auto& panel = Open();
    const auto sprite = [](engine::ui::Button& b) { return b.Owner().Get<engine::ui::Image>()->Sprite(); };
    EXPECT_EQ(sprite(panel.musicButton), "music_on");
    panel.musicButton.Click();
    panel.soundButton.Click();
    EXPECT_FALSE(Data().music_on);
    EXPECT_FALSE(Data().sound_on);
    EXPECT_EQ(sprite(panel.musicButton), "music_off");
    EXPECT_EQ(sprite(panel.soundButton), "sound_off");
    // Stops the test here on null, since the next lines dereference the music source.
    ASSERT_NE(Out_Module::AudioManager::bgmAs, nullptr);
    EXPECT_TRUE(Out_Module::AudioManager::bgmAs->Mute());
    panel.musicButton.Click();
    EXPECT_FALSE(Out_Module::AudioManager::bgmAs->Mute());
    // Both buttons share this counter: music, sound and music again make 3.
    EXPECT_EQ(panel.count, 3);
}

TEST(SettingPanelMail, EscapingWritesSpacesAsPercentTwentyAndEscapesPlusAndLineBreaks) {
    // Escaping works on UTF-8 bytes, so é, stored as C3 A9, becomes two escapes.
    EXPECT_EQ(Pop_SettingPanel::MyEscapeURL("a b+c\n&=?#%é"), "a%20b%2Bc%0A%26%3D%3F%23%25%C3%A9");
}

}  // namespace
}  // namespace hometest
