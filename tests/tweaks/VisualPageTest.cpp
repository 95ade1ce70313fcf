// The texts of the Visual category's mask value and their parsing.
#include "TweakTesting.h"

namespace {

// A text parses only as pairs of hex digits, each pair followed by exactly one space. On failure
// the vector must keep its old contents, and each case checks this against the seed.
TEST(MaskText, ParsesOnlyWellFormedByteText) {
    // The seed byte lets a failed parse be told apart from one that cleared or rewrote the output.
    const std::vector<BYTE> untouched{0x01};
    struct Case {
        const wchar_t* text;
        bool parses;
        std::vector<BYTE> bytes;
    };
    // Success replaces the seed outright. For example, the empty text parses and leaves no bytes,
    // not the seed 0x01.
    const Case cases[] = {
        {txtValue, true, {0x9E, 0x3E, 0x07, 0x80}},
        {txtValue2, true, {0x90, 0x12, 0x03, 0x80}},
        {L"9E 3E 07 80 ", true, {0x9E, 0x3E, 0x07, 0x80}},
        {L"ff a0 ", true, {0xFF, 0xA0}},  // lower case is upper-cased first
        {L"A0 ", true, {0xA0}},
        {L"FF ", true, {0xFF}},
        {L"", true, {}},
        {L"9e 3e 07 80", false, untouched},  // the last byte lacks its space
        {L"9e 3g 07 80 ", false, untouched},
        {L"9e-3e ", false, untouched},
        {L"9e  3e ", false, untouched},
        {L"9", false, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text \"" << std::string(c.text, c.text + wcslen(c.text)) << "\"");
        std::vector<BYTE> bytes = untouched;
        // Both the return value and the resulting bytes are checked, so a parse that reports
        // failure but still writes bytes is caught.
        EXPECT_EQ(ParseByteArray(c.text, bytes), c.parses);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(MaskText, FixedTextsFillMaskBytesAndHexDigitsDecode) {
    RegistryRoutines registry;
    RecordingRunner runner;
    ApplyContext context{registry, runner, L"", NoEvents, {}};
    // Calling Off and then On shows that each call replaces MaskBytes rather than appending: the
    // result after On has exactly four bytes.
    EXPECT_TRUE(pbParseByteArrayOff(context));
    EXPECT_EQ(context.MaskBytes, (std::vector<BYTE>{0x90, 0x12, 0x03, 0x80}));
    EXPECT_TRUE(pbParseByteArrayOn(context));
    EXPECT_EQ(context.MaskBytes, (std::vector<BYTE>{0x9E, 0x3E, 0x07, 0x80}));

    // One ASCII hex digit maps to its value, and a letter beyond F gives -1.
    EXPECT_EQ(UnHex4BitsASCII('0'), 0);
    EXPECT_EQ(UnHex4BitsASCII('9'), 9);
    EXPECT_EQ(UnHex4BitsASCII('A'), 10);
    EXPECT_EQ(UnHex4BitsASCII('F'), 15);
    EXPECT_EQ(UnHex4BitsASCII('G'), -1);
    // The high digit comes first: "A0" gives 10 * 16 + 0 = 160 = 0xA0.
    EXPECT_EQ(UnHexByte(L"A0"), 0xA0);
    EXPECT_EQ(UnHexByte(L"07"), 0x07);
}

}  // namespace
