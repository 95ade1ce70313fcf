#pragma once
// The backup file's writer. The lines go to a temporary file beside the backup, which
// is moved into place only when every line was written: a backup cut short never
// stands in for a whole one, and the next start tries again.
#include <windows.h>

#include <string>

#include "platform/EventPump.h"

class BackupFile {
public:
    explicit BackupFile(EventPump pump) : pump_(pump) {}
    // A file that was not closed successfully leaves nothing behind: its temporary
    // file is removed.
    ~BackupFile();
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    // The temporary file that stands in for path while it is written.
    static std::wstring TemporaryPath(const std::wstring& path);

    // Starts writing the file at path: creates (or empties) its temporary file.
    bool OpenBackupFile(const std::wstring& path);

    // Runs the event pump, adds the text in the ANSI code page followed by CR LF, runs the
    // pump again. The text reaches the disk when the file is closed.
    bool WriteBackupLine(const std::wstring& text);

    // Writes the text, then moves the whole file into place, replacing an older one. On failure the temporary
    // file is removed and nothing is put in place. True when the file is in place.
    bool CloseBackupFile();

private:
    void Pump() const {
        if (pump_) pump_();
    }
    void Discard();

    EventPump pump_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::wstring path_;
    std::wstring temporary_;
    std::string text_;
    bool failed_ = false;
};
