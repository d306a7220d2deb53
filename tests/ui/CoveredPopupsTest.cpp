#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "ui/CoveredPopups.h"

using namespace paneltest;
using Out_Module::CoveredPopups;
using Out_Module::UIManager;

namespace {

// The game's own templates, without controllers, stacked on the pop-up layer as the game stacks them.
class CoveredPopupsTest : public ::testing::Test, public PanelFixture {
protected:
    void SetUp() override { UIManager::Init(*menu, *base, *pop); }

    float Drawn(PanelType type) const { return Instance(type)->EffectiveAlpha(); }
    void Settle() { engine::FrameLoop::Main().AdvanceFrames(60, 1.0 / 60); }
};

// A claim over the key boxes or the tasks: the one behind, ribbon and all, is not drawn through the front
// one's dim, and is drawn again as it was once the front one goes.
TEST_F(CoveredPopupsTest, APopupBehindADimIsNotDrawnUntilTheFrontOneGoes) {
    for (PanelType behind : {PanelType::DrawBoxPanel, PanelType::TaskPanel, PanelType::GetSingleCashPanel}) {
        SCOPED_TRACE(static_cast<int>(behind));
        UIManager::ShowPanel(behind, PanelType::System, {});
        Settle();
        ASSERT_NE(Instance(behind), nullptr);
        EXPECT_FLOAT_EQ(Drawn(behind), 1.0f);

        UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::System, {7, 1});
        Settle();
        EXPECT_FLOAT_EQ(Drawn(behind), 0.0f);
        EXPECT_FLOAT_EQ(Drawn(PanelType::GetSingleRewardPanel), 1.0f);
        EXPECT_TRUE(Instance(behind)->ActiveSelf()) << "a covered pop-up stays shown, its tasks running";

        UIManager::HidePanel(*Instance(PanelType::GetSingleRewardPanel));
        Settle();
        EXPECT_FLOAT_EQ(Drawn(behind), 1.0f);
        UIManager::HidePanel(*Instance(behind));
    }
}

// The lucky spin is a page of its own: a claim over it dims it as it dims the home screen, and it is not hidden.
TEST_F(CoveredPopupsTest, AFullScreenPageStaysDrawnUnderAClaim) {
    UIManager::ShowPanel(PanelType::DrawPhonePanel, PanelType::System, {});
    Settle();
    ASSERT_NE(Instance(PanelType::DrawPhonePanel), nullptr);
    UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::System, {9, 1});
    Settle();
    EXPECT_FLOAT_EQ(Drawn(PanelType::DrawPhonePanel), 1.0f);
}

// A guide's mask has a hole to show what it points at, so what is under it stays drawn.
TEST_F(CoveredPopupsTest, OnlyAPlainDimCoversAGuidesMaskDoesNot) {
    UIManager::ShowPanel(PanelType::TaskPanel, PanelType::System, {});
    Settle();
    EXPECT_TRUE(CoveredPopups::DimsScreen(*Instance(PanelType::TaskPanel)));
    UIManager::ShowPanel(PanelType::GuidePanel, PanelType::System, {});
    Settle();
    ASSERT_NE(Instance(PanelType::GuidePanel), nullptr);
    EXPECT_FALSE(CoveredPopups::DimsScreen(*Instance(PanelType::GuidePanel)));
    EXPECT_FLOAT_EQ(Drawn(PanelType::TaskPanel), 1.0f);
}

}  // namespace
