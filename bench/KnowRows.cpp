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

}  // namespace

void KnowRows(int runs, const std::wstring& userHiveKey, std::vector<Row>& rows) {
    RecordingRunner runner;
    RealTweakEngine engine(&runner);
    engine.SetUserHiveKey(userHiveKey);

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring programCheck = std::wstring(temp) + L"velotune-bench-check-program.csv";
    const std::wstring baselineCheck = std::wstring(temp) + L"velotune-bench-check-baseline.csv";
    for (int state : {1, 0}) {
        // The check: all four categories ticked, every tweak box in one state. What /check
        // must do is read each target and put VLT_Check.csv in place: the row compares the
        // comparison with its file against the same reads and one write of a file of the
        // same bytes. The comparison alone against the reads alone follows as a diagnostic.
        int boxes[kBoxCount];
        for (int box = 0; box < kBoxCount; ++box) boxes[box] = box < kCategoryCount ? 1 : state;
        const std::string name = std::string("/check, four categories, all ") + (state ? "ticked" : "unticked");
        auto reads = [&] {
            for (int c = 0; c < kCategoryCount; ++c) ReadFlatTargets(ListOf(c, state == 1), userHiveKey);
        };
        CheckOutcome outcome;
        std::string bytes;
        Row check = MeasurePair(
            name + ", with VLT_Check.csv: against the same reads and one file write", runs, runs / 10,
            [&] {
                outcome = CheckSelection(engine, boxes);
                bytes = ResultFileBytes(outcome.rows);
                PutFileInPlace(programCheck, bytes, true);
            },
            [&] {
                reads();
                PutFileInPlace(baselineCheck, bytes, true);
            });
        check.note = std::to_string(outcome.rows.size()) + " rows";
        rows.push_back(check);
        Row compare = MeasurePair(name + ", the comparison alone: against the same reads alone [diagnostic]", runs,
                                  runs / 10, [&] { outcome = CheckSelection(engine, boxes); }, reads);
        rows.push_back(compare);
    }
    DeleteFileW(programCheck.c_str());
    DeleteFileW(baselineCheck.c_str());

    // An apply with its result file: the four appliers through the watching registry
    // object, the rows read back, the file put in place.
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
                    ReadFlatTargets(list, userHiveKey);
                    RunFlatCalls(list, userHiveKey, runner);
                    ReadFlatTargets(list, userHiveKey);
                }
                PutFileInPlace(baselineFile, bytes, true);
            },
            [&] { runner.started.clear(); });
        rows.push_back(apply);
    }
    DeleteFileW(programFile.c_str());
    DeleteFileW(baselineFile.c_str());
}
