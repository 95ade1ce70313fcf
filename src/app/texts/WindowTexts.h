#pragma once
// The texts of the window beyond its pages: the window menu's items and the "Preview
// Changes" dialog. The pages' own texts are in PageTexts, the panel's in Descriptions.

// Window-menu items; B is Restore's access key, R belongs to the system's own Restore.
constexpr wchar_t kPreviewMenuText[] = L"&Preview Changes...";
constexpr wchar_t kRestoreMenuText[] = L"Restore &Backup...";

// "Preview Changes": the title, the columns of its list (the clipboard's header line
// too), and its two controls below the list.
constexpr wchar_t kPreviewTitle[] = L"Preview Changes";
constexpr wchar_t kPreviewTweakColumn[] = L"Tweak";
constexpr wchar_t kPreviewTargetColumn[] = L"Registry value or command";
constexpr wchar_t kPreviewNowColumn[] = L"Now";
constexpr wchar_t kPreviewAfterColumn[] = L"After Apply";
constexpr wchar_t kShowUnchangedCaption[] = L"Show unchanged";
constexpr wchar_t kCloseCaption[] = L"Close";

// The preview's summary line: counts with these words.
constexpr wchar_t kValueWouldChange[] = L"value would change";
constexpr wchar_t kValuesWouldChange[] = L"values would change";
constexpr wchar_t kCommandWouldRun[] = L"command would run";
constexpr wchar_t kCommandsWouldRun[] = L"commands would run";
constexpr wchar_t kCouldNotBeRead[] = L"could not be read";
