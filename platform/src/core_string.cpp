// CString: a pointer to characters preceded by a length/capacity header.
#include "afx.h"

#include <stdio.h>
#include <stdlib.h>
#include <limits.h>
#include <mbstring.h>
#include <locale.h>

namespace
{
struct EmptyString
{
    CStringData header;
    char zero[8];
};
EmptyString g_emptyString = {{0, 0}, {0}};

inline LPSTR EmptyData() { return g_emptyString.header.data(); }

const int kMaxLength = INT_MAX / 2;

CStringData* AllocData(int nLength)
{
    if (nLength < 0 || nLength > kMaxLength)
        AfxThrowMemoryException();
    void* p = malloc(sizeof(CStringData) + (size_t)nLength + 1);
    if (p == NULL)
        AfxThrowMemoryException();
    CStringData* pData = static_cast<CStringData*>(p);
    pData->nAllocLength = nLength;
    pData->nDataLength = 0;
    pData->data()[0] = '\0';
    return pData;
}

void FreeData(CStringData* pData)
{
    if (pData != &g_emptyString.header)
        free(pData);
}

bool IsResourceId(LPCSTR lpsz) { return lpsz != NULL && IS_INTRESOURCE(lpsz); }

// Length of string resource nID (in characters), or -1.
int StringResourceLength(HINSTANCE hInstance, UINT nID)
{
    HRSRC hRsrc = ::FindResourceA(hInstance, MAKEINTRESOURCEA((nID >> 4) + 1), (LPCSTR)RT_STRING);
    if (hRsrc == NULL)
        return -1;
    HGLOBAL hGlobal = ::LoadResource(hInstance, hRsrc);
    if (hGlobal == NULL)
        return -1;
    const WORD* p = static_cast<const WORD*>(::LockResource(hGlobal));
    DWORD nSize = ::SizeofResource(hInstance, hRsrc) / sizeof(WORD);
    if (p == NULL)
        return -1;
    const WORD* pEnd = p + nSize;
    for (UINT i = 0; i < (nID & 15); i++)
    {
        if (p >= pEnd)
            return -1;
        p += 1 + *p;
    }
    if (p >= pEnd || *p == 0)
        return -1;
    return *p;
}
} // namespace

void CString::Init() { m_pszData = EmptyData(); }

void CString::Release()
{
    CStringData* pData = GetData();
    FreeData(pData);
    m_pszData = EmptyData();
}

CString::CString() { Init(); }

CString::CString(const CString& stringSrc)
{
    Init();
    Assign(stringSrc.m_pszData, stringSrc.GetLength());
}

CString::CString(CString&& stringSrc) noexcept
{
    m_pszData = stringSrc.m_pszData;
    stringSrc.m_pszData = EmptyData();
}

CString::CString(LPCSTR lpsz)
{
    Init();
    if (IsResourceId(lpsz))
        LoadString(LOWORD((UINT_PTR)lpsz));
    else
        Assign(lpsz, StringLength(lpsz));
}

CString::CString(LPCSTR lpch, int nLength)
{
    Init();
    if (nLength < 0 || (lpch == NULL && nLength > 0))
        AfxThrowInvalidArgException();
    Assign(lpch, nLength);
}

CString::CString(const unsigned char* psz)
{
    Init();
    Assign(reinterpret_cast<LPCSTR>(psz), StringLength(reinterpret_cast<LPCSTR>(psz)));
}

CString::CString(LPCWSTR lpsz)
{
    Init();
    *this = lpsz;
}

CString::CString(char ch, int nRepeat)
{
    Init();
    if (nRepeat > 0)
    {
        Reserve(nRepeat, false);
        memset(m_pszData, ch, (size_t)nRepeat);
        SetLength(nRepeat);
    }
}

CString::~CString() { Release(); }

void CString::Reserve(int nLength, bool bKeep)
{
    CStringData* pOld = GetData();
    if (nLength <= pOld->nAllocLength)
        return;
    int nNewAlloc = nLength;
    if (bKeep && pOld->nAllocLength != 0)
    {
        // Grow geometrically when appending.
        int nGrow = pOld->nAllocLength / 2;
        if (pOld->nAllocLength <= kMaxLength - nGrow && pOld->nAllocLength + nGrow > nNewAlloc)
            nNewAlloc = pOld->nAllocLength + nGrow;
    }
    CStringData* pNew = AllocData(nNewAlloc);
    if (bKeep)
    {
        memcpy(pNew->data(), m_pszData, (size_t)pOld->nDataLength + 1);
        pNew->nDataLength = pOld->nDataLength;
    }
    FreeData(pOld);
    m_pszData = pNew->data();
}

void CString::SetLength(int nLength)
{
    CStringData* pData = GetData();
    if (pData->nAllocLength == 0)
        return;  // shared empty string
    pData->nDataLength = nLength;
    m_pszData[nLength] = '\0';
}

void CString::Assign(LPCSTR psz, int nLength)
{
    if (nLength <= 0 || psz == NULL)
    {
        Empty();
        return;
    }
    CStringData* pData = GetData();
    if (psz >= m_pszData && psz <= m_pszData + pData->nDataLength)
    {
        // Source lies inside this string: move within the buffer.
        memmove(m_pszData, psz, (size_t)nLength);
        SetLength(nLength);
        return;
    }
    if (nLength > pData->nAllocLength)
        Reserve(nLength, false);
    memcpy(m_pszData, psz, (size_t)nLength);
    SetLength(nLength);
}

CString& CString::operator=(const CString& stringSrc)
{
    if (this != &stringSrc)
        Assign(stringSrc.m_pszData, stringSrc.GetLength());
    return *this;
}

CString& CString::operator=(CString&& stringSrc) noexcept
{
    if (this != &stringSrc)
    {
        Release();
        m_pszData = stringSrc.m_pszData;
        stringSrc.m_pszData = EmptyData();
    }
    return *this;
}

CString& CString::operator=(LPCSTR lpsz)
{
    Assign(lpsz, StringLength(lpsz));
    return *this;
}

CString& CString::operator=(LPCWSTR lpsz)
{
    if (lpsz == NULL || *lpsz == 0)
    {
        Empty();
        return *this;
    }
    int nWide = (int)wcslen(lpsz);
    int nLen = ::WideCharToMultiByte(CP_ACP, 0, lpsz, nWide, NULL, 0, NULL, NULL);
    if (nLen <= 0)
    {
        Empty();
        return *this;
    }
    CString strTemp;
    LPSTR p = strTemp.GetBuffer(nLen);
    ::WideCharToMultiByte(CP_ACP, 0, lpsz, nWide, p, nLen, NULL, NULL);
    strTemp.ReleaseBuffer(nLen);
    *this = std::move(strTemp);
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCSTR>(psz);
}

CString& CString::operator=(char ch)
{
    char sz[2] = {ch, 0};
    Assign(sz, ch == 0 ? 0 : 1);
    return *this;
}

void CString::Append(LPCSTR psz, int nLength)
{
    if (psz == NULL || nLength <= 0)
        return;
    int nOldLength = GetLength();
    if (nLength > kMaxLength - nOldLength)
        AfxThrowMemoryException();
    int nNewLength = nOldLength + nLength;
    if (nNewLength > GetData()->nAllocLength)
    {
        // The source may lie inside this string; keep it alive until copied.
        bool bInside = psz >= m_pszData && psz <= m_pszData + nOldLength;
        if (bInside)
        {
            CString strCopy(psz, nLength);
            Reserve(nNewLength, true);
            memcpy(m_pszData + nOldLength, strCopy.m_pszData, (size_t)nLength);
            SetLength(nNewLength);
            return;
        }
        Reserve(nNewLength, true);
    }
    memmove(m_pszData + nOldLength, psz, (size_t)nLength);
    SetLength(nNewLength);
}

void CString::Append(LPCSTR psz) { Append(psz, StringLength(psz)); }
void CString::Append(const CString& str) { Append(str.m_pszData, str.GetLength()); }
void CString::AppendChar(char ch) { Append(&ch, 1); }

CString& CString::operator+=(const CString& string)
{
    Append(string.m_pszData, string.GetLength());
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
    Append(lpsz, StringLength(lpsz));
    return *this;
}

CString& CString::operator+=(char ch)
{
    Append(&ch, 1);
    return *this;
}

void CString::Empty()
{
    CStringData* pData = GetData();
    if (pData->nAllocLength != 0)
        SetLength(0);
}

void CString::SetString(LPCSTR psz) { Assign(psz, StringLength(psz)); }
void CString::SetString(LPCSTR psz, int nLength) { Assign(psz, nLength); }

void CString::Truncate(int nNewLength)
{
    if (nNewLength < 0 || nNewLength > GetLength())
        AfxThrowInvalidArgException();
    SetLength(nNewLength);
}

char CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_pszData[nIndex] = ch;
}

int CString::Compare(LPCSTR lpsz) const { return strcmp(m_pszData, lpsz ? lpsz : ""); }
int CString::CompareNoCase(LPCSTR lpsz) const { return _stricmp(m_pszData, lpsz ? lpsz : ""); }

int CString::Collate(LPCSTR lpsz) const
{
    int n = ::CompareStringA(LOCALE_USER_DEFAULT, 0, m_pszData, -1, lpsz ? lpsz : "", -1);
    return n == 0 ? Compare(lpsz) : n - CSTR_EQUAL;
}

int CString::CollateNoCase(LPCSTR lpsz) const
{
    int n = ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_pszData, -1, lpsz ? lpsz : "", -1);
    return n == 0 ? CompareNoCase(lpsz) : n - CSTR_EQUAL;
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst)); }

CString CString::Mid(int nFirst, int nCount) const
{
    int nLength = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > nLength)
        nFirst = nLength;
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
    if (nFirst == 0 && nCount == nLength)
        return *this;
    return CString(m_pszData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount >= GetLength())
        return *this;
    return CString(m_pszData, nCount);
}

CString CString::Right(int nCount) const
{
    int nLength = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount >= nLength)
        return *this;
    return CString(m_pszData + nLength - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const
{
    return Left((int)strspn(m_pszData, lpszCharSet ? lpszCharSet : ""));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const
{
    return Left((int)strcspn(m_pszData, lpszCharSet ? lpszCharSet : ""));
}

CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const
{
    if (iStart < 0)
        AfxThrowInvalidArgException();
    if (pszTokens == NULL || *pszTokens == '\0')
    {
        if (iStart < GetLength())
            return Mid(iStart);
    }
    else if (iStart < GetLength())
    {
        LPCSTR pszPlace = m_pszData + iStart;
        LPCSTR pszEnd = m_pszData + GetLength();
        int nIncluding = (int)strspn(pszPlace, pszTokens);
        if (pszPlace + nIncluding < pszEnd)
        {
            pszPlace += nIncluding;
            int nExcluding = (int)strcspn(pszPlace, pszTokens);
            int iFrom = iStart + nIncluding;
            iStart = iFrom + nExcluding + 1;
            return Mid(iFrom, nExcluding);
        }
    }
    iStart = -1;
    return CString();
}

CString& CString::MakeUpper()
{
    if (!IsEmpty())
        _mbsupr(reinterpret_cast<unsigned char*>(GetBuffer()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty())
        _mbslwr(reinterpret_cast<unsigned char*>(GetBuffer()));
    return *this;
}

CString& CString::MakeReverse()
{
    int n = GetLength();
    for (int i = 0; i < n / 2; i++)
    {
        char t = m_pszData[i];
        m_pszData[i] = m_pszData[n - 1 - i];
        m_pszData[n - 1 - i] = t;
    }
    return *this;
}

static bool IsTrimSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

CString& CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsTrimSpace(m_pszData[n - 1]))
        n--;
    if (n != GetLength())
        SetLength(n);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    int n = GetLength();
    while (n > 0 && m_pszData[n - 1] == chTarget)
        n--;
    if (n != GetLength())
        SetLength(n);
    return *this;
}

CString& CString::TrimRight(LPCSTR pszTargets)
{
    if (pszTargets == NULL || *pszTargets == '\0')
        return *this;
    int n = GetLength();
    while (n > 0 && strchr(pszTargets, m_pszData[n - 1]) != NULL)
        n--;
    if (n != GetLength())
        SetLength(n);
    return *this;
}

CString& CString::TrimLeft()
{
    int i = 0;
    while (i < GetLength() && IsTrimSpace(m_pszData[i]))
        i++;
    if (i > 0)
        Assign(m_pszData + i, GetLength() - i);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    int i = 0;
    while (i < GetLength() && m_pszData[i] == chTarget)
        i++;
    if (i > 0)
        Assign(m_pszData + i, GetLength() - i);
    return *this;
}

CString& CString::TrimLeft(LPCSTR pszTargets)
{
    if (pszTargets == NULL || *pszTargets == '\0')
        return *this;
    int i = 0;
    while (i < GetLength() && strchr(pszTargets, m_pszData[i]) != NULL)
        i++;
    if (i > 0)
        Assign(m_pszData + i, GetLength() - i);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

int CString::Replace(char chOld, char chNew)
{
    int nCount = 0;
    if (chOld == chNew)
        return 0;
    for (int i = 0; i < GetLength(); i++)
    {
        if (m_pszData[i] == chOld)
        {
            m_pszData[i] = chNew;
            nCount++;
        }
    }
    return nCount;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
    int nSourceLen = StringLength(lpszOld);
    if (nSourceLen == 0)
        return 0;
    int nReplacementLen = StringLength(lpszNew);
    int nCount = 0;
    for (LPCSTR p = strstr(m_pszData, lpszOld); p != NULL; p = strstr(p + nSourceLen, lpszOld))
        nCount++;
    if (nCount == 0)
        return 0;
    CString strResult;
    LPCSTR pStart = m_pszData;
    for (LPCSTR p = strstr(pStart, lpszOld); p != NULL; p = strstr(pStart, lpszOld))
    {
        strResult.Append(pStart, (int)(p - pStart));
        strResult.Append(lpszNew, nReplacementLen);
        pStart = p + nSourceLen;
    }
    strResult.Append(pStart, (int)(m_pszData + GetLength() - pStart));
    *this = std::move(strResult);
    return nCount;
}

int CString::Remove(char chRemove)
{
    int n = GetLength();
    int j = 0;
    for (int i = 0; i < n; i++)
        if (m_pszData[i] != chRemove)
            m_pszData[j++] = m_pszData[i];
    if (j != n)
        SetLength(j);
    return n - j;
}

int CString::Insert(int nIndex, char ch)
{
    char sz[2] = {ch, 0};
    return Insert(nIndex, sz);
}

int CString::Insert(int nIndex, LPCSTR pstr)
{
    if (nIndex < 0)
        nIndex = 0;
    int nLength = GetLength();
    if (nIndex > nLength)
        nIndex = nLength;
    int nInsertLength = StringLength(pstr);
    if (nInsertLength > 0)
    {
        CString strResult(m_pszData, nIndex);
        strResult.Append(pstr, nInsertLength);
        strResult.Append(m_pszData + nIndex, nLength - nIndex);
        *this = std::move(strResult);
    }
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    int nLength = GetLength();
    if (nCount > 0 && nIndex < nLength)
    {
        if (nCount > nLength - nIndex)
            nCount = nLength - nIndex;
        memmove(m_pszData + nIndex, m_pszData + nIndex + nCount, (size_t)(nLength - nIndex - nCount));
        SetLength(nLength - nCount);
    }
    return GetLength();
}

int CString::Find(char ch, int nStart) const
{
    int nLength = GetLength();
    if (nStart < 0 || nStart >= nLength)
        return -1;
    const char* p = static_cast<const char*>(memchr(m_pszData + nStart, ch, (size_t)(nLength - nStart)));
    return p == NULL ? -1 : (int)(p - m_pszData);
}

int CString::Find(LPCSTR lpszSub, int nStart) const
{
    if (lpszSub == NULL || nStart < 0 || nStart > GetLength())
        return -1;
    LPCSTR p = strstr(m_pszData + nStart, lpszSub);
    return p == NULL ? -1 : (int)(p - m_pszData);
}

int CString::ReverseFind(char ch) const
{
    for (int i = GetLength() - 1; i >= 0; i--)
        if (m_pszData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
    if (lpszCharSet == NULL)
        return -1;
    LPCSTR p = strpbrk(m_pszData, lpszCharSet);
    return p == NULL ? -1 : (int)(p - m_pszData);
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList)
{
    CString strResult;
    strResult.AppendFormatV(lpszFormat, argList);
    *this = std::move(strResult);
}

void CString::AppendFormatV(LPCSTR lpszFormat, va_list argList)
{
    if (lpszFormat == NULL)
        AfxThrowInvalidArgException();
    va_list argCopy;
    va_copy(argCopy, argList);
    int nLength = _vscprintf(lpszFormat, argCopy);
    va_end(argCopy);
    if (nLength <= 0)
        return;
    int nOldLength = GetLength();
    LPSTR p = GetBuffer(nOldLength + nLength);
    va_copy(argCopy, argList);
    _vsnprintf(p + nOldLength, (size_t)nLength + 1, lpszFormat, argCopy);
    va_end(argCopy);
    ReleaseBuffer(nOldLength + nLength);
}

void AFX_CDECL CString::Format(LPCSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatV(strFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::AppendFormat(LPCSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    AppendFormatV(lpszFormat, argList);
    va_end(argList);
}

void AFX_CDECL CString::AppendFormat(UINT nFormatID, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    AppendFormatV(strFormat, argList);
    va_end(argList);
}

void CString::FormatMessageV(LPCSTR lpszFormat, va_list* pArgList)
{
    LPSTR lpszTemp = NULL;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, lpszFormat, 0, 0,
                               reinterpret_cast<LPSTR>(&lpszTemp), 0, pArgList);
    if (n == 0 || lpszTemp == NULL)
        AfxThrowMemoryException();
    *this = lpszTemp;
    ::LocalFree(lpszTemp);
}

void AFX_CDECL CString::FormatMessage(LPCSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatMessageV(lpszFormat, &argList);
    va_end(argList);
}

void AFX_CDECL CString::FormatMessage(UINT nFormatID, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatMessageV(strFormat, &argList);
    va_end(argList);
}

BOOL CString::LoadString(UINT nID)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA((nID >> 4) + 1), (LPCSTR)RT_STRING);
    return LoadString(hInst, nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    int nWide = StringResourceLength(hInstance, nID);
    if (nWide < 0)
        return FALSE;
    // An MBCS character takes at most two bytes per UTF-16 unit.
    int nSize = nWide * 2 + 1;
    CString strTemp;
    LPSTR p = strTemp.GetBuffer(nSize);
    int nLen = ::LoadStringA(hInstance, nID, p, nSize + 1);
    if (nLen < 0)
        nLen = 0;
    strTemp.ReleaseBuffer(nLen);
    *this = std::move(strTemp);
    return TRUE;
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    if (nMinBufLength < GetLength())
        nMinBufLength = GetLength();
    if (GetData()->nAllocLength == 0 || nMinBufLength > GetData()->nAllocLength)
    {
        CStringData* pOld = GetData();
        CStringData* pNew = AllocData(nMinBufLength < 1 ? 1 : nMinBufLength);
        memcpy(pNew->data(), m_pszData, (size_t)pOld->nDataLength + 1);
        pNew->nDataLength = pOld->nDataLength;
        FreeData(pOld);
        m_pszData = pNew->data();
    }
    return m_pszData;
}

LPSTR CString::GetBuffer() { return GetBuffer(GetLength()); }

void CString::ReleaseBuffer(int nNewLength)
{
    CStringData* pData = GetData();
    if (pData->nAllocLength == 0)
        return;
    if (nNewLength < 0)
    {
        m_pszData[pData->nAllocLength] = '\0';
        nNewLength = (int)strlen(m_pszData);
    }
    if (nNewLength > pData->nAllocLength)
        AfxThrowInvalidArgException();
    SetLength(nNewLength);
}

void CString::ReleaseBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    ReleaseBuffer(nNewLength);
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    GetBuffer(nNewLength);
    SetLength(nNewLength);
    return m_pszData;
}

void CString::FreeExtra()
{
    if (GetData()->nAllocLength > GetLength())
    {
        CString strCopy(m_pszData, GetLength());
        *this = std::move(strCopy);
    }
}

void CString::Preallocate(int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    if (nLength > GetData()->nAllocLength)
        Reserve(nLength, true);
}

void CString::AnsiToOem()
{
    if (!IsEmpty())
        ::CharToOemBuffA(m_pszData, GetBuffer(), (DWORD)GetLength());
}

void CString::OemToAnsi()
{
    if (!IsEmpty())
        ::OemToCharBuffA(m_pszData, GetBuffer(), (DWORD)GetLength());
}

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    CString s;
    s.Preallocate(string1.GetLength() + string2.GetLength());
    s.Append(string1);
    s.Append(string2);
    return s;
}

CString AFXAPI operator+(const CString& string, LPCSTR lpsz)
{
    CString s(string);
    s.Append(lpsz);
    return s;
}

CString AFXAPI operator+(LPCSTR lpsz, const CString& string)
{
    CString s(lpsz);
    s.Append(string);
    return s;
}

CString AFXAPI operator+(const CString& string, char ch)
{
    CString s(string);
    s.AppendChar(ch);
    return s;
}

CString AFXAPI operator+(char ch, const CString& string)
{
    CString s(ch, 1);
    s.Append(string);
    return s;
}

BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep)
{
    if (lpszFullString == NULL)
        return FALSE;
    while (iSubString--)
    {
        lpszFullString = strchr(lpszFullString, chSep);
        if (lpszFullString == NULL)
        {
            rString.Empty();
            return FALSE;
        }
        lpszFullString++;
    }
    LPCTSTR lpchEnd = strchr(lpszFullString, chSep);
    int nLen = lpchEnd == NULL ? (int)strlen(lpszFullString) : (int)(lpchEnd - lpszFullString);
    rString.SetString(lpszFullString, nLen);
    return TRUE;
}
