#include "app/texts/PageTexts.h"

const wchar_t* const kTabCaptions[kPageCount] = {
    L"Welcome",
    L"General Tweaks",
    L"Networking && Services Tweaks",
    L"Visual Tweaks",
};

const wchar_t kWelcomeSystemsText[] = L"For Windows XP, 2003, Vista, 7, 8, 2008";
const wchar_t kWelcomeIntroText[] =
    L"Corvalen - Velotune is designed to bring only the safest tweaks to your system to increase "
    L"speed and stability.";
const wchar_t kWelcomeParagraphText[] =
    L"Windows comes in a default configuration that has to suit every computer. Fine-tuning it "
    L"makes your system faster and snappier. Velotune offers only tweaks that have proved to be "
    L"safe with all programs. Each tweak gives a small gain on its own, but together the gains "
    L"add up.";
const wchar_t kWelcomeBackupText[] =
    L"When the program runs it will check for the backup file 'VLT_Backup.reg'. When there is no "
    L"backup it creates a registry file of all the registry keys the program changes. You can "
    L"restore to your settings before using the program with this registry file.";

const wchar_t kMoreProgramsText[] = L"More FREE programs can be found at:";
const wchar_t kFollowText[] = L"Follow Corvalen on Facebook";

const wchar_t kNetworkFrameCaption[] = L"Networking Tweaks";
const wchar_t kServicesFrameCaption[] = L"Services Tweaks";
const wchar_t kNetworkTweaksLinkText[] = L"Click Here For More Network Tweaks You Setup Manually";

const wchar_t kVisualMaskNoteText[] =
    L"These all share the same reg keys. So they all can be enabled or disabled, but together only.";
const wchar_t kVisualGlassNoteText[] =
    L"<-- Removes Glass effect in Vista && newer. Can help a lot in performance on slower machines.";

const wchar_t kApplyTweaksCaption[] = L"Apply Tweaks";
const wchar_t kOpenBackupLocationCaption[] = L"Open Backup File Location";
const wchar_t kNextCaption[] = L"Next";
const wchar_t kBackCaption[] = L"Back";
const wchar_t kSelectAllCaption[] = L"Select All";
const wchar_t kUnselectAllCaption[] = L"Unselect All";
const wchar_t kProgramDefaultCaption[] = L"Program Default";

const wchar_t kHomePageUrl[] = L"https://www.corvalen.com/";
const wchar_t kSocialPageUrl[] = L"https://www.facebook.com/corvalen";
const wchar_t kNetworkTweaksUrl[] = L"https://www.corvalen.com/articles/manual-network-tweaks";
