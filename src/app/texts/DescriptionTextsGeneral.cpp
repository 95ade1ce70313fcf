// The texts of the fifteen General tweaks, in the order of their boxes. The title line
// is the box's caption exactly, doubled ampersands included.
#include "app/texts/DescriptionTexts.h"

const wchar_t* const kGeneralTexts[kGeneralDescriptionCount] = {
    // 0
    L"---Memory Tweaks - Cuts Down How Often Windows Accesses The Hard Drive---\r\n"
    L"\r\n"
    L"This tweak lets Windows keep more of itself in memory instead of moving it out to the page file on the hard drive. The core of the system and its drivers stay in memory, and the file system cache may grow larger, so Windows reads from and writes to the hard drive less often.\r\n"
    L"\r\n"
    L"The memory pool sizes are left for Windows to manage, and larger session view and session pool areas are set. This works best on computers with plenty of memory.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management]\r\n"
    L"\"DisablePagingExecutive\"\r\n"
    L"\"LargeSystemCache\"\r\n"
    L"\"NonPagedPoolQuota\"\r\n"
    L"\"NonPagedPoolSize\"\r\n"
    L"\"PagedPoolQuota\"\r\n"
    L"\"PagedPoolSize\"\r\n"
    L"\"SessionViewSize\"\r\n"
    L"\"SessionPoolSize\"\r\n"
    L"\"WriteWatch\"\r\n",

    // 1
    L"---Show Details When Booting or Shutting Down---\r\n"
    L"\r\n"
    L"With this tweak Windows shows detailed status messages while it starts, shuts down, logs on and logs off, such as which service it is starting or stopping. When Windows seems to hang at one of these moments, the message tells you what it is waiting for.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\policies\\system]\r\n"
    L"\"verbosestatus\"\r\n",

    // 2
    L"---Remove Compress Old Files From Disk Cleanup---\r\n"
    L"\r\n"
    L"Disk Cleanup offers to compress old files, and working out how much space that would free can take a very long time on a large drive. This tweak removes the choice, so Disk Cleanup opens much faster. Unticking the box brings the choice back.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches\\Compress old files]\r\n",

    // 3
    L"---Add Run in Separate Memory Space Check Box to Run Dialog Box---\r\n"
    L"\r\n"
    L"Adds a \"Run in separate memory space\" check box to the Run dialog box. A 16-bit program started from the Run dialog box with the box ticked runs in a memory space of its own, so when it fails it cannot take other 16-bit programs down with it.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\r\n"
    L"\"MemCheckBoxInRunDlg\"\r\n",

    // 4
    L"---Disable Automatic Restart in The Event of a BSOD (Blue Screen Of Death)---\r\n"
    L"\r\n"
    L"After a blue screen error (a system crash) Windows normally restarts by itself at once, often before the error message can be read. With this tweak Windows stays on the blue screen, so you can write down the error and find out what caused it.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\CrashControl]\r\n"
    L"\"AutoReboot\"\r\n",

    // 5
    L"---Speed up Shutdown - Auto Kill Hung Programs && Services---\r\n"
    L"\r\n"
    L"When Windows shuts down it waits for every program and service to close. This tweak shortens those waits: programs get 4 seconds instead of 20, services 2 seconds instead of 20. Programs that stop responding are ended automatically instead of Windows asking you what to do with them.\r\n"
    L"\r\n"
    L"Save your work before you shut down: a program that is ended this way cannot ask you to save it.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
    L"\"WaitToKillAppTimeout\"\r\n"
    L"\"AutoEndTasks\"\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control]\r\n"
    L"\"WaitToKillServiceTimeout\"\r\n",

    // 6
    L"---Opens 16-bit Apps in a Separate Memory Space---\r\n"
    L"\r\n"
    L"Older 16-bit programs normally all share one memory space. With this tweak each of them runs in a separate memory space, so a 16-bit program that crashes does not take the others with it. Each such program then uses a little more memory.\r\n"
    L"\r\n"
    L"64-bit editions of Windows cannot run 16-bit programs, so there the tweak changes nothing you will notice.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\WOW]\r\n"
    L"\"DefaultSeparateVDM\"\r\n",

    // 7
    L"---Place Boot Files Optimally on the Hard Drive For Faster Boots---\r\n"
    L"\r\n"
    L"When Windows defragments the hard drive it can place the files it needs during start-up next to each other. The drive then reads them in one sweep instead of searching all over the disk, so Windows starts faster. The tweak makes sure this is switched on.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction]\r\n"
    L"\"Enable\"\r\n",

    // 8
    L"---Launch Windows Desktop in a Separate Process---\r\n"
    L"\r\n"
    L"Windows normally runs the desktop, the taskbar and every folder window in one Explorer process. With this tweak the folder windows run in a process of their own, apart from the desktop, so a folder window that hangs or crashes no longer takes the desktop and the taskbar with it. This uses a little more memory.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer]\r\n"
    L"\"DesktopProcess\"\r\n",

    // 9
    L"---Disable MFT Fragmentation---\r\n"
    L"\r\n"
    L"This tweak will set the MFT to its maximum. This way the MFT doesn't become fragmented and cause your system to slow down.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem]\r\n"
    L"\"NtfsMftZoneReservation\"\r\n",

    // 10
    L"---Modify the Folder Storage Space to 20,000---\r\n"
    L"\r\n"
    L"Windows remembers the view settings of each folder you open (icon size, sort order, window size and place), but only for a limited number of folders; after that it starts to forget them. This tweak lets Windows store the view settings of up to 20,000 folders.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_CURRENT_USER\\Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell]\r\n"
    L"\"BagMRU Size\"\r\n",

    // 11
    L"---Turn Off Folder Auto Template Discovery---\r\n"
    L"\r\n"
    L"Windows looks at the files in every folder you open to guess which kind of folder it is (documents, pictures, music or videos) and sometimes changes the folder's view by itself. With this tweak Windows stops guessing: every folder uses the general template, opens faster and keeps the view you chose.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_CURRENT_USER\\Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\Bags\\AllFolders\\Shell]\r\n"
    L"\"FolderType\"\r\n",

    // 12
    L"---All Items Have an \"Edit With Notepad\" on Right-Click Menu---\r\n"
    L"\r\n"
    L"Adds \"Edit With Notepad\" to the right-click menu of every file, so you can open any file in Notepad to read or change its text. Unticking the box removes the entry again.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_CLASSES_ROOT\\*\\shell\\open]\r\n"
    L"\r\n"
    L"[HKEY_CLASSES_ROOT\\*\\shell\\open\\command]\r\n",

    // 13
    L"---Disable Tracking of Broken Shortcut Links---\r\n"
    L"\r\n"
    L"When the target of a shortcut has been moved, Windows tries to track it down, which can take a long time, for example when the target was on a network drive that is no longer there. With this tweak Windows no longer tracks moved targets, and a shortcut whose target is gone says so at once.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\r\n"
    L"\"NoResolveTrack\"\r\n",

    // 14
    L"---Keep Positive Entries in DNS Cache For 4 Hours Instead of 24 Hours---\r\n"
    L"\r\n"
    L"Windows remembers the answers of DNS servers (which address belongs to which name, such as a web site's) so that it does not have to ask again. A positive answer is normally kept for up to 24 hours. This tweak keeps it for 4 hours, so a site that has moved to a new address is found again sooner, while most look-ups are still answered from the cache.\r\n"
    L"\r\n"
    L"The following keys are changed.\r\n"
    L"\r\n"
    L"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Dnscache\\Parameters]\r\n"
    L"\"MaxCacheTtl\"\r\n",
};
