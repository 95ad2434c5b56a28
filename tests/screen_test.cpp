// The frame-time ring every screen keeps and the frame rate computed from it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screen.h"

namespace {

// Feeds chosen frame times to count_frame and compares fps with 30000 divided by the sum of the
// thirty slots in milliseconds. Idle does nothing of its own, so each test alone decides what its
// ring holds.
class Idle : public Screen {
public:
    bool update(Input const&, Audio&, unsigned int) override { return true; }
    void draw(Graphics&, float) const override {}
};

TEST(ScreenFps, IsInfiniteBeforeAnyStep) {
    const Idle screen;
    // Zero total time gives infinity here, not 0 or a NaN.
    EXPECT_EQ(screen.fps(), std::numeric_limits<float>::infinity());
}

TEST(ScreenFps, AveragesOverAllThirtySlotsFromTheFirstStep) {
    Idle screen;
    screen.count_frame(16);
    EXPECT_EQ(screen.fps(), 1875.0f) << "the 29 empty slots count as 0 ms";

    Idle steady;
    for (int i = 0; i < 30; ++i) steady.count_frame(33);
    EXPECT_EQ(steady.fps(), 30000.0f / 990.0f);
}

TEST(ScreenFps, TheThirtyFirstFrameOverwritesTheFirst) {
    Idle screen;
    screen.count_frame(1000);
    for (int i = 0; i < 29; ++i) screen.count_frame(10);
    // 1000 + 29 * 10 = 1290 ms, with every slot now filled once.
    EXPECT_EQ(screen.fps(), 30000.0f / 1290.0f);
    screen.count_frame(10);
    EXPECT_EQ(screen.fps(), 100.0f) << "the slow first frame has left the ring";

    // Around once more: the 61st frame lands in the first slot again.
    for (int i = 0; i < 29; ++i) screen.count_frame(10);
    screen.count_frame(70);
    // 29 * 10 + 70 = 360 ms.
    EXPECT_EQ(screen.fps(), 30000.0f / 360.0f);
    // Had the position stuck at the first slot, the 70 would go and the rate would be 100.
    screen.count_frame(10);
    EXPECT_EQ(screen.fps(), 30000.0f / 360.0f) << "the 62nd frame replaced a 10 ms slot, not the 70 ms one";
}

TEST(ScreenFps, SumsInUnsigned32BitArithmetic) {
    Idle screen;
    screen.count_frame(0xFFFFFFFFu);
    screen.count_frame(1);
    EXPECT_TRUE(std::isinf(screen.fps())) << "the sum wraps to 0";
    // 0xFFFFFFFF + 1 + 2 wraps to 2, and 30000 / 2 = 15000.
    screen.count_frame(2);
    EXPECT_EQ(screen.fps(), 15000.0f);
}

}  // namespace
