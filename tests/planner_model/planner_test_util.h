// Shared helpers of the planner model tests: archive images and random numbers.
#pragma once
#include <afx.h>
#include "RAZPDateTime.h"
#include <vector>
#include <stdint.h>

namespace planner_test {

// A date and time by its fields.
inline CDateTime T(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return CDateTime(y, m, d, h, mi, s); }

// Stores through fn into memory and returns the bytes.
template <class Fn> std::vector<BYTE> Store(Fn fn)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fn(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Loads through fn from the bytes; TRUE when no exception was raised.
template <class Fn> bool Load(const std::vector<BYTE>& bytes, Fn fn)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
    file.SeekToBegin();
    bool bOk = true;
    try
    {
        CArchive ar(&file, CArchive::load);
        fn(ar);
    }
    catch (CException* e)
    {
        e->Delete();
        bOk = false;
    }
    return bOk;
}

// Small deterministic generator (xorshift64*).
struct Rng
{
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed ? seed : 1) {}
    uint64_t Next()
    {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ULL;
    }
    int Range(int lo, int hi) { return lo + (int)(Next() % (uint64_t)(hi - lo + 1)); }
};

}  // namespace planner_test
