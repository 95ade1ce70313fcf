#include "app/apply/RestartBatch.h"

#include <windows.h>

#include "app/texts/AppInfo.h"
#include "platform/Files.h"

namespace {
// Closes the file handle when the write is done, whatever happened.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (valid()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};
}  // namespace

std::wstring RestartBatchFolder(const std::wstring& tempFolder, const std::wstring& programFolder) {
    return tempFolder.empty() ? programFolder : tempFolder;
}

std::wstring RestartBatchPath(const std::wstring& folder) {
    std::wstring path = folder;
    if (path.empty() || path.back() != L'\\') path += L'\\';
    return path + kRestartBatchName;
}

std::string RestartBatchText(const std::wstring& path) {
    const std::wstring text = L"@echo off\r\n"
                              L"start %systemroot%\\system32\\SHUTDOWN.exe -r -f -t 15\r\n"
                              L"del /f /q \"" + path + L"\"\r\n";
    return ToAnsi(text);
}

bool WriteRestartBatch(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    const std::string bytes = RestartBatchText(path);
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}
