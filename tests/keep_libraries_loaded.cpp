// Under the leak checker only: libraries are never unloaded. SDL unloads the GL and EGL
// libraries it opened for the window when it shuts down, and whatever those libraries keep in
// their own globals for their whole life would then be reported as leaked from an unknown
// module. Kept loaded, their globals stay visible to the checker, and a leak that remains is
// a real one with a name on every frame.

#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif
