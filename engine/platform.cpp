#include "platform.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

// On Windows a game started without a console has nowhere for the line to go but a message box.
void Platform::report_failure(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (line_has_nowhere_to_go()) show_message_box("Vostrik", line);
}

namespace {

// Set by connect_standard_error; a line reaches the stream until that finds otherwise.
bool g_error_connected = true;

}  // namespace

bool Platform::connect_standard_error(const ErrorOutlet& outlet) {
    g_error_connected = outlet.handle_valid() || outlet.attach_parent_console();
    return g_error_connected;
}

bool Platform::line_has_nowhere_to_go() { return !g_error_connected; }

#ifdef _WIN32

void Platform::restrict_library_search() {
    // SetDefaultDllDirectories came to Windows 7 with an update (KB2533623): looked up, not
    // imported, so the game still starts without it.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto set_default_directories = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (set_default_directories && set_default_directories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    SetDllDirectoryW(L"");
}

// The crypto API's provider of type PROV_RSA_FULL, with a second try that creates the default key
// set for a user who has none yet.
bool Platform::open_random_source(uint64_t* context) {
    HCRYPTPROV provider = 0;
    // Random bytes need no key container: without one, two games starting at once no longer
    // race to create the user's, where the loser failed.
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT)) {
        return false;
    }
    *context = static_cast<uint64_t>(provider);
    return true;
}

bool Platform::read_random_source(uint64_t context, void* buffer, std::size_t length) {
    auto* bytes = static_cast<BYTE*>(buffer);
    // CryptGenRandom takes a 32-bit length.
    while (length > 0) {
        const DWORD part = length > 0x10000000u ? DWORD{0x10000000u} : static_cast<DWORD>(length);
        if (!CryptGenRandom(static_cast<HCRYPTPROV>(context), part, bytes)) return false;
        bytes += part;
        length -= part;
    }
    return true;
}

bool Platform::close_random_source(uint64_t context) {
    return CryptReleaseContext(static_cast<HCRYPTPROV>(context), 0) != FALSE;
}

bool Platform::error_handle_valid() {
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    return GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

namespace {

bool attach_parent_console() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    // The C streams were set up before there was a console; point them at it now.
    FILE* reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stderr);
    freopen_s(&reopened, "CONOUT$", "w", stdout);
    return true;
}

}  // namespace

const Platform::ErrorOutlet& Platform::system_error_outlet() {
    static const ErrorOutlet outlet{error_handle_valid, attach_parent_console};
    return outlet;
}

void Platform::show_message_box(const std::string& title, const std::string& line) {
    // The text is UTF-8, as every line of the game; the box takes UTF-16.
    const auto wide = [](const std::string& text) {
        const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
        std::wstring out(n > 0 ? static_cast<std::size_t>(n) : 1u, L'\0');
        if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
        return out;
    };
    MessageBoxW(nullptr, wide(line).c_str(), wide(title).c_str(), MB_OK | MB_ICONERROR);
}

#else

// The kernel's random device, opened, read and closed as a file. The second attempt mirrors the
// crypto provider's "create the key set" retry: /dev/random serves when /dev/urandom is missing
// from a minimal root.
bool Platform::open_random_source(uint64_t* context) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = ::open("/dev/random", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    *context = static_cast<uint64_t>(fd);
    return true;
}

bool Platform::read_random_source(uint64_t context, void* buffer, std::size_t length) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        ssize_t n = ::read(static_cast<int>(context), bytes + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

bool Platform::close_random_source(uint64_t context) { return ::close(static_cast<int>(context)) == 0; }

void Platform::restrict_library_search() {}

bool Platform::error_handle_valid() { return ::fcntl(2, F_GETFD) != -1; }

namespace {

// A program here is started with the standard error of whoever started it; there is no other
// console to look for.
bool no_parent_console() { return false; }

}  // namespace

const Platform::ErrorOutlet& Platform::system_error_outlet() {
    static const ErrorOutlet outlet{error_handle_valid, no_parent_console};
    return outlet;
}

void Platform::show_message_box(const std::string&, const std::string&) {}

#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

void run_frame(void* frame) {
    if (!(*static_cast<std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}

}  // namespace

void Platform::run(std::function<bool()> frame) {
    // 0 frames per second: paced by the browser's animation frame, that is the display. The last
    // argument leaves this call by an exception that skips the caller's remaining code but not
    // its stack, so frame and everything it refers to stay alive while the browser calls back.
    emscripten_set_main_loop_arg(run_frame, &frame, 0, true);
}

void Platform::wait_for_event() {}

void Platform::toggle_page_fullscreen() {
    // The whole page goes fullscreen, so its layout keeps the picture at 16:9 with black bars. The
    // browser allows it for a moment after a key press, which is when the game asks.
    EM_ASM({
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(function() {});
        }
    });
}

// The page listens through Module.onActivity, sets Module.setAside, and shows the canvas at the
// size its layout gives it.
void Platform::tell_activity(const char* word) {
    EM_ASM({ if (Module.onActivity) Module.onActivity(UTF8ToString($0)); }, word);
}

bool Platform::page_sets_aside() { return EM_ASM_INT({ return Module.setAside ? 1 : 0; }) != 0; }

float Platform::shown_scale(int picture_width) {
    const double shown = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().width; });
    return shown > 0.0 ? static_cast<float>(shown / picture_width) : 1.0f;
}

#else

void Platform::run(std::function<bool()> frame) {
    while (frame()) {
    }
}

void Platform::wait_for_event() { SDL_WaitEvent(nullptr); }

void Platform::toggle_page_fullscreen() {}

void Platform::tell_activity(const char*) {}

bool Platform::page_sets_aside() { return false; }

float Platform::shown_scale(int) { return 1.0f; }

#endif
