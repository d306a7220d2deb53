#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/render/SoftwareTarget.h"
#include "engine/render/TextRenderer.h"

// Best-fit labels: what a label costs when its text changes (a balance going up) and when it does not.

namespace {

// A balance pill's label as a 540-pixel-wide screen draws it: 36 units at half scale in a 150 x 80 box.
engine::TextStyle PillStyle() {
    engine::TextStyle s;
    s.pixelSize = 18;
    s.bold = true;
    s.wrap = false;
    s.alignX = engine::TextAlignX::Center;
    s.alignY = engine::TextAlignY::Middle;
    s.bestFit = true;
    s.minPixelSize = 8;
    s.boxHeight = 40;
    return s;
}
constexpr int kBoxWidth = 75;

// A balance never shown before (no layout of it is cached), long enough to need shrinking: "9,876,543.210 VX".
std::string Balance(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%d,%03d,%03d.210 VX", 1 + i / 1000000 % 9, i / 1000 % 1000, i % 1000);
    return text;
}

engine::SoftwareTarget& Target() {
    static engine::SoftwareTarget target(540, 960);
    static bool ready = target.Renderer().SetLanguage("en");
    (void)ready;
    return target;
}

// Fitting a changed label: the sizes tried and measured, no drawing.
void BM_BestFitOfAChangedLabel(benchmark::State& state) {
    engine::TextRenderer& text = Target().Renderer().Texts();
    const engine::TextStyle style = PillStyle();
    std::string fitted;
    int i = 0;
    text.Fit(Balance(i), style, kBoxWidth, fitted);  // fonts open once, as they stay open in a game
    for (auto _ : state) {
        const engine::TextStyle set = text.Fit(Balance(++i), style, kBoxWidth, fitted);
        benchmark::DoNotOptimize(set.pixelSize);
    }
}
BENCHMARK(BM_BestFitOfAChangedLabel)->Unit(benchmark::kMicrosecond);

// The whole layout of a changed label: the fit, then its glyphs rendered for drawing.
void BM_LayoutOfAChangedBestFitLabel(benchmark::State& state) {
    engine::TextRenderer& text = Target().Renderer().Texts();
    const engine::TextStyle style = PillStyle();
    int i = 0;
    text.Layout(Balance(i), style, kBoxWidth);
    for (auto _ : state) benchmark::DoNotOptimize(text.Layout(Balance(++i), style, kBoxWidth).pixelSize);
}
BENCHMARK(BM_LayoutOfAChangedBestFitLabel)->Unit(benchmark::kMicrosecond);

// The same label drawn again unchanged, as every frame does: a cache lookup.
void BM_LayoutOfAnUnchangedBestFitLabel(benchmark::State& state) {
    engine::TextRenderer& text = Target().Renderer().Texts();
    const engine::TextStyle style = PillStyle();
    const std::string label = Balance(7);
    text.Layout(label, style, kBoxWidth);
    const auto built = text.LayoutsBuilt();
    for (auto _ : state) benchmark::DoNotOptimize(text.Layout(label, style, kBoxWidth).pixelSize);
    if (text.LayoutsBuilt() != built) state.SkipWithError("an unchanged label was laid out again");
}
BENCHMARK(BM_LayoutOfAnUnchangedBestFitLabel)->Unit(benchmark::kMicrosecond);

// For comparison: a label without best fit whose text changed.
void BM_LayoutOfAChangedPlainLabel(benchmark::State& state) {
    engine::TextRenderer& text = Target().Renderer().Texts();
    engine::TextStyle style = PillStyle();
    style.bestFit = false;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(text.Layout(Balance(++i), style, kBoxWidth).width);
}
BENCHMARK(BM_LayoutOfAChangedPlainLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
