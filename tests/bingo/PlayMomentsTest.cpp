/*
 * Measures what a player can tell apart in a running play. The pulse test steps a paused play
 * frame by frame, renders each frame anew and compares the pixels of two cells. The colour tests
 * render nothing: chip colours come from the panel, ball colours from the SVG sources, and both
 * pass through a colour-vision simulation into CIELAB, where distances are compared. The other
 * tests read marks, sizes and positions straight from the views.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "bingo/PlayFixture.h"
#include "engine/Resources.h"
#include "engine/render/SoftwareTarget.h"

// What a player sees of a running play, drawn in software: a cell waiting for its tap stands out from the
// plain cells at every moment of its pulse, and the cards take the room a tall phone leaves them.

namespace playtest {
namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Relative luminance, from 0 for black to 1 for white. The channels are sRGB values of 0 to 255
// and have to be made linear before they are weighted.
double Luminance(const Rgb& c) {
    const auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Runs from 1 for equal luminances to 1.05 / 0.05 = 21 for black on white; the order of the
// arguments doesn't matter.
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
        // The canvas is 1080 x 1920 with y pointing up, the surface half that size with y pointing
        // down. A view over x 100..300 and y 1000..1200 is inset by 30 on each side and gives
        // columns 65..134 and rows 375..444. The fixed 1920 ties this to the 9:16 canvas.
        const int x0 = static_cast<int>((minX + (maxX - minX) * inset) * 0.5f);
        const int x1 = static_cast<int>((maxX - (maxX - minX) * inset) * 0.5f);
        const int y0 = static_cast<int>((1920 - (maxY - (maxY - minY) * inset)) * 0.5f);
        const int y1 = static_cast<int>((1920 - (minY + (maxY - minY) * inset)) * 0.5f);
        SDL_Surface* s = target_.Surface();
        std::vector<Rgb> out;
        for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
                // The pitch is in bytes and may exceed the row's pixels, so the row is found on a
                // byte pointer first.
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
    // An empty list divides by 1 and yields black instead of not-a-number.
    const double n = px.empty() ? 1.0 : double(px.size());
    return {m.r / n, m.g / n, m.b / n};
}

class PlayMomentsTest : public PlayTest {
protected:
    // A closed cell of card 0 whose number has been called (daubable) and one whose number has not (plain).
    bool FindCells(int& dx, int& dy, int& px, int& py) {
        // The first match in column order wins, and -1 means not found; x and y are set together,
        // so testing x is enough. The result is true only when both kinds exist at the same
        // moment.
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
        // Keeps the smallest distance of all frames: a single moment at which the cells look alike
        // fails the test.
        weakest = std::min(weakest, std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                                              (a.b - b.b) * (a.b - b.b)));
        // The number against its fill: the darkest pixels against the cell's typical (median) one.
        std::vector<double> lum;
        for (const auto& p : daubable) lum.push_back(Luminance(p));
        std::sort(lum.begin(), lum.end());
        // The 2nd percentile stands for the digits, so that a few stray pixels don't decide, and
        // the median for the fill, which holds while the digits cover less than half the area. The
        // limit of 4.5 is the WCAG contrast minimum for normal text.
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
    // The canvas grows by 2400 / 1920 = 1.25, and the card has to grow by at least 1.10; 540 is
    // the middle of the 1080 wide canvas.
    EXPECT_GE(at920, 1.10f * at916) << at916 << " -> " << at920;
    EXPECT_NEAR(centreX(), 540.0f, 2.0f);
}

// ---- Column colours under colour-vision deficiencies ----

// Linear-light RGB through the full-severity simulation matrices of Machado, Oliveira and Fernandes (2009),
// compared in CIELAB.
struct Lab {
    double l, a, b;
};

Lab ToLab(std::array<double, 3> lin) {
    // Takes linear RGB. X and Z are divided by those of the D65 white, so white gives l = 100 with
    // a and b near 0. Near black a straight line replaces the cube root, and black gives l = 0.
    const double x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047;
    const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
    const double z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;
};
// The tests pick entries by position, 0 for normal and 2 for deuteranopia, so the order matters.
// Each matrix row sums to about 1, which leaves greys unchanged.
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Channels are 0 to 1 here, unlike in Luminance. The matrices work on linear light and can leave
// that range: pure red under protanopia gives -0.0039 in blue, so results are clamped before the
// conversion.
Lab Seen(const engine::ui::Color& c, const Matrix& m) {
    const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const std::array<double, 3> in{lin(c.r), lin(c.g), lin(c.b)};
    std::array<double, 3> out{};
    for (std::size_t r = 0; r < 3; ++r)
        out[r] = std::clamp(m[r][0] * in[0] + m[r][1] * in[1] + m[r][2] * in[2], 0.0, 1.0);
    return ToLab(out);
}

double Distance(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// Expects # and six hex digits; the offsets 1, 3 and 5 skip the #. In #C62828 the red byte C6 is
// 198, or about 0.776.
engine::ui::Color Hex(const std::string& h) {
    const auto byte = [&](std::size_t i) { return static_cast<float>(std::stoi(h.substr(i, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), 1};
}

// The smallest CIELAB distance between two of the colours as a viewer with `m` sees them.
double ClosestPair(const std::vector<engine::ui::Color>& colours, const Matrix& m) {
    double closest = 1e9;
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j)
            closest = std::min(closest, Distance(Seen(colours[i], m), Seen(colours[j], m)));
    return closest;
}

TEST(ColumnColours, TheSimulationTellsTheOldRedPinkAndGreenApartOnlyForNormalVision) {
    // The fault the check guards against: red, pink and green of the first palette under deuteranopia.
    const std::vector<engine::ui::Color> old{Hex("#C62828"), Hex("#E8378C"), Hex("#2FA84A")};
    EXPECT_GT(ClosestPair(old, kVisions[0].m), 25.0);
    EXPECT_LT(ClosestPair(old, kVisions[2].m), 25.0);
}

TEST_F(PlayMomentsTest, TheFiveColumnColoursOfBallsAndHeaderChipsStayDistinctUnderColourVisionDeficiencies) {
    StartPlay(1);
    std::vector<engine::ui::Color> chips, balls;
    // Captures the colour of the stop at offset 1. The re delimiter is needed because the pattern
    // itself holds a closing bracket followed by a quote.
    const std::regex mainStop(R"re(<stop offset="1" stop-color="(#[0-9A-Fa-f]{6})")re");
    for (int c = 0; c < 5; ++c) {
        const std::string letter(1, "BINGO"[c]);
        const auto* chip = Play().all_panel[0]->Find("Top/" + letter)->Get<engine::ui::Image>();
        ASSERT_NE(chip, nullptr) << letter;
        chips.push_back(chip->GetColor());
        const std::string svg = engine::Resources::LoadText(
            "Out_Module/SpriteAtlas/Game/" + std::string(CardGenerate::BINGO_COLOR[static_cast<std::size_t>(c)]), ".svg");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, mainStop)) << letter;
        // m points into svg, so the colour is taken while the text of this round still exists.
        balls.push_back(Hex(m[1]));
    }
    for (const Vision& v : kVisions) {
        SCOPED_TRACE(v.name);
        EXPECT_GE(ClosestPair(chips, v.m), 25.0) << "header chips";
        EXPECT_GE(ClosestPair(balls, v.m), 25.0) << "balls";
    }
    // The N chip stands out from the card's pink header bar.
    EXPECT_GE(Distance(Seen(chips[2], kVisions[0].m), Seen(Hex("#F2478F"), kVisions[0].m)), 25.0);
}

TEST_F(PlayMomentsTest, TheLetterOnABallIsLargeEnoughToCarryTheColumnAlone) {
    StartPlay(1);
    ASSERT_TRUE(RunUntil([] { return !Play().hasShowBallNums.empty(); }, 10.0));
    auto& ball = *Play().card_Nexts[0];
    const auto* letter = ball.Rect().Find("Char")->Get<engine::ui::Text>();
    const auto* number = ball.Rect().Find("Num")->Get<engine::ui::Text>();
    // Without colour the letter names the column, so its size is tied to the number's: a number of
    // 40 needs a letter of at least 28.
    EXPECT_GE(letter->FontSize(), 0.7f * number->FontSize()) << "letter " << letter->FontSize();
}

}  // namespace
}  // namespace playtest
