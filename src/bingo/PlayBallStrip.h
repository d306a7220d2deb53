#pragma once

#include <vector>

#include "engine/ui/Geometry.h"

namespace Out_Module {

class Card_Next;

// The strip of called balls above the cards: a ring of ball views (the play's card_Nexts) reused as balls
// are called. A new ball comes in full size at the front, the one before it settles into the row at the old
// balls' scale, and every older one keeps that scale (at which its letter and number are still 36 units).
class PlayBallStrip {
public:
    // `balls` is the ring, grown by the play as it needs views.
    explicit PlayBallStrip(std::vector<Card_Next*>& balls) : balls_(balls) {}

    // The ring's slot for the ball shown `index`-th, and the slot before a slot, in a ring that keeps `kept`
    // balls beyond the current one.
    static int SlotOf(int index, int kept) { return index % (kept + 1); }
    static int PreviousOf(int slot, int kept) { return slot == 0 ? kept : slot - 1; }
    // The speed after a press of the speed button: 1, 2, …, `max`, then back down.
    static int NextSpeed(int speed, int max) { return speed + 1 > max ? speed - 2 : speed + 1; }

    // Readies a ball view for its entry: hidden, out of the row's layout, its animator on, full size at `start`.
    static void Prepare(Card_Next& ball, engine::ui::Vec2 start);
    // Shows the ball of `slot` at the front of the row; the one before it leaves its animation and settles at
    // `oldScale`, as the older ones are.
    void BringIn(int slot, int kept, engine::ui::Vec2 oldScale);
    // Hides every ball view (a new play).
    void HideAll();

private:
    // Gives every older ball the old balls' scale.
    void SizeOld(int currentSlot, int kept, engine::ui::Vec2 oldScale);

    std::vector<Card_Next*>& balls_;
};

}  // namespace Out_Module
