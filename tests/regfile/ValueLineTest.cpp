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

StoredValue Stored(const RawValue& raw) {
    StoredValue stored;
    if (!raw.present) return stored;
    stored.state = StoredValue::State::Present;
    stored.type = raw.type;
    stored.data = raw.data;
    return stored;
}

RawValue Typed(DWORD type, std::vector<BYTE> bytes) { return RawValue{true, type, std::move(bytes)}; }

// The line that records a stored value exactly, for the registry editor and the restore.
// Where today's lines were exact they stay byte for byte.
TEST(RecordedValueLine, EveryTypeExactlyAndTheExactLinesOfBeforeUnchanged) {
    std::wstring doubled(L"abc\0", 4);
    const struct {
        const char* what;
        BackupForm form;
        RawValue stored;
        std::wstring expected;
    } cases[] = {
        // As before.
        {"DWORD 0", F::Dword, Dword(0), L"\"v\"=dword:00000000"},
        {"DWORD 20000 in hexadecimal", F::Dword, Dword(20000), L"\"v\"=dword:00004E20"},
        {"DWORD 4294967295", F::Dword, Dword(4294967295u), L"\"v\"=dword:FFFFFFFF"},
        {"DWORD under a string entry", F::String, Dword(20000), L"\"v\"=dword:00004E20"},
        {"DWORD under a hex entry", F::Hex, Dword(0x80073E9E), L"\"v\"=dword:80073E9E"},
        {"DWORD as a default value", F::Default, Dword(7), L"@=dword:00000007"},
        {"missing value", F::Dword, Absent(), L"\"v\"=-"},
        {"plain text", F::String, Sz(L"say \"C:\\x\""), L"\"v\"=\"say \\\"C:\\\\x\\\"\""},
        {"plain default text", F::Default, Sz(L"Open"), L"@=\"Open\""},
        {"empty default text", F::Default, Sz(L""), L"@=\"\""},
        {"binary mask", F::Hex, Binary(kMask), L"\"v\"=hex:9E,3E,07,80,12,00,00,00"},
        // Text under a dword entry is text: a number would come back of another type.
        {"text \"1\" under a dword entry", F::Dword, Sz(L"1"), L"\"v\"=\"1\""},
        {"text \"abc\" under a dword entry", F::Dword, Sz(L"abc"), L"\"v\"=\"abc\""},
        // Empty text is a value, not a deletion.
        {"empty REG_SZ", F::String, Sz(L""), L"\"v\"=\"\""},
        {"no bytes of REG_BINARY", F::Hex, Binary({}), L"\"v\"=hex:"},
        // A missing default value is deleted, not made empty.
        {"missing default", F::Default, Absent(), L"@=-"},
        // Every other type, and data a quoted line would change, as the bytes of its type.
        // Text types as the ANSI text the registry editor reads from an ANSI file.
        {"REG_EXPAND_SZ unexpanded", F::String, ExpandSz(L"%T%"), L"\"v\"=hex(2):25,54,25,00"},
        {"REG_MULTI_SZ", F::String, MultiSz(std::wstring(L"a\0b", 3)), L"\"v\"=hex(7):61,00,62,00,00"},
        {"REG_QWORD", F::Dword, Typed(REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}),
         L"\"v\"=hex(b):01,02,03,04,05,06,07,08"},
        {"REG_NONE", F::Dword, Typed(REG_NONE, {}), L"\"v\"=hex(0):"},
        {"DWORD of two bytes", F::Dword, Typed(REG_DWORD, {0x34, 0x12}), L"\"v\"=hex(4):34,12"},
        {"DWORD without data", F::Dword, Typed(REG_DWORD, {}), L"\"v\"=hex(4):"},
        {"REG_SZ with a line break", F::String, Sz(L"a\r\nb"), L"\"v\"=hex(1):61,0D,0A,62,00"},
        {"REG_SZ with a doubled terminator", F::String, Sz(doubled), L"\"v\"=hex(1):61,62,63,00,00"},
        // Text data ANSI cannot carry: the stored bytes, for the restore.
        {"REG_SZ without its terminator", F::String, Typed(REG_SZ, {0x61, 0x00}), L"\"v\"=hex(01):61,00"},
        {"REG_SZ of an odd byte count", F::String, Typed(REG_SZ, {0x61, 0x00, 0x00}), L"\"v\"=hex(01):61,00,00"},
        {"REG_EXPAND_SZ without its terminator", F::String, Typed(REG_EXPAND_SZ, {0x25, 0x00}),
         L"\"v\"=hex(02):25,00"},
        {"a type above fifteen", F::Hex, Typed(0x12345, {0xAB}), L"\"v\"=hex(12345):AB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordedValueLine(c.form, L"v", Stored(c.stored)), c.expected) << c.what;

    // Text the file's code page cannot hold exactly goes as bytes.
    if (GetACP() != CP_UTF8) {
        EXPECT_EQ(RecordedValueLine(F::String, L"v", Stored(Sz(L"\u4E2D"))), L"\"v\"=hex(01):2D,4E,00,00");
        EXPECT_EQ(RecordedValueLine(F::String, L"v", Stored(MultiSz(std::wstring(L"\u4E2D\0b", 3)))),
                  L"\"v\"=hex(07):2D,4E,00,00,62,00,00,00,00,00");
    }
}

TEST(RecordedKeyLine, AMissingKeyOfADefaultEntryIsRemovedByTheImport) {
    StoredValue keyMissing;
    keyMissing.state = StoredValue::State::KeyMissing;
    StoredValue valueMissing;
    const BackupEntry& open = kBackupEntries[25];  // *\shell\open, default
    const BackupEntry& verbose = kBackupEntries[11];  // verbosestatus, dword
    EXPECT_EQ(RecordedKeyLine(open, L"", keyMissing), L"[-HKEY_CLASSES_ROOT\\*\\shell\\open]");
    EXPECT_EQ(RecordedKeyLine(open, L"", valueMissing), L"[HKEY_CLASSES_ROOT\\*\\shell\\open]");
    // A named value's key is never removed: the deletion of the value is what was there.
    EXPECT_EQ(RecordedKeyLine(verbose, L"", keyMissing),
              L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\system]");
    EXPECT_EQ(RecordedValueLine(F::Default, L"", keyMissing), L"@=-");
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
