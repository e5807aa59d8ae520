// Test helper: how many blocks of the C runtime's heap are in use, to compare
// before and after a series of steps that must give back what they take.
#pragma once
#include <malloc.h>

namespace orvisk_test {

// Blocks in use on the heap that malloc and operator new take from; -1 when
// the heap cannot be walked.
inline long CountHeapBlocksInUse()
{
    _HEAPINFO info = {};
    long n = 0;
    int nStatus;
    while ((nStatus = _heapwalk(&info)) == _HEAPOK)
        n += info._useflag == _USEDENTRY;
    return nStatus == _HEAPEND ? n : -1;
}

}  // namespace orvisk_test
