// Writes the Group Policy templates made from the table of boxes:
//   policy_templates <Velotune.admx> <Velotune.adml>
#include <cstdio>
#include <string>

#include "settings/PolicyTemplates.h"

namespace {
bool WriteWhole(const wchar_t* path, const std::string& bytes) {
    FILE* file = _wfopen(path, L"wb");
    if (!file) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        fputs("usage: policy_templates <Velotune.admx> <Velotune.adml>\n", stderr);
        return 2;
    }
    return WriteWhole(argv[1], AdmxText()) && WriteWhole(argv[2], AdmlText()) ? 0 : 1;
}
