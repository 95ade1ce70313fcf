// The description texts: titles against the box captions, the listed keys and values,
// the line ends, and the Visual text's user key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/texts/DescriptionTexts.h"
#include "app/texts/Descriptions.h"
#include "settings/Settings.h"

namespace {

using Lines = std::vector<std::wstring>;

// Splits a text into its lines. Every line must end in CR LF, the last one too; a bare
// CR or LF is reported as a failure.
Lines SplitCrLf(const std::wstring& text) {
    Lines lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) {
            ADD_FAILURE() << "last line does not end in CR LF: " << testing::PrintToString(text.substr(start));
            end = text.size();
        }
        std::wstring line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of(L"\r\n"), std::wstring::npos)
            << "bare CR or LF in line " << lines.size() + 1 << ": " << testing::PrintToString(line);
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

std::wstring Title(const wchar_t* caption) { return std::wstring(L"---") + caption + L"---"; }

// One registry block: the key (without brackets) and the value names (without quotes).
struct Block {
    const wchar_t* key;
    std::vector<const wchar_t*> values;
};

// A General or Networking text: what must follow its heading line.
struct TextCase {
    const char* name;
    bool network;  // a Networking text, else a General one
    int index;
    std::vector<Block> blocks;     // a registry tweak
    const wchar_t* command;        // a command tweak
};

const std::vector<TextCase>& Cases() {
    static const std::vector<TextCase> cases = {
        {"General0", false, 0,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management",
           {L"DisablePagingExecutive", L"LargeSystemCache", L"NonPagedPoolQuota", L"NonPagedPoolSize",
            L"PagedPoolQuota", L"PagedPoolSize", L"SessionViewSize", L"SessionPoolSize", L"WriteWatch"}}},
         nullptr},
        {"General1", false, 1,
         {{L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\system", {L"verbosestatus"}}},
         nullptr},
        {"General2", false, 2,
         {{L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\Compress old files",
           {}}},
         nullptr},
        {"General3", false, 3,
         {{L"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
           {L"MemCheckBoxInRunDlg"}}},
         nullptr},
        {"General4", false, 4,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\CrashControl", {L"AutoReboot"}}}, nullptr},
        {"General5", false, 5,
         {{L"HKEY_CURRENT_USER\\Control Panel\\Desktop", {L"WaitToKillAppTimeout", L"AutoEndTasks"}},
          {L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control", {L"WaitToKillServiceTimeout"}}},
         nullptr},
        {"General6", false, 6,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\WOW", {L"DefaultSeparateVDM"}}}, nullptr},
        {"General7", false, 7,
         {{L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction", {L"Enable"}}}, nullptr},
        {"General8", false, 8,
         {{L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", {L"DesktopProcess"}}},
         nullptr},
        {"General9", false, 9,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem", {L"NtfsMftZoneReservation"}}},
         nullptr},
        {"General10", false, 10,
         {{L"HKEY_CURRENT_USER\\Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell",
           {L"BagMRU Size"}}},
         nullptr},
        {"General11", false, 11,
         {{L"HKEY_CURRENT_USER\\Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\Bags\\AllFolders\\Shell",
           {L"FolderType"}}},
         nullptr},
        {"General12", false, 12,
         {{L"HKEY_CLASSES_ROOT\\*\\shell\\open", {}}, {L"HKEY_CLASSES_ROOT\\*\\shell\\open\\command", {}}}, nullptr},
        {"General13", false, 13,
         {{L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", {L"NoResolveTrack"}}},
         nullptr},
        {"General14", false, 14,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters", {L"MaxCacheTtl"}}},
         nullptr},

        {"Network0", true, 0,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters",
           {L"TcpMaxDataRetransmissions", L"KeepAliveTime", L"KeepAliveInterval"}},
          {L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Terminal Server", {L"KeepAliveEnable"}}},
         nullptr},
        {"Network1", true, 1,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\lanmanserver\\parameters",
           {L"autodisconnect", L"EnableOplocks", L"IRPStackSize", L"SharingViolationDelay", L"SharingViolationRetries",
            L"Size"}},
          {L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\MRxSmb\\Parameters", {L"oplocksdisabled"}}},
         nullptr},
        {"Network2", true, 2,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", {L"Tcp1323Opts"}}}, nullptr},
        {"Network3", true, 3,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Network\\Connections\\StatMon",
           {L"ShowLanErrors"}}},
         nullptr},
        {"Network4", true, 4,
         {{L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\LanmanServer\\Parameters", {L"SMB2"}}}, nullptr},
        {"Network5", true, 5, {}, L"netsh interface tcp set global autotuninglevel=disabled"},
        {"Network6", true, 6, {}, L"netsh interface tcp set global rss=disabled"},
    };
    return cases;
}

// The lines that follow the heading's empty line: the blocks or the command.
Lines ExpectedTail(const TextCase& c) {
    if (c.command) return {c.command};
    Lines tail;
    for (const Block& block : c.blocks) {
        if (!tail.empty()) tail.push_back(L"");
        tail.push_back(L"[" + std::wstring(block.key) + L"]");
        for (const wchar_t* value : block.values) tail.push_back(L"\"" + std::wstring(value) + L"\"");
    }
    return tail;
}

TEST(DescriptionTexts, EveryGeneralAndNetworkingTextFollowsItsLayout) {
    ASSERT_EQ(kGeneralDescriptionCount, kGeneralBoxCount);
    ASSERT_EQ(kNetworkDescriptionCount, kNetworkBoxCount);
    ASSERT_EQ(Cases().size(), size_t(kGeneralBoxCount + kNetworkBoxCount));
    for (const TextCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const wchar_t* text = c.network ? NetworkDescription(c.index) : GeneralDescription(c.index);
        const BoxInfo& box = c.network ? NetworkBoxInfo()[c.index] : GeneralBoxInfo()[c.index];
        Lines lines = SplitCrLf(text);
        ASSERT_GE(lines.size(), 6u);

        EXPECT_EQ(lines[0], Title(box.caption));
        EXPECT_EQ(lines[1], L"");
        EXPECT_NE(lines[2], L"") << "an explanation follows the empty line";

        const std::wstring heading =
            c.command ? L"The following command is ran." : L"The following keys are changed.";
        size_t h = 0;
        int headings = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == L"The following command is ran." || lines[i] == L"The following keys are changed.") {
                h = i;
                ++headings;
            }
        }
        ASSERT_EQ(headings, 1);
        EXPECT_EQ(lines[h], heading);
        ASSERT_GE(h, 4u);
        EXPECT_EQ(lines[h - 1], L"");
        const size_t lastText = lines[h - 2].empty() ? h - 3 : h - 2;  // one or two empty lines
        EXPECT_NE(lines[lastText], L"");
        for (size_t i = 2; i < lastText; ++i)  // paragraphs apart by single empty lines
            EXPECT_FALSE(lines[i].empty() && lines[i + 1].empty()) << "two empty lines at line " << i + 1;

        if (c.network && (c.index == 5 || c.index == 6)) {
            EXPECT_EQ(lines[lastText].rfind(L"http://support.microsoft.com/kb/", 0), 0u)
                << "the knowledge-base address closes the explanation";
        }

        ASSERT_LT(h + 1, lines.size());
        EXPECT_EQ(lines[h + 1], L"");
        Lines tail(lines.begin() + static_cast<long>(h) + 2, lines.end());
        EXPECT_EQ(tail, ExpectedTail(c));
    }
}

TEST(DescriptionTexts, MftFragmentationTextIsExact) {
    EXPECT_STREQ(GeneralDescription(9),
                 L"---Disable MFT Fragmentation---\r\n"
                 L"\r\n"
                 L"This tweak will set the MFT to its maximum. This way the MFT doesn't become fragmented and "
                 L"cause your system to slow down.\r\n"
                 L"\r\n"
                 L"The following keys are changed.\r\n"
                 L"\r\n"
                 L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem]\r\n"
                 L"\"NtfsMftZoneReservation\"\r\n");
}

TEST(DescriptionTexts, IndexOutsideTheTablesGivesEmptyText) {
    for (int index : {-1, kGeneralDescriptionCount, 1000}) EXPECT_STREQ(GeneralDescription(index), L"");
    for (int index : {-1, kNetworkDescriptionCount, 1000}) EXPECT_STREQ(NetworkDescription(index), L"");
}

// The Services text: one section per box, each closed by the box's default line.
void ExpectServicesSections(const std::wstring& text, const wchar_t* remoteRegistryDefault) {
    const wchar_t* defaults[kServicesBoxCount] = {
        L"Default Setting: Automatic", L"Default Setting: Automatic", L"Default Setting For All: Manual",
        remoteRegistryDefault,         L"Default Setting: Manual",    L"Default Setting: Automatic",
        L"Default Setting: Automatic", L"Default Setting: Manual",    L"Default Setting: Manual",
    };
    const Lines mediaCenter = {
        L"The following 5 services are disabled:",       L"Windows Media Center Extender Service",
        L"Windows Media Center Receiver Service",        L"Windows Media Center Scheduler Service",
        L"Windows Media Center Service Launcher",        L"Windows Media Player Network Sharing Service",
    };
    Lines lines = SplitCrLf(text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"---Services Tweaks---");
    EXPECT_EQ(lines[1], L"");
    size_t pos = 2;
    auto at = [&](size_t i) { return i < lines.size() ? lines[i] : std::wstring(L"<missing line>"); };
    for (int i = 0; i < kServicesBoxCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at(pos), L"(" + std::wstring(ServicesBoxInfo()[i].caption) + L")");
        EXPECT_EQ(at(pos + 1), L"");
        EXPECT_NE(at(pos + 2), L"");
        EXPECT_EQ(at(pos + 3), L"");
        pos += 4;
        if (i == 2) {
            for (const std::wstring& line : mediaCenter) EXPECT_EQ(at(pos++), line);
            EXPECT_EQ(at(pos++), L"");
        }
        EXPECT_EQ(at(pos++), defaults[i]);
        if (i != 5) {
            EXPECT_EQ(at(pos++), L"") << "an empty line closes every section but Error Reporting's";
        }
    }
    EXPECT_EQ(pos, lines.size());
}

// Remote Registry's default line (box 3) names the running Windows' own default.
TEST(DescriptionTexts, ServicesTextHasOneSectionPerBoxWithItsDefault) {
    const struct {
        StartType remoteRegistry;
        const wchar_t* line;
    } cases[] = {
        {StartType::Auto, L"Default Setting: Automatic"},
        {StartType::Demand, L"Default Setting: Manual"},
        {StartType::Disabled, L"Default Setting: Disabled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        ExpectServicesSections(ServicesDescription(c.remoteRegistry), c.line);
    }
}

// The Visual text with a given key: its title, and the five locations, each after an
// empty line, at the end of the text.
TEST(DescriptionTexts, VisualTextCarriesTheUserKeyInEveryLocation) {
    const wchar_t* locations[] = {
        L"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager",
        L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects",
        L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced",
        L"\\Control Panel",
        L"\\Control Panel\\Desktop",
    };
    struct {
        const char* name;
        std::wstring key;
    } cases[] = {
        {"real key", L"S-1-5-21-3623811015-3361044348-30300820-1013"},
        {"empty key", L""},
        {"key that holds the placeholder", L"x%RegKeyNeeded%x"},
    };
    EXPECT_NE(std::wstring(VisualDescriptionTemplate()).find(kRegKeyNeeded), std::wstring::npos);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring text = VisualDescription(c.key);
        Lines lines = SplitCrLf(text);
        ASSERT_GE(lines.size(), 14u);
        EXPECT_EQ(lines[0], L"---Visual Tweaks---");
        EXPECT_NE(lines[1], L"") << "no empty line after the title";
        const size_t first = lines.size() - 10;
        EXPECT_EQ(lines[first - 1], L"The following registry locations are changed:");
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(lines[first + 2 * i], L"");
            EXPECT_EQ(lines[first + 2 * i + 1], L"HKEY_USERS\\" + c.key + locations[i]);
        }
        std::wstring withoutKey = text;
        for (size_t pos; !c.key.empty() && (pos = withoutKey.find(c.key)) != std::wstring::npos;)
            withoutKey.erase(pos, c.key.size());
        EXPECT_EQ(withoutKey.find(kRegKeyNeeded), std::wstring::npos) << "a placeholder was left";
    }
}

}  // namespace
