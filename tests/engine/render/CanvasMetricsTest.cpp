/*
 * Checks how a drawable's pixel size becomes a canvas that is always 1080 units wide, with a
 * height that follows the window's shape. The tests take metrics from ForPixels and convert points
 * both ways with them. Shapes between 3:4 and 9:21 fill the window, while others get the nearest
 * allowed canvas, centred by offsets that the conversions must include.
 */
#include <gtest/gtest.h>

#include "engine/render/CanvasMetrics.h"

TEST(CanvasMetrics, CanvasIs1080WideAndScreenFactorFollowsTheAspect) {
    struct Case {
        int w, h;
        float canvasHeight, factor, pixelsPerUnit;
    };
    // For 720x1600, pixelsPerUnit is 720 / 1080 = 2/3, the height is 1600 / (2/3) = 2400 units,
    // and the factor is 2400 / 1920 = 1.25.
    for (const Case c : {Case{540, 960, 1920, 1.0f, 0.5f}, Case{1080, 1920, 1920, 1.0f, 1.0f},
                         Case{1080, 2340, 2340, 1.21875f, 1.0f}, Case{720, 1600, 2400, 1.25f, 2.0f / 3.0f},
                         Case{768, 1024, 1440, 0.75f, 768.0f / 1080.0f}}) {
        const auto m = engine::CanvasMetrics::ForPixels(c.w, c.h);
        EXPECT_FLOAT_EQ(m.canvasWidth, 1080) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.canvasHeight, c.canvasHeight) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.ScreenFactor(), c.factor) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.pixelsPerUnit, c.pixelsPerUnit) << c.w << "x" << c.h;
    }
}

TEST(CanvasMetrics, PixelAndCanvasPointsRoundTrip) {
    // A high-DPI drawable of a 540x960 window: the window's bottom-right corner is the canvas's.
    const auto m = engine::CanvasMetrics::ForPixels(1080 * 2, 1920 * 2);
    float ux = 0, uy = 0;
    // At 2160 pixels across 1080 units the scale is 2, and this shape has no bars, so both
    // conversions are a plain division or multiplication by 2.
    m.PixelToCanvas(2160, 3840, ux, uy);
    EXPECT_FLOAT_EQ(ux, 1080);
    EXPECT_FLOAT_EQ(uy, 1920);
    float px = 0, py = 0;
    m.CanvasToPixel(540, 100, px, py);
    EXPECT_FLOAT_EQ(px, 1080);
    EXPECT_FLOAT_EQ(py, 200);
}

TEST(CanvasMetrics, DegenerateSizesDoNotDivideByZero) {
    const auto m = engine::CanvasMetrics::ForPixels(0, 0);
    EXPECT_GT(m.pixelsPerUnit, 0);
    EXPECT_GT(m.canvasHeight, 0);
}

TEST(CanvasMetrics, AWindowOutsideThePhoneShapesShowsTheNearestShapeCentredBetweenBars) {
    struct Case {
        int w, h;
        float canvasHeight, offsetX, offsetY;
    };
    // For 1920x1080 the height decides the scale: 1080 / 1440 = 0.75 pixels per unit, so the
    // canvas is 810 pixels wide and each bar is (1920 - 810) / 2 = 555. For 1080x3000 the width
    // decides: scale 1, and bars of (3000 - 2520) / 2 = 240.
    for (const Case c : {Case{1920, 1080, 1440, 555, 0},   // landscape: the 3:4 canvas, bars left and right
                         Case{1024, 768, 1440, 224, 0},    // a tablet held sideways
                         Case{1080, 3000, 2520, 0, 240},   // taller than 9:21: bars above and below
                         Case{1080, 2520, 2520, 0, 0}, Case{1080, 1440, 1440, 0, 0}}) {
        const auto m = engine::CanvasMetrics::ForPixels(c.w, c.h);
        EXPECT_FLOAT_EQ(m.canvasHeight, c.canvasHeight) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.offsetY, c.offsetY) << c.w << "x" << c.h;
        // The canvas's corners land inside the window, the bars equal on both sides.
        float px = 0, py = 0;
        m.CanvasToPixel(1080, m.canvasHeight, px, py);
        EXPECT_NEAR(px, c.w - c.offsetX, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(py, c.h - c.offsetY, 0.5f) << c.w << "x" << c.h;
        float ux = 0, uy = 0;
        // The pixel just inside the bars is the canvas origin, so the offset is subtracted before
        // scaling.
        m.PixelToCanvas(c.offsetX, c.offsetY, ux, uy);
        EXPECT_NEAR(ux, 0, 1e-3f);
        EXPECT_NEAR(uy, 0, 1e-3f);
    }
}
