#pragma once
// restart.bat: restarts Windows 15 seconds after it runs and then deletes itself.
#include <string>

// The folder the batch goes to: the temporary folder, or the program's own folder
// when the system gives no temporary folder.
std::wstring RestartBatchFolder(const std::wstring& tempFolder, const std::wstring& programFolder);

// folder\restart.bat, with exactly one backslash between them.
std::wstring RestartBatchPath(const std::wstring& folder);

// The file's bytes: three lines in the ANSI code page, each ended by CR LF; the last
// one deletes the batch at path.
std::string RestartBatchText(const std::wstring& path);

// Writes the batch to path, replacing any file there. True when every byte was written.
bool WriteRestartBatch(const std::wstring& path);
