#pragma once
// The exit codes of every start mode, in one table. The same number means the same
// thing in every mode: 0 all went as asked, 1 part of it (Windows refused some of it, or
// the PC differs), 2 nothing was done.
//
// The table stands beside Boxes.h and TweakEngine.h, where every room may read it: a
// run's code is picked where its outcome is known (the check's rows in compare/, a
// restore's outcome in restore/, an apply's in apply/), and the start modes in runs/ hand
// it on. Kept in runs/, it would make those rooms reach up to the modes that use them.
//
// | mode                  | 0                    | 1                            | 2                                      |
// |-----------------------|----------------------|------------------------------|----------------------------------------|
// | /silent               | every change applied | the system refused some      | no window, no backup in place, or      |
// |                       |                      |                              | settings.ini unreadable: nothing done  |
// | /check                | the PC matches       | something differs            | something unreadable, or settings.ini  |
// |                       |                      |                              | unreadable                             |
// | /restore              | everything restored  | Windows refused some of it   | no backup, or a backup that is refused |
// | window                | the window closed    | the window could not be made |                                        |

// /silent
constexpr int kExitApplied = 0;         // every change was applied
constexpr int kExitRefused = 1;         // the system refused some changes
constexpr int kExitNothingChanged = 2;  // no window, no backup in place, settings.ini unreadable,
                                        // or another run kept changing the PC for a minute

// /check
constexpr int kCheckMatches = 0;     // everything that could be read matches
constexpr int kCheckDiffers = 1;     // something differs
constexpr int kCheckUnreadable = 2;  // something could not be read, or settings.ini unreadable

// /restore
constexpr int kRestoreDone = 0;     // everything restored
constexpr int kRestorePartly = 1;   // Windows refused some of it
constexpr int kRestoreRefused = 2;  // no backup, or a backup that is refused

// The window mode: the code of a window that could not be made.
constexpr int kExitNoWindow = 1;
