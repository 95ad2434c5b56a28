#pragma once
// What the heap holds, for tests that run long and must not grow: the address sanitizer's own
// count when it is there, the C runtime's heap walked entry by entry on Windows, glibc's otherwise.

#include <malloc.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace harness {

// Bytes the program holds on the heap now.
inline std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
    _HEAPINFO entry{};
    std::size_t used = 0;
    while (_heapwalk(&entry) == _HEAPOK) {
        if (entry._useflag == _USEDENTRY) used += entry._size;
    }
    return used;
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Bytes of the heap block that starts at p. A change in heap_in_use() cannot tell that: glibc
// counts a block waiting in its per-thread cache as still in use, so taking one from there
// changes nothing.
inline std::size_t block_bytes(const void* p) {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_allocated_size(p);
#elif defined(_WIN32)
    return _msize(const_cast<void*>(p));
#else
    return malloc_usable_size(const_cast<void*>(p));
#endif
}

// The most memory the process has held in RAM at once, in bytes.
inline std::size_t peak_resident() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
#else
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
#endif
}

// Whether the memory at p has been given back; only the address sanitizer can tell.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSeesFrees = true;
inline bool freed(const void* p) { return __asan_address_is_poisoned(p) != 0; }
#else
inline constexpr bool kSeesFrees = false;
inline bool freed(const void*) { return false; }
#endif

}  // namespace harness
