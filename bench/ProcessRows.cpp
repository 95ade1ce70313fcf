// Start-up, silent run, peak memory and size: whole programs, started by this one.
#include "ProcessRows.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <map>
#include <set>

namespace {

// A started program; the handles close with it.
class Child {
public:
    Child(const std::wstring& exe, const std::wstring& arguments) {
        std::wstring commandLine = L"\"" + exe + L"\"";
        if (!arguments.empty()) commandLine += L" " + arguments;
        std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        started_ = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                  folder.c_str(), &startup, &info_) != FALSE;
        if (started_) CloseHandle(info_.hThread);
    }
    ~Child() {
        if (!started_) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 1);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hProcess);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return started_; }
    HANDLE process() const { return info_.hProcess; }
    DWORD id() const { return info_.dwProcessId; }
    bool Ended(DWORD waitMs) const { return WaitForSingleObject(info_.hProcess, waitMs) == WAIT_OBJECT_0; }
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_ = {};
    bool started_ = false;
};

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

struct ShownRun {
    bool ok = false;
    double ms = 0;
    double peakKb = 0;
    std::map<std::string, double> modules;  // lower-case file name -> image size in KB
    int childWindows = 0;
    std::string problem;
};

BOOL CALLBACK CountChild(HWND, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return TRUE;
}

// The modules a process has mapped, with the size of each image.
std::map<std::string, double> ModulesOf(HANDLE process) {
    std::map<std::string, double> modules;
    HMODULE handles[512];
    DWORD needed = 0;
    if (!EnumProcessModules(process, handles, sizeof(handles), &needed)) return modules;
    const DWORD count = std::min<DWORD>(needed / sizeof(HMODULE), 512);
    for (DWORD i = 0; i < count; ++i) {
        wchar_t name[MAX_PATH];
        MODULEINFO info = {};
        if (!GetModuleBaseNameW(process, handles[i], name, MAX_PATH) ||
            !GetModuleInformation(process, handles[i], &info, sizeof(info)))
            continue;
        std::string lower;
        for (const wchar_t* c = name; *c; ++c) lower += static_cast<char>(towlower(*c) & 0x7F);
        modules[lower] = static_cast<double>(info.SizeOfImage) / 1024.0;
    }
    return modules;
}

// Starts the program, waits for its first visible top-level window, reads its peak
// working set once it has settled, and closes it.
ShownRun RunUntilShown(const std::wstring& exe) {
    ShownRun run;
    const double start = NowMs();
    Child child(exe, L"");
    if (!child.started()) {
        run.problem = "could not be started";
        return run;
    }
    WindowSearch search = {child.id(), nullptr};
    while (!search.found) {
        EnumWindows(FindShown, reinterpret_cast<LPARAM>(&search));
        if (search.found) break;
        if (child.Ended(0)) {
            run.problem = "ended before it showed a window";
            return run;
        }
        if (NowMs() - start > 30000) {
            run.problem = "showed no window within 30 s";
            return run;
        }
        Sleep(1);
    }
    run.ms = NowMs() - start;
    wchar_t className[64] = L"";
    GetClassNameW(search.found, className, 64);
    if (lstrcmpW(className, L"#32770") == 0) {
        run.problem = "showed a message box first";
        return run;
    }
    Sleep(500);  // let it paint: peak memory includes the first full paint
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(child.process(), &counters, sizeof(counters)))
        run.peakKb = static_cast<double>(counters.PeakWorkingSetSize) / 1024.0;
    run.modules = ModulesOf(child.process());
    EnumChildWindows(search.found, CountChild, reinterpret_cast<LPARAM>(&run.childWindows));
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    child.Ended(10000);
    run.ok = true;
    return run;
}

struct EndedRun {
    bool ok = false;
    double ms = 0;
    DWORD exitCode = 0;
};

EndedRun RunToEnd(const std::wstring& exe, const std::wstring& arguments) {
    EndedRun run;
    const double start = NowMs();
    Child child(exe, arguments);
    if (!child.started() || !child.Ended(60000)) return run;
    run.ms = NowMs() - start;
    run.exitCode = child.ExitCode();
    run.ok = true;
    return run;
}

double FileSizeKb(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return static_cast<double>(data.nFileSizeLow) / 1024.0;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

void WriteMainSection(const std::wstring& ini, const wchar_t* value) {
    for (const wchar_t* key : {L"General Tweaks", L"Networking Tweaks", L"Services Tweaks", L"Visual Tweaks"})
        WritePrivateProfileStringW(L"Main", key, value, ini.c_str());
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini.c_str());  // flush the cache
}

// A floor to measure the program against: a program, how it is started, the wait it
// keeps before it ends (left out of its time as of the program's), and what its row is
// called.
struct Floor {
    std::wstring exe;
    std::string label;
    std::wstring arguments = L"/exit";
    double waitMs = 0;
};

Row MakeRow(const std::string& name, const std::vector<double>& program, const std::vector<double>& baseline,
            const char* unit) {
    Row row;
    row.name = name;
    row.runs = static_cast<int>(std::min(program.size(), baseline.size()));
    row.program = Median(program);
    row.baseline = Median(baseline);
    row.pairedRatio = PairedRatio(program, baseline);  // the lists grow a round at a time
    row.unit = unit;
    return row;
}

// The silent rows: program "/silent" less its 2-second wait, against each floor less
// its own wait (the minimal programs, started with "/exit", make their window and end at
// once).
void SilentRows(const std::string& name, const std::wstring& app, const std::vector<Floor>& floors, int runs,
                std::vector<Row>& rows) {
    std::vector<double> program;
    std::vector<std::vector<double>> baselines(floors.size());
    std::set<DWORD> exitCodes;
    int failed = 0;
    for (int i = 0; i < runs + 1; ++i) {  // the first round warms up
        EndedRun a = RunToEnd(app, L"/silent");
        std::vector<EndedRun> b;
        for (const Floor& floor : floors) b.push_back(RunToEnd(floor.exe, floor.arguments));
        if (i == 0) continue;
        bool ok = a.ok;
        for (const EndedRun& run : b) ok = ok && run.ok;
        if (!ok) {
            ++failed;
            continue;
        }
        program.push_back(a.ms - 2000.0);
        for (size_t f = 0; f < floors.size(); ++f) baselines[f].push_back(b[f].ms - floors[f].waitMs);
        exitCodes.insert(a.exitCode);
    }
    std::string note = "exit code(s) of the program:";
    for (DWORD code : exitCodes) note += " " + std::to_string(code);
    if (failed) note += "; " + std::to_string(failed) + " run(s) failed or did not end within 60 s";
    for (size_t f = 0; f < floors.size(); ++f) {
        Row row = MakeRow(name + floors[f].label, program, baselines[f], "ms");
        row.note = note;
        rows.push_back(row);
    }
}

}  // namespace

void RunProcessRows(const ProcessBench& bench, std::vector<Row>& rows) {
    // The program reads settings.ini beside itself: it gets a folder of its own.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"velotune-bench-app";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring app = folder + L"\\velotune.exe";
    // The flat program runs from the same folder: the same settings.ini, the same backup folder.
    const std::wstring flat = folder + L"\\bench_flat_silent.exe";
    const std::wstring ini = folder + L"\\settings.ini";
    if (!CopyFileW(bench.app.c_str(), app.c_str(), FALSE)) {
        std::printf("process rows skipped: cannot copy %s\n", Narrow(bench.app).c_str());
        return;
    }
    DeleteFileW(ini.c_str());

    const std::vector<Floor> plain = {{bench.minimal, ""}};
    std::vector<Floor> floors = plain;
    if (!bench.minimalDlls.empty())
        floors.push_back({bench.minimalDlls, " [diagnostic: floor with the same system DLLs]"});

    // Silent first: its first run writes the backup without a message, so the
    // interactive runs below find it and show their window straight away. The default
    // selection starts 17 tools: its floor is the flat program that makes the same calls
    // and starts the same tools, and waits the same 2 seconds.
    if (!bench.flatSilent.empty() && CopyFileW(bench.flatSilent.c_str(), flat.c_str(), FALSE)) {
        Floor flatFloor{flat, " against the same calls and tool starts, flat", L"", 2000.0};
        SilentRows("Silent run, default selection (all four categories), less 2 s", app, {flatFloor},
                   bench.silentRuns, rows);
    } else {
        std::printf("silent row with the default selection skipped: no flat program to compare with\n");
    }
    WriteMainSection(ini, L"0");
    Sleep(2100);  // the system notices a changed profile file by its time stamp
    SilentRows("Silent run, no category ticked (start-up and end only), less 2 s", app, floors,
               bench.silentRuns, rows);
    DeleteFileW(ini.c_str());

    std::vector<double> programMs, programKb;
    std::vector<std::vector<double>> floorMs(floors.size()), floorKb(floors.size());
    std::map<std::string, double> extraModules;
    std::string problem;
    int childWindows = 0;
    for (int i = 0; i < bench.runs + 1; ++i) {  // the first round warms up
        ShownRun a = RunUntilShown(app);
        std::vector<ShownRun> b;
        for (const Floor& floor : floors) b.push_back(RunUntilShown(floor.exe));
        bool ok = a.ok;
        if (!a.ok) problem = "program " + a.problem;
        for (const ShownRun& run : b) {
            if (!run.ok) problem = "floor program " + run.problem;
            ok = ok && run.ok;
        }
        if (i == 0 || !ok) continue;
        programMs.push_back(a.ms);
        programKb.push_back(a.peakKb);
        for (size_t f = 0; f < floors.size(); ++f) {
            floorMs[f].push_back(b[f].ms);
            floorKb[f].push_back(b[f].peakKb);
        }
        childWindows = a.childWindows;
        extraModules.clear();
        for (const auto& module : a.modules)
            if (!b[0].modules.count(module.first)) extraModules.insert(module);
    }
    for (size_t f = 0; f < floors.size(); ++f) {
        Row startup = MakeRow("Start-up to the window shown" + floors[f].label, programMs, floorMs[f], "ms");
        startup.note = problem.empty() ? "the program's window has " + std::to_string(childWindows) +
                                             " child windows; the floor's has none"
                                       : problem;
        rows.push_back(startup);
    }
    for (size_t f = 0; f < floors.size(); ++f) {
        Row memory = MakeRow("Peak working set, interactive" + floors[f].label, programKb, floorKb[f], "KB");
        if (f == 0) {
            // What the program maps that the minimal one does not, largest first.
            std::vector<std::pair<double, std::string>> bySize;
            for (const auto& module : extraModules) bySize.emplace_back(module.second, module.first);
            std::sort(bySize.rbegin(), bySize.rend());
            if (!bySize.empty()) memory.note = "modules mapped by the program only (image size):";
            for (size_t i = 0; i < bySize.size() && i < 12; ++i)
                memory.note += (i ? ", " : " ") + bySize[i].second + " " +
                               std::to_string(static_cast<int>(bySize[i].first)) + " KB";
        }
        rows.push_back(memory);
    }

    Row size;
    size.name = "Executable size against the 400 KB limit";
    size.runs = 1;
    size.program = FileSizeKb(bench.app);
    size.baseline = 400;
    size.unit = "KB";
    size.aim = 1.0;
    size.note = "the minimal program is " + std::to_string(static_cast<int>(FileSizeKb(bench.minimal))) + " KB";
    rows.push_back(size);
}
