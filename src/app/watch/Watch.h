#pragma once
// Watching the appliers: a registry object and a command runner that note every value,
// key and command an applier names, with what the PC held before the first step on it.
// Held back, they write nothing and start nothing (the preview, the check); passed on,
// they also do the real work (an apply, for its result file). The appliers stay the one
// description of what a tweak writes.
#include <string>
#include <vector>

#include "app/Boxes.h"
#include "app/watch/PcReading.h"
#include "tweaks/Tweaks.h"

enum class TargetKind { Value, Key, Command };

// One value, key or command that the appliers named, in the order they first named it.
struct Target {
    Category category = Category::General;
    int box = 0;  // the applier's box, or kDecidedByCategory / kDecidedByMaskGroup
    TargetKind kind = TargetKind::Value;
    LONG root = 0;
    std::wstring path;  // a value's key, or the key itself
    std::wstring name;  // a value's name
    std::wstring file;  // a command's tool and parameters
    std::wstring parameters;
    Reading before;      // what the PC held before the first step on it
    std::wstring wanted;  // what the last step on it writes, or the setting a command asks for
    bool started = true;  // a command that was started (or would be)
    Note note = Note::None;  // what the running Windows makes of the step that named it
};

// The log that the watching registry and runner share.
class ApplyWatch {
public:
    explicit ApplyWatch(const RegistryRoutines& reader) : reader_(reader) {}

    // The category whose applier runs next, and its context (for the box at work).
    void Begin(Category category, const ApplyContext& context) {
        category_ = category;
        context_ = &context;
        targets_.reserve(targets_.size() + 32);
    }
    // The entry of a target, added (with what the PC holds now) when it is new.
    Target& Touch(TargetKind kind, LONG root, std::wstring path, std::wstring name);
    Target& TouchCommand(const std::wstring& file, const std::wstring& parameters);

    const std::vector<Target>& Targets() const { return targets_; }
    std::vector<Target> Take();
    const RegistryRoutines& Reader() const { return reader_; }

private:
    Target& Add(Target target);

    const RegistryRoutines& reader_;
    Category category_ = Category::General;
    const ApplyContext* context_ = nullptr;
    std::vector<Target> targets_;
    std::vector<BYTE> buffer_;  // the data of each read on its way to its notation
};

// The registry object the appliers are given: notes each value and key they change.
class WatchingRegistry : public RegistryRoutines {
public:
    WatchingRegistry(ApplyWatch& watch, bool passOn) : watch_(watch), passOn_(passOn) {}

    using RegistryRoutines::CreateKey;
    bool CreateKey(const std::wstring& name) override;
    bool SetRegistryValue(std::wstring valueName, const RegValue& value, DWORD type) override;
    LONG DeleteValue(std::wstring valueName) override;
    LONG DeleteKey(const std::wstring& name) override;

private:
    // The entry of the value valueName of the current key.
    Target& TouchValue(std::wstring& valueName);

    ApplyWatch& watch_;
    bool passOn_;
};

// The command runner the appliers are given: notes each command; passes it on to the
// real runner when there is one.
class WatchingRunner : public CommandRunner {
public:
    WatchingRunner(ApplyWatch& watch, CommandRunner* passOn) : watch_(watch), passOn_(passOn) {}
    bool RunProgram(const std::wstring& file, const std::wstring& parameters) override;

private:
    ApplyWatch& watch_;
    CommandRunner* passOn_;
};
