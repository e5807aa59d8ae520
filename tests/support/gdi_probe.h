// Test helper: whether GDI handles still stand for live objects, and how many
// the process holds, to catch objects that leak or are deleted while still
// in use.
#pragma once
#include <windows.h>

#include <initializer_list>

namespace orvisk_test {

// The kind of object a GDI handle stands for (OBJ_FONT, OBJ_BRUSH, ...);
// 0 once the object is deleted, and for NULL.
inline DWORD GdiObjectKind(HGDIOBJ h)
{
    return h ? ::GetObjectType(h) : 0;
}

// How many of the handles stand for live objects of the given kind.
inline int CountLiveGdiObjects(std::initializer_list<HGDIOBJ> handles, DWORD dwKind)
{
    int n = 0;
    for (HGDIOBJ h : handles)
        n += GdiObjectKind(h) == dwKind;
    return n;
}

// Live GDI objects of the whole process, to compare before and after a
// series of steps: Wine accepts a handle of only an index (high word 0) for
// any live entry of its handle table.
inline int CountProcessGdiObjects()
{
    int n = 0;
    for (UINT_PTR i = 1; i < 0x10000; i++)
        n += ::GetObjectType((HGDIOBJ)i) != 0;
    return n;
}

}  // namespace orvisk_test
