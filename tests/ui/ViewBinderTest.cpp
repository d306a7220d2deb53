/*
 * Checks that a row built on ViewBinder binds its parts by path below a given view, and that a
 * failed bind throws PanelBindError. Row binds in its constructor; the test gives it one complete
 * tree, then two trees with one fault each, and compares the error's panel, path and message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace {

using Out_Module::PanelBindError;
using Out_Module::PanelType;
using Out_Module::ViewBinder;

// A row of a list, bound the way every row and cell of the game binds its parts.
struct Row : private ViewBinder {
    explicit Row(engine::ui::View& row)
        : ViewBinder(PanelType::RankPanel, row, ErrorPath::BelowRow),
          VX_BIND(self, ""),
          VX_BIND(nameText, "Body/Name"),
          VX_BIND(claimButton, "Claim") {}

    // References must be set in the initializer list, so a Row exists only once each bind has
    // succeeded, and the view tree must outlive it.
    engine::ui::View& self;
    engine::ui::Text& nameText;
    engine::ui::Button& claimButton;
};

TEST(ViewBinderTest, RowBindsItsPartsAndNamesTheRowInErrors) {
    engine::ui::View good("Row3");
    good.CreateChild("Body").CreateChild("Name").Add<engine::ui::Text>();
    good.CreateChild("Claim").Add<engine::ui::Button>();
    Row row(good);
    EXPECT_EQ(&row.self, &good);
    EXPECT_EQ(&row.nameText, good.Find("Body/Name")->Get<engine::ui::Text>());
    EXPECT_EQ(&row.claimButton, good.Find("Claim")->Get<engine::ui::Button>());

    struct Case {
        bool hasName;
        bool claimIsButton;
        std::string path;
        std::string problem;
    };
    for (const Case& c : {Case{false, true, "Row3/Body/Name", "is missing"},
                          Case{true, false, "Row3/Claim", "has no engine::ui::Button component"}}) {
        engine::ui::View view("Row3");
        engine::ui::View& body = view.CreateChild("Body");
        if (c.hasName) body.CreateChild("Name").Add<engine::ui::Text>();
        // Claim is created in both cases, so the second fails on the component, not on a missing
        // view.
        engine::ui::View& claim = view.CreateChild("Claim");
        if (c.claimIsButton) claim.Add<engine::ui::Button>();
        try {
            Row broken(view);
            // Reached only when the constructor did not throw; the failure is non-fatal, so the
            // next case still runs.
            ADD_FAILURE() << "bound a row without " << c.path;
        } catch (const PanelBindError& e) {
            EXPECT_EQ(e.Panel(), PanelType::RankPanel);
            EXPECT_EQ(e.ViewPath(), c.path);
            EXPECT_EQ(std::string(e.what()), "panel RankPanel: view \"" + c.path + "\" " + c.problem);
        }
    }
}

}  // namespace
