// Test helper: an object's archive record as bytes, and loading bytes into
// an object (false when the archive exception ended the load).
#pragma once
#include <afx.h>

#include <vector>

namespace orvisk_test {

template <class T>
std::vector<BYTE> StoreBytes(T& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

template <class T>
bool LoadBytes(T& object, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        object.Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return false;
    }
    return true;
}

}  // namespace orvisk_test
