#pragma once

#include "engine/ui/Geometry.h"

namespace Out_Module {

// Where the cards of a play go, from the game panel's layout tables (CardGenerate::UpOffset and the rest):
// the scale and place of the card area for the screen, how much the rows stretch, and each card's, overlay's
// and cell's size and place. It remembers what it last fitted so that an unchanged screen costs nothing.
class PlayCardLayout {
public:
    // The card area's scale, its rows' stretch and its offset from the area's centre.
    struct Fit {
        float scale = 1;
        float stretch = 1;
        engine::ui::Vec2 offset;
    };

    // Layout index of a play of n cards (0: one card, 1: two cards, 2: four cards).
    static int LayoutIndex(int panelNum);
    // A card's size and centre in layout g with its rows stretched by `stretch`.
    static engine::ui::Vec2 PanelExtent(int g, float stretch);
    static engine::ui::Vec2 PanelCentre(int g, int p, float stretch);
    // The size of a cell and the place of cell (x, y) on its card.
    static engine::ui::Vec2 CellSize(int g, float stretch);
    static engine::ui::Vec2 CellPosition(int g, int x, int y, float stretch);
    // The place of a card's "Bingo" overlay on it.
    static engine::ui::Vec2 OverlayPosition(int g, float stretch);
    // The scale of a card's header and of its overlay's content in layout g: both are drawn for one card.
    static float HeaderScale(int g);
    static float OverlayScale(int g);
    // The fit of `panelNum` cards into a card area of size `region`: scaled (up to the screen's width) into
    // the larger of two rooms in pack B (clear of the side column on both sides, or the full width below it),
    // height left over stretching the rows.
    static Fit FitInto(engine::ui::Vec2 region, bool packB, int panelNum);

    // True, remembering the inputs, when they differ from the last fit's.
    bool NeedsFit(engine::ui::Vec2 region, bool packB, int panelNum);
    // How much taller than designed the rows are drawn.
    float Stretch() const { return stretch_; }
    void SetStretch(float stretch) { stretch_ = stretch; }

private:
    engine::ui::Vec2 fittedFor_{-1, -1};
    bool fittedPackB_ = false;
    int fittedCards_ = 0;
    float stretch_ = 1.0f;
};

}  // namespace Out_Module
