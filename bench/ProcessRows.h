#pragma once
// Rows that start whole programs: start-up to the window shown, the silent run, peak
// memory, and the executable's size.
#include <string>
#include <vector>

#include "Measure.h"

struct ProcessBench {
    std::wstring app;       // velotune.exe, copied into a scratch folder of its own
    std::wstring minimal;   // the minimal program
    std::wstring minimalDlls;  // the same with the program's system DLLs (diagnostic floor)
    std::wstring flatSilent;   // the flat program of the silent run with the default selection
    int runs = 25;          // runs of each start-up row
    int silentRuns = 7;     // runs of each silent row (each lasts more than 2 s)
};

// Appends the process rows to rows; notes what could not be measured.
void RunProcessRows(const ProcessBench& bench, std::vector<Row>& rows);
