#include "app/compare/Rows.h"

#include "app/ExitCodes.h"
#include "app/texts/NoteTexts.h"

#include "regfile/Notation.h"
#include "regfile/LineWriter.h"

namespace {

std::wstring SingleAmpersands(const wchar_t* caption) {
    std::wstring text;
    text.reserve(wcslen(caption));
    for (const wchar_t* c = caption; *c; ++c) {
        if (c[0] == L'&' && c[1] == L'&') ++c;
        text += *c;
    }
    return text;
}

// The captions as the rows give them, made once: a check names most boxes in several rows.
const std::wstring& BoxCaption(int box) {
    static const std::vector<std::wstring> captions = [] {
        std::vector<std::wstring> all;
        all.reserve(kBoxCount);
        for (int each = 0; each < kBoxCount; ++each) all.push_back(SingleAmpersands(kBoxes[each].caption));
        return all;
    }();
    return captions[box];
}

ResultRow RowOf(const Target& target) {
    ResultRow row;
    row.category = ResultCategoryName(target.category);
    row.tweak = TweakName(target.category, target.box);
    row.target = TargetText(target);
    row.onThisWindows = NoteText(target.note);
    return row;
}

// The notation of a reading, taken out of it.
std::wstring NotationOf(Reading& reading) {
    switch (reading.state) {
    case Reading::State::Held: return std::move(reading.text);
    case Reading::State::NotInstalled: return notation::kNotInstalled;
    case Reading::State::NotChecked: return notation::kNotChecked;
    case Reading::State::Unreadable: break;
    }
    return std::wstring();
}

const wchar_t* CheckWord(const Target& target) {
    switch (target.before.state) {
    case Reading::State::Unreadable: return result_word::kUnreadable;
    case Reading::State::NotInstalled: return result_word::kNotInstalled;
    case Reading::State::NotChecked: return result_word::kNotChecked;
    case Reading::State::Held: break;
    }
    bool same = target.kind == TargetKind::Command
                    ? StartTypeMatches(target.before.text, target.wanted)
                    : target.before.text == target.wanted;
    return same ? result_word::kMatches : result_word::kDiffers;
}

}  // namespace

const wchar_t* ResultCategoryName(Category category) {
    switch (category) {
    case Category::General: return L"General";
    case Category::Network: return L"Network";
    case Category::Services: return L"Services";
    case Category::Visual: return L"Visual";
    }
    return L"";
}

std::wstring TweakName(Category category, int box) {
    if (box == kDecidedByCategory) return BoxCaption(CategorySwitchBox(category));
    if (box == kDecidedByMaskGroup) {
        std::wstring text;
        for (int member : kMaskGroup) {
            if (!text.empty()) text += L" / ";
            text += BoxCaption(FirstBoxOf(category) + member);
        }
        return text;
    }
    if (box < 0 || box >= BoxCountOf(category)) return std::wstring();
    return BoxCaption(FirstBoxOf(category) + box);
}

std::wstring TargetText(const Target& target) {
    std::wstring text;
    if (target.kind == TargetKind::Command) {
        text.reserve(target.file.size() + 1 + target.parameters.size());
        text.append(target.file).append(1, L' ').append(target.parameters);
        return text;
    }
    const wchar_t* root = RootName(target.root);
    text.reserve(wcslen(root) + target.path.size() + target.name.size() + 2);
    text.append(root).append(1, L'\\').append(target.path);
    if (target.kind == TargetKind::Value) text.append(1, L'\\').append(target.name);
    return text;
}

std::vector<ResultRow> CheckRows(std::vector<Target> targets) {
    std::vector<ResultRow> rows;
    rows.reserve(targets.size());
    for (Target& target : targets) {
        ResultRow row = RowOf(target);
        row.result = CheckWord(target);
        row.before = NotationOf(target.before);
        row.after = std::move(target.wanted);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ResultRow> ApplyRows(std::vector<Target> targets, const RegistryRoutines& reader) {
    std::vector<ResultRow> rows;
    rows.reserve(targets.size());
    std::vector<BYTE> buffer;
    for (Target& target : targets) {
        ResultRow row = RowOf(target);
        if (target.kind == TargetKind::Command) {
            row.before = NotationOf(target.before);
            row.after = std::move(target.wanted);
            row.result = target.started ? result_word::kStarted : result_word::kNotStarted;
        } else {
            Reading after = target.kind == TargetKind::Key
                                ? ReadKey(reader, target.root, target.path)
                                : ReadValue(reader, target.root, target.path, target.name, buffer);
            if (!after.Readable() || after.text != target.wanted) row.result = result_word::kRefused;
            else if (target.before.Readable() && target.before.text == after.text)
                row.result = result_word::kUnchanged;
            else row.result = result_word::kChanged;
            row.before = NotationOf(target.before);
            row.after = NotationOf(after);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int CheckExitCode(const std::vector<ResultRow>& rows) {
    bool unreadable = false;
    for (const ResultRow& row : rows) {
        if (row.result == result_word::kDiffers) return kCheckDiffers;
        if (row.result == result_word::kUnreadable) unreadable = true;
    }
    return unreadable ? kCheckUnreadable : kCheckMatches;
}

bool IsCommandRow(const ResultRow& row) { return row.target.compare(0, 5, L"HKEY_") != 0; }
