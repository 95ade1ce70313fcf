#include "app/watch/Watch.h"

#include "regfile/Notation.h"

namespace {

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

// The registry's names ignore case. The catalogues' names are ASCII, compared here
// directly; the system's comparison is asked only for other characters (it costs a
// trip through its tables, and a check compares each target with all before it).
bool SameText(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] >= 0x80 || b[i] >= 0x80)
            return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                                  b.c_str(), static_cast<int>(b.size())) == CSTR_EQUAL;
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

Target& ApplyWatch::Add(Target target) {
    target.category = category_;
    target.box = context_ ? context_->box : 0;
    target.note = context_ ? context_->note : Note::None;
    targets_.push_back(std::move(target));
    return targets_.back();
}

Target& ApplyWatch::Touch(TargetKind kind, LONG root, std::wstring path, std::wstring name) {
    for (Target& target : targets_)
        if (target.kind == kind && target.root == root && SameText(target.name, name) &&
            SameText(target.path, path))
            return target;
    Target target;
    target.kind = kind;
    target.root = root;
    target.before = kind == TargetKind::Key ? ReadKey(reader_, root, path)
                                            : ReadValue(reader_, root, path, name, buffer_);
    target.path = std::move(path);
    target.name = std::move(name);
    return Add(std::move(target));
}

Target& ApplyWatch::TouchCommand(const std::wstring& file, const std::wstring& parameters) {
    for (Target& target : targets_)
        if (target.kind == TargetKind::Command && target.file == file &&
            target.parameters == parameters)
            return target;
    Target target;
    target.kind = TargetKind::Command;
    target.file = file;
    target.parameters = parameters;
    target.before = ReadCommandTarget(reader_, file, parameters);
    target.wanted = CommandSetting(file, parameters);
    return Add(std::move(target));
}

std::vector<Target> ApplyWatch::Take() {
    std::vector<Target> taken;
    taken.swap(targets_);
    return taken;
}

bool WatchingRegistry::CreateKey(const std::wstring& name) {
    // A key is made only to hold the values that follow; they are what is noted.
    return passOn_ ? RegistryRoutines::CreateKey(name) : true;
}

// Held back, the log takes the name as it is; passed on, it keeps a copy, for the name
// goes on to the real step.
Target& WatchingRegistry::TouchValue(std::wstring& valueName) {
    return watch_.Touch(TargetKind::Value, hkey, KeyPath(Subkey),
                        passOn_ ? std::wstring(valueName) : std::move(valueName));
}

bool WatchingRegistry::SetRegistryValue(std::wstring valueName, const RegValue& value, DWORD type) {
    TouchValue(valueName).wanted = WrittenNotation(type, value);
    return passOn_ ? RegistryRoutines::SetRegistryValue(std::move(valueName), value, type) : true;
}

LONG WatchingRegistry::DeleteValue(std::wstring valueName) {
    TouchValue(valueName).wanted = notation::kAbsent;
    return passOn_ ? RegistryRoutines::DeleteValue(std::move(valueName)) : ERROR_SUCCESS;
}

LONG WatchingRegistry::DeleteKey(const std::wstring& name) {
    Target& target = watch_.Touch(TargetKind::Key, hkey, KeyPath(name), std::wstring());
    target.wanted = notation::kAbsent;
    return passOn_ ? RegistryRoutines::DeleteKey(name) : ERROR_SUCCESS;
}

bool WatchingRunner::RunProgram(const std::wstring& file, const std::wstring& parameters) {
    Target& target = watch_.TouchCommand(file, parameters);
    if (!passOn_) return true;
    const bool started = passOn_->RunProgram(file, parameters);
    target.started = started;
    return started;
}
