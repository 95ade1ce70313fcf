#include "KnowRows.h"

#include <cwchar>

#include "FlatCalls.h"
#include "app/runs/CheckRun.h"
#include "app/engine/RealTweakEngine.h"
#include "platform/Files.h"

namespace {


FlatList ListOf(int category, bool ticked) {
    switch (category) {
    case 0: return GeneralCalls(ticked);
    case 1: return NetworkCalls(ticked);
    case 2: return ServicesCalls(ticked);
    default: return VisualCalls(ticked);
    }
}

void ReadValue(HKEY root, const wchar_t* path, const wchar_t* name) {
    HKEY key;
    if (RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return;
    BYTE data[1024];
    DWORD type = 0, size = sizeof(data);
    RegQueryValueExW(key, name, nullptr, &type, data, &size);
    RegCloseKey(key);
}

// The reads a check makes for each target of a flat list: each value, each key that is
// deleted, each service's start type (Start and DelayedAutostart); nothing for netsh.
void FlatReads(const FlatList& list, const std::wstring& userHiveKey, bool keysToo) {
    wchar_t buffer[512];
    for (size_t i = 0; i < list.count; ++i) {
        const FlatCall& call = list.calls[i];
        if (call.op == FlatOp::CreateKey) continue;
        if (call.op == FlatOp::Run) {
            wchar_t service[64];
            if (std::wcscmp(call.name, L"sc") != 0 || std::swscanf(call.text, L"config %63ls", service) != 1)
                continue;
            _snwprintf(buffer, 512, L"SYSTEM\\CurrentControlSet\\Services\\%ls", service);
            buffer[511] = L'\0';
            HKEY key;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, buffer, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) !=
                ERROR_SUCCESS)
                continue;
            BYTE data[64];
            DWORD type = 0, size = sizeof(data);
            RegQueryValueExW(key, L"Start", nullptr, &type, data, &size);
            size = sizeof(data);
            RegQueryValueExW(key, L"DelayedAutostart", nullptr, &type, data, &size);
            RegCloseKey(key);
            continue;
        }
        const wchar_t* path = call.path;
        if (call.root == HKEY_USERS) {
            _snwprintf(buffer, 512, L"%ls%ls", userHiveKey.c_str(), call.path);
            buffer[511] = L'\0';
            path = buffer;
        }
        if (call.op == FlatOp::DeleteKey) {
            if (!keysToo) continue;
            HKEY key;
            if (RegOpenKeyExW(call.root, path, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) == ERROR_SUCCESS)
                RegCloseKey(key);
            continue;
        }
        ReadValue(call.root, path, call.name);
    }
}

}  // namespace

void KnowRows(int runs, const std::wstring& userHiveKey, std::vector<Row>& rows) {
    RecordingRunner runner;
    RealTweakEngine engine(&runner);
    engine.SetUserHiveKey(userHiveKey);

    for (int state : {1, 0}) {
        // The check: all four categories ticked, every tweak box in one state.
        int boxes[kBoxCount];
        for (int box = 0; box < kBoxCount; ++box) boxes[box] = box < kCategoryCount ? 1 : state;
        CheckOutcome outcome;
        Row check = MeasurePair(
            std::string("/check, four categories, all ") + (state ? "ticked" : "unticked") +
                ": against the same reads",
            runs, runs / 10, [&] { outcome = CheckSelection(engine, boxes); },
            [&] {
                for (int c = 0; c < kCategoryCount; ++c) FlatReads(ListOf(c, state == 1), userHiveKey, true);
            });
        check.note = std::to_string(outcome.rows.size()) + " rows";
        rows.push_back(check);
    }

    // An apply with its result file: the four appliers through the watching registry
    // object, the rows read back, the file put in place.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring programFile = std::wstring(temp) + L"velotune-bench-lastapply-program.csv";
    const std::wstring baselineFile = std::wstring(temp) + L"velotune-bench-lastapply-baseline.csv";
    for (int state : {1, 0}) {
        std::string bytes;
        Row apply = MeasurePair(
            std::string("Apply with VLT_LastApply.csv, four categories, all ") + (state ? "ticked" : "unticked") +
                ": against the flat calls, the same reads before and after, one file write",
            runs, runs / 10,
            [&] {
                for (int c = 0; c < kCategoryCount; ++c)
                    engine.Apply(static_cast<Category>(c), [state](int) { return state; });
                bytes = ResultFileBytes(engine.TakeApplyRows());
                PutFileInPlace(programFile, bytes, true);
            },
            [&] {
                for (int c = 0; c < kCategoryCount; ++c) {
                    const FlatList list = ListOf(c, state == 1);
                    FlatReads(list, userHiveKey, true);
                    RunFlatCalls(list, userHiveKey, runner);
                    FlatReads(list, userHiveKey, true);
                }
                PutFileInPlace(baselineFile, bytes, true);
            },
            [&] { runner.started.clear(); });
        rows.push_back(apply);
    }
    DeleteFileW(programFile.c_str());
    DeleteFileW(baselineFile.c_str());
}
