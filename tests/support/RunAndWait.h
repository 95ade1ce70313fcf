#pragma once
// Starts a program with a command line and waits for its end, within a bound.
#include <windows.h>

#include <string>

// The program's exit code; STILL_ACTIVE when it outlived the bound, and the system's
// error code with the top bit set when it could not be started.
inline DWORD RunAndWait(const std::wstring& program, std::wstring commandLine, DWORD milliseconds) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return GetLastError() | 0x80000000u;
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}
