// The notes of what the running Windows makes of a tweak, in words: each says its kind
// first, and each is the text that the Windows versions page documents.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/texts/NoteTexts.h"

namespace {

std::string ReadPage() {
    HANDLE file = CreateFileW(WINDOWS_VERSIONS_PAGE, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(NoteTexts, EachSaysItsKindFirstAndIsOnTheWindowsVersionsPage) {
    const std::string page = ReadPage();
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(std::wstring(NoteText(Note::None)), L"");
    for (int n = 1; n < kNoteCount; ++n) {
        const Note note = static_cast<Note>(n);
        const std::wstring text = NoteText(note);
        SCOPED_TRACE(Ascii(text));
        const std::wstring kind = KindOf(note) == NoteKind::Risk ? L"risk. " : L"no effect";
        EXPECT_EQ(text.rfind(kind, 0), 0u);
        EXPECT_NE(page.find("\"" + Ascii(text) + "\""), std::string::npos) << "not on docs/windows-versions.md";
    }
}

TEST(NoteTexts, OneLineOfAllNotesAfterOnThisWindows) {
    EXPECT_EQ(OnThisWindowsLine({}), L"");
    EXPECT_EQ(OnThisWindowsLine({Note::None}), L"");
    EXPECT_EQ(OnThisWindowsLine({Note::NoSmb2BeforeVista}),
              L"On this Windows: no effect. SMB2 came with Windows Vista.\r\n");
    // A second note follows the first after a blank, capitalised as a sentence.
    EXPECT_EQ(NotesCell({Note::ErrorReportingOnServers, Note::ErrorReportingServiceGone}),
              L"risk. Microsoft advises against disabling Windows Error Reporting on Windows Server. No effect on "
              L"ERSvc: the old Error Reporting service is gone since Windows Vista.");
}

}  // namespace
