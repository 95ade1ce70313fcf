#include "backup/BackupFile.h"

#include "platform/Files.h"

BackupFile::~BackupFile() { Discard(); }

std::wstring BackupFile::TemporaryPath(const std::wstring& path) { return path + L".tmp"; }

bool BackupFile::OpenBackupFile(const std::wstring& path) {
    Discard();
    path_ = path;
    temporary_ = TemporaryPath(path);
    failed_ = false;
    text_.clear();
    // A temporary file left by an earlier start that was cut short is emptied and reused.
    file_ = CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        // Not ours to remove: it may be another writer's file, or no file at all.
        temporary_.clear();
        failed_ = true;
        return false;
    }
    return true;
}

bool BackupFile::WriteBackupLine(const std::wstring& text) {
    Pump();
    if (file_ == INVALID_HANDLE_VALUE || failed_) return false;
    // The lines gather in memory and reach the file in one write when it is closed: the
    // file is only put in place whole anyway, and one write costs less than 128.
    text_ += ToAnsi(text);
    text_ += "\r\n";
    Pump();
    return true;
}

bool BackupFile::CloseBackupFile() {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = !failed_ &&
              WriteFile(file_, text_.data(), static_cast<DWORD>(text_.size()), &written, nullptr) &&
              written == text_.size();
    text_.clear();
    ok = ok && FlushFileBuffers(file_);
    ok = CloseHandle(file_) && ok;
    file_ = INVALID_HANDLE_VALUE;
    ok = ok && MoveFileExW(temporary_.c_str(), path_.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        failed_ = true;
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void BackupFile::Discard() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
    if (!temporary_.empty()) {
        DeleteFileW(temporary_.c_str());
        temporary_.clear();
    }
}
