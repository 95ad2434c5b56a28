// The desktop side of the platform seam: the loop runs the frame until the frame says stop.

#include <gtest/gtest.h>

#include "platform.h"

TEST(Platform, RunsFramesUntilOneReturnsFalse) {
    int frames = 0;
    Platform::run([&frames] { return ++frames < 5; });
    EXPECT_EQ(frames, 5) << "the frame that returned false was the last one called";
    static_assert(Platform::kOwnsWindow, "the desktop program owns its window");
}
