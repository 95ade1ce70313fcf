/*
 * Gives the category tests their shared helpers: the commands RecordingRunner logged for one
 * program, the test user's key path, and the table check that reads each expected value from the
 * registry and compares it with the column its box selects.
 */
#include "TweakTesting.h"

std::vector<std::wstring> RecordingRunner::ParametersOf(const std::wstring& file) const {
    std::vector<std::wstring> parameters;
    for (const StartedCommand& command : started)
        if (command.file == file) parameters.push_back(command.parameters);
    return parameters;
}

std::wstring UserPath(const std::wstring& tail) { return std::wstring(kTestUserKey) + tail; }

void ExpectRows(const std::vector<Expectation>& rows, const std::function<bool(int box)>& ticked) {
    for (const Expectation& row : rows) {
        // The callback alone decides the column, so a caller can count a greyed state as unticked
        // or give a row that is always written the ticked column.
        const Stored& expected = ticked(row.box) ? row.ticked : row.unticked;
        Stored actual = ReadStored(row.root, row.path, row.name);
        EXPECT_EQ(actual, expected)
            << "box " << row.box << ", " << std::string(row.path.begin(), row.path.end()) << " \""
            << std::string(row.name.begin(), row.name.end()) << "\": expected " << Describe(expected)
            << ", found " << Describe(actual);
    }
}
