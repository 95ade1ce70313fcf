#include "app/restore/WindowRestore.h"

#include "app/texts/AppInfo.h"
#include "platform/Redirection.h"

RestoreOutcome RestoreUnderStatusPanel(MainView& view, TweakEngine& engine, const RestoreFiles& files) {
    FsRedirectionOff redirection;
    view.ShowStatusPanel();
    view.SetStatusText(kRestoringStatusText);
    view.PumpEvents();
    RestoreOutcome outcome = engine.Restore(files);
    view.HideStatusPanel();
    view.PumpEvents();
    return outcome;
}
