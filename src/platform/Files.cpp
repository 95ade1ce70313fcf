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

std::wstring GetProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // a long path: try again with room for it
    }
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool MakeSureDirectoryPathExists(const std::wstring& path, const SECURITY_ATTRIBUTES* security) {
    size_t end = path.find_last_of(L"\\/");
    if (end == std::wstring::npos) return false;
    std::wstring folder = path.substr(0, end);
    // Walk the path, creating each folder that is missing, from the top down.
    for (size_t pos = 0; pos <= folder.size(); ++pos) {
        if (pos == folder.size() || folder[pos] == L'\\' || folder[pos] == L'/') {
            std::wstring part = folder.substr(0, pos);
            if (part.empty() || part.back() == L':') continue;  // root or drive
            if (!CreateDirectoryW(part.c_str(), const_cast<SECURITY_ATTRIBUTES*>(security)) &&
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
