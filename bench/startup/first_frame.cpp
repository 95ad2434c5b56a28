// Preloaded into a program under measure: the first SDL_RenderPresent, once it has returned, writes
// the monotonic time in nanoseconds to the descriptor named by VOSTRIK_FIRST_FRAME_FD and ends the
// process at once. The game and the bare window are timed by the same hook, so neither pays for it
// more than the other, and neither is changed to be measured.

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd = std::getenv("VOSTRIK_FIRST_FRAME_FD");
    if (fd) {
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n",
                                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (write(std::atoi(fd), line, static_cast<size_t>(length)) != length) _exit(3);
    }
    // Tearing down is not part of starting: both programs stop here.
    _exit(0);
}
