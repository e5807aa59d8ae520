// Mutations, live counts and the checks of one input.
#include "fuzz_harness.h"

#include <afxwin.h>
#include <afxcmn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "RAZPMemDC.h"
#include "gdi_probe.h"

namespace {
std::atomic<long> g_nLiveBlocks{0};

void* CountedAlloc(size_t n)
{
    void* p = std::malloc(n != 0 ? n : 1);
    if (p != NULL)
        g_nLiveBlocks++;
    return p;
}

void CountedFree(void* p)
{
    if (p != NULL)
    {
        g_nLiveBlocks--;
        std::free(p);
    }
}
}  // namespace

void* operator new(size_t n)
{
    void* p = CountedAlloc(n);
    if (p == NULL)
        throw std::bad_alloc();
    return p;
}
void* operator new[](size_t n)
{
    return operator new(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    return CountedAlloc(n);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    return CountedAlloc(n);
}
void operator delete(void* p) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, size_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, size_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    CountedFree(p);
}

namespace fuzz {

long LiveHeapBlocks()
{
    return g_nLiveBlocks.load();
}

namespace {

// What a load can leave behind: heap blocks, windows of this thread, GDI objects.
struct Counts
{
    long nHeap = 0;
    int nWindows = 0;
    int nGdi = 0;
    bool operator==(const Counts& o) const { return nHeap == o.nHeap && nWindows == o.nWindows && nGdi == o.nGdi; }
    bool operator!=(const Counts& o) const { return !(*this == o); }
    std::string Text() const
    {
        char sz[96];
        sprintf(sz, "heap %ld, windows %d, gdi %d", nHeap, nWindows, nGdi);
        return sz;
    }
};

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    (*(int*)lParam)++;
    return TRUE;
}

BOOL CALLBACK CountTop(HWND hWnd, LPARAM lParam)
{
    (*(int*)lParam)++;
    ::EnumChildWindows(hWnd, CountChild, lParam);
    return TRUE;
}

Counts Measure()
{
    // Messages posted by the load run first; temporary wrappers go as at idle.
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE); i++)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
    // Paint buffers kept between paints come and go with the paints' sizes.
    CRAZPPaintBuffer::FreeUnused();
    Counts c;
    c.nHeap = LiveHeapBlocks();
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTop, (LPARAM)&c.nWindows);
    c.nGdi = orvisk_test::CountProcessGdiObjects();
    return c;
}

BOOL CALLBACK CountTopOnly(HWND, LPARAM lParam)
{
    (*(int*)lParam)++;
    return TRUE;
}

// Top-level windows of this thread.
int TopLevelWindows()
{
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTopOnly, (LPARAM)&n);
    return n;
}

// A load of one input whose thread runs longer than this hangs
// (ORVISK_FUZZ_LOAD_BOUND_MS sets another bound).
DWORD LoadBoundMs()
{
    static const DWORD dwBound = [] {
        const char* p = getenv("ORVISK_FUZZ_LOAD_BOUND_MS");
        const unsigned long n = p != NULL ? strtoul(p, NULL, 10) : 0;
        return n != 0 ? (DWORD)n : (DWORD)10000;
    }();
    return dwBound;
}

DWORD g_dwSlowestMs = 0;

// The time this thread has run (user and kernel), in ms: a load's own work,
// which a busy machine does not stretch as it stretches the clock.
DWORD ThreadRunMs()
{
    FILETIME ftCreation, ftExit, ftKernel, ftUser;
    if (!::GetThreadTimes(::GetCurrentThread(), &ftCreation, &ftExit, &ftKernel, &ftUser))
        return 0;
    const ULONGLONG nKernel = ((ULONGLONG)ftKernel.dwHighDateTime << 32) | ftKernel.dwLowDateTime;
    const ULONGLONG nUser = ((ULONGLONG)ftUser.dwHighDateTime << 32) | ftUser.dwLowDateTime;
    return (DWORD)((nKernel + nUser) / 10000);
}

// A load, dwMs the time its thread ran; an exception that escapes it is a
// fault of its own.
bool TimedLoad(CFormat& format, const Bytes& record, DWORD& dwMs, std::string& strFault)
{
    const DWORD dwStart = ThreadRunMs();
    bool bOk = false;
    try
    {
        bOk = format.Load(record);
    }
    catch (CException* e)
    {
        e->Delete();
        strFault += "exception: a framework exception escaped the load; ";
    }
    catch (...)
    {
        strFault += "exception: an exception escaped the load; ";
    }
    dwMs = ThreadRunMs() - dwStart;
    if (dwMs > g_dwSlowestMs)
        g_dwSlowestMs = dwMs;
    return bOk;
}

void MutateOnce(Rng& rng, Bytes& b, CFormat* pFormat)
{
    static const DWORD kCounts[] = {0xFFFFFFFFu, 0, 0x7FFFFFFFu, 1000000u};
    static const WORD kWords[] = {0xFFFF, 0, 0x7FFF, 0x8000, 0xFFFE};
    // Kinds 12 to 14 are the format's own mutation.
    const bool bOwn = pFormat != NULL && pFormat->HasOwnMutation();
    const int nKind = bOwn && pFormat->OwnMutationOnly() ? 12 : rng.Range(0, bOwn ? 14 : 11);
    const size_t n = b.size();
    if (nKind >= 12)
    {
        if (!pFormat->MutateOwn(rng, b) && n > 0)
            b[rng.Next() % n] ^= (BYTE)(1u << rng.Range(0, 7));
        return;
    }
    switch (nKind)
    {
    case 0:  // bit flip
        if (n > 0)
            b[rng.Next() % n] ^= (BYTE)(1u << rng.Range(0, 7));
        break;
    case 1:  // byte change
        if (n > 0)
            b[rng.Next() % n] = (BYTE)rng.Next();
        break;
    case 2:  // truncation
        b.resize(n > 0 ? rng.Next() % n : 0);
        break;
    case 3:  // a 32-bit count anywhere
        if (n >= 4)
            PutDword(b, rng.Next() % (n - 3), kCounts[rng.Range(0, 3)]);
        break;
    case 4:  // a small 32-bit value (a count, most likely) made large, zero or negative
    {
        std::vector<size_t> at;
        for (size_t i = 0; i + 4 <= n; i++)
        {
            DWORD dw = b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | ((DWORD)b[i + 3] << 24);
            if (dw >= 1 && dw <= 64)
                at.push_back(i);
        }
        if (!at.empty())
            PutDword(b, at[rng.Next() % at.size()], kCounts[rng.Range(0, 3)]);
        break;
    }
    case 5:  // a 16-bit value (counts, tags)
        if (n >= 2)
        {
            size_t i = rng.Next() % (n - 1);
            WORD w = kWords[rng.Range(0, 4)];
            b[i] = (BYTE)w;
            b[i + 1] = (BYTE)(w >> 8);
        }
        break;
    case 6:  // inserted bytes
    {
        size_t at = n > 0 ? rng.Next() % (n + 1) : 0;
        int nIns = rng.Range(1, 16);
        Bytes ins;
        for (int i = 0; i < nIns; i++)
            ins.push_back((BYTE)rng.Next());
        b.insert(b.begin() + at, ins.begin(), ins.end());
        break;
    }
    case 7:  // deleted bytes
        if (n > 0)
        {
            size_t at = rng.Next() % n;
            size_t nDel = std::min<size_t>(n - at, (size_t)rng.Range(1, 16));
            b.erase(b.begin() + at, b.begin() + at + nDel);
        }
        break;
    case 8:  // a random image
    {
        size_t nNew = rng.Next() % (n * 2 + 16);
        b.resize(nNew);
        for (size_t i = 0; i < nNew; i++)
            b[i] = (BYTE)rng.Next();
        break;
    }
    case 9:   // a new-class tag turned into a reference to a class or an object read before
    case 10:  // an object's class reference turned into an object reference
    {
        std::vector<size_t> at;
        for (size_t i = 0; i + 2 <= n; i++)
        {
            WORD w = (WORD)(b[i] | (b[i + 1] << 8));
            if ((nKind == 9 && w == 0xFFFF) || (nKind == 10 && w > 0x8000 && w < 0x8040))
                at.push_back(i);
        }
        if (!at.empty())
        {
            size_t i = at[rng.Next() % at.size()];
            WORD w = rng.Range(0, 1) ? (WORD)(0x8000 | rng.Range(1, 6)) : (WORD)rng.Range(1, 12);
            b[i] = (BYTE)w;
            b[i + 1] = (BYTE)(w >> 8);
        }
        break;
    }
    default:  // a run of bytes set to 0xFF or 0
        if (n > 0)
        {
            size_t at = rng.Next() % n;
            size_t nRun = std::min<size_t>(n - at, (size_t)rng.Range(1, 8));
            memset(&b[at], rng.Range(0, 1) ? 0xFF : 0, nRun);
        }
        break;
    }
}

}  // namespace

DWORD SlowestLoadMs()
{
    return g_dwSlowestMs;
}

void ResetSlowestLoad()
{
    g_dwSlowestMs = 0;
}

int ThreadWindows()
{
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTop, (LPARAM)&n);
    return n;
}

void PutDword(Bytes& b, size_t at, DWORD dw)
{
    for (int i = 0; i < 4 && at + i < b.size(); i++)
        b[at + i] = (BYTE)(dw >> (8 * i));
}

std::vector<size_t> FindDword(const Bytes& b, DWORD dw)
{
    std::vector<size_t> at;
    for (size_t i = 0; i + 4 <= b.size(); i++)
        if ((b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | ((DWORD)b[i + 3] << 24)) == dw)
            at.push_back(i);
    return at;
}

Bytes MutatedInput(const char* pszFormat, const Bytes& base, unsigned long nIndex, CFormat* pFormat)
{
    unsigned long long seed = 1469598103934665603ULL;
    for (const char* p = pszFormat; *p; p++)
        seed = (seed ^ (BYTE)*p) * 1099511628211ULL;
    Rng rng(seed ^ ((unsigned long long)nIndex * 0x9E3779B97F4A7C15ULL));
    Bytes b = base;
    int nMutations = rng.Range(1, 3);
    for (int i = 0; i < nMutations; i++)
        MutateOnce(rng, b, pFormat);
    return b;
}

std::string FirstDifference(const Bytes& a, const Bytes& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
           std::to_string(i);
}

// Heap blocks of a record held while the counts are taken.
long Held(const Bytes& b)
{
    return b.capacity() != 0 ? 1 : 0;
}

// Whether counts that grew over an input stay as they are when the input and
// the base record load once more: a cache that filled once (Wine keeps the
// device contexts of windows for reuse, as many as were in use at once), not
// something each load leaves behind.
static bool OnceOnly(CFormat& format, const Bytes& input, const Bytes& base, const Counts& after, long nHeld,
                     std::string& strFault)
{
    DWORD dwMs = 0;
    TimedLoad(format, input, dwMs, strFault);
    TimedLoad(format, base, dwMs, strFault);
    Counts again = Measure();
    again.nHeap -= nHeld;
    return again == after;
}

// Whether counts that grew between two loads of the same record stay as
// they are over a third one: the caches filled by more windows at once than
// before (as in OnceOnly), not something each load leaves behind.
static bool SettledAfterAnotherLoad(CFormat& format, const Bytes& record, const Counts& after, long nHeld,
                                    std::string& strFault)
{
    DWORD dwMs = 0;
    TimedLoad(format, record, dwMs, strFault);
    Counts again = Measure();
    again.nHeap -= nHeld;
    return again == after;
}

std::string CheckInput(CFormat& format, const Bytes& base, const Bytes& input, bool bCompare)
{
    std::string strFault;
    strFault.reserve(2048);  // so that a fault's text does not count as a heap block
    const Counts before = Measure();
    const int nTopLevel = TopLevelWindows();
    DWORD dwMs = 0;
    const bool bAccepted = TimedLoad(format, input, dwMs, strFault);
    if (dwMs > LoadBoundMs())
        strFault += "hang: the load ran " + std::to_string(dwMs) + " ms; ";
    if (format.MakesNoTopLevelWindow() && TopLevelWindows() > nTopLevel)
        strFault += "window: the load made a top-level window (" + std::to_string(nTopLevel) + " before, " +
                    std::to_string(TopLevelWindows()) + " after); ";
    if (bAccepted)
        strFault += format.CheckLoaded();
    if (!bCompare)
    {
        TimedLoad(format, base, dwMs, strFault);
        return strFault;
    }
    if (!bAccepted)
    {
        if (format.LoadsFromNothing())
        {
            if (!TimedLoad(format, base, dwMs, strFault) || format.Save() != base)
                strFault += "change: the base record does not load back after a refused input; ";
        }
        else if (format.Save() != base)
            strFault += "change: a refused load changed the live state; ";
        const Counts after = Measure();
        if (after != before && !OnceOnly(format, input, base, after, 0, strFault))
            strFault += "leak: refused load, before " + before.Text() + ", after " + after.Text() + "; ";
        return strFault;
    }

    // Accepted: the record saved now loads again into the same record.
    const Bytes first = format.Save();
    Counts afterFirst = Measure();
    afterFirst.nHeap -= Held(first);
    if (!TimedLoad(format, first, dwMs, strFault))
        strFault += "change: the record saved after an accepted load is refused; ";
    const Bytes second = format.Save();
    Counts afterSecond = Measure();
    afterSecond.nHeap -= Held(first) + Held(second);
    if (second != first)
        strFault += "change: a second save differs from the first (" + FirstDifference(first, second) + "); ";
    if (afterSecond != afterFirst &&
        !SettledAfterAnotherLoad(format, first, afterSecond, Held(first) + Held(second), strFault))
        strFault += "leak: repeated load, first " + afterFirst.Text() + ", second " + afterSecond.Text() + "; ";

    // Back to the base record: the same state and counts as before the input.
    if (!TimedLoad(format, base, dwMs, strFault))
        strFault += "change: the base record is refused after an accepted input; ";
    else
    {
        const Bytes again = format.Save();
        if (again != base)
            strFault += "change: the base record does not load back after an accepted input (" +
                        FirstDifference(base, again) + "); ";
    }
    Counts restored = Measure();
    restored.nHeap -= Held(first) + Held(second);
    if (restored != before && !OnceOnly(format, input, base, restored, Held(first) + Held(second), strFault))
        strFault += "leak: accepted input, before " + before.Text() + ", after the base record again " +
                    restored.Text() + "; ";
    return strFault;
}

Bytes ReadRegistryValue(const CString& strKey, LPCTSTR lpszValue)
{
    Bytes b;
    HKEY hKey = NULL;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return b;
    DWORD dwSize = 0;
    if (::RegQueryValueEx(hKey, lpszValue, NULL, NULL, NULL, &dwSize) == ERROR_SUCCESS)
    {
        b.resize(dwSize);
        if (::RegQueryValueEx(hKey, lpszValue, NULL, NULL, b.data(), &dwSize) != ERROR_SUCCESS)
            b.clear();
    }
    ::RegCloseKey(hKey);
    return b;
}

bool WriteRegistryValue(const CString& strKey, LPCTSTR lpszValue, const Bytes& b)
{
    HKEY hKey = NULL;
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, strKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) != ERROR_SUCCESS)
        return false;
    LONG l = ::RegSetValueEx(hKey, lpszValue, 0, REG_BINARY, b.data(), (DWORD)b.size());
    ::RegCloseKey(hKey);
    return l == ERROR_SUCCESS;
}

Bytes StoreImage(const std::function<void(CArchive&)>& fnStore)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fnStore(ar);
        ar.Close();
    }
    Bytes bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

bool LoadImage(const Bytes& bytes, const std::function<void(CArchive&)>& fnLoad)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
    file.SeekToBegin();
    try
    {
        CArchive ar(&file, CArchive::load);
        try
        {
            fnLoad(ar);
            ar.Close();
        }
        catch (...)
        {
            ar.Abort();
            throw;
        }
    }
    catch (CException* e)
    {
        e->Delete();
        return false;
    }
    return true;
}

}  // namespace fuzz
