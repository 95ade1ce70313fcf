// Velotune's benchmark: every figure is a median over many runs, printed beside a
// baseline measured in the same run that does only what the system must do anyway.
// The ratio is the program's own overhead. Run it through scripts/bench.
//
//   velotune_bench [--runs N] [--backup-runs N] [--tool-runs N] [--process-runs N]
//                  [--silent-runs N] [--app PATH --minimal PATH [--minimal-dlls PATH]
//                  [--flat-silent PATH]]
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>

#include "BaselineBackup.h"
#include "FlatCalls.h"
#include "KnowRows.h"
#include "Measure.h"
#include "ProcessRows.h"
#include "backup/Backup.h"
#include "platform/EventPump.h"
#include "tweaks/Tweaks.h"

namespace {

// A user key as Windows names them; Wine's own is too short to count as one.
const wchar_t kUserHiveKey[] = L"S-1-5-21-3623811015-3361044348-30300820-1013";

struct Options {
    int runs = 200;
    int backupRuns = 50;
    int toolRuns = 5;
    ProcessBench process;
};

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// Runs the program's applier once, with every box of the category in one state.
using Applier = std::function<void(ApplyContext&, int state)>;

template <typename Snapshot, ApplyResult (*Apply)(const Snapshot&, ApplyContext&)>
Applier ApplierOf() {
    return [](ApplyContext& context, int state) {
        Snapshot boxes;
        boxes.fill(state);
        Apply(boxes, context);
    };
}

// Why the comparison would mislead: the baseline must leave what the program leaves.
std::string Difference(const FlatList& list, const FlatList& opposite, const Applier& apply, int state,
                       ApplyContext& context, RecordingRunner& runner) {
    RunFlatCalls(opposite, context.userHiveKey, runner);
    runner.started.clear();
    apply(context, state);
    std::vector<std::wstring> programState = Snapshot(list, context.userHiveKey);
    std::vector<std::wstring> programStarts = runner.started;

    RunFlatCalls(opposite, context.userHiveKey, runner);
    runner.started.clear();
    RunFlatCalls(list, context.userHiveKey, runner);
    std::vector<std::wstring> baselineState = Snapshot(list, context.userHiveKey);

    for (size_t i = 0; i < programState.size() && i < baselineState.size(); ++i)
        if (programState[i] != baselineState[i])
            return "BASELINE DIFFERS: program left " + Narrow(programState[i]) + ", baseline " +
                   Narrow(baselineState[i]);
    if (programStarts != runner.started) {
        std::string first;
        for (size_t i = 0; i < programStarts.size() || i < runner.started.size(); ++i) {
            const std::wstring a = i < programStarts.size() ? programStarts[i] : L"(none)";
            const std::wstring b = i < runner.started.size() ? runner.started[i] : L"(none)";
            if (a != b) {
                first = "; first: program " + Narrow(a) + ", baseline " + Narrow(b);
                break;
            }
        }
        return "BASELINE DIFFERS: the program started other commands (" + std::to_string(programStarts.size()) +
               " against " + std::to_string(runner.started.size()) + first + ")";
    }
    return std::string();
}

void ApplierRows(const Options& options, ApplyContext& context, RecordingRunner& runner,
                 std::vector<Row>& rows) {
    struct Category {
        const char* name;
        FlatList (*calls)(bool);
        Applier apply;
    };
    const Category categories[] = {
        {"SetGeneralTweaks", GeneralCalls, ApplierOf<GeneralSnapshot, SetGeneralTweaks>()},
        {"SetNetworkTweaks", NetworkCalls, ApplierOf<NetworkSnapshot, SetNetworkTweaks>()},
        {"SetServiceTweaks", ServicesCalls, ApplierOf<ServicesSnapshot, SetServiceTweaks>()},
        {"SetVisualEffects", VisualCalls, ApplierOf<VisualSnapshot, SetVisualEffects>()},
    };
    for (const Category& category : categories) {
        for (int state : {1, 0}) {
            const FlatList list = category.calls(state == 1);
            const std::string difference =
                Difference(list, category.calls(state != 1), category.apply, state, context, runner);
            Row row = MeasurePair(
                std::string(category.name) + (state ? ", all ticked" : ", all unticked"), options.runs,
                options.runs / 10, [&] { category.apply(context, state); },
                [&] { RunFlatCalls(list, context.userHiveKey, runner); },
                [&] { runner.started.clear(); });
            // What the event pump costs: the same applier with a pump that does nothing.
            EventPump pump = context.pump;
            context.pump = NoEvents;
            Row quiet = MeasurePair(
                row.name, options.runs, options.runs / 10, [&] { category.apply(context, state); },
                [&] { RunFlatCalls(list, context.userHiveKey, runner); },
                [&] { runner.started.clear(); });
            context.pump = pump;
            row.withoutPumpRatio = quiet.Ratio();
            row.note = difference;
            rows.push_back(row);
        }
    }
}

// What starting the tools costs, which the silent run pays and the applier rows leave
// out: the 17 starts of an all-unticked Services and Networking run, through the
// program's runner and through bare ShellExecuteW. The tools are the system's own.
void ToolStartRow(const Options& options, std::vector<Row>& rows) {
    std::vector<const FlatCall*> starts;
    for (FlatList list : {ServicesCalls(false), NetworkCalls(false)})
        for (size_t i = 0; i < list.count; ++i)
            if (list.calls[i].op == FlatOp::Run) starts.push_back(&list.calls[i]);
    wchar_t system[MAX_PATH] = L"";
    GetSystemDirectoryW(system, MAX_PATH);
    std::vector<std::wstring> paths;
    for (const FlatCall* call : starts) paths.push_back(std::wstring(system) + L"\\" + call->name + L".exe");

    ShellCommandRunner shellRunner;
    Row row = MeasurePair(
        "Starting the 17 tools: ShellCommandRunner against bare ShellExecuteW", options.toolRuns, 1,
        [&] {
            for (const FlatCall* call : starts) shellRunner.RunProgram(call->name, call->text);
        },
        [&] {
            for (size_t i = 0; i < starts.size(); ++i)
                ShellExecuteW(nullptr, L"open", paths[i].c_str(), starts[i]->text, nullptr, SW_SHOWMINIMIZED);
        },
        [] { Sleep(1500); });  // the started tools end before the next batch
    row.note = "diagnostic: the process starts that the silent run with the default selection pays";
    rows.push_back(row);
}

std::vector<std::string> LinesOf(const std::wstring& path) {
    std::ifstream file(Narrow(path), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) lines.push_back(line);
    return lines;
}

void BackupRow(const Options& options, RegistryRoutines& registry, ApplyContext& context,
               std::vector<Row>& rows) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring programFolder = std::wstring(temp) + L"velotune-bench-backup-program\\";
    const std::wstring baselineFolder = std::wstring(temp) + L"velotune-bench-backup-baseline\\";
    CreateDirectoryW(programFolder.c_str(), nullptr);
    CreateDirectoryW(baselineFolder.c_str(), nullptr);

    // A machine whose values exist: every category applied with every box ticked.
    for (auto calls : {GeneralCalls, NetworkCalls, VisualCalls})
        RunFlatCalls(calls(true), context.userHiveKey, context.runner);

    // The backup is never replaced: every run starts from a folder without one, on both sides.
    auto program = [&] {
        DeleteFileW((programFolder + L"VLT_Backup.reg").c_str());
        CreateRegistryBackup(programFolder, registry, context.userHiveKey, [](const std::wstring&) {},
                             DoEventsEvery10Ms);  // as the program passes it
    };
    auto baseline = [&] {
        DeleteFileW((baselineFolder + L"VLT_Backup.reg").c_str());
        BaselineBackup(baselineFolder, context.userHiveKey);
    };
    program();
    baseline();
    std::vector<std::string> a = LinesOf(programFolder + L"VLT_Backup.reg");
    std::vector<std::string> b = LinesOf(baselineFolder + L"VLT_Backup.reg");
    std::string note;
    if (a.size() != 128 || b.size() != 128) {
        note = "BASELINE DIFFERS: " + std::to_string(a.size()) + " lines against " + std::to_string(b.size());
    } else {
        for (size_t i = 0; i < a.size(); ++i)
            if (i != 2 && a[i] != b[i]) {  // line 3 holds the time
                note = "BASELINE DIFFERS at line " + std::to_string(i + 1) + ": " + a[i] + " / " + b[i];
                break;
            }
    }
    Row row = MeasurePair("CreateRegistryBackup (56 reads, 128 lines)", options.backupRuns,
                          options.backupRuns / 10, program, baseline);
    Row quiet = MeasurePair(row.name, options.backupRuns, options.backupRuns / 10, [&] {
        DeleteFileW((programFolder + L"VLT_Backup.reg").c_str());
        CreateRegistryBackup(programFolder, registry, context.userHiveKey, [](const std::wstring&) {},
                             NoEvents);
    }, baseline);
    row.withoutPumpRatio = quiet.Ratio();
    row.note = note;
    rows.push_back(row);
}

bool ParseOptions(int argc, wchar_t** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::wstring name = argv[i];
        if (i + 1 >= argc) return false;
        std::wstring value = argv[++i];
        if (name == L"--runs") options.runs = _wtoi(value.c_str());
        else if (name == L"--backup-runs") options.backupRuns = _wtoi(value.c_str());
        else if (name == L"--tool-runs") options.toolRuns = _wtoi(value.c_str());
        else if (name == L"--process-runs") options.process.runs = _wtoi(value.c_str());
        else if (name == L"--silent-runs") options.process.silentRuns = _wtoi(value.c_str());
        else if (name == L"--app") options.process.app = value;
        else if (name == L"--minimal") options.process.minimal = value;
        else if (name == L"--minimal-dlls") options.process.minimalDlls = value;
        else if (name == L"--flat-silent") options.process.flatSilent = value;
        else return false;
    }
    return options.runs > 0 && options.backupRuns > 0 && options.toolRuns >= 0 && options.process.runs > 0 &&
           options.process.silentRuns > 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: velotune_bench [--runs N] [--backup-runs N] [--tool-runs N] "
                             "[--process-runs N] [--silent-runs N] [--app PATH --minimal PATH [--minimal-dlls PATH] "
                             "[--flat-silent PATH]]\n");
        return 2;
    }
    HKEY userKey;
    if (RegCreateKeyExW(HKEY_USERS, kUserHiveKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &userKey,
                        nullptr) != ERROR_SUCCESS) {
        std::fprintf(stderr, "velotune_bench: cannot create the user key under HKEY_USERS\n");
        return 1;
    }
    RegCloseKey(userKey);

    RegistryRoutines registry;
    RecordingRunner runner;
    ApplyContext context{registry, runner, kUserHiveKey, DoEventsEvery10Ms, {}};  // as the program builds it

    std::vector<Row> rows;
    ApplierRows(options, context, runner, rows);
    BackupRow(options, registry, context, rows);
    KnowRows(options.runs, kUserHiveKey, rows);
    if (options.toolRuns > 0) ToolStartRow(options, rows);
    if (!options.process.app.empty() && !options.process.minimal.empty())
        RunProcessRows(options.process, rows);
    PrintTable(rows);
    return 0;
}
