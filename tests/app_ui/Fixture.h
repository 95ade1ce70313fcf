#pragma once
// What every test of the real program starts from: a sandbox with its own copy of the
// program, a temporary folder of its own, a realistic user key under HKEY_USERS, and a
// backup file already in place (so that no notice appears unless a test wants it).
#include <gtest/gtest.h>

#include "Driver.h"
#include "Registry.h"
#include "app/pages/ControlIds.h"

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() : temp_(L"programtemp") {}

    void SetUp() override {
        wchar_t old[MAX_PATH] = {};
        hadTmp_ = GetEnvironmentVariableW(L"TMP", old, MAX_PATH) > 0;
        oldTmp_ = old;
        SetEnvironmentVariableW(L"TMP", temp_.path().c_str());
        MakeBackupPresent();
    }
    void TearDown() override { SetEnvironmentVariableW(L"TMP", hadTmp_ ? oldTmp_.c_str() : nullptr); }

    // The temporary folder the program sees.
    const std::wstring& Temp() const { return temp_.path(); }

    static void MakeBackupPresent() {
        if (PathExists(BackupFile())) return;
        SHCreateDirectoryExW(nullptr, BackupFolder().c_str(), nullptr);
        WriteFileBytes(BackupFile(), "Windows Registry Editor Version 5.00\r\n");
    }

    void Save(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
        ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(),
                                               sandbox.Settings().c_str()));
    }
    void SaveBox(int box, int state) { Save(kBoxes[box].section, kBoxes[box].caption, state ? L"1" : L"0"); }
    // Only the given categories ticked (Check1 to Check4 as 0 to 3).
    void SaveCategories(std::initializer_list<int> ticked) {
        for (int box = 0; box < 4; ++box) SaveBox(box, 0);
        for (int box : ticked) SaveBox(box, 1);
    }
    std::wstring Stored(int box) const {
        IniFile ini = ReadIniFile(sandbox.Settings());
        auto section = ini.find(kBoxes[box].section);
        if (section == ini.end()) return L"<missing>";
        auto key = section->second.find(kBoxes[box].caption);
        return key == section->second.end() ? L"<missing>" : key->second;
    }

    Sandbox sandbox;
    UserKey user;

private:
    TempFolder temp_;
    bool hadTmp_ = false;
    std::wstring oldTmp_;
};

// The user's Visual values, as the program writes them below the user's key.
inline std::wstring DesktopKey() { return std::wstring(UserKey::Name()) + L"\\Control Panel\\Desktop"; }
inline std::wstring AdvancedKey() {
    return std::wstring(UserKey::Name()) + L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
}
inline std::wstring DwmKey() { return std::wstring(UserKey::Name()) + L"\\Software\\Microsoft\\Windows\\DWM"; }

// Runs the program to its end, watching that it never shows a window meanwhile.
struct RunResult {
    bool ended = false;
    DWORD exitCode = 99;
    DWORD milliseconds = 0;
    bool showedSomething = false;
};

inline RunResult RunToEnd(const std::wstring& exe, const std::wstring& arguments, bool quoteName = true) {
    RunResult run;
    Program program(exe, arguments, quoteName);
    if (!program.started()) return run;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000) {
        if (!program.VisibleWindows().empty()) run.showedSomething = true;
        if (program.WaitForExit(50, &run.exitCode)) {
            run.ended = true;
            break;
        }
    }
    run.milliseconds = GetTickCount() - start;
    return run;
}
