#pragma once
// The description texts as constant tables, apart from the code that hands them out
// (Descriptions.h).
// One string per text; each line ends in CR LF, the last line too.

constexpr int kGeneralDescriptionCount = 15;
constexpr int kNetworkDescriptionCount = 7;

extern const wchar_t* const kGeneralTexts[kGeneralDescriptionCount];
extern const wchar_t* const kNetworkTexts[kNetworkDescriptionCount];
extern const wchar_t kServicesText[];
extern const wchar_t kVisualText[];
