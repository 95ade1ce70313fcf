#pragma once
// One event in the Windows Event Log for every run, under the program's own source with
// the message table compiled into the executable, where event forwarding and monitoring
// tools collect it. The logic reports through EventReporter; tests record instead.
#include <string>
#include <vector>

#include "app/report/RunReport.h"

class EventReporter {
public:
    virtual ~EventReporter() = default;
    virtual void Report(const RunReport& report) = 0;
};

// The event source's name and its key below HKEY_LOCAL_MACHINE.
constexpr const wchar_t* kEventSourceName = L"Velotune";
constexpr const wchar_t* kEventSourceKey =
    L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Velotune";

// The message of the mode (an id of the compiled message table).
unsigned long EventIdOf(RunMode mode);
// Information for exit code 0, a warning for 1, an error for anything else.
unsigned short EventTypeOf(int exitCode);
// The message's insertion strings: the exit code, the counts of the mode's result words
// in their order, where the selection came from (not for a restore), the result file
// ("none" when the run wrote none).
std::vector<std::wstring> EventStrings(const RunReport& report);

// The end of every run: the summary file at summaryPath (none when it is empty) and, with
// a reporter, one event.
void ReportRun(EventReporter* reporter, const RunReport& report, const std::wstring& summaryPath);

// The end of a run of the window (or the silent run), whose summary goes into the backup
// folder (ending in a backslash) as summaryName. The folder is made the program's own
// first: one not known yet, or one that cannot be made the program's own, takes no
// summary (what others may change is no place for its results). The event goes either way.
void ReportRunInFolder(EventReporter* reporter, const RunReport& report, const std::wstring& backupFolder,
                       const wchar_t* summaryName);

// The real log. Registers the source when its key or its message file is missing (the
// program runs as an administrator), with the running executable as its message file. A
// log that cannot be written costs the event, nothing else.
class EventLogReporter : public EventReporter {
public:
    void Report(const RunReport& report) override;
};
