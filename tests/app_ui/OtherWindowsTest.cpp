// Whole runs on other Windows than the prefix's own: Wine reports the version that
// HKEY_CURRENT_USER\Software\Wine names (value Version) to every program started after it
// is set. A silent run with every box unticked, one with every box ticked, the check and
// the restore, each checked against what that Windows ships. The Wine versions come from
// VELOTUNE_WINE_VERSIONS (a comma-separated list; the 32-bit prefix runs "winxp"), else
// the 64-bit prefix's four: win2003, vista, win2008r2 (a Windows 7 workstation in Wine
// 8, which swaps it with win7) and win10.
#include "Fixture.h"

#include <optional>

#include "RegTestUtil.h"
#include "app/texts/NoteTexts.h"
#include "app/report/ResultFile.h"

namespace {

const std::wstring kMemory = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
const std::wstring kServer = L"SYSTEM\\CurrentControlSet\\Services\\lanmanserver\\Parameters";

// What a Windows ships where the catalogue's unticked data would be wrong for it.
struct Expected {
    const wchar_t* wineVersion;
    std::optional<DWORD> largeSystemCache;
    std::optional<DWORD> sessionViewSize;  // none: deleted
    DWORD size;
    const char* search;          // Windows Search's start type
    const char* remoteRegistry;  // Remote Registry's
    // What that Windows makes of the SMB2 box, of desktop composition and of the 16-bit
    // box (the program is 32-bit: the Windows' bitness decides).
    Note smb2;
    Note composition;
    Note sixteenBit;
};
const Expected kWindows[] = {
    // 32-bit XP: desktop heap of 48 MB, the workstation's server queue.
    {L"winxp", 0, 0x30, 1, "auto", "auto", Note::NoSmb2BeforeVista, Note::NoCompositionBeforeVista, Note::None},
    // Server 2003 (64-bit here: its 48 MB of session view are a 32-bit default).
    {L"win2003", 1, std::nullopt, 3, "auto", "auto", Note::NoSmb2BeforeVista, Note::NoCompositionBeforeVista,
     Note::NoVdmOn64Bit},
    {L"vista", 0, std::nullopt, 3, "auto", "demand", Note::Smb2OffForcesSmb1, Note::None, Note::NoVdmOn64Bit},
    {L"win2008r2", 0, std::nullopt, 3, "auto", "demand", Note::Smb2OffForcesSmb1, Note::None, Note::NoVdmOn64Bit},
    // Wine's Windows 10 is a release after 1709: no SMB1 by default.
    {L"win10", 0, std::nullopt, 3, "auto", "disabled", Note::Smb2OffStopsSharing, Note::CompositionAlwaysOn,
     Note::NoVdmOn64Bit},
};

std::vector<std::wstring> VersionsToRun() {
    wchar_t list[256] = {};
    DWORD length = GetEnvironmentVariableW(L"VELOTUNE_WINE_VERSIONS", list, 256);
    std::wstring text = length > 0 && length < 256 ? list : L"win2003,vista,win2008r2,win10";
    std::vector<std::wstring> versions;
    size_t start = 0;
    for (size_t comma; (comma = text.find(L',', start)) != std::wstring::npos; start = comma + 1)
        versions.push_back(text.substr(start, comma - start));
    versions.push_back(text.substr(start));
    return versions;
}

const Expected* ExpectedFor(const std::wstring& wineVersion) {
    for (const Expected& expected : kWindows)
        if (wineVersion == expected.wineVersion) return &expected;
    return nullptr;
}

// The Windows version Wine reports to the programs started from now on; the value found
// first is put back when the object goes.
class WineVersion {
public:
    WineVersion() {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr);
        wchar_t value[64] = {};
        DWORD size = sizeof(value) - sizeof(wchar_t);
        DWORD type = REG_NONE;
        had_ = key_ && RegQueryValueExW(key_, L"Version", nullptr, &type, reinterpret_cast<BYTE*>(value),
                                        &size) == ERROR_SUCCESS && type == REG_SZ;
        old_ = value;
    }
    ~WineVersion() {
        if (!key_) return;
        if (had_) Write(old_);
        else RegDeleteValueW(key_, L"Version");
        RegCloseKey(key_);
    }
    bool Set(const std::wstring& version) { return key_ && Write(version); }

private:
    bool Write(const std::wstring& version) {
        return RegSetValueExW(key_, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                              static_cast<DWORD>((version.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    HKEY key_ = nullptr;
    bool had_ = false;
    std::wstring old_;
};

std::string Ansi(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class OtherWindows : public ProgramFixture {
protected:
    // Every box of the four categories in one state (categories ticked or not).
    void SaveEverything(int boxes, bool services = true) {
        for (int box = 0; box < kBoxCount; ++box) SaveBox(box, box < 4 ? 1 : boxes);
        if (!services) SaveBox(CategorySwitchBox(Category::Services), 0);
    }
    static std::string LastApply() { return ReadFileBytes(BackupFolder() + L"\\VLT_LastApply.csv"); }
    // The line of a result file that names the value, without its CR LF; empty if none.
    static std::string LineOf(const std::string& file, const std::string& valuePath) {
        const size_t at = file.find(valuePath + ",");
        if (at == std::string::npos) return std::string();
        const size_t begin = file.rfind("\r\n", at);
        const size_t start = begin == std::string::npos ? 0 : begin + 2;
        return file.substr(start, file.find("\r\n", at) - start);
    }
    // The last cell of a result line as the note's text gives it.
    static std::string NoteCellOf(Note note) { return ToUtf8(CsvCell(NoteText(note))); }
    static bool EndsWith(const std::string& line, const std::string& tail) {
        return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    }
    static bool Started(const std::string& file, const std::string& parameters) {
        return file.find(",sc " + parameters + ",") != std::string::npos;
    }
    static void Seed() {
        ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, kMemory, L"LargeSystemCache", 7));
        ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, kMemory, L"SessionViewSize", 7));
        ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, kServer, L"Size", 7));
        ASSERT_TRUE(regtest::WriteDword(HKEY_LOCAL_MACHINE, kServer, L"IRPStackSize", 7));
    }
    static void ExpectSeeded() {
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kMemory, L"LargeSystemCache"), 7u);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kMemory, L"SessionViewSize"), 7u);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kServer, L"Size"), 7u);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kServer, L"IRPStackSize"), 7u);
    }

    WineVersion wine;
};

TEST_F(OtherWindows, UntickedWritesThatWindowsDefaultsTickedTheTweaksAndCheckAndRestoreAgree) {
    for (const std::wstring& version : VersionsToRun()) {
        SCOPED_TRACE(Ansi(version));
        const Expected* expected = ExpectedFor(version);
        ASSERT_NE(expected, nullptr) << "no expectations for this Wine version";
        ASSERT_TRUE(wine.Set(version));
        DeleteFileW(sandbox.Settings().c_str());
        DeleteFileW(BackupFile().c_str());
        Seed();

        // No settings.ini: every category, every box unticked; the first start records
        // the seeded values.
        RunResult unticked = RunToEnd(sandbox.Exe(), L"/silent");
        ASSERT_TRUE(unticked.ended);
        EXPECT_EQ(unticked.exitCode, 0u);
        EXPECT_FALSE(unticked.showedSomething);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kMemory, L"LargeSystemCache"), expected->largeSystemCache);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kMemory, L"SessionViewSize"), expected->sessionViewSize);
        EXPECT_FALSE(ReadDword(HKEY_LOCAL_MACHINE, kMemory, L"SessionPoolSize").has_value());
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kServer, L"Size"), expected->size);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kServer, L"IRPStackSize"), 15u);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kServer, L"SharingViolationDelay"), 0x200u);
        const std::string applied = LastApply();
        EXPECT_TRUE(Started(applied, "config cisvc start= demand"));
        EXPECT_TRUE(Started(applied, std::string("config Wsearch start= ") + expected->search));
        EXPECT_TRUE(Started(applied, std::string("config RemoteRegistry start= ") + expected->remoteRegistry));
        // The seventh column says what this Windows makes of each value.
        const std::string smb2 = LineOf(applied, "\\LanmanServer\\Parameters\\SMB2");
        EXPECT_TRUE(EndsWith(smb2, "," + NoteCellOf(expected->smb2))) << smb2;
        const std::string composition = LineOf(applied, "\\DWM\\CompositionPolicy");
        EXPECT_TRUE(EndsWith(composition, "," + NoteCellOf(expected->composition))) << composition;
        const std::string vdm = LineOf(applied, "\\WOW\\DefaultSeparateVDM");
        EXPECT_TRUE(EndsWith(vdm, "," + NoteCellOf(expected->sixteenBit))) << vdm;

        // The check of the same selection finds nothing to change: it knows the same
        // defaults. (Wine's service control tool changes no start type: services left out.)
        SaveEverything(0, false);
        RunResult check = RunToEnd(sandbox.Exe(), L"/check");
        ASSERT_TRUE(check.ended);
        EXPECT_EQ(check.exitCode, 0u) << ReadFileBytes(BackupFolder() + L"\\VLT_Check.csv");

        // Every box ticked: the tweaks, whatever the Windows.
        SaveEverything(1);
        RunResult ticked = RunToEnd(sandbox.Exe(), L"/silent");
        ASSERT_TRUE(ticked.ended);
        EXPECT_EQ(ticked.exitCode, 0u);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kMemory, L"LargeSystemCache"), 1u);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kMemory, L"SessionViewSize"), 0x30u);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kServer, L"Size"), 3u);
        EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kServer, L"SMB2"), 0u);
        EXPECT_TRUE(Started(LastApply(), "config RemoteRegistry start= disabled"));

        // The restore brings back what the first start on this Windows recorded.
        RunResult restore = RunToEnd(sandbox.Exe(), L"/restore");
        ASSERT_TRUE(restore.ended);
        EXPECT_EQ(restore.exitCode, 0u);
        EXPECT_FALSE(restore.showedSomething);
        ExpectSeeded();
    }
    MakeBackupPresent();
}

// The panel ends with what this Windows makes of the tweak under the mouse, the same
// note as the result file's.
TEST_F(OtherWindows, PanelEndsWithWhatThisWindowsMakesOfTheTweak) {
    SaveCategories({});
    for (const std::wstring& version : VersionsToRun()) {
        SCOPED_TRACE(Ansi(version));
        const Expected* expected = ExpectedFor(version);
        ASSERT_NE(expected, nullptr) << "no expectations for this Wine version";
        ASSERT_TRUE(wine.Set(version));
        Program program(sandbox.Exe(), L"");
        HWND main = program.WaitForMainWindow();
        ASSERT_NE(main, nullptr);
        HWND panel = ControlOf(main, kIdTextInfo);
        const struct {
            int tab;
            int box;
            Note note;
        } hovers[] = {
            {2, kFirstNetworkBox + 4, expected->smb2},
            {3, kFirstVisualBox + 16, expected->composition},
            {1, kFirstGeneralBox + 6, expected->sixteenBit},
            {1, kFirstGeneralBox + 4, Note::None},
        };
        for (const auto& hover : hovers) {
            SCOPED_TRACE(hover.box);
            ASSERT_TRUE(GoToTab(main, hover.tab));
            SendMessageW(panel, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"marker"));
            // The text is read whole once the box's own text is in place (a read while the
            // text changes can see a piece of it).
            const std::wstring title = std::wstring(L"---") + kBoxes[hover.box].caption + L"---\r\n";
            const std::wstring line = OnThisWindowsLine({hover.note});
            const std::wstring tail = line.empty() ? L"\r\n" : L"\r\n\r\n" + line;
            std::wstring text;
            const bool whole = HoverUntil(Box(main, hover.box), [&] {
                text = WindowText(panel);
                const bool shared = hover.box >= kFirstServicesBox;  // one text for the page's boxes
                return (shared || text.rfind(title, 0) == 0) && text.size() > tail.size() &&
                       text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
            });
            EXPECT_TRUE(whole) << testing::PrintToString(text);
            if (hover.note == Note::None) {
                EXPECT_EQ(text.find(L"On this Windows: "), std::wstring::npos);
            }
        }
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program.WaitForExit(10000));
    }
}

}  // namespace
