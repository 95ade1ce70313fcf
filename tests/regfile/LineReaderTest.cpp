// The backup files read back: everything the real writers write is taken, and anything
// they would not write refuses the whole file.
#include <gtest/gtest.h>

#include <functional>

#include "RestoreSupport.h"
#include "regfile/LineReader.h"
#include "backup/Backup.h"
#include "backup/ServicesBackup.h"
#include "tweaks/Tweaks.h"

namespace {

// What the file must give back for a value the registry held.
void ExpectRecorded(const RecordedValue& value, const RawValue& expected, size_t index) {
    SCOPED_TRACE("entry " + std::to_string(index + 1));
    if (!expected.present) {
        EXPECT_EQ(value.kind, RecordedValue::Kind::Absent);
        return;
    }
    switch (expected.type) {
    case REG_DWORD: {
        ASSERT_EQ(value.kind, RecordedValue::Kind::Dword);
        DWORD number = 0;
        memcpy(&number, expected.data.data(), sizeof number);
        EXPECT_EQ(value.number, number);
        break;
    }
    case REG_SZ: {
        ASSERT_EQ(value.kind, RecordedValue::Kind::Text);
        std::wstring text(reinterpret_cast<const wchar_t*>(expected.data.data()),
                          expected.data.size() / sizeof(wchar_t) - 1);
        EXPECT_EQ(value.text, text);
        break;
    }
    case REG_BINARY:
        ASSERT_EQ(value.kind, RecordedValue::Kind::Bytes);
        EXPECT_EQ(value.bytes, expected.data);
        break;
    default: FAIL() << "unexpected type " << expected.type;
    }
}

class RestoreLines : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(userKey_.created());
        ASSERT_TRUE(SeedValues(SeededValues()));
        ASSERT_TRUE(wsearch_.written());
        ASSERT_TRUE(dps_.written());
        RegistryRoutines registry;
        ASSERT_TRUE(CreateRegistryBackup(folder_.path(), registry, kTestUserKey, nullptr, nullptr));
        ASSERT_TRUE(CreateServicesBackup(folder_.path(), registry, ServiceNames(), nullptr));
        values_ = ReadFileBytes(folder_.path() + L"\\VLT_Backup.reg");
        services_ = ReadFileBytes(folder_.path() + L"\\VLT_Backup_Services.reg");
        ASSERT_FALSE(values_.empty());
        ASSERT_FALSE(services_.empty());
    }

    RecordedValuesGuard guard_;
    FreshUserKey userKey_;
    // Delayed automatic start, as the service manager of Windows Vista and later keeps it,
    // and a service without it.
    ServiceKey wsearch_{L"Wsearch", SERVICE_AUTO_START, true};
    ServiceKey dps_{L"DPS", SERVICE_DEMAND_START, false};
    TempFolder folder_;
    std::string values_;
    std::string services_;
};

TEST_F(RestoreLines, TakesEverythingTheWritersWrite) {
    RecordedValues values;
    ASSERT_EQ(ParseRecordedValues(values_, values), L"");
    EXPECT_EQ(values.userKey, kTestUserKey);
    EXPECT_FALSE(values.recordedOn.empty());
    const std::vector<SeededValue> seeded = SeededValues();
    ASSERT_EQ(values.values.size(), seeded.size());
    for (size_t i = 0; i < seeded.size(); ++i) {
        EXPECT_EQ(values.values[i].entry, i);
        ExpectRecorded(values.values[i], seeded[i].restored, i);
    }

    RecordedServices services;
    ASSERT_EQ(ParseRecordedServices(services_, ServiceNames(), services), L"");
    ASSERT_EQ(services.services.size(), ServiceNames().size());
    EXPECT_EQ(services.services.size(), 15u);
    for (const RecordedService& service : services.services) {
        SCOPED_TRACE(std::string(service.name.begin(), service.name.end()));
        if (service.name == L"Wsearch") {
            EXPECT_TRUE(service.installed);
            EXPECT_EQ(service.start, 2u);
            EXPECT_TRUE(service.hasDelayed);
            EXPECT_EQ(service.delayed, 1u);
        } else if (service.name == L"DPS") {
            EXPECT_TRUE(service.installed);
            EXPECT_EQ(service.start, 3u);
            EXPECT_FALSE(service.hasDelayed);
        } else if (service.name == L"cisvc" || service.name == L"helpsvc") {
            EXPECT_FALSE(service.installed);
        }
    }
}

TEST_F(RestoreLines, TakesABackupWrittenWithoutAUser) {
    TempFolder other;
    RegistryRoutines registry;
    ASSERT_TRUE(CreateRegistryBackup(other.path(), registry, L"", nullptr, nullptr));
    RecordedValues values;
    ASSERT_EQ(ParseRecordedValues(ReadFileBytes(other.path() + L"\\VLT_Backup.reg"), values), L"");
    EXPECT_EQ(values.userKey, L"");
    EXPECT_EQ(values.values.size(), 56u);
}

using Edit = std::function<void(std::vector<std::string>&)>;

// The line that holds text, counted from the first line.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
}

TEST_F(RestoreLines, RefusesAValuesFileWithAnyLineItWouldNotWrite) {
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"another key under HKEY_LOCAL_MACHINE",
         [](auto& l) { l[IndexOf(l, "CrashControl]")] = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]"; }},
        {"another value name",
         [](auto& l) { l[IndexOf(l, "\"AutoReboot\"=")] = "\"Shell\"=\"evil.exe\""; }},
        {"a key line in another letter case",
         [](auto& l) { l[IndexOf(l, "CrashControl]")] = "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\crashcontrol]"; }},
        {"an extra value line", [](auto& l) { l.insert(l.begin() + IndexOf(l, "CrashControl]") + 2, "\"AutoReboot\"=-"); }},
        {"a line removed", [](auto& l) { l.erase(l.begin() + IndexOf(l, "CrashControl]")); }},
        {"the last lines missing", [](auto& l) { l.resize(l.size() - 2); }},
        {"a line after the end", [](auto& l) { l.push_back("[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]"); }},
        {"a comment of its own", [](auto& l) { l[2] = ";exported by hand"; }},
        {"another header", [](auto& l) { l[0] = "REGEDIT4"; }},
        {"a dword of seven digits", [](auto& l) { l[IndexOf(l, "\"SMB2\"=")] = "\"SMB2\"=dword:0000001"; }},
        {"a dword with a prefix", [](auto& l) { l[IndexOf(l, "\"SMB2\"=")] = "\"SMB2\"=dword:0x000001"; }},
        // Types as the program writes them only: binary as "hex:", no leading zero but
        // the one that marks stored text bytes, ANSI text with its closing NUL.
        {"binary as a type number", [](auto& l) { l[IndexOf(l, "\"SMB2\"=")] = "\"SMB2\"=hex(3):01"; }},
        {"a type in capitals", [](auto& l) { l[IndexOf(l, "\"SMB2\"=")] = "\"SMB2\"=hex(B):01"; }},
        {"a marked type that is no text", [](auto& l) { l[IndexOf(l, "\"SMB2\"=")] = "\"SMB2\"=hex(04):01"; }},
        {"a type of two leading zeros", [](auto& l) { l[IndexOf(l, "\"SMB2\"=")] = "\"SMB2\"=hex(001):61,00"; }},
        {"ANSI text without its NUL", [](auto& l) { l[IndexOf(l, "\"SMB2\"=")] = "\"SMB2\"=hex(2):25,54"; }},
        {"hex bytes of one digit", [](auto& l) { l[IndexOf(l, "\"UserPreferencesMask\"=")] = "\"UserPreferencesMask\"=hex:9E,3,07"; }},
        {"a bare double quote in text",
         [](auto& l) { l[IndexOf(l, "\"WaitToKillServiceTimeout\"=")] = "\"WaitToKillServiceTimeout\"=\"a\"b\""; }},
        {"an escape the program does not write",
         [](auto& l) { l[IndexOf(l, "\"WaitToKillServiceTimeout\"=")] = "\"WaitToKillServiceTimeout\"=\"a\\nb\""; }},
        // A removed key is followed by the deletion of its default value, nothing else.
        {"data under a removed key",
         [](auto& l) {
             const size_t i = IndexOf(l, "\\shell\\open]");
             l[i].insert(1, "-");
             l[i + 1] = "@=\"Open\"";
         }},
        {"a key deletion", [](auto& l) { l[IndexOf(l, "CrashControl]")] = "[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\CrashControl]"; }},
        {"another user's key in one line",
         [](auto& l) {
             const size_t i = IndexOf(l, "\\DWM]");
             l[i] = "[HKEY_USERS\\S-1-5-21-1-2-3-500\\Software\\Microsoft\\Windows\\DWM]";
         }},
        {"a user's key with a backslash",
         [](auto& l) {
             for (auto& line : l)
                 if (line.rfind("[HKEY_USERS\\", 0) == 0) line.insert(12, "X\\");
         }},
    };
    const std::vector<std::string> lines = LinesOf(values_);
    ASSERT_EQ(lines.size(), 128u);
    for (const auto& c : cases) {
        std::vector<std::string> edited = lines;
        c.edit(edited);
        RecordedValues values;
        EXPECT_NE(ParseRecordedValues(Joined(edited), values), L"") << c.what;
    }
    RecordedValues values;
    EXPECT_EQ(ParseRecordedValues(Joined(lines), values), L"") << "the unedited lines";
}

// A UTF-16 text, as the registry editor exports it.
std::string Utf16(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The same file spoiled in ways that have nothing to do with its lines' contents.
std::vector<std::pair<const char*, std::string>> Spoiled(const std::string& good) {
    const std::vector<std::string> lines = LinesOf(good);
    std::string lineFeeds;
    for (const std::string& line : lines) lineFeeds += line + "\n";
    std::string withNul = good;
    withNul[lines[0].size() / 2] = '\0';
    return {
        {"empty", ""},
        {"cut in the middle of a line", good.substr(0, good.size() / 2 + 3)},
        {"cut after a whole line", Joined(std::vector<std::string>(lines.begin(), lines.begin() + lines.size() / 2))},
        {"without its last CR LF", good.substr(0, good.size() - 2)},
        {"UTF-16", Utf16(good)},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + good},
        {"line feeds alone", lineFeeds},
        {"a NUL inside", withNul},
    };
}

TEST_F(RestoreLines, RefusesFilesThatAreNotTheProgramsText) {
    for (const auto& c : Spoiled(values_)) {
        RecordedValues values;
        EXPECT_NE(ParseRecordedValues(c.second, values), L"") << "values file: " << c.first;
    }
    for (const auto& c : Spoiled(services_)) {
        RecordedServices services;
        EXPECT_NE(ParseRecordedServices(c.second, ServiceNames(), services), L"") << "services file: " << c.first;
    }
}

TEST_F(RestoreLines, RefusesAServicesFileWithAnyLineItWouldNotWrite) {
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"another service", [](auto& l) { l[IndexOf(l, "\\DPS]")] = "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Spooler]"; }},
        {"another value", [](auto& l) { l[IndexOf(l, "\\DPS]") + 1] = "\"ImagePath\"=\"evil.exe\""; }},
        {"a start type as text", [](auto& l) { l[IndexOf(l, "\\DPS]") + 1] = "\"Start\"=\"3\""; }},
        // Only what a service's start type can be: automatic, manual, disabled. SERVICE_NO_CHANGE
        // would be "restored" as nothing at all; boot and system start are for drivers only,
        // and the catalogue names none.
        {"start type SERVICE_NO_CHANGE", [](auto& l) { l[IndexOf(l, "\\DPS]") + 1] = "\"Start\"=dword:ffffffff"; }},
        {"start type 5", [](auto& l) { l[IndexOf(l, "\\DPS]") + 1] = "\"Start\"=dword:00000005"; }},
        {"boot start", [](auto& l) { l[IndexOf(l, "\\DPS]") + 1] = "\"Start\"=dword:00000000"; }},
        {"system start", [](auto& l) { l[IndexOf(l, "\\DPS]") + 1] = "\"Start\"=dword:00000001"; }},
        {"a service out of order", [](auto& l) { std::swap(l[IndexOf(l, "cisvc")], l[IndexOf(l, "helpsvc")]); }},
        {"a service left out", [](auto& l) { l.erase(l.begin() + IndexOf(l, "helpsvc")); }},
        {"a key without its start type", [](auto& l) { l.erase(l.begin() + IndexOf(l, "\\DPS]") + 1); }},
        {"delayed start twice", [](auto& l) {
             const size_t i = IndexOf(l, "\"DelayedAutostart\"");
             l.insert(l.begin() + i, l[i]);
         }},
        {"another section title", [](auto& l) { l[4] = ";General Tweaks"; }},
        {"the closing rule missing", [](auto& l) { l.resize(l.size() - 2); l.push_back(""); }},
    };
    const std::vector<std::string> lines = LinesOf(services_);
    for (const auto& c : cases) {
        std::vector<std::string> edited = lines;
        c.edit(edited);
        RecordedServices services;
        EXPECT_NE(ParseRecordedServices(Joined(edited), ServiceNames(), services), L"") << c.what;
    }
    RecordedServices services;
    EXPECT_EQ(ParseRecordedServices(Joined(lines), ServiceNames(), services), L"") << "the unedited lines";
}

}  // namespace

namespace {
// The services file records each service that a Services command names, once.
TEST(ServicesRecorded, EveryServiceTheCatalogueNamesOnce) {
    EXPECT_EQ(ServiceNames(),
              (std::vector<std::wstring>{L"cisvc", L"Wsearch", L"helpsvc", L"Mcx2Svc", L"ehRecvr", L"ehSched",
                                         L"ehstart", L"WMPNetworkSvc", L"RemoteRegistry", L"stisvc", L"WerSvc",
                                         L"ERSvc", L"DPS", L"fdPHost", L"SSDPSRV"}));
}
}  // namespace
