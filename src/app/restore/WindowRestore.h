#pragma once
// The restore as the window menu's "Restore Backup..." runs it, once the user has said yes:
// under the status panel, with the file-system redirection off.
#include "app/MainView.h"
#include "app/TweakEngine.h"
#include "app/restore/Restore.h"

RestoreOutcome RestoreUnderStatusPanel(MainView& view, TweakEngine& engine, const RestoreFiles& files);
