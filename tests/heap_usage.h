#pragma once
// What the heap holds, for tests that run long and must not grow: the address sanitizer's own
// count when it is there, glibc's otherwise.

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace harness {

// Bytes the program holds on the heap now.
inline std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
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
