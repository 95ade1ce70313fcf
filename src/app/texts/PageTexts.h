#pragma once
// The fixed texts of the four pages and the web addresses their links open. Captions
// keep their doubled ampersands: a control that shows them turns "&&" into "&", so
// they must be shown through controls that process prefixes (no SS_NOPREFIX).

// Tab captions, in tab order.
constexpr int kPageCount = 4;
extern const wchar_t* const kTabCaptions[kPageCount];

// Welcome page.
extern const wchar_t kWelcomeSystemsText[];
extern const wchar_t kWelcomeIntroText[];
extern const wchar_t kWelcomeParagraphText[];
extern const wchar_t kWelcomeBackupText[];

// Left column of every page.
extern const wchar_t kMoreProgramsText[];
extern const wchar_t kFollowText[];

// Networking and Services page.
extern const wchar_t kNetworkFrameCaption[];
extern const wchar_t kServicesFrameCaption[];
extern const wchar_t kNetworkTweaksLinkText[];

// Visual page notes.
extern const wchar_t kVisualMaskNoteText[];
extern const wchar_t kVisualGlassNoteText[];

// Button captions.
extern const wchar_t kApplyTweaksCaption[];
extern const wchar_t kOpenBackupLocationCaption[];
extern const wchar_t kNextCaption[];
extern const wchar_t kBackCaption[];
extern const wchar_t kSelectAllCaption[];
extern const wchar_t kUnselectAllCaption[];
extern const wchar_t kProgramDefaultCaption[];

// Web addresses, opened by the shell in the user's browser.
extern const wchar_t kHomePageUrl[];       // the maker's logo
extern const wchar_t kSocialPageUrl[];     // the social-network icon and its label
extern const wchar_t kNetworkTweaksUrl[];  // the manual network tweaks article
