#pragma once
// The shape of the tweak catalogues and the steps every applier shares. A catalogue is
// constant data: keys, then rows of values in the order they are handled, each with
// what happens when its box is ticked and when it is not.
#include <cstddef>
#include <iterator>

#include "tweaks/Tweaks.h"
#include "tweaks/WindowsFacts.h"

// A registry key as the registry object is given it: the root, the path down to the
// parent and the key's own name. Under HKEY_USERS the parent path follows the
// interactive user's key (UserHiveKey) and so begins with a backslash.
struct KeyDef {
    LONG root;
    const wchar_t* parent;
    const wchar_t* name;
};

// What a row does in one state of its box.
enum class Op { Set, DeleteValue, DeleteKey };
struct Change {
    Op op;
    const wchar_t* data;  // the data text for Set: hexadecimal digits for REG_DWORD
};
constexpr Change Set(const wchar_t* data) { return {Op::Set, data}; }
constexpr Change kDeleted{Op::DeleteValue, nullptr};
constexpr Change kKeyDeleted{Op::DeleteKey, nullptr};

// One value of a category: the box that decides it, its key, its name (empty for the
// key's default value), its type, the change for the ticked and the unticked box, and
// what it does on each Windows.
struct ValueRow {
    int box;
    const KeyDef* key;
    const wchar_t* name;
    DWORD type;
    Change ticked;
    Change unticked;
    Facts facts = {};
};

// The change of a row's state on that Windows: an unticked row writes that Windows' own
// default where its facts give one.
Change ChangeOn(const ValueRow& row, bool ticked, const WindowsVersion& windows);

// Every key that a catalogue's rows name, each once, in table order.
template <typename Row, size_t N>
std::vector<KeyDef> KeysOfRows(const Row (&rows)[N]) {
    std::vector<KeyDef> keys;
    std::vector<const KeyDef*> seen;
    for (const Row& row : rows) {
        bool known = false;
        for (const KeyDef* key : seen) known = known || key == row.key;
        if (known) continue;
        seen.push_back(row.key);
        keys.push_back(*row.key);
    }
    return keys;
}

// The registry keys of the General, Networking and Visual catalogues: whatever the
// appliers change lies in one of them, so checks of that reach for these lists.
std::vector<KeyDef> GeneralKeys();
std::vector<KeyDef> NetworkKeys();
std::vector<KeyDef> VisualKeys();

// Adds the note of a row's facts on that Windows, unless it is none or already there.
inline void AddNote(const Facts& facts, const WindowsVersion& windows, std::vector<Note>& notes) {
    const Note note = NoteOnWindows(facts, windows);
    if (note == Note::None) return;
    for (Note known : notes)
        if (known == note) return;
    notes.push_back(note);
}

// The notes of the rows of one box (rows whose `box` member names it).
template <typename Row, size_t N>
std::vector<Note> NotesOfBox(const Row (&rows)[N], int box, const WindowsVersion& windows) {
    std::vector<Note> notes;
    for (const Row& row : rows)
        if (row.box == box) AddNote(row.facts, windows, notes);
    return notes;
}

// True when the key is root\keyPath, letter case aside.
bool IsKey(const KeyDef& key, LONG root, const std::wstring& keyPath);

// The note on that Windows of the row of rows that writes root\keyPath\name, if any.
template <typename Row, size_t N>
Note NoteOfValue(const Row (&rows)[N], LONG root, const std::wstring& keyPath, const std::wstring& name,
                 const WindowsVersion& windows) {
    for (const Row& row : rows)
        if (_wcsicmp(row.name, name.c_str()) == 0 && IsKey(*row.key, root, keyPath))
            return NoteOnWindows(row.facts, windows);
    return Note::None;
}

// ValueNote's parts for the Networking and the Visual values.
Note NetworkValueNote(LONG root, const std::wstring& keyPath, const std::wstring& name, const WindowsVersion& windows);
Note VisualValueNote(LONG root, const std::wstring& keyPath, const std::wstring& name, const WindowsVersion& windows);

// A box counts as ticked only when its state is exactly 1.
inline bool IsTicked(int state) { return state == 1; }

// True when rows name boxes 0 to count - 1, each at least once, in rising order, so an
// applier that walks the boxes in index order walks the table in its written order.
template <size_t N>
constexpr bool CoversBoxesInOrder(const ValueRow (&rows)[N], int count) {
    int expected = 0;
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].box == expected) ++expected;
        else if (rows[i].box != expected - 1) return false;
    }
    return expected == count;
}

// Points the registry object at a key: root and parent path, UserHiveKey first under
// HKEY_USERS.
void SelectParent(const KeyDef& key, ApplyContext& context);

// One key step: select the key, create it (also when its values are only deleted), set
// Subkey. The values follow with ApplyValue.
void BeginKey(const KeyDef& key, ApplyContext& context, ApplyResult& result);

// Writes or deletes one value of the key that BeginKey selected.
void ApplyValue(const wchar_t* name, DWORD type, const Change& change, ApplyContext& context,
                ApplyResult& result);
// Writes bytes as REG_BINARY in the selected key.
void ApplyBytes(const wchar_t* name, const std::vector<BYTE>& bytes, ApplyContext& context,
                ApplyResult& result);

// Runs the value rows of one box in table order for its state on the context's Windows:
// a key step for each run of rows that share a key, the event pump after each key step.
// Each value step carries its row's note in the context. Rows whose change is a key
// deletion are left to the caller.
void ApplyBoxRows(const ValueRow* rows, size_t count, int box, bool ticked,
                  ApplyContext& context, ApplyResult& result);

// Deletes KeyRoot\name of the key's parent. A key that is absent or still holds subkeys
// is no refusal: the deletion is not recursive by design.
void RemoveKey(const KeyDef& key, ApplyContext& context, ApplyResult& result);

// Starts one of the system's tools through the runner, then runs the event pump.
void StartTool(const wchar_t* file, const wchar_t* parameters, ApplyContext& context,
               ApplyResult& result);
