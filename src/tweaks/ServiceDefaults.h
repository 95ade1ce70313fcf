#pragma once
// Where a service's Windows default depends on the Windows it runs on. Pure functions
// of the version, so that every version can be checked without owning it.
#include "platform/WindowsVersion.h"

// A service's start type, as the service control tool names it: auto, demand, disabled.
enum class StartType { Auto, Demand, Disabled };

// Remote Registry's start type on a fresh install: automatic on Windows XP and Server
// 2003 (NT 5.x) and on every server edition, manual on Vista and 7 (NT 6.0 and 6.1),
// disabled from Windows 8 (NT 6.2) on.
StartType RemoteRegistryDefault(const WindowsVersion& windows);

// The "sc" parameters that give Remote Registry back its default on that Windows.
const wchar_t* RemoteRegistryDefaultCommand(const WindowsVersion& windows);
