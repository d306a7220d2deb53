#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bingo/PlayFixture.h"
#include "engine/render/SoftwareTarget.h"

// What a player sees of a running play, drawn in software: a cell waiting for its tap stands out from the
// plain cells at every moment of its pulse, and the cards take the room a tall phone leaves them.

namespace playtest {
namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double Luminance(const Rgb& c) {
    const auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The pixels of a view's inner part (its middle 70 %) on a drawn 540 x 960 frame.
class Frame540 {
public:
    explicit Frame540(engine::ui::View& root) : target_(540, 960) {
        target_.Renderer().SetLanguage("en", nullptr);
        target_.Renderer().Render(root);
    }
    std::vector<Rgb> Inner(const engine::ui::View& view) const {
        engine::ui::Vec2 corners[4];
        view.WorldCorners(corners);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& p : corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const float inset = 0.15f;
        const int x0 = static_cast<int>((minX + (maxX - minX) * inset) * 0.5f);
        const int x1 = static_cast<int>((maxX - (maxX - minX) * inset) * 0.5f);
        const int y0 = static_cast<int>((1920 - (maxY - (maxY - minY) * inset)) * 0.5f);
        const int y1 = static_cast<int>((1920 - (minY + (maxY - minY) * inset)) * 0.5f);
        SDL_Surface* s = target_.Surface();
        std::vector<Rgb> out;
        for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
                const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
                const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
                std::uint8_t r, g, b;
                SDL_GetRGB(px, s->format, &r, &g, &b);
                out.push_back({double(r), double(g), double(b)});
            }
        return out;
    }

private:
    engine::SoftwareTarget target_;
};

Rgb Mean(const std::vector<Rgb>& px) {
    Rgb m;
    for (const auto& p : px) {
        m.r += p.r;
        m.g += p.g;
        m.b += p.b;
    }
    const double n = px.empty() ? 1.0 : double(px.size());
    return {m.r / n, m.g / n, m.b / n};
}

class PlayMomentsTest : public PlayTest {
protected:
    // A closed cell of card 0 whose number has been called (daubable) and one whose number has not (plain).
    bool FindCells(int& dx, int& dy, int& px, int& py) {
        dx = dy = px = py = -1;
        const auto& called = Play().hasShowBallNums;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                const auto& c = CellData(0, x, y);
                if (c.hasOpen || c.num < 1) continue;
                const bool isCalled = std::find(called.begin(), called.end(), c.num) != called.end();
                if (isCalled && dx < 0) dx = x, dy = y;
                if (!isCalled && px < 0) px = x, py = y;
            }
        return dx >= 0 && px >= 0;
    }
};

TEST_F(PlayMomentsTest, ADaubableCellStandsOutFromAPlainOneAtEveryMomentOfItsPulseAndItsNumberStaysDark) {
    StartPlay(4);  // four cards: the smallest cells
    int dx, dy, px, py;
    ASSERT_TRUE(RunUntil([&] { return FindCells(dx, dy, px, py); }, 30.0));
    ASSERT_TRUE(Cell(0, dx, dy).Noticed());
    Play().Pause();  // the ball stays, the pulse goes on

    double weakest = 1e9, darkestNumber = 1e9;
    for (int f = 0; f < 60; ++f) {  // a full 0.9 s pulse and some
        Frame(1.0 / 60.0);
        const Frame540 shot(canvas.Root());
        const auto daubable = shot.Inner(Cell(0, dx, dy).Rect());
        const auto plain = shot.Inner(Cell(0, px, py).Rect());
        ASSERT_FALSE(daubable.empty());
        const Rgb a = Mean(daubable), b = Mean(plain);
        weakest = std::min(weakest, std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                                              (a.b - b.b) * (a.b - b.b)));
        // The number against its fill: the darkest pixels against the cell's typical (median) one.
        std::vector<double> lum;
        for (const auto& p : daubable) lum.push_back(Luminance(p));
        std::sort(lum.begin(), lum.end());
        darkestNumber = std::min(darkestNumber, ContrastRatio(lum[lum.size() / 50], lum[lum.size() / 2]));
    }
    EXPECT_GE(weakest, 70.0) << "mean colour distance (sRGB) between a daubable and a plain cell";
    EXPECT_GE(darkestNumber, 4.5) << "the called number against the cell's fill";
}

TEST_F(PlayMomentsTest, AnOpenedCellNoLongerCallsForATap) {
    StartPlay(1);
    int dx, dy, px, py;
    ASSERT_TRUE(RunUntil([&] { return FindCells(dx, dy, px, py); }, 30.0));
    Cell(0, dx, dy).button.Click();
    Run(0.2);
    EXPECT_FALSE(Cell(0, dx, dy).Noticed());
    EXPECT_FALSE(Cell(0, dx, dy).Rect().Find("Called")->ActiveSelf());
}

TEST_F(PlayMomentsTest, ATallPhoneDrawsTheSingleCardTallerAndCentred) {
    StartPlay(1);
    const auto height = [] {
        engine::ui::Vec2 c[4];
        Play().all_panel[0]->WorldCorners(c);
        return std::abs(c[1].y - c[0].y);
    };
    const auto centreX = [] {
        engine::ui::Vec2 c[4];
        Play().all_panel[0]->WorldCorners(c);
        return (c[0].x + c[3].x) / 2;
    };
    const float at916 = height();
    canvas.SetHeight(2400);  // 9:20
    Run(0.1);
    const float at920 = height();
    EXPECT_GE(at920, 1.10f * at916) << at916 << " -> " << at920;
    EXPECT_NEAR(centreX(), 540.0f, 2.0f);
}

}  // namespace
}  // namespace playtest
