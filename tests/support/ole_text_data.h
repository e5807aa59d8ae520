// Test helper: plain text (CF_TEXT) offered by an OLE data source, as a
// drag of something that is not the toolkit's own data.
#pragma once
#include <afxole.h>

#include <cstring>

namespace orvisk_test {

inline void CacheText(COleDataSource& source, const char* pszText)
{
    const size_t nBytes = strlen(pszText) + 1;
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    memcpy(::GlobalLock(hText), pszText, nBytes);
    ::GlobalUnlock(hText);
    source.CacheGlobalData(CF_TEXT, hText);
}

}  // namespace orvisk_test
