// Test helpers: data offered by an OLE data source, as a drag or the
// clipboard would offer it: any bytes in a format, or plain text (CF_TEXT),
// something that is not the toolkit's own data.
#pragma once
#include <afxole.h>

#include <cstring>

namespace orvisk_test {

inline void CacheBytes(COleDataSource& source, CLIPFORMAT format, const void* pBytes, size_t nBytes)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    memcpy(::GlobalLock(h), pBytes, nBytes);
    ::GlobalUnlock(h);
    source.CacheGlobalData(format, h);
}

inline void CacheText(COleDataSource& source, const char* pszText)
{
    CacheBytes(source, CF_TEXT, pszText, strlen(pszText) + 1);
}

}  // namespace orvisk_test
