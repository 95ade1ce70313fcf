// Included first into every file of the product (a compile option, see src/CMakeLists.txt).
// The library would otherwise link its ready-made std::string and std::wstring whole,
// every member with the unwind tables of its exception paths, about a sixth of the
// executable; instantiated here, only the members the program uses come along, built
// without exceptions like the rest of it.
#pragma once
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE 0
