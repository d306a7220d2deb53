#include <gtest/gtest.h>

#include <vector>

#include "bingo/PlayDaubQueue.h"
#include "bingo/PlayLineTrace.h"

namespace {

using Out_Module::PlayDaubQueue;
using Out_Module::PlayLineTrace;

// Cells opened meanwhile are dropped, due ones are tapped in calling order, a tap that pauses the play stops
// the taps after it, and cells not due yet stay queued in order.
TEST(PlayDaubQueueTest, TapsDueCellsInOrderUntilATapHoldsThePlay) {
    PlayDaubQueue queue;
    queue.Reserve(5);
    for (int x = 0; x < 5; ++x) queue.Add({0, x, 0, x < 4 ? 1.0f : 9.0f});

    std::vector<int> tapped;
    bool running = true;
    queue.Run(
        2.0f, [](const PlayDaubQueue::Pending& d) { return d.x == 0; }, [&] { return running; },
        [&](const PlayDaubQueue::Pending& d) {
            tapped.push_back(d.x);
            if (d.x == 2) running = false;  // this tap opened a pop-up over the play
        });
    EXPECT_EQ(tapped, (std::vector<int>{1, 2}));

    running = true;
    tapped.clear();
    queue.Run(
        2.0f, [](const PlayDaubQueue::Pending&) { return false; }, [&] { return running; },
        [&](const PlayDaubQueue::Pending& d) { tapped.push_back(d.x); });
    EXPECT_EQ(tapped, (std::vector<int>{3})) << "the cell held back is tapped next; the one due at 9 s waits";

    tapped.clear();
    queue.Run(
        9.0f, [](const PlayDaubQueue::Pending&) { return false; }, [&] { return running; },
        [&](const PlayDaubQueue::Pending& d) { tapped.push_back(d.x); });
    EXPECT_EQ(tapped, (std::vector<int>{4}));
}

// Steps come out in the order they went in, across the ring's end; a step beyond a full ring is skipped.
TEST(PlayLineTraceTest, KeepsOrderAcrossTheRingAndSkipsWhatDoesNotFit) {
    PlayLineTrace trace;
    for (int i = 0; i < 40; ++i) trace.Push({i, 0, 0});
    for (int i = 0; i < 30; ++i) ASSERT_EQ(trace.Pop().card, i);
    for (int i = 40; i < 100; ++i) trace.Push({i, 0, 0});  // 10 left + 54 fit; 6 are skipped
    std::vector<int> cards;
    while (!trace.Empty()) cards.push_back(trace.Pop().card);
    ASSERT_EQ(cards.size(), 64u);
    EXPECT_EQ(cards.front(), 30);
    EXPECT_EQ(cards.back(), 93);
    trace.Push({7, -1, -1});
    trace.Clear();
    EXPECT_TRUE(trace.Empty());
}

}  // namespace
