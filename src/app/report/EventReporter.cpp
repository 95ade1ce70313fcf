#include "app/report/EventReporter.h"

#include <windows.h>

#include "VelotuneEvents.h"
#include "backup/BackupGuard.h"
#include "platform/Files.h"
#include "registry/RegistryRoutines.h"

unsigned long EventIdOf(RunMode mode) {
    switch (mode) {
    case RunMode::Silent: return MSG_RUN_SILENT;
    case RunMode::Check: return MSG_RUN_CHECK;
    case RunMode::Restore: return MSG_RUN_RESTORE;
    case RunMode::WindowApply: return MSG_WINDOW_APPLY;
    case RunMode::WindowRestore: return MSG_WINDOW_RESTORE;
    }
    return 0;
}

unsigned short EventTypeOf(int exitCode) {
    if (exitCode == 0) return EVENTLOG_INFORMATION_TYPE;
    if (exitCode == 1) return EVENTLOG_WARNING_TYPE;
    return EVENTLOG_ERROR_TYPE;
}

std::vector<std::wstring> EventStrings(const RunReport& report) {
    std::vector<std::wstring> strings{std::to_wstring(report.exitCode)};
    for (const wchar_t* word : ResultWordsOf(report.mode)) {
        int count = 0;
        for (const auto& counted : report.counts)
            if (counted.first == word) count = counted.second;
        strings.push_back(std::to_wstring(count));
    }
    const bool restore = report.mode == RunMode::Restore || report.mode == RunMode::WindowRestore;
    if (!restore) strings.push_back(report.selectionSource ? report.selectionSource : L"");
    strings.push_back(report.resultFile.empty() ? std::wstring(L"none") : report.resultFile);
    return strings;
}

void ReportRun(EventReporter* reporter, const RunReport& report, const std::wstring& summaryPath) {
    if (!summaryPath.empty()) WriteSummaryFile(summaryPath, report);
    if (reporter) reporter->Report(report);
}

void ReportRunInFolder(EventReporter* reporter, const RunReport& report, const std::wstring& backupFolder,
                       const wchar_t* summaryName) {
    const bool ownFolder = !backupFolder.empty() && MakeBackupFolder(backupFolder);
    ReportRun(reporter, report, ownFolder ? backupFolder + summaryName : std::wstring());
}

namespace {
// A message file that is gone (a copy run once from a share, since removed) would leave
// every event without its text: the running executable takes its place.
void RegisterSourceWhenMissing() {
    RegistryRoutines registry;
    registry.hkey = kHkeyLocalMachine;
    const std::wstring key = kEventSourceKey;
    registry.KeyRoot = key.substr(0, key.rfind(L'\\'));
    registry.Subkey = key.substr(key.rfind(L'\\') + 1);
    const std::wstring messageFile = registry.GetRegistryValue(L"EventMessageFile").text();
    if (!messageFile.empty() && IsFile(messageFile)) return;
    if (!registry.CreateKey()) return;
    registry.SetRegistryValue(L"EventMessageFile", GetProgramPath(), REG_SZ);
    registry.SetRegistryValue(L"TypesSupported",
                              FormatHexDword(EVENTLOG_ERROR_TYPE | EVENTLOG_WARNING_TYPE |
                                             EVENTLOG_INFORMATION_TYPE),
                              REG_DWORD);
}
}  // namespace

void EventLogReporter::Report(const RunReport& report) {
    RegisterSourceWhenMissing();
    HANDLE source = RegisterEventSourceW(nullptr, kEventSourceName);
    if (!source) return;
    const std::vector<std::wstring> strings = EventStrings(report);
    std::vector<LPCWSTR> pointers;
    for (const std::wstring& text : strings) pointers.push_back(text.c_str());
    ReportEventW(source, EventTypeOf(report.exitCode), 0, EventIdOf(report.mode), nullptr,
                 static_cast<WORD>(pointers.size()), 0, pointers.data(), nullptr);
    DeregisterEventSource(source);
}
