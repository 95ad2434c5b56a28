// A harmless stand-in for a DLL that someone has dropped beside the game or in the folder it is
// started from, under a name the game may load: when loaded, it adds its own path as a line to the
// file VOSTRIK_PLANTED_LOG names, and does nothing else.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t log[MAX_PATH];
    const DWORD log_length = GetEnvironmentVariableW(L"VOSTRIK_PLANTED_LOG", log, MAX_PATH);
    if (log_length == 0 || log_length >= MAX_PATH) return TRUE;
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    char line[MAX_PATH * 3 + 1];
    int size = WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), line, MAX_PATH * 3, nullptr, nullptr);
    line[size++] = '\n';
    const HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return TRUE;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(file);
    return TRUE;
}
