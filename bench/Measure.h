#pragma once
// Timing and the result table of the benchmark.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

inline double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One line of the table: the program's median beside its baseline's.
struct Row {
    std::string name;
    int runs = 0;
    double program = 0;
    double baseline = 0;
    double withoutPumpRatio = -1;  // the program with a pump that does nothing; < 0: none
    std::string unit;    // "ms", "KB"
    std::string note;    // anything the reader must know about this row
    double aim = 1.2;    // the highest acceptable ratio
    // Rows measured in pairs: the median of each pair's program time over its baseline
    // time; < 0: none, and the ratio is that of the two medians.
    double pairedRatio = -1;
    double Ratio() const {
        if (pairedRatio >= 0) return pairedRatio;
        return baseline > 0 ? program / baseline : 0;
    }
    bool Measured() const { return runs > 0 && program > 0 && baseline > 0; }
};

// The median of each pair's program time over its baseline time (the two lists grow
// together, a pair at a time); -1 when there is no pair.
inline double PairedRatio(const std::vector<double>& program, const std::vector<double>& baseline) {
    std::vector<double> ratios;
    ratios.reserve(program.size());
    for (size_t i = 0; i < program.size() && i < baseline.size(); ++i)
        if (baseline[i] > 0) ratios.push_back(program[i] / baseline[i]);
    return ratios.empty() ? -1 : Median(ratios);
}

// Runs program and baseline `runs` times each, alternating which goes first so that
// drift and caches favour neither, after `warmUp` unrecorded pairs. `between` runs
// outside the timing before every measured call (to reset state).
//
// The ratio is taken pair by pair: the two runs of a pair follow each other, so they
// meet the same machine. Two medians taken apart can land a whole step apart where the
// system's share of the work comes in steps (a flushed file waits for the disk's next
// journal commit, 4 ms apart here) or the machine's load changes during the row.
inline Row MeasurePair(const std::string& name, int runs, int warmUp,
                       const std::function<void()>& program, const std::function<void()>& baseline,
                       const std::function<void()>& between = nullptr) {
    std::vector<double> programTimes, baselineTimes;
    auto timeOne = [&](const std::function<void()>& fn, std::vector<double>* into) {
        if (between) between();
        double start = NowMs();
        fn();
        double elapsed = NowMs() - start;
        if (into) into->push_back(elapsed);
    };
    for (int i = 0; i < warmUp + runs; ++i) {
        const bool record = i >= warmUp;
        if (i % 2 == 0) {
            timeOne(program, record ? &programTimes : nullptr);
            timeOne(baseline, record ? &baselineTimes : nullptr);
        } else {
            timeOne(baseline, record ? &baselineTimes : nullptr);
            timeOne(program, record ? &programTimes : nullptr);
        }
    }
    Row row;
    row.name = name;
    row.runs = runs;
    row.program = Median(programTimes);
    row.baseline = Median(baselineTimes);
    row.pairedRatio = PairedRatio(programTimes, baselineTimes);
    row.unit = "ms";
    return row;
}

inline void PrintTable(const std::vector<Row>& rows) {
    std::printf("| Row | Runs | Program (median) | Baseline (median) | Ratio | Aim | "
                "Program without event pump: ratio |\n");
    std::printf("|---|---:|---:|---:|---:|---|---:|\n");
    for (const Row& row : rows) {
        if (!row.Measured()) {
            std::printf("| %s | %d | not measured | | | | |\n", row.name.c_str(), row.runs);
            continue;
        }
        const char* fmt = row.unit == "ms" ? "%.3f %s" : "%.0f %s";
        char program[64], baseline[64], withoutPump[64] = "";
        std::snprintf(program, sizeof(program), fmt, row.program, row.unit.c_str());
        std::snprintf(baseline, sizeof(baseline), fmt, row.baseline, row.unit.c_str());
        if (row.withoutPumpRatio >= 0)
            std::snprintf(withoutPump, sizeof(withoutPump), "%.2f", row.withoutPumpRatio);
        std::printf("| %s | %d | %s | %s | %.2f | %s %.2f | %s |\n", row.name.c_str(), row.runs,
                    program, baseline, row.Ratio(), row.Ratio() <= row.aim ? "met, <=" : "MISSED, >",
                    row.aim, withoutPump);
    }
    bool anyNote = false;
    for (const Row& row : rows) {
        if (row.note.empty()) continue;
        if (!anyNote) std::printf("\nNotes:\n");
        anyNote = true;
        std::printf("- %s: %s\n", row.name.c_str(), row.note.c_str());
    }
    std::fflush(stdout);
}
