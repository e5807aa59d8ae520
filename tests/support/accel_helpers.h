// Test helper: the entries of an accelerator table, read back as the
// system holds them.
#pragma once
#include <windows.h>

#include <vector>

namespace orvisk_test {

inline std::vector<ACCEL> AccelEntries(HACCEL hAccel)
{
    std::vector<ACCEL> v;
    if (hAccel == NULL)
        return v;
    v.resize(::CopyAcceleratorTable(hAccel, NULL, 0));
    if (!v.empty())
        ::CopyAcceleratorTable(hAccel, v.data(), (int)v.size());
    return v;
}

}  // namespace orvisk_test
