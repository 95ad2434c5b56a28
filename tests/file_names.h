#pragma once
// What the system's file system does with names, for tests that state what holds on each system.

namespace harness {

// Whether names differing only in case name one file: on Windows they do.
#ifdef _WIN32
inline constexpr bool kNamesIgnoreCase = true;
#else
inline constexpr bool kNamesIgnoreCase = false;
#endif

}  // namespace harness
