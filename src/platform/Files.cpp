#include "platform/Files.h"

#include <windows.h>
#include <shlobj.h>
#include <ntsecapi.h>
#include <sddl.h>

#include <vector>

#include "platform/FileTrust.h"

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

namespace {

// Random bytes from the system's generator (present since XP), as lower-case hexadecimal.
bool RandomHex(size_t bytes, std::wstring& text) {
    std::vector<unsigned char> random(bytes);
    if (!RtlGenRandom(random.data(), static_cast<ULONG>(random.size()))) return false;
    text.clear();
    for (unsigned char b : random) {
        text += L"0123456789abcdef"[b >> 4];
        text += L"0123456789abcdef"[b & 15];
    }
    return true;
}

// Creates a temporary file beside path under a name no one could have foreseen, never
// one that exists: a file planted under a guessed name would otherwise become ours, with
// its owner and access list. The program's descriptor from the start.
HANDLE CreateTemporaryFile(const std::wstring& path, std::wstring& temporary, DWORD& error) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kOwnFileSddl, SDDL_REVISION_1, &descriptor, nullptr)) {
        error = GetLastError();
        return INVALID_HANDLE_VALUE;
    }
    SECURITY_ATTRIBUTES security = {sizeof security, descriptor, FALSE};
    HANDLE file = INVALID_HANDLE_VALUE;
    error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 8 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = NewTemporaryPathFor(path);
        if (temporary.empty()) {
            error = ERROR_GEN_FAILURE;
            break;
        }
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        if (file != INVALID_HANDLE_VALUE) break;
        error = GetLastError();
        // Only a name that is taken is worth another draw.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) break;
    }
    LocalFree(descriptor);
    return file;
}

}  // namespace

std::wstring NewTemporaryPathFor(const std::wstring& path) {
    std::wstring id;
    if (!RandomHex(8, id)) return std::wstring();
    return path + L"." + id + L".tmp";
}

PutOutcome PutFileInPlace(const std::wstring& path, const std::string& bytes, bool replaceExisting,
                          unsigned long* error) {
    std::wstring temporary;
    DWORD code = ERROR_SUCCESS;
    HANDLE file = CreateTemporaryFile(path, temporary, code);
    if (file == INVALID_HANDLE_VALUE) {
        // Nothing of ours to remove.
        if (error) *error = code;
        return PutOutcome::Failed;
    }
    code = ERROR_SUCCESS;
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
