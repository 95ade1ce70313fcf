#include "backup/BackupFile.h"

#include "platform/Files.h"

BackupFile::~BackupFile() { Discard(); }

std::wstring BackupFile::TemporaryPath(const std::wstring& path) { return path + L".tmp"; }

bool BackupFile::OpenBackupFile(const std::wstring& path) {
    Discard();
    path_ = path;
    temporary_ = TemporaryPath(path);
    failed_ = false;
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
    std::string bytes = ToAnsi(text);
    bytes += "\r\n";
    DWORD written = 0;
    if (!WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        failed_ = true;
    Pump();
    return !failed_;
}

bool BackupFile::CloseBackupFile() {
    if (file_ == INVALID_HANDLE_VALUE) return false;
    bool ok = !failed_ && FlushFileBuffers(file_);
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
