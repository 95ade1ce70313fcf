// A settings file that exists but cannot be read is told apart from a missing one, and a
// save that fails says why.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TempFolder.h"
#include "settings/Settings.h"

namespace {

enum class Kind { Readable, MissingFile, MissingFolder, Folder, Locked, TooLong, TooLongMissing };

// A settings path of the given kind inside folder; a lock, when the kind needs one, goes to *lock.
std::wstring MakeSettings(const TempFolder& folder, Kind kind, HANDLE* lock) {
    std::wstring path = folder / L"settings.ini";
    switch (kind) {
    case Kind::Readable: WriteFileBytes(path, "[Main]\r\nGeneral Tweaks=0\r\n"); break;
    case Kind::MissingFile: break;
    case Kind::MissingFolder: path = folder / L"gone\\settings.ini"; break;
    case Kind::Folder: CreateDirectoryW(path.c_str(), nullptr); break;
    case Kind::Locked:
        WriteFileBytes(path, "[Main]\r\nGeneral Tweaks=0\r\n");
        *lock = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        break;
    case Kind::TooLong:
    case Kind::TooLongMissing: {
        // A folder deep enough that "\settings.ini" takes the path to MAX_PATH characters.
        std::wstring deep = L"\\\\?\\" + folder.path();
        const size_t pad = MAX_PATH - (folder.path().size() + 14);
        deep += L"\\" + std::wstring(pad, L'p');
        CreateDirectoryW(deep.c_str(), nullptr);
        path = deep.substr(4) + L"\\settings.ini";
        if (kind == Kind::TooLong) WriteFileBytes(deep + L"\\settings.ini", "[Main]\r\nGeneral Tweaks=0\r\n");
        break;
    }
    }
    return path;
}

TEST(SettingsFileCheck, ExistingButUnreadableIsNotMissing) {
    const struct {
        const char* what;
        Kind kind;
        SettingsFileState state;
        DWORD error;  // for Unreadable
    } cases[] = {
        {"readable", Kind::Readable, SettingsFileState::Readable, 0},
        {"missing file", Kind::MissingFile, SettingsFileState::Missing, 0},
        {"missing folder", Kind::MissingFolder, SettingsFileState::Missing, 0},
        {"a folder", Kind::Folder, SettingsFileState::Unreadable, ERROR_ACCESS_DENIED},
        {"locked without sharing", Kind::Locked, SettingsFileState::Unreadable, ERROR_SHARING_VIOLATION},
        {"path of MAX_PATH characters", Kind::TooLong, SettingsFileState::Unreadable, ERROR_FILENAME_EXCED_RANGE},
        {"path of MAX_PATH characters, no file", Kind::TooLongMissing, SettingsFileState::Missing, 0},
    };
    for (const auto& c : cases) {
        TempFolder folder(L"settingscheck");
        HANDLE lock = INVALID_HANDLE_VALUE;
        const std::wstring path = MakeSettings(folder, c.kind, &lock);
        if (c.kind == Kind::TooLong || c.kind == Kind::TooLongMissing) {
            ASSERT_EQ(path.size(), size_t{MAX_PATH});
        }
        {
            SettingsFileCheck check(path);
            EXPECT_EQ(check.State(), c.state) << c.what;
            if (c.state == SettingsFileState::Unreadable) {
                EXPECT_EQ(check.Error(), c.error) << c.what;
            }
        }
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        TempFolder::RemoveTree(L"\\\\?\\" + folder.path());
    }
}

TEST(SettingsFileCheck, KeepsTheFileFromBeingLockedAwayWhileTheBoxesLoad) {
    TempFolder folder(L"settingsheld");
    HANDLE none = INVALID_HANDLE_VALUE;
    const std::wstring path = MakeSettings(folder, Kind::Readable, &none);
    {
        SettingsFileCheck check(path);
        ASSERT_EQ(check.State(), SettingsFileState::Readable);
        HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(lock, INVALID_HANDLE_VALUE);
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        // The profile functions still read it.
        EXPECT_EQ(ReadIni(L"Main", L"General Tweaks", path), L"0");
    }
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(lock, INVALID_HANDLE_VALUE) << "released when the check ends";
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
}

TEST(SaveBox, FailureGivesTheSystemsReason) {
    const struct {
        const char* what;
        Kind kind;
        DWORD error;
    } cases[] = {
        {"a folder", Kind::Folder, ERROR_ACCESS_DENIED},
        {"locked without sharing", Kind::Locked, ERROR_SHARING_VIOLATION},
        // The profile functions would report this one saved and drop it.
        {"path of MAX_PATH characters", Kind::TooLongMissing, ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& c : cases) {
        TempFolder folder(L"settingssave");
        HANDLE lock = INVALID_HANDLE_VALUE;
        const std::wstring path = MakeSettings(folder, c.kind, &lock);
        unsigned long error = 0;
        EXPECT_FALSE(SaveBox(kBoxes[0], 0, path, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        TempFolder::RemoveTree(L"\\\\?\\" + folder.path());
    }
    TempFolder folder(L"settingssave");
    unsigned long error = 12345;
    EXPECT_TRUE(SaveBox(kBoxes[0], 0, folder / L"settings.ini", &error));
    EXPECT_EQ(error, 12345u) << "untouched on success";
}

}  // namespace
