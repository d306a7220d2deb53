/*
 * Builds view trees from JSON templates and checks both the result and the error raised when a
 * template is unsound. The first tests share a fixture that points Resources at a folder of
 * template files, instantiate them under one root view, then drive layout and animation through
 * UiSystem::Update. The validation tests pass literal JSON to the static TemplateLibrary::Parse
 * and need no files. Failures arrive as TemplateError, whose text starts with the template's name
 * plus ".json".
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Templates come from the fixtures folder for these tests.
class Templates : public ::testing::Test {
protected:
    // From the source tree's resources, not __FILE__: a compiler may be handed the source by a relative path.
    void SetUp() override {
        Resources::SetRoot(std::filesystem::path(VX_SOURCE_RESOURCES).parent_path() / "tests/engine/ui/fixtures");
    }
    // The resource root is set through a static call, so it outlives the fixture; without this
    // reset, later tests in the same process would look for their resources in the fixtures
    // folder.
    void TearDown() override { Resources::SetRoot(VX_SOURCE_RESOURCES); }
    TemplateLibrary library;
    View root{"Root"};
};

TEST_F(Templates, BuildsTheTreeWithItsComponentsAndAnimator) {
    // The size must be set on the root for the stretched panel to have something to take over: the
    // panel is expected to report these same 1080 by 1920.
    root.SetSize({1080, 1920});
    View& panel = library.Instantiate("Prefabs/Panel", root);
    EXPECT_EQ(panel.Name(), "MainPanel");
    EXPECT_EQ(panel.Size(), (Vec2{1080, 1920}));  // stretched over the parent
    View* gold = panel.Find("Top/Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->AnchoredPosition(), (Vec2{-300, -100}));
    auto* image = gold->Get<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Sheet(), "MainMenu");
    EXPECT_EQ(image->Sprite(), "gold_bg");
    EXPECT_NEAR(image->GetColor().a, 0.8f, 1e-6f);
    EXPECT_NE(gold->Get<Button>(), nullptr);
    auto* text = panel.Find("Top/Gold/Text")->Get<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->PlainText(), "1,000");
    EXPECT_FLOAT_EQ(text->Spans().front().fontSize, 40);
    EXPECT_FALSE(text->RaycastTarget());
    auto* bar = panel.Find("Bar")->Get<Image>();
    EXPECT_EQ(bar->Type(), ImageType::Filled);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    ASSERT_NE(bar->GetMaterial(), nullptr);
    EXPECT_FLOAT_EQ(bar->GetMaterial()->GetFloat("_Width"), 2);
    EXPECT_EQ(bar->GetMaterial()->GetVector("_Center"), (Vec4{1, 2, 0, 0}));
    EXPECT_FALSE(panel.Find("Hidden")->ActiveSelf());

    auto* animator = panel.Get<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentState(), "Open");
    EXPECT_TRUE(animator->GetBool("Show"));
    int opened = 0;
    animator->On("OnOpenEnd", [&] { ++opened; });
    UiSystem::Update(root, 0.25f);
    EXPECT_NEAR(panel.Find("Top")->LocalScale().x, 0.75f, 1e-5f);  // ease-out halfway
    // The two steps add up to 0.55 s. If 0.25 s is halfway through the opening, it ends at 0.5 s,
    // so this step crosses the end, fires the event once and moves on to Idle.
    UiSystem::Update(root, 0.3f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetBool("Show", false);
    // Setting the parameter does not move the animator by itself; the transition is taken during
    // an update. Hidden was checked to be inactive above, so its showing now comes from the
    // animation.
    UiSystem::Update(root, 0.1f);
    EXPECT_TRUE(panel.Find("Hidden")->ActiveSelf());
}

TEST_F(Templates, InstancesAreFreshCopiesOfTheCachedTemplate) {
    View& a = library.Instantiate("Prefabs/Panel", root);
    EXPECT_TRUE(library.IsLoaded("Prefabs/Panel"));
    // Both changes are made before the second instance is created, so state leaking from the first
    // into the cached template would show up in the second.
    a.Find("Top/Gold/Text")->Get<Text>()->SetText("changed");
    a.Get<Animator>()->SetBool("Show", false);
    View& b = library.Instantiate("Prefabs/Panel", root);
    EXPECT_EQ(b.Find("Top/Gold/Text")->Get<Text>()->PlainText(), "1,000");
    EXPECT_TRUE(b.Get<Animator>()->GetBool("Show"));
    EXPECT_EQ(a.Get<Animator>()->Controller(), b.Get<Animator>()->Controller());  // the description is shared
}

TEST_F(Templates, IncludesAndLayoutInsideAScrollView) {
    View& list = library.Instantiate("Prefabs/List", root);
    View* content = list.Find("Content");
    // Stops the test here on a wrong count, since the lines below index the children directly.
    ASSERT_EQ(content->ChildCount(), 2u);
    EXPECT_EQ(content->Child(0)->Name(), "First");  // an include may rename
    EXPECT_EQ(content->Child(1)->Name(), "Row");
    EXPECT_TRUE(list.ClipsChildren());
    // A step of zero seconds still runs the layout, without moving time forward.
    UiSystem::Update(root, 0);
    // Two rows of 100 with 10 between and 5 above and below.
    EXPECT_FLOAT_EQ(content->Size().y, 220);
    // The positions are those of the row centres, measured downwards as negative y: 5 + 50 = 55
    // for the first, and 5 + 100 + 10 + 50 = 165 for the second.
    EXPECT_FLOAT_EQ(content->Child(0)->LocalPosition().y, -55);
    EXPECT_FLOAT_EQ(content->Child(1)->LocalPosition().y, -165);
}

TEST_F(Templates, MissingFilesAndIncludeLoopsAreReported) {
    try {
        library.Instantiate("Prefabs/Nope", root);
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_STREQ(e.what(), "Prefabs/Nope.json: template not found");
    }
    try {
        library.Instantiate("Prefabs/LoopA", root);
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("loops back"), std::string::npos) << e.what();
    }
    // A failed Instantiate must leave nothing attached to the parent, not even a partly built
    // view.
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(TemplateValidation, ErrorsNameTheFileTheViewAndTheKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages go from the outside in: file, then the view's path joined with slashes, then the
    // key or state at fault. The last two cases fail before there is a view to name, so only the
    // file appears.
    const Case cases[] = {
        {R"({"name":"P","children":[{"name":"Gold","components":[{"type":"Imag"}]}]})",
         "T.json: P/Gold: unknown component type 'Imag'"},
        {R"({"name":"P","colour":1})", "T.json: P: unknown key 'colour'"},
        {R"({"name":"P","components":[{"type":"Image","fillAmount":"half"}]})",
         "T.json: P: key 'fillAmount' in component 'Image' must be a number"},
        {R"({"name":"P","components":[{"type":"Image","tint":"#fff"}]})",
         "T.json: P: unknown key 'tint' in component 'Image'"},
        {R"({"name":"P","rect":{"size":[1]}})", "T.json: P: key 'size' in rect must be an array of two numbers"},
        {R"({"name":"P","children":[{"name":"A","active":"yes"}]})",
         "T.json: P/A: key 'active' must be true or false"},
        {R"({"name":"P","components":[{"type":"Text","alignment":"Middle"}]})",
         "T.json: P: key 'alignment' in component 'Text' must be one of"},
        {R"({"name":"P","components":[{"type":"ScrollView"}]})",
         "T.json: P: key 'content' in component 'ScrollView': no view at 'Content'"},
        {R"({"name":"P","animator":{"states":[{"name":"S","tracks":[{"path":"X","property":"scale","keys":[{"time":0,"value":1}]}]}]}})",
         "T.json: P: state 'S': track path 'X' names no view"},
        {R"({"name":"P","animator":{"states":[{"name":"S","duration":1}],"transitions":[{"to":"T","exitTime":1}]}})",
         "T.json: P: animator: transition to unknown state 'T'"},
        {R"({"name":"P","animator":{"states":[{"name":"S","duration":1,"events":[{"time":2,"function":"F"}]}]}})",
         "T.json: P: state 'S': event 'F' lies outside the state's duration"},
        {R"({"name":"P","animator":{"states":[{"name":"S","speed":2}]}})",
         "T.json: P: unknown key 'speed' in state 'S'"},
        {R"({"name":"P",)", "T.json: not valid JSON"},
        {R"([1])", "T.json: the template must be a JSON object"},
    };
    for (const auto& c : cases) {
        try {
            TemplateLibrary::Parse(c.text, "T");
            // Unlike FAIL, this records the failure without leaving the function, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const TemplateError& e) {
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test. Expected texts may therefore stop early, as "must be one of" does before the
            // list of choices.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

// A game-side component made from its own keys.
class Spinner : public CopyableComponent<Spinner> {
public:
    explicit Spinner(int sectors) : sectors(sectors) {}
    std::string_view TypeName() const override { return "Spinner"; }
    int sectors;
};

TEST(TemplateValidation, RegisteredComponentKinds) {
    // Registration is made on the class rather than on a library object, and must come before the
    // Parse calls that use the kind.
    TemplateLibrary::RegisterComponent("Spinner", [](const nlohmann::json& desc) -> std::unique_ptr<Component> {
        // The contains check has to come first: operator[] on a const json object must not be used
        // with an absent key. The integer check then turns away values such as 8.5 or "8".
        if (!desc.contains("sectors") || !desc["sectors"].is_number_integer())
            throw std::runtime_error("needs whole 'sectors'");
        return std::make_unique<Spinner>(desc["sectors"].get<int>());
    });
    auto view = TemplateLibrary::Parse(R"({"name":"Wheel","components":[{"type":"Spinner","sectors":8}]})", "W");
    ASSERT_NE(view->Get<Spinner>(), nullptr);
    EXPECT_EQ(view->Get<Spinner>()->sectors, 8);
    // Spinner has no copy code of its own; CopyableComponent must carry its sectors over to the
    // clone.
    EXPECT_EQ(view->Clone()->Get<Spinner>()->sectors, 8);
    try {
        TemplateLibrary::Parse(R"({"name":"Wheel","components":[{"type":"Spinner"}]})", "W");
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        // The factory throws a plain runtime_error with only its own complaint; the caller
        // receives a TemplateError with the file, view and component put in front.
        EXPECT_STREQ(e.what(), "W.json: Wheel: component 'Spinner': needs whole 'sectors'");
    }
}

}  // namespace
}  // namespace engine::ui
