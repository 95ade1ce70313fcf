// The value lines: what was read in, one line of the import format out.
#include <gtest/gtest.h>

#include "BackupTestSupport.h"
#include "regfile/LineWriter.h"
#include "registry/RegistryRoutines.h"

namespace {

using F = BackupForm;

struct LineCase {
    const char* what;
    BackupForm form;
    RegValue read;
    std::wstring expected;
};

const std::vector<BYTE> kMask = {0x9E, 0x3E, 0x07, 0x80, 0x12, 0x00, 0x00, 0x00};

TEST(ValueLine, EachFormForWhatWasRead) {
    const LineCase cases[] = {
        {"dword text is padded to eight digits", F::Dword, RegValue(L"1"), L"\"v\"=dword:00000001"},
        {"dword digits keep their case", F::Dword, RegValue(L"4e20"), L"\"v\"=dword:00004e20"},
        {"eight dword digits stay", F::Dword, RegValue(L"FFFFFFFF"), L"\"v\"=dword:FFFFFFFF"},
        {"a dword entry holding a word keeps it as text", F::Dword, RegValue(L"Yes"), L"\"v\"=\"Yes\""},
        {"a dword entry holding ten digits keeps them as text", F::Dword, RegValue(L"1234567890"),
         L"\"v\"=\"1234567890\""},
        {"nine hex digits are no dword", F::Dword, RegValue(L"000000001"), L"\"v\"=\"000000001\""},
        {"a dword entry holding bytes keeps them", F::Dword, RegValue(std::vector<BYTE>{1, 0xA0}),
         L"\"v\"=hex:01,A0"},
        {"a missing dword is deleted", F::Dword, RegValue(), L"\"v\"=-"},
        {"an empty dword text is deleted", F::Dword, RegValue(L""), L"\"v\"=-"},
        {"a string that looks like a number stays a string", F::String, RegValue(L"1"), L"\"v\"=\"1\""},
        {"backslash and double quote are escaped", F::String, RegValue(L"say \"C:\\x\""),
         L"\"v\"=\"say \\\"C:\\\\x\\\"\""},
        {"an empty string is deleted", F::String, RegValue(L""), L"\"v\"=-"},
        {"a doubled terminator is not part of the text", F::String, RegValue(std::wstring(L"ab\0", 3)),
         L"\"v\"=\"ab\""},
        // A line break would let the data write lines of its own into the file.
        {"a string ends at a line break", F::String,
         RegValue(L"a\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\"x\"=\"y\""), L"\"v\"=\"a\""},
        {"a string ends at a bare line feed", F::String, RegValue(L"a\nb"), L"\"v\"=\"a\""},
        {"a text starting with a line break is empty", F::String, RegValue(L"\r\nb"), L"\"v\"=-"},
        {"of several items the first is kept", F::String, RegValue(std::wstring(L"a\0b", 3)),
         L"\"v\"=\"a\""},
        {"a string entry holding bytes keeps them", F::String, RegValue(std::vector<BYTE>{0xAB}),
         L"\"v\"=hex:AB"},
        {"a missing default value is written empty", F::Default, RegValue(), L"@=\"\""},
        {"a default value is escaped like a string", F::Default, RegValue(L"\"C:\\e.exe\" \"%1\""),
         L"@=\"\\\"C:\\\\e.exe\\\" \\\"%1\\\"\""},
        {"a default value holding bytes keeps them", F::Default, RegValue(std::vector<BYTE>{1}),
         L"@=hex:01"},
        {"bytes keep their leading zeros", F::Hex, RegValue(kMask),
         L"\"v\"=hex:9E,3E,07,80,12,00,00,00"},
        {"no bytes is a deletion", F::Hex, RegValue(std::vector<BYTE>()), L"\"v\"=-"},
        {"a missing mask is deleted", F::Hex, RegValue(), L"\"v\"=-"},
        {"a hex entry holding text keeps it", F::Hex, RegValue(L"abc"), L"\"v\"=\"abc\""},
        // A number read from a REG_DWORD stays a number under any form.
        {"a string entry holding a dword", F::String, RegValue::FromDword(0x4E20), L"\"v\"=dword:00004E20"},
        {"a hex entry holding a dword", F::Hex, RegValue::FromDword(0x80073E9E), L"\"v\"=dword:80073E9E"},
        {"a default value holding a dword", F::Default, RegValue::FromDword(5), L"@=dword:00000005"},
        {"a dword entry holding a dword", F::Dword, RegValue::FromDword(0), L"\"v\"=dword:00000000"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(ValueLine(c.form, L"v", c.read), c.expected) << c.what;
}

TEST(ValueLine, EightByteMaskGivesTwentyThreeCharacters) {
    std::wstring line = ValueLine(F::Hex, L"UserPreferencesMask", RegValue(kMask));
    const std::wstring prefix = L"\"UserPreferencesMask\"=hex:";
    ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0) << line;
    EXPECT_EQ(line.size() - prefix.size(), 23u);
}

TEST(FormatDword, PadsToEightAndRefusesLonger) {
    EXPECT_EQ(FormatDword(L"1"), L"00000001");
    EXPECT_EQ(FormatDword(L"FFFFFFFF"), L"FFFFFFFF");
    EXPECT_EQ(FormatDword(L"123456789"), L"");
}

// What the registry object reads from stored data, and the line that gives.
struct StoredCase {
    const char* what;
    BackupForm form;
    RawValue stored;
    std::wstring expected;
};

TEST(ValueLine, FromStoredData) {
    const std::wstring path = L"Software\\VelotuneBackupTest\\Values";
    ASSERT_TRUE(SetEnvironmentVariableW(L"VT_BACKUP_DIR", L"C:\\dir"));
    std::wstring doubled(L"abc\0", 4);
    const StoredCase cases[] = {
        {"DWORD 0", F::Dword, Dword(0), L"\"v\"=dword:00000000"},
        {"DWORD 1", F::Dword, Dword(1), L"\"v\"=dword:00000001"},
        {"DWORD 20000 in hexadecimal", F::Dword, Dword(20000), L"\"v\"=dword:00004E20"},
        {"DWORD 4294967295", F::Dword, Dword(4294967295u), L"\"v\"=dword:FFFFFFFF"},
        {"string \"1\" under a dword entry", F::Dword, Sz(L"1"), L"\"v\"=dword:00000001"},
        {"string \"abc\" under a dword entry keeps its digits", F::Dword, Sz(L"abc"), L"\"v\"=dword:00000abc"},
        {"DWORD of two bytes", F::Dword, RawValue{true, REG_DWORD, {0x34, 0x12}}, L"\"v\"=dword:00001234"},
        {"DWORD without data", F::Dword, RawValue{true, REG_DWORD, {}}, L"\"v\"=dword:00000000"},
        {"DWORD under a string entry", F::String, Dword(20000), L"\"v\"=dword:00004E20"},
        {"DWORD under a hex entry", F::Hex, Dword(0x80073E9E), L"\"v\"=dword:80073E9E"},
        {"DWORD as a default value", F::Default, Dword(7), L"@=dword:00000007"},
        {"missing dword", F::Dword, Absent(), L"\"v\"=-"},
        {"empty REG_SZ", F::String, Sz(L""), L"\"v\"=-"},
        {"REG_EXPAND_SZ expanded", F::String, ExpandSz(L"%VT_BACKUP_DIR%\\x"),
         L"\"v\"=\"C:\\\\dir\\\\x\""},
        {"REG_SZ with a doubled terminator", F::String, Sz(doubled), L"\"v\"=\"abc\""},
        {"REG_MULTI_SZ", F::String, MultiSz(std::wstring(L"a\0b", 3)), L"\"v\"=\"a\""},
        {"missing default", F::Default, Absent(), L"@=\"\""},
        {"binary mask", F::Hex, Binary(kMask), L"\"v\"=hex:9E,3E,07,80,12,00,00,00"},
    };
    RegistryRoutines registry;
    registry.hkey = kHkeyCurrentUser;
    registry.KeyRoot = L"Software\\VelotuneBackupTest";
    registry.Subkey = L"Values";
    for (const StoredCase& c : cases) {
        const std::wstring name = c.form == F::Default ? L"" : L"v";
        DeleteKeyTree(kHkeyCurrentUser, path);
        if (c.stored.present) {
            ASSERT_TRUE(WriteRaw(kHkeyCurrentUser, path, name, c.stored)) << c.what;
        }
        EXPECT_EQ(ValueLine(c.form, L"v", registry.GetRegistryValue(name)), c.expected) << c.what;
    }
    DeleteKeyTree(kHkeyCurrentUser, L"Software\\VelotuneBackupTest");
    SetEnvironmentVariableW(L"VT_BACKUP_DIR", nullptr);
}

// Sets the user's short date and long time formats for one test, then puts them back.
class UserDateTimeFormats {
public:
    UserDateTimeFormats(const wchar_t* shortDate, const wchar_t* longTime)
        : oldDate_(Get(LOCALE_SSHORTDATE)), oldTime_(Get(LOCALE_STIMEFORMAT)) {
        ok_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, shortDate) &&
              SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, longTime);
    }
    ~UserDateTimeFormats() {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, oldDate_.c_str());
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, oldTime_.c_str());
    }
    bool ok() const { return ok_; }

private:
    static std::wstring Get(LCTYPE type) {
        wchar_t buffer[128] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 128);
        return buffer;
    }
    std::wstring oldDate_, oldTime_;
    bool ok_ = false;
};

TEST(CommentLine, UsesTheUsersShortDateAndLongTime) {
    UserDateTimeFormats formats(L"dd.MM.yyyy", L"HH-mm-ss");
    ASSERT_TRUE(formats.ok());
    SYSTEMTIME date = {2024, 3, 4, 7, 23, 59, 59, 0};
    SYSTEMTIME time = {2024, 3, 5, 8, 0, 0, 7, 0};
    // The date comes from the first reading of the clock, the time from the second.
    EXPECT_EQ(CommentLine(date, time), L";Corvalen - Velotune Backup File 07.03.2024 00-00-07");
}

}  // namespace
