#include "app/texts/NoteTexts.h"

#include <cwctype>

const wchar_t* NoteText(Note note) {
    switch (note) {
    case Note::None: return L"";
    case Note::SessionSpaceDynamic:
        return L"no effect on SessionViewSize and SessionPoolSize: since Windows Vista, session space is sized as needed.";
    case Note::NoVdmOn64Bit: return L"no effect. 64-bit Windows cannot run 16-bit programs.";
    case Note::OpenVerbTaken:
        return L"risk. The menu item takes the Open command of every file type; Microsoft advises against changing it.";
    case Note::Smb1ClientNotInstalled:
        return L"no effect on oplocksdisabled: the SMB1 client that reads it is not installed by default since Windows 10 version 1709.";
    case Note::NoSmb2BeforeVista: return L"no effect. SMB2 came with Windows Vista.";
    case Note::Smb2OffForcesSmb1:
        return L"risk. Turning SMB2 off leaves only SMB1, which Microsoft advises against.";
    case Note::Smb2OffStopsSharing:
        return L"risk. With SMB1 not installed, turning SMB2 off leaves this PC sharing no files.";
    case Note::IndexingServiceGone: return L"no effect on cisvc: the Indexing Service is gone since Windows 8.";
    case Note::HelpServiceGone: return L"no effect. The Help and Support service is gone since Windows Vista.";
    case Note::ErrorReportingServiceGone:
        return L"no effect on ERSvc: the old Error Reporting service is gone since Windows Vista.";
    case Note::RemoteRegistryOnServers:
        return L"risk. Microsoft advises against disabling Remote Registry on Windows Server: remote management needs it.";
    case Note::ErrorReportingOnServers:
        return L"risk. Microsoft advises against disabling Windows Error Reporting on Windows Server.";
    case Note::NoCompositionBeforeVista: return L"no effect. Windows XP and 2003 have no desktop composition.";
    case Note::CompositionAlwaysOn: return L"no effect. Desktop composition cannot be turned off since Windows 8.";
    case Note::NoClassicStyle: return L"no effect. Visual styles cannot be turned off since Windows 8.";
    }
    return L"";
}

std::wstring NotesCell(const std::vector<Note>& notes) {
    std::wstring cell;
    for (Note note : notes) {
        std::wstring text = NoteText(note);
        if (text.empty()) continue;
        if (!cell.empty()) {
            text[0] = static_cast<wchar_t>(std::towupper(text[0]));
            cell += L' ';
        }
        cell += text;
    }
    return cell;
}

std::wstring OnThisWindowsLine(const std::vector<Note>& notes) {
    const std::wstring cell = NotesCell(notes);
    return cell.empty() ? cell : L"On this Windows: " + cell + L"\r\n";
}
