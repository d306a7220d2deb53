/*
 * Checks how a page's CSS size and device pixel ratio become a drawing buffer, and what canvas the
 * game then gets. CanvasFit::For picks the pixel size, and CanvasMetrics::ForPixels turns that
 * buffer into a canvas height and a yes or no for bars.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/CanvasMetrics.h"
#include "engine/web/CanvasFit.h"

using engine::CanvasFit;
using engine::CanvasMetrics;

TEST(CanvasFit, TheBufferHasOnePixelPerDevicePixelAndTheCanvasKeepsTheGameShapes) {
    struct Case {
        const char* what;
        double cssW, cssH, ratio;
        int pixelW, pixelH;
        float canvasHeight;  // what CanvasMetrics makes of the buffer
        bool bars;
    };
    // Canvas height is 1080 * pixelH / pixelW, held between 1440 and 2520, with bars when the
    // limit applies. Turned, 1080 * 1080 / 2400 = 486 is raised to 1440; 720 x 1800 gives 2700,
    // cut to 2520.
    const Case cases[] = {
        {"phone, portrait, ratio 3", 360, 800, 3, 1080, 2400, 2400, false},
        {"the same phone turned", 800, 360, 3, 2400, 1080, 1440, true},
        {"fractional ratio rounds each side", 393, 851, 2.75, 1081, 2340, 2337.84f, false},
        {"taller than 9:21 shows bars above and below", 360, 900, 2, 720, 1800, 2520, true},
        {"a tablet at 3:4", 768, 1024, 2, 1536, 2048, 1440, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CanvasFit fit = CanvasFit::For(c.cssW, c.cssH, c.ratio);
        EXPECT_EQ(fit.pixelWidth, c.pixelW);
        EXPECT_EQ(fit.pixelHeight, c.pixelH);
        const CanvasMetrics m = CanvasMetrics::ForPixels(fit.pixelWidth, fit.pixelHeight);
        EXPECT_NEAR(m.canvasHeight, c.canvasHeight, 0.5f);
        EXPECT_EQ(m.HasBars(), c.bars);
    }
}

TEST(CanvasFit, HugeAndMeaninglessSizesStayDrawable) {
    // A desktop browser zoomed out on a big screen: shrunk to the largest canvas browsers accept, same shape.
    const CanvasFit huge = CanvasFit::For(3000, 2000, 3);
    // 9000 x 6000 pixels exceed the limit, so both sides shrink by one factor: with 4096 as the
    // longer side, the other is 2730.67, rounded to 2731.
    EXPECT_EQ(huge.pixelWidth, CanvasFit::kMaxSide);
    EXPECT_EQ(huge.pixelHeight, 2731);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Converting NaN or infinity to an integer is undefined in C++, so such sizes must be caught
    // before the conversion.
    for (const auto& [w, h, r] : {std::tuple{0.0, 0.0, 3.0}, std::tuple{-5.0, 10.0, 1.0},
                                  std::tuple{360.0, 800.0, 0.0}, std::tuple{nan, 800.0, nan},
                                  std::tuple{inf, 800.0, 1.0}}) {
        const CanvasFit fit = CanvasFit::For(w, h, r);
        EXPECT_GE(fit.pixelWidth, 1) << w << "x" << h << "@" << r;
        EXPECT_GE(fit.pixelHeight, 1) << w << "x" << h << "@" << r;
        EXPECT_LE(fit.pixelWidth, CanvasFit::kMaxSide);
        EXPECT_LE(fit.pixelHeight, CanvasFit::kMaxSide);
    }
    // A hidden element (no size yet) is one pixel, not a crash; the next frame sees the real size.
    EXPECT_EQ(CanvasFit::For(0, 0, 3), (CanvasFit{3, 3}));
}
