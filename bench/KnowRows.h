#pragma once
// Rows of what the program knows of the PC: the check against bare reads of the same
// targets, and an apply with its result file against the bare calls, the same reads
// before and after, and one file write.
#include <string>
#include <vector>

#include "Measure.h"

void KnowRows(int runs, const std::wstring& userHiveKey, std::vector<Row>& rows);
