// The desktop and Windows sides of the platform seam: the loop runs the frame until the frame says
// stop, and a start-up line finds a place to go.

#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "platform.h"

TEST(Platform, RunsFramesUntilOneReturnsFalse) {
    int frames = 0;
    Platform::run([&frames] { return ++frames < 5; });
    EXPECT_EQ(frames, 5) << "the frame that returned false was the last one called";
    static_assert(Platform::kOwnsWindow, "the desktop program owns its window");
}

// Where a start-up line goes. A standard error that leads somewhere (a console, or a file or pipe
// it was redirected to) is kept and the parent's console is not even looked for; without one the
// parent's console is attached; with neither the line has nowhere to go, and only then would a
// fatal one need a message box.
struct FakeOutlet {
    static inline bool handle_valid = true, console_attaches = true;
    static inline int attach_tries = 0;
    static bool valid() { return handle_valid; }
    static bool attach() {
        ++attach_tries;
        return console_attaches;
    }
};

TEST(Platform, StandardErrorIsKeptOrGivenTheParentsConsole) {
    struct Case {
        const char* name;
        bool handle_valid, console_attaches;
        int attach_tries;
        bool connected;
    };
    const Case cases[] = {
        {"redirected or a console already", true, true, 0, true},
        {"redirected, no console to attach", true, false, 0, true},
        {"started from a console", false, true, 1, true},
        {"started from the desktop", false, false, 1, false},
    };
    const Platform::ErrorOutlet fake{FakeOutlet::valid, FakeOutlet::attach};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOutlet::handle_valid = c.handle_valid;
        FakeOutlet::console_attaches = c.console_attaches;
        FakeOutlet::attach_tries = 0;
        EXPECT_EQ(Platform::connect_standard_error(fake), c.connected);
        EXPECT_EQ(FakeOutlet::attach_tries, c.attach_tries);
        EXPECT_EQ(Platform::line_has_nowhere_to_go(), !c.connected);
    }
    // The test's own standard error leads to CTest, so the real outlet keeps it.
    EXPECT_TRUE(Platform::connect_standard_error());
    EXPECT_FALSE(Platform::line_has_nowhere_to_go());
}

// The system's own check of the standard error handle: valid while it leads somewhere, not once
// it is gone (the state of a Windows program started without a console, or of a closed stream).
TEST(Platform, ErrorHandleIsValidOnlyWhileItLeadsSomewhere) {
    EXPECT_TRUE(Platform::error_handle_valid());
#ifdef _WIN32
    const HANDLE saved = GetStdHandle(STD_ERROR_HANDLE);
    ASSERT_TRUE(SetStdHandle(STD_ERROR_HANDLE, nullptr));
    const bool valid_without = Platform::error_handle_valid();
    ASSERT_TRUE(SetStdHandle(STD_ERROR_HANDLE, saved));
#else
    std::fflush(stderr);
    const int saved = ::dup(2);
    ASSERT_GE(saved, 0);
    ::close(2);
    const bool valid_without = Platform::error_handle_valid();
    ASSERT_EQ(::dup2(saved, 2), 2);
    ::close(saved);
#endif
    EXPECT_FALSE(valid_without);
    EXPECT_TRUE(Platform::error_handle_valid());
}
