#pragma once
// The baselines of the applier rows: the very registry calls and tool starts that each
// category makes, in the same order, written out as one flat list per category and
// state, and run by one loop of bare Windows calls (no registry object, no catalogue,
// no event pump).
#include <windows.h>

#include <string>
#include <vector>

#include "tweaks/Tweaks.h"

enum class FlatOp : unsigned char {
    CreateKey,    // RegCreateKeyExW + RegCloseKey
    SetText,      // RegOpenKeyExW + RegSetValueExW(REG_SZ) + RegCloseKey
    SetDword,     // ... REG_DWORD
    SetBinary,    // ... REG_BINARY, the 4 bytes of `number` in memory order
    DeleteValue,  // RegOpenKeyExW + RegDeleteValueW + RegCloseKey
    DeleteKey,    // RegDeleteKeyExW (64-bit view) where the system has it
    Run,          // CommandRunner::RunProgram(name, text)
};

struct FlatCall {
    FlatOp op;
    HKEY root;
    const wchar_t* path;  // under HKEY_USERS: the text after the user's key
    const wchar_t* name;  // value name, or the program for Run
    const wchar_t* text;  // REG_SZ data, or the parameters for Run
    DWORD number;         // REG_DWORD data, or the REG_BINARY bytes
};

struct FlatList {
    const FlatCall* calls;
    size_t count;
};

// The flat list of one category in one state (all boxes ticked or all unticked).
FlatList GeneralCalls(bool ticked);
FlatList NetworkCalls(bool ticked);
FlatList ServicesCalls(bool ticked);
FlatList VisualCalls(bool ticked);

// Runs a list with the file-system redirection off, as the appliers do.
void RunFlatCalls(const FlatList& list, const std::wstring& userHiveKey, CommandRunner& runner);

// The reads that comparing a list with the PC makes for each of its targets: each value,
// each key that is deleted, each service's start type (Start and DelayedAutostart);
// nothing for netsh.
void ReadFlatTargets(const FlatList& list, const std::wstring& userHiveKey);

// What a list leaves behind, for comparing a program run with a baseline run: for each
// call, whether its key exists and its value's type and data.
std::vector<std::wstring> Snapshot(const FlatList& list, const std::wstring& userHiveKey);

// A runner that records what it would start instead of starting it.
class RecordingRunner : public CommandRunner {
public:
    RecordingRunner() { started.reserve(64); }
    bool RunProgram(const std::wstring& file, const std::wstring& parameters) override {
        started.push_back(file + L" " + parameters);
        return true;
    }
    std::vector<std::wstring> started;
};
