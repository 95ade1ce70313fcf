#pragma once
// The selection as settings.ini holds it: the one loop that reads every box, for the
// window and silent runs and for "/check" alike.
#include <functional>
#include <string>

// Reads every box of kBoxes in order from the file at path, held open meanwhile so that
// nobody locks it away half-way. found gets each box the file names, with its state;
// afterEach runs after every box, named or not (it may be null). False when the file
// exists but cannot be read: nothing is loaded, and error holds the system's code.
bool LoadSelection(const std::wstring& path, const std::function<void(int box, int state)>& found,
                   const std::function<void()>& afterEach, unsigned long& error);
