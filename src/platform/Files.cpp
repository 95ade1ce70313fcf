#include "platform/Files.h"

#include <windows.h>
#include <shlobj.h>

bool FileExists(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    return true;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring GetSpecialFolderPath(int csidl) {
    LPITEMIDLIST items = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) && items) {
        wchar_t buffer[MAX_PATH] = {};
        if (SHGetPathFromIDListW(items, buffer)) result = buffer;
    }
    if (items) CoTaskMemFree(items);
    return result;
}

std::wstring GetTempFolderPath() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH, buffer);
    if (length == 0 || length > MAX_PATH) return std::wstring();
    std::wstring path(buffer);  // cut at the first NUL
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

std::wstring GetProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // a long path: try again with room for it
    }
}

std::wstring GetProgramFolder() {
    const std::wstring path = GetProgramPath();
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool MakeSureDirectoryPathExists(const std::wstring& path) {
    size_t end = path.find_last_of(L"\\/");
    if (end == std::wstring::npos) return false;
    std::wstring folder = path.substr(0, end);
    // Walk the path, creating each folder that is missing, from the top down.
    for (size_t pos = 0; pos <= folder.size(); ++pos) {
        if (pos == folder.size() || folder[pos] == L'\\' || folder[pos] == L'/') {
            std::wstring part = folder.substr(0, pos);
            if (part.empty() || part.back() == L':') continue;  // root or drive
            if (!CreateDirectoryW(part.c_str(), nullptr) &&
                GetLastError() != ERROR_ALREADY_EXISTS)
                return false;
        }
    }
    DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ToAnsi(const std::wstring& text) {
    if (text.empty()) return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                   nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], size,
                        nullptr, nullptr);
    return out;
}

std::wstring FromAnsi(const std::string& text) {
    if (text.empty()) return std::wstring();
    int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                   nullptr, 0);
    std::wstring out(size, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0], size);
    return out;
}

std::wstring TemporaryPathFor(const std::wstring& path) {
    // One name per process: two programs writing the same file at once never share a
    // temporary file, so neither can empty or move the other's.
    std::wstring id;
    for (DWORD pid = GetCurrentProcessId(); pid || id.empty(); pid >>= 4)
        id.insert(id.begin(), L"0123456789abcdef"[pid & 15]);
    return path + L"." + id + L".tmp";
}

PutOutcome PutFileInPlace(const std::wstring& path, const std::string& bytes, bool replaceExisting,
                          unsigned long* error) {
    const std::wstring temporary = TemporaryPathFor(path);
    DWORD code = ERROR_SUCCESS;
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Nothing of ours to remove.
        if (error) *error = GetLastError();
        return PutOutcome::Failed;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && FlushFileBuffers(file);
    if (!ok) code = GetLastError();
    if (!CloseHandle(file) && ok) {
        ok = false;
        code = GetLastError();
    }
    if (ok) {
        const DWORD flags = MOVEFILE_WRITE_THROUGH | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0);
        if (MoveFileExW(temporary.c_str(), path.c_str(), flags)) return PutOutcome::InPlace;
        code = GetLastError();
        ok = false;
    }
    DeleteFileW(temporary.c_str());
    if (!replaceExisting && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS)) {
        // Somebody else's file stands there, written before ours: it is the one to keep.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return PutOutcome::AlreadyThere;
    }
    if (code == ERROR_SUCCESS) code = ERROR_WRITE_FAULT;
    if (error) *error = code;
    return PutOutcome::Failed;
}

std::wstring SystemMessage(unsigned long error) {
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    if (message.empty()) message = L"Error " + std::to_wstring(error) + L".";
    return message;
}
