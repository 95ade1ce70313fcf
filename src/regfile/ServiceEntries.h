#pragma once
// The services file's part of the format: where a start type lives and how the file names
// a service's key or marks one that was not installed.
#include <string>

constexpr const wchar_t* kServicesSectionTitle = L";Services Tweaks";
constexpr const wchar_t* kServicesKeyParent = L"SYSTEM\\CurrentControlSet\\Services";
constexpr const wchar_t* kServiceStartName = L"Start";
constexpr const wchar_t* kServiceDelayedName = L"DelayedAutostart";

// "[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\<name>]".
std::wstring ServiceKeyLine(const std::wstring& service);
// The comment that stands for a service that has no start type on this PC.
std::wstring ServiceMissingLine(const std::wstring& service);
