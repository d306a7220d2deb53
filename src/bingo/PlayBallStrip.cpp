/*
 * Reuses a ring of ball views by slot number: a view is reset while hidden, then shown as the
 * newest ball while the others take the old scale. Prepare has to come before BringIn for the same
 * view, because BringIn sets neither the entering ball's scale nor its animator.
 */
#include "bingo/PlayBallStrip.h"

#include "bingo/Card_Next.h"
#include "bingo/PlayViews.h"

namespace Out_Module {
namespace {

using play::Index;



void SetShown(engine::ui::View& view, bool shown) {
    if (view.ActiveSelf() != shown) view.SetActive(shown);
}

}  // namespace

void PlayBallStrip::Prepare(Card_Next& ball, engine::ui::Vec2 start) {
    engine::ui::View& view = ball.Rect();
    SetShown(view, false);
    ball.Element().SetIgnoreLayout(true);
    if (auto* a = ball.Animator()) a->SetEnabled(true);
    view.SetLocalScale({1, 1});
    view.SetLocalPosition(start);
}

void PlayBallStrip::BringIn(int slot, int kept, engine::ui::Vec2 oldScale) {
    engine::ui::View& view = balls_[Index(slot)]->Rect();
    SetShown(view, true);
    view.SetAsFirstSibling();
    // Slot 0 wraps to slot `kept`, which has no view until the ring has grown that far; with
    // `kept` 0 the previous slot is the entering one itself.
    const int previous = PreviousOf(slot, kept);
    if (Index(previous) < balls_.size() && previous != slot) {
        Card_Next& old = *balls_[Index(previous)];
        if (auto* a = old.Animator()) a->SetEnabled(false);
        old.Rect().SetLocalScale(oldScale);
        old.Element().SetIgnoreLayout(false);
    }
    SizeOld(slot, kept, oldScale);
}

void PlayBallStrip::HideAll() {
    for (Card_Next* ball : balls_) SetShown(ball->Rect(), false);
}

void PlayBallStrip::SizeOld(int currentSlot, int kept, engine::ui::Vec2 oldScale) {
    const int ring = kept + 1;
    for (int age = 1; age < ring; ++age) {
        // With kept 3 and current slot 1, ages 1 to 3 give slots 0, 3 and 2; adding `ring` keeps
        // the remainder from going negative.
        const int slot = ((currentSlot - age) % ring + ring) % ring;
        if (Index(slot) >= balls_.size()) continue;
        // One size for every older ball: any smaller, its letter and number would be too small to read.
        balls_[Index(slot)]->Rect().SetLocalScale(oldScale);
    }
}

}  // namespace Out_Module
