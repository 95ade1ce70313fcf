#pragma once
// The backup file's writer. The lines gather in memory and the whole file is put in place
// at once when it is closed (PutFileInPlace): a backup cut short never stands in for a
// whole one, and the next start tries again. An existing backup is never replaced.
#include <string>

#include "platform/EventPump.h"
#include "platform/Files.h"

class BackupFile {
public:
    explicit BackupFile(EventPump pump) : pump_(pump) {}
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    // Starts a new file for path; nothing reaches the disk before it is closed.
    bool OpenBackupFile(const std::wstring& path);

    // Runs the event pump, adds the text in the ANSI code page followed by CR LF, runs the
    // pump again.
    bool WriteBackupLine(const std::wstring& text);

    // Puts the whole file in place without replacing a backup that is already there: a
    // writer that comes second keeps the first one's file (AlreadyThere), which holds the
    // state from before any change. Failed leaves nothing behind.
    PutOutcome CloseBackupFile();

private:
    void Pump() const {
        if (pump_) pump_();
    }

    EventPump pump_;
    std::wstring path_;
    std::string text_;
    bool open_ = false;
};
