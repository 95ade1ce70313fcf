#include "tweaks/Catalogue.h"

// Every step is tried on its own: a refusal is counted and the next step runs.

void SelectParent(const KeyDef& key, ApplyContext& context) {
    RegistryRoutines& registry = context.registry;
    registry.hkey = key.root;
    // In place: the path's room is kept from key to key.
    if (key.root == kHkeyUsers) registry.KeyRoot.assign(context.userHiveKey).append(key.parent);
    else registry.KeyRoot.assign(key.parent);
}

bool IsKey(const KeyDef& key, LONG root, const std::wstring& keyPath) {
    if (key.root != root) return false;
    const std::wstring path = std::wstring(key.parent) + L"\\" + key.name;
    return _wcsicmp(path.c_str(), keyPath.c_str()) == 0;
}

void BeginKey(const KeyDef& key, ApplyContext& context, ApplyResult& result) {
    SelectParent(key, context);
    ++result.attempted;
    if (!context.registry.CreateKey(key.name)) ++result.refused;
    context.registry.Subkey = key.name;
}

void ApplyValue(const wchar_t* name, DWORD type, const Change& change, ApplyContext& context,
                ApplyResult& result) {
    switch (change.op) {
    case Op::Set:
        ++result.attempted;
        if (!context.registry.SetRegistryValue(name, change.data, type)) ++result.refused;
        break;
    case Op::DeleteValue: {
        ++result.attempted;
        // A value that is not there is already what the deletion wants.
        LONG code = context.registry.DeleteValue(name);
        if (code != ERROR_SUCCESS && code != ERROR_FILE_NOT_FOUND) ++result.refused;
        break;
    }
    case Op::DeleteKey:
        break;  // whole keys go through RemoveKey, deepest first
    }
}

void ApplyBytes(const wchar_t* name, const std::vector<BYTE>& bytes, ApplyContext& context,
                ApplyResult& result) {
    ++result.attempted;
    if (!context.registry.SetRegistryValue(name, RegValue(bytes), REG_BINARY)) ++result.refused;
}

Change ChangeOn(const ValueRow& row, bool ticked, const WindowsVersion& windows) {
    if (ticked || row.unticked.op == Op::DeleteKey) return ticked ? row.ticked : row.unticked;
    const wchar_t* own = row.unticked.op == Op::Set ? row.unticked.data : nullptr;
    const wchar_t* data = UntickedDataOn(row.facts, own, windows);
    return data == own ? row.unticked : Set(data);
}

void ApplyBoxRows(const ValueRow* rows, size_t count, int box, bool ticked,
                  ApplyContext& context, ApplyResult& result) {
    const KeyDef* current = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const ValueRow& row = rows[i];
        if (row.box != box) continue;
        const Change change = ChangeOn(row, ticked, context.windows);
        if (change.op == Op::DeleteKey) continue;  // the caller removes whole keys
        context.note = NoteOnWindows(row.facts, context.windows);
        if (row.key != current) {
            if (current) context.pump();
            current = row.key;
            BeginKey(*current, context, result);
        }
        ApplyValue(row.name, row.type, change, context, result);
    }
    if (current) context.pump();
}

void RemoveKey(const KeyDef& key, ApplyContext& context, ApplyResult& result) {
    SelectParent(key, context);
    ++result.attempted;
    LONG code = context.registry.DeleteKey(key.name);
    if (code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND) return;
    // The system answers "access denied" for a key that still holds subkeys too; only a
    // key without any is a real refusal.
    if (code == ERROR_ACCESS_DENIED &&
        !context.registry.EnumRegistryKeys(key.root, context.registry.KeyPath(key.name)).empty())
        return;
    ++result.refused;
}

void StartTool(const wchar_t* file, const wchar_t* parameters, ApplyContext& context,
               ApplyResult& result) {
    ++result.attempted;
    if (!context.runner.RunProgram(file, parameters)) ++result.refused;
    context.pump();
}
