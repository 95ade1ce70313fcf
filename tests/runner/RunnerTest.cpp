// The real command runner starts the system's own tools, by their full path, with
// redirection off: recording stand-ins in both system folders show which one ran (its
// bitness and path) and with which parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunAndWait.h"
#include "platform/Files.h"
#include "platform/Redirection.h"
#include "tweaks/Tweaks.h"

namespace {

struct Record {
    std::wstring bits;
    std::wstring path;
    std::wstring parameters;
};

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
    return text;
}

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && Lower(text.substr(text.size() - tail.size())) == Lower(tail);
}

std::wstring ReadWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::wstring();
    std::wstring text(GetFileSize(file, nullptr) / sizeof(wchar_t), L'\0');
    DWORD read = 0;
    ReadFile(file, &text[0], static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
    CloseHandle(file);
    text.resize(read / sizeof(wchar_t));
    return text;
}

// Every *.rec file in folder, as "bits|path|parameters".
std::vector<Record> ReadRecords(const std::wstring& folder) {
    std::vector<Record> records;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*.rec").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return records;
    do {
        std::wstring text = ReadWholeFile(folder + L"\\" + data.cFileName);
        size_t first = text.find(L'|');
        size_t second = first == std::wstring::npos ? first : text.find(L'|', first + 1);
        if (second == std::wstring::npos) continue;
        records.push_back({text.substr(0, first), text.substr(first + 1, second - first - 1),
                           text.substr(second + 1)});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return records;
}

const char kOverrideHint[] =
    "too few stand-ins recorded; outside CTest, run with WINEDLLOVERRIDES=sc.exe,netsh.exe=n";

// The started tools run on their own: wait, within a bound, until `count` have recorded.
std::vector<Record> WaitForRecords(const std::wstring& folder, size_t count) {
    std::vector<Record> records;
    for (int waited = 0; waited < 30000; waited += 100) {
        records = ReadRecords(folder);
        if (records.size() >= count) break;
        Sleep(100);
    }
    return records;
}

// Puts the stand-ins in place of sc.exe and netsh.exe in both system folders, and puts
// everything back afterwards. Wine takes its own tools of those names unless the Unix
// environment of the session says otherwise (WINEDLLOVERRIDES="sc.exe,netsh.exe=n", set
// by CTest); a variable set from inside the process does not reach Wine's loader.
class ToolStandIns : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t system[MAX_PATH] = {};
        wchar_t wow64[MAX_PATH] = {};
        ASSERT_NE(GetSystemDirectoryW(system, MAX_PATH), 0u);
        ASSERT_NE(GetSystemWow64DirectoryW(wow64, MAX_PATH), 0u) << "needs a 64-bit prefix";
        const std::wstring here = GetProgramFolder();
        for (const wchar_t* tool : {L"sc.exe", L"netsh.exe"}) {
            placed_.push_back({std::wstring(system) + L"\\" + tool, here + L"\\standin_x86_64.exe"});
            placed_.push_back({std::wstring(wow64) + L"\\" + tool, here + L"\\standin_i686.exe"});
        }
        FsRedirectionOff redirection;  // system32 as itself, also from the 32-bit build
        for (Placement& p : placed_) {
            p.kept = MoveFileExW(p.target.c_str(), Kept(p).c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
            ASSERT_TRUE(CopyFileW(p.standIn.c_str(), p.target.c_str(), FALSE))
                << "cannot place " << std::string(p.target.begin(), p.target.end());
        }

        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        logFolder_ = std::wstring(temp) + L"velotune-tools-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(logFolder_.c_str(), nullptr);
        SetEnvironmentVariableW(L"VELOTUNE_TOOL_LOG", logFolder_.c_str());
    }

    void TearDown() override {
        SetEnvironmentVariableW(L"VELOTUNE_TOOL_LOG", nullptr);
        FsRedirectionOff redirection;
        for (const Placement& p : placed_) {
            // A stand-in that is still closing cannot be removed yet.
            for (int tries = 0; tries < 100 && FileExists(p.target) && !DeleteFileW(p.target.c_str()); ++tries)
                Sleep(100);
            if (p.kept) MoveFileExW(Kept(p).c_str(), p.target.c_str(), MOVEFILE_REPLACE_EXISTING);
        }
        RemoveRecords();
        RemoveDirectoryW(logFolder_.c_str());
    }

    // Empties the log folder.
    void RemoveRecords() {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((logFolder_ + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do DeleteFileW((logFolder_ + L"\\" + data.cFileName).c_str());
            while (FindNextFileW(find, &data));
            FindClose(find);
        }
    }

    struct Placement {
        std::wstring target;
        std::wstring standIn;
        bool kept = false;
    };
    static std::wstring Kept(const Placement& p) { return p.target + L".velotune-kept"; }

    std::vector<Placement> placed_;
    std::wstring logFolder_;
};

// Every record came from the 64-bit tool in the 64-bit system folder, and together they
// carry exactly the expected parameter texts.
void ExpectSixtyFourBitRuns(const std::vector<Record>& records, const std::wstring& tool,
                            std::vector<std::wstring> expected) {
    std::vector<std::wstring> seen;
    for (const Record& r : records) {
        EXPECT_EQ(r.bits, L"64") << "a 32-bit tool ran: redirection was on";
        EXPECT_TRUE(EndsWith(r.path, L"\\system32\\" + tool)) << std::string(r.path.begin(), r.path.end());
        seen.push_back(r.parameters);
    }
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

std::vector<Record> OfTool(const std::vector<Record>& records, const std::wstring& tool) {
    std::vector<Record> matching;
    for (const Record& r : records)
        if (EndsWith(r.path, L"\\" + tool)) matching.push_back(r);
    return matching;
}

TEST_F(ToolStandIns, AppliersStartTheSixtyFourBitToolsWithTheirExactParameters) {
    RegistryRoutines registry;
    ShellCommandRunner runner;
    ApplyContext context{registry, runner, L"", NoEvents, {}};
    context.windows = WindowsVersion{5, 1, VER_NT_WORKSTATION};  // Remote Registry: auto

    ServicesSnapshot services{};  // all unticked: fifteen commands
    ApplyResult servicesResult = SetServiceTweaks(services, context);
    NetworkSnapshot network{0, 0, 0, 0, 0, 1, 1};
    ApplyResult networkResult = SetNetworkTweaks(network, context);

    EXPECT_EQ(servicesResult.attempted, 15);
    EXPECT_EQ(servicesResult.refused, 0);
    EXPECT_EQ(networkResult.refused, 0);

    std::vector<Record> records = WaitForRecords(logFolder_, 17);
    ASSERT_EQ(records.size(), 17u) << kOverrideHint;
    ExpectSixtyFourBitRuns(OfTool(records, L"sc.exe"), L"sc.exe",
                           {L"config cisvc start= demand", L"config Wsearch start= auto",
                            L"config helpsvc start= auto", L"config Mcx2Svc start= demand",
                            L"config ehRecvr start= demand", L"config ehSched start= demand",
                            L"config ehstart start= demand", L"config WMPNetworkSvc start= demand",
                            L"config RemoteRegistry start= auto", L"config stisvc start= demand",
                            L"config WerSvc start= demand", L"config ERSvc start= auto",
                            L"config DPS start= auto", L"config fdPHost start= demand",
                            L"config SSDPSRV start= demand"});
    ExpectSixtyFourBitRuns(OfTool(records, L"netsh.exe"), L"netsh.exe",
                           {L"interface tcp set global autotuninglevel=disabled",
                            L"interface tcp set global rss=disabled"});
}

TEST_F(ToolStandIns, ADirectStartReachesTheSystemToolNotOneBesideTheProgram) {
    // A same-named program planted in the program's (and current) folder must not be
    // the one that runs as administrator.
    const std::wstring planted = GetProgramFolder() + L"\\sc.exe";
    ASSERT_TRUE(CopyFileW((GetProgramFolder() + L"\\standin_i686.exe").c_str(), planted.c_str(), FALSE));
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(GetProgramFolder().c_str());

    // No applier around it: the runner switches redirection off on its own.
    ShellCommandRunner runner;
    bool started = runner.RunProgram(L"sc", L"config \"Some Service\" start= demand");
    std::vector<Record> records = WaitForRecords(logFolder_, 1);
    Sleep(300);  // a second, wrong start would show up as another record
    records = ReadRecords(logFolder_);

    SetCurrentDirectoryW(previous);
    for (int tries = 0; tries < 100 && !DeleteFileW(planted.c_str()) && FileExists(planted); ++tries)
        Sleep(100);

    EXPECT_TRUE(started);
    ASSERT_EQ(records.size(), 1u) << kOverrideHint;
    ExpectSixtyFourBitRuns(records, L"sc.exe", {L"config \"Some Service\" start= demand"});
}

// The Windows version that Wine reports to every program started from now on: the
// value Version of HKEY_CURRENT_USER\Software\Wine. The value found first is put back.
class WineVersionSetting {
public:
    WineVersionSetting() {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr);
        wchar_t value[64] = {};
        DWORD type = 0;
        DWORD size = sizeof(value) - sizeof(wchar_t);
        had_ = key_ && RegQueryValueExW(key_, L"Version", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
                           ERROR_SUCCESS && type == REG_SZ;
        if (had_) old_ = value;
    }
    ~WineVersionSetting() {
        if (!key_) return;
        if (had_) Set(old_.c_str());
        else RegDeleteValueW(key_, L"Version");
        RegCloseKey(key_);
    }
    bool Set(const wchar_t* version) {
        return key_ && RegSetValueExW(key_, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                                      static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

private:
    HKEY key_ = nullptr;
    bool had_ = false;
    std::wstring old_;
};

// The version that the system reports, read for real: a new program for each version
// of Wine's setting, its unticked Remote Registry command seen by the sc.exe stand-in.
// Wine 8 reports its "win7" as 6.1 with the product type of a server, and "win2008r2" as
// 6.1 with that of a workstation (the two are swapped there): Windows 7 as it is, a
// workstation, is reached through "win2008r2".
TEST_F(ToolStandIns, RemoteRegistryUntickedFollowsTheWindowsThatRuns) {
    const struct {
        const wchar_t* wineVersion;
        const wchar_t* command;
    } cases[] = {
        {L"winxp", L"config RemoteRegistry start= auto"},       // 5.1 workstation
        {L"win7", L"config RemoteRegistry start= auto"},        // 6.1 server, as Wine 8 says
        {L"win2008r2", L"config RemoteRegistry start= demand"},  // 6.1 workstation, as Wine 8 says
        {L"win10", L"config RemoteRegistry start= disabled"},   // 10.0 workstation
    };
    WineVersionSetting setting;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.wineVersion)));
        RemoveRecords();
        ASSERT_TRUE(setting.Set(c.wineVersion));
        const std::wstring child = GetProgramFolder() + L"\\services_child.exe";
        ASSERT_EQ(RunAndWait(child, L"\"" + child + L"\"", 60000), 0u);
        std::vector<Record> records = WaitForRecords(logFolder_, 15);
        ASSERT_EQ(records.size(), 15u) << kOverrideHint;
        std::vector<std::wstring> remoteRegistry;
        for (const Record& r : records)
            if (r.parameters.rfind(L"config RemoteRegistry ", 0) == 0) remoteRegistry.push_back(r.parameters);
        EXPECT_EQ(remoteRegistry, std::vector<std::wstring>{c.command});
    }
}

TEST_F(ToolStandIns, AToolThatIsMissingIsReportedAndNothingRuns) {
    ShellCommandRunner runner;
    EXPECT_FALSE(runner.RunProgram(L"velotune-no-such-tool", L"config x start= auto"));
    Sleep(300);
    EXPECT_TRUE(ReadRecords(logFolder_).empty());
}

}  // namespace
