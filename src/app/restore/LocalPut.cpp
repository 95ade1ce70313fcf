#include "app/restore/LocalPut.h"

#include <windows.h>

PutOutcome PutFileInPlace(const std::wstring& path, const std::string& bytes, bool replaceExisting,
                          unsigned long* error) {
    const std::wstring temporary = path + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (error) *error = GetLastError();
        return PutOutcome::Failed;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    ok = ok && MoveFileExW(temporary.c_str(), path.c_str(),
                           MOVEFILE_WRITE_THROUGH | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0));
    if (!ok) {
        if (error) *error = GetLastError();
        DeleteFileW(temporary.c_str());
        return PutOutcome::Failed;
    }
    return PutOutcome::InPlace;
}
