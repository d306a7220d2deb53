#include "bingo/PlayCardLayout.h"

#include <algorithm>

#include "bingo/CardGenerate.h"
#include "bingo/PlayViews.h"

namespace Out_Module {
namespace {

using engine::ui::Vec2;

using play::Index;

// The card's header and the overlay's content are drawn for the one-card size and scaled to the others.
constexpr float kDesignPanelWidth = 749.0f;
constexpr float kDesignBingoWidth = 707.588f;
// Room kept free around the cards, and beside them for the menu's side column in pack B.
constexpr float kCardMargin = 24.0f;
constexpr float kSideColumnInset = 150.0f;
// How far the side column reaches down into the cards' room from its top.
constexpr float kSideColumnDepth = 440.0f;
// Cards may be drawn larger than designed where the screen leaves room, up to the screen's width.
constexpr float kMaxCardScale = 1.45f;
// Rows may be drawn this much taller than designed where the screen is tall.
constexpr float kMaxCardStretch = 1.35f;

}  // namespace

int PlayCardLayout::LayoutIndex(int panelNum) { return panelNum == 1 ? 0 : panelNum == 2 ? 1 : 2; }

Vec2 PlayCardLayout::PanelExtent(int g, float stretch) {
    const Vec2 size = CardGenerate::PanelSize[Index(g)];
    return {size.x, CardGenerate::UpOffset[Index(g)] + (size.y - CardGenerate::UpOffset[Index(g)]) * stretch};
}

Vec2 PlayCardLayout::PanelCentre(int g, int p, float stretch) {
    const Vec2 c = CardGenerate::PanelPos[Index(g)][Index(p)];
    return {c.x, c.y * stretch};
}

Vec2 PlayCardLayout::CellSize(int g, float stretch) {
    return {CardGenerate::CardSize[Index(g)].x, CardGenerate::CardSize[Index(g)].y * stretch};
}

Vec2 PlayCardLayout::CellPosition(int g, int x, int y, float stretch) {
    const Vec2 panelSize = PanelExtent(g, stretch);
    const Vec2 cellSize = CellSize(g, stretch);
    return {CardGenerate::LeftOffset[Index(g)] + CardGenerate::HorizontalInterval[Index(g)] * static_cast<float>(x) -
                panelSize.x / 2 + cellSize.x / 2,
            panelSize.y / 2 - CardGenerate::VerticalInterval[Index(g)] * stretch * static_cast<float>(y) -
                cellSize.y / 2 - CardGenerate::UpOffset[Index(g)]};
}

Vec2 PlayCardLayout::OverlayPosition(int g, float stretch) {
    return {CardGenerate::BingoPos[Index(g)].x, CardGenerate::BingoPos[Index(g)].y * stretch};
}

float PlayCardLayout::HeaderScale(int g) { return CardGenerate::PanelSize[Index(g)].x / kDesignPanelWidth; }

float PlayCardLayout::OverlayScale(int g) { return CardGenerate::BingoSize[Index(g)].x / kDesignBingoWidth; }

PlayCardLayout::Fit PlayCardLayout::FitInto(Vec2 region, bool packB, int panelNum) {
    const int g = LayoutIndex(panelNum);
    const auto bounds = [&](float stretch, Vec2& lo, Vec2& hi) {
        lo = {1e9f, 1e9f};
        hi = {-1e9f, -1e9f};
        const int n = std::min(panelNum, static_cast<int>(CardGenerate::PanelPos[Index(g)].size()));
        for (int p = 0; p < n; ++p) {
            const Vec2 c = PanelCentre(g, p, stretch);
            const Vec2 half = PanelExtent(g, stretch) * 0.5f;
            lo = {std::min(lo.x, c.x - half.x), std::min(lo.y, c.y - half.y)};
            hi = {std::max(hi.x, c.x + half.x), std::max(hi.y, c.y + half.y)};
        }
    };
    Vec2 lo, hi;
    bounds(1.0f, lo, hi);
    const Vec2 need = hi - lo;

    // The rooms the cards may take, each centred on the screen's middle line. In pack B the menu keeps its
    // side column at the top left: the cards either stay clear of it on both sides, or take the full width
    // below it, whichever draws them larger.
    struct Room {
        Vec2 size;
        float centreY;
    };
    const auto scaleIn = [&](const Room& room) {
        return std::clamp(std::min(room.size.x / need.x, room.size.y / need.y), 0.1f, kMaxCardScale);
    };
    Room room{{region.x - 2 * kCardMargin - (packB ? 2 * kSideColumnInset : 0.0f), region.y - 2 * kCardMargin}, 0};
    if (packB) {
        const Room below{{region.x - 2 * kCardMargin, region.y - kSideColumnDepth - 2 * kCardMargin},
                         -kSideColumnDepth * 0.5f};
        if (below.size.y > 0 && scaleIn(below) > scaleIn(room)) room = below;
    }
    Fit fit;
    fit.scale = scaleIn(room);
    // Height the room leaves over goes to the rows (taller cells, the numbers keep their size), so tall
    // phones get a taller card instead of empty bands.
    fit.stretch = std::clamp(room.size.y / (need.y * fit.scale), 1.0f, kMaxCardStretch);
    bounds(fit.stretch, lo, hi);
    const Vec2 centre = (lo + hi) * 0.5f;
    fit.offset = Vec2{0, room.centreY} - centre * fit.scale;
    return fit;
}

bool PlayCardLayout::NeedsFit(Vec2 region, bool packB, int panelNum) {
    if (region == fittedFor_ && packB == fittedPackB_ && panelNum == fittedCards_) return false;
    fittedFor_ = region;
    fittedPackB_ = packB;
    fittedCards_ = panelNum;
    return true;
}

}  // namespace Out_Module
