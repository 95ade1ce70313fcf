#include "backup/BackupFile.h"

bool BackupFile::OpenBackupFile(const std::wstring& path) {
    path_ = path;
    text_.clear();
    open_ = true;
    return true;
}

bool BackupFile::WriteBackupLine(const std::wstring& text) {
    Pump();
    if (!open_) return false;
    // One write when the file is closed costs less than 128.
    text_ += ToAnsi(text);
    text_ += "\r\n";
    Pump();
    return true;
}

PutOutcome BackupFile::CloseBackupFile() {
    if (!open_) return PutOutcome::Failed;
    open_ = false;
    PutOutcome outcome = PutFileInPlace(path_, text_, false);
    text_.clear();
    return outcome;
}
