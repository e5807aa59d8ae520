// CArchive: buffered binary storage of values, strings, counts, classes and objects.
//
// Object records:
//   0x0000                      null object
//   0xFFFF schema len name      new class, then the object's data
//   0x8000 | class index        class seen before, then the object's data
//   object index (< 0x7FFF)     object seen before
//   0x7FFF + 32-bit tag         big index (bit 31 set for a class)
// Classes and objects share one index space that starts at 1.
//
// Loading treats the image as untrusted: every index is checked against what
// was read and against the kind of entry it names, and lengths and counts are
// read in bounded steps so that a corrupt value ends in CArchiveException.
#include "afx.h"

#include <stdlib.h>
#include <unordered_map>
#include <vector>

namespace
{
const WORD wNullTag = 0;
// Bit 0x8000 is set here too, so ReadClass sees this tag as a class and must test for it by value
// before taking an index from it.
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const DWORD dwBigClassTag = 0x80000000;
// Short indexes stop at 0x7FFE. A short class tag therefore ends at 0xFFFE and cannot be mistaken
// for wNewClassTag, and 0x7FFF is free to announce a 32-bit tag.
const WORD wBigObjectTag = 0x7FFF;
// Keeps every index written by WriteClass and WriteObject below bit 31, so dwBigClassTag can be
// or-ed in without changing the index.
const UINT nMaxMapCount = 0x3FFFFFFE;
// Includes the terminating zero, so the longest class name that Load accepts has 63 characters.
const UINT nMaxClassNameLength = 64;
const UINT nReadChunk = 0x10000;
// Objects read while reading an object: bounds the stack a crafted image can use.
const UINT nMaxObjectDepth = 1000;
} // namespace

// Index bookkeeping of one archive. Loading turns an index into a pointer through loadArray;
// storing turns a pointer into an index through storeMap. The two sides must hand out numbers in
// the same order, or back references resolve to the wrong entry.
struct CArchiveMaps
{
    struct LoadEntry
    {
        void* p;        // CObject* or CRuntimeClass*
        UINT nSchema;   // stored schema of a class entry
        bool bClass;
    };
    std::vector<LoadEntry> loadArray;
    // Keyed by address, with classes and objects mixed. A stored object must stay alive while the
    // archive is in use: another object placed at the same address would be written as a reference
    // to the first.
    std::unordered_map<const void*, UINT> storeMap;
    // Counts the ReadObject calls that are currently inside Serialize; references to objects read
    // before do not add to it.
    UINT nDepth = 0;
};

// ---------------------------------------------------------------------------
// Construction, buffer and raw bytes
// ---------------------------------------------------------------------------

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_bForceFlat(TRUE), m_nMode(nMode), m_bUserBuf(FALSE), m_nBufSize(nBufSize),
      m_pFile(pFile), m_lpBufCur(NULL), m_lpBufMax(NULL), m_lpBufStart(NULL), m_nObjectSchema((UINT)-1),
      m_nMapCount(1), m_pMaps(NULL)
{
    if (pFile == NULL)
        AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
    // A caller's buffer below 16 bytes is ignored and the archive allocates its own, of at least
    // 128 bytes. m_bUserBuf records who has to free the memory.
    if (lpBuf != NULL && nBufSize >= 16)
    {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
        m_bUserBuf = TRUE;
    }
    else
    {
        if (m_nBufSize < 128)
            m_nBufSize = 128;
        m_lpBufStart = new (std::nothrow) BYTE[(size_t)m_nBufSize];
        if (m_lpBufStart == NULL)
            AfxThrowMemoryException();
    }
    m_pMaps = new (std::nothrow) CArchiveMaps;
    if (m_pMaps == NULL)
    {
        // The destructor does not run when a constructor throws, so the buffer must be released
        // here.
        if (!m_bUserBuf)
            delete[] m_lpBufStart;
        AfxThrowMemoryException();
    }
    // Matches the starting m_nMapCount of 1: while loading, the array size and the count grow
    // together, and the first class read gets index 1.
    m_pMaps->loadArray.push_back({NULL, 0, false});  // index 0: the null object
    m_lpBufMax = m_lpBufStart + m_nBufSize;
    // When loading, m_lpBufCur == m_lpBufMax means nothing is buffered, so the first read fills
    // the buffer. When storing, the gap between the two is the free room.
    m_lpBufCur = IsLoading() ? m_lpBufMax : m_lpBufStart;
}

// Failures while closing are swallowed, since a destructor must not throw. Code that needs to know
// whether the last bytes reached the file has to call Close itself. With bNoFlushOnDelete set, or
// after Abort, buffered data is simply dropped.
CArchive::~CArchive()
{
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete))
    {
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
        catch (...)
        {
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
    m_lpBufStart = NULL;
    delete m_pMaps;
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    // m_pFile is NULL after Close or Abort, so later use of the archive ends in an exception and
    // not in a null pointer call.
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
}

void CArchive::CheckLoading() const
{
    if (IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
}

// Makes nAdditionalBytesNeeded more bytes available after the unread ones.
void CArchive::FillBuffer(UINT nAdditionalBytesNeeded)
{
    CheckLoading();
    UINT nUnused = (UINT)(m_lpBufMax - m_lpBufCur);
    UINT nTotalNeeded = nUnused + nAdditionalBytesNeeded;
    // The unread bytes and the requested ones must fit in the buffer together; Read stays within
    // this by asking for less than one buffer when nothing is left unread.
    if (nTotalNeeded > (UINT)m_nBufSize)
        AfxThrowInvalidArgException();
    // The unread bytes move to the front to make room behind them. Source and target can overlap,
    // hence memmove.
    if (nUnused > 0 && m_lpBufCur != m_lpBufStart)
        memmove(m_lpBufStart, m_lpBufCur, nUnused);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnused;
    while ((UINT)(m_lpBufMax - m_lpBufStart) < nTotalNeeded)
    {
        // Asks for as much as fits, not just what is needed, so that later small reads are served
        // from memory. The loop continues because a file may return fewer bytes than asked.
        UINT nRead = m_pFile->Read(m_lpBufMax, (UINT)(m_lpBufStart + m_nBufSize - m_lpBufMax));
        if (nRead == 0)
            break;
        m_lpBufMax += nRead;
    }
    // Bytes that did arrive stay buffered between m_lpBufCur and m_lpBufMax when this throws.
    if ((UINT)(m_lpBufMax - m_lpBufStart) < nTotalNeeded)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

// Returns nMax or throws; there is no short count at end of file. Buffered bytes are used first,
// then whole multiples of the buffer size are read directly, and the rest passes through the
// buffer.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    BYTE* pDest = static_cast<BYTE*>(lpBuf);
    UINT nLeft = nMax;

    UINT nAvail = (UINT)(m_lpBufMax - m_lpBufCur);
    UINT nTemp = nAvail < nLeft ? nAvail : nLeft;
    memcpy(pDest, m_lpBufCur, nTemp);
    m_lpBufCur += nTemp;
    pDest += nTemp;
    nLeft -= nTemp;

    // Large remainders go straight from the file.
    while (nLeft >= (UINT)m_nBufSize)
    {
        // With a 4096-byte buffer and 10000 bytes left, this asks for 8192; the remaining 1808
        // then come through FillBuffer, which reads ahead for the next call.
        UINT nRead = m_pFile->Read(pDest, nLeft - nLeft % (UINT)m_nBufSize);
        if (nRead == 0)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        pDest += nRead;
        nLeft -= nRead;
    }
    if (nLeft > 0)
    {
        FillBuffer(nLeft);
        memcpy(pDest, m_lpBufCur, nLeft);
        m_lpBufCur += nLeft;
    }
    return nMax;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    const BYTE* pSrc = static_cast<const BYTE*>(lpBuf);
    UINT nRoom = (UINT)(m_lpBufMax - m_lpBufCur);
    if (nMax <= nRoom)
    {
        memcpy(m_lpBufCur, pSrc, nMax);
        m_lpBufCur += nMax;
        return;
    }
    // Earlier bytes must reach the file before these, both for the direct write below and to empty
    // the buffer for the copy after it.
    Flush();
    if (nMax >= (UINT)m_nBufSize)
    {
        m_pFile->Write(pSrc, nMax);
        return;
    }
    memcpy(m_lpBufCur, pSrc, nMax);
    m_lpBufCur += nMax;
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    // FillBuffer reads ahead, so the file position is beyond what the caller has consumed. With
    // 4096 bytes buffered and 100 used, the file is moved back by 3996, and others can go on
    // reading from the right place.
    if (IsLoading())
    {
        // Give back what was buffered but not consumed.
        if (m_lpBufMax != m_lpBufCur)
            m_pFile->Seek(-(LONGLONG)(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax;
    }
    else
    {
        if (m_lpBufCur != m_lpBufStart)
        {
            UINT nBytes = (UINT)(m_lpBufCur - m_lpBufStart);
            // Reset before writing: if Write throws, these bytes are not written a second time by
            // a later Flush.
            m_lpBufCur = m_lpBufStart;
            m_pFile->Write(m_lpBufStart, nBytes);
        }
    }
}

void CArchive::Close()
{
    if (m_pFile == NULL)
        return;
    try
    {
        Flush();
    }
    catch (...)
    {
        // Detached on failure as well, so the destructor does not try to flush again. The CFile
        // itself is not closed by this function.
        m_pFile = NULL;
        throw;
    }
    m_pFile = NULL;
}

// Drops the file without flushing: pending output is lost, and when loading the file position is
// not moved back.
void CArchive::Abort()
{
    m_pFile = NULL;
    m_lpBufCur = m_lpBufMax;
}

// ReadObject sets the value just before it calls Serialize, so a Serialize that needs the schema
// more than once must keep it in a local variable; the second call returns (UINT)-1.
UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;  // can only be asked once per object
    return nResult;
}

// ---------------------------------------------------------------------------
// Text lines
// ---------------------------------------------------------------------------

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    // Neither a terminating zero nor a newline is written. The caller must write the '\n' itself
    // if ReadString is to find the end of the line.
    Write(lpsz, (UINT)strlen(lpsz));
}

// Reads up to and including a newline, which is kept, or up to nMax - 1 characters. NULL means
// that nothing was read; with nMax of 1 that is the result at any position.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckLoading();
    if (lpsz == NULL || nMax == 0)
        AfxThrowInvalidArgException();
    UINT nRead = 0;
    while (nRead < nMax - 1)
    {
        if (m_lpBufCur == m_lpBufMax)
        {
            try
            {
                FillBuffer(1);
            }
            catch (CArchiveException* e)
            {
                // Running out of data is a normal end of text here and not an error, so what was
                // read so far is returned. Other causes go on to the caller.
                if (e->m_cause != CArchiveException::endOfFile)
                    throw;
                e->Delete();
                break;
            }
        }
        char ch = (char)*m_lpBufCur++;
        lpsz[nRead++] = ch;
        if (ch == '\n')
            break;
    }
    lpsz[nRead] = '\0';
    return nRead == 0 ? NULL : lpsz;
}

// Strips the line end and returns TRUE for an empty line, so FALSE means that no more text was
// there. A last line without a newline still returns TRUE.
BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    char sz[128];
    BOOL bAny = FALSE;
    for (;;)
    {
        if (ReadString(sz, sizeof(sz)) == NULL)
            break;
        bAny = TRUE;
        size_t n = strlen(sz);
        // A piece without a newline means sz was full or the data ended, so the loop reads on. A
        // line of 300 characters plus newline arrives in pieces of 127, 127 and 47.
        if (n > 0 && sz[n - 1] == '\n')
        {
            sz[--n] = '\0';
            if (n > 0 && sz[n - 1] == '\r')
                sz[--n] = '\0';
            rString += sz;
            return TRUE;
        }
        rString += sz;
    }
    return bAny;
}

// ---------------------------------------------------------------------------
// Counts and strings
// ---------------------------------------------------------------------------

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF is the marker for a longer form, so that count itself cannot use the short one. 5 is
    // stored as one WORD, and 70000 as 0xFFFF followed by the DWORD 0x00011170.
    if (dwCount < 0xFFFF)
    {
        *this << (WORD)dwCount;
        return;
    }
    *this << (WORD)0xFFFF;
#ifdef _WIN64
    // 0xFFFFFFFF serves as the next marker in the same way: it and larger counts are followed by
    // 64 bits.
    if (dwCount < 0xFFFFFFFF)
    {
        *this << (DWORD)dwCount;
    }
    else
    {
        *this << (DWORD)0xFFFFFFFF;
        *this << (ULONGLONG)dwCount;
    }
#else
    *this << (DWORD)dwCount;
#endif
}

// Returns the count as stored, without an upper limit. The collection serializers therefore do not
// allocate by it; they read one element at a time and stop with an exception when the data ends.
DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
#ifdef _WIN64
    if (dwCount == 0xFFFFFFFF)
    {
        ULONGLONG qwCount;
        *this >> qwCount;
        return (DWORD_PTR)qwCount;
    }
#endif
    return dwCount;
}

void CArchive::WriteCString(LPCSTR lpsz, int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    // 254 is stored as one byte, 255 as 0xFF and the WORD 0x00FF, and 65534 as 0xFF, 0xFFFF and a
    // DWORD. The WORD form ends below 0xFFFE because ReadCString gives 0xFFFE and 0xFFFF meanings
    // of their own.
    if (nLength < 255)
    {
        *this << (BYTE)nLength;
    }
    else if (nLength < 0xFFFE)
    {
        *this << (BYTE)0xFF;
        *this << (WORD)nLength;
    }
    else
    {
        *this << (BYTE)0xFF;
        *this << (WORD)0xFFFF;
        *this << (DWORD)nLength;
    }
    // Write returns on a zero count before it looks at the pointer, so an empty string may come
    // with a NULL lpsz.
    Write(lpsz, (UINT)nLength);
}

// The target is assigned only after all bytes have been read, so it keeps its old value when the
// archive throws midway.
void CArchive::ReadCString(CString& string)
{
    // Length prefix; 0xFF 0xFFFE marks a string of 16-bit characters.
    UINT nCharSize = 1;
    ULONGLONG nLength;
    BYTE bLength;
    WORD wLength;
    *this >> bLength;
    if (bLength < 0xFF)
    {
        nLength = bLength;
    }
    else
    {
        *this >> wLength;
        // After the 16-bit marker the length starts over from its one-byte form, now counting
        // characters and not bytes.
        if (wLength == 0xFFFE)
        {
            nCharSize = 2;
            *this >> bLength;
            if (bLength < 0xFF)
            {
                nLength = bLength;
                goto haveLength;
            }
            *this >> wLength;
        }
        if (wLength < 0xFFFF)
        {
            nLength = wLength;
        }
        else
        {
            DWORD dwLength;
            *this >> dwLength;
            nLength = dwLength;
            if (dwLength == 0xFFFFFFFF)
                *this >> nLength;
        }
    }
haveLength:
    // The limit is 536870911 characters. Doubled for 16-bit strings that is 1073741822 bytes,
    // which still fits the int that GetBuffer takes.
    if (nLength > (ULONGLONG)(INT_MAX / 4))
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);

    // Read in bounded steps: memory grows only with bytes actually present.
    UINT nBytes = (UINT)nLength * nCharSize;
    CString strBytes;
    UINT nDone = 0;
    while (nDone < nBytes)
    {
        UINT nChunk = nBytes - nDone < nReadChunk ? nBytes - nDone : nReadChunk;
        LPSTR p = strBytes.GetBuffer((int)(nDone + nChunk));
        Read(p + nDone, nChunk);
        nDone += nChunk;
        // The length is passed explicitly so that zero bytes inside the string are kept and the
        // next GetBuffer preserves what has been read.
        strBytes.ReleaseBuffer((int)nDone);
    }
    if (nCharSize == 1)
    {
        string = std::move(strBytes);
        return;
    }
    int nWide = (int)(nBytes / 2);
    // WideCharToMultiByte treats a length of 0 as an error, so an empty string is handled before
    // the call.
    if (nWide == 0)
    {
        string.Empty();
        return;
    }
    LPCWSTR pWide = reinterpret_cast<LPCWSTR>(static_cast<LPCSTR>(strBytes));
    // The first call only measures: one 16-bit character can become several bytes in the ANSI code
    // page. As nWide is given explicitly, the result counts no terminating zero.
    int nAnsi = ::WideCharToMultiByte(CP_ACP, 0, pWide, nWide, NULL, 0, NULL, NULL);
    if (nAnsi <= 0)
    {
        string.Empty();
        return;
    }
    CString strResult;
    LPSTR p = strResult.GetBuffer(nAnsi);
    ::WideCharToMultiByte(CP_ACP, 0, pWide, nWide, p, nAnsi, NULL, NULL);
    strResult.ReleaseBuffer(nAnsi);
    string = std::move(strResult);
}

CArchive& CArchive::operator<<(LPCSTR lpsz)
{
    WriteCString(lpsz, CString::StringLength(lpsz));
    return *this;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    ar.WriteCString(string, string.GetLength());
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    ar.ReadCString(string);
    return ar;
}

// SIZE, POINT and RECT are stored as their memory image without a tag or length, so the reader
// must use the operator for the same type at the same place.
CArchive& AFXAPI operator<<(CArchive& ar, SIZE size)
{
    ar.Write(&size, sizeof(SIZE));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, POINT point)
{
    ar.Write(&point, sizeof(POINT));
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    ar.Write(&rect, sizeof(RECT));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size)
{
    ar.Read(&size, sizeof(SIZE));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, POINT& point)
{
    ar.Read(&point, sizeof(POINT));
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    ar.Read(&rect, sizeof(RECT));
    return ar;
}

// ---------------------------------------------------------------------------
// Classes and objects
// ---------------------------------------------------------------------------

void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLen = (WORD)strlen(m_lpszClassName);
    // The cast keeps the low 16 bits, so flags above them do not reach the archive; ReadClass
    // masks out VERSIONABLE_SCHEMA before it compares.
    ar << (WORD)m_wSchema << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema, nLen;
    ar >> wSchema >> nLen;
    if (pwSchemaNum != NULL)
        *pwSchemaNum = wSchema;
    char szClassName[nMaxClassNameLength];
    // A longer name returns NULL with its bytes still unread. ReadClass turns NULL, here or from
    // an unknown name, into a badClass exception.
    if (nLen >= nMaxClassNameLength)
        return NULL;
    ar.Read(szClassName, nLen);
    szClassName[nLen] = '\0';
    return FromName(szClassName);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (pClassRef == NULL)
        AfxThrowInvalidArgException();
    CheckStoring();
    if (pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();  // not a serial class

    auto it = m_pMaps->storeMap.find(pClassRef);
    if (it != m_pMaps->storeMap.end())
    {
        DWORD nClassIndex = it->second;
        // Index 3 is written as 0x8003. Index 0x7FFF no longer fits and becomes 0x7FFF followed by
        // 0x80007FFF.
        if (nClassIndex < wBigObjectTag)
        {
            *this << (WORD)(wClassTag | nClassIndex);
        }
        else
        {
            *this << wBigObjectTag;
            *this << (DWORD)(dwBigClassTag | nClassIndex);
        }
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    if (m_nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    // The class takes its number after its record is written and before the object's, the same
    // order in which ReadClass and ReadObject append to loadArray.
    m_pMaps->storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == NULL)
    {
        *this << wNullTag;
        return;
    }
    auto it = m_pMaps->storeMap.find(pOb);
    if (it != m_pMaps->storeMap.end())
    {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag)
        {
            *this << (WORD)nObIndex;
        }
        else
        {
            *this << wBigObjectTag;
            *this << nObIndex;
        }
        return;
    }
    // The first object of a new class uses two numbers, such as 1 for the class and 2 for the
    // object. The next object of that class writes 0x8001 and becomes 3.
    WriteClass(pOb->GetRuntimeClass());
    if (m_nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    // Must come before Serialize: an object that refers back to itself, directly or through
    // others, then finds its index instead of being stored again without end.
    m_pMaps->storeMap[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Gives an index to an object that is not itself written or read through WriteObject and
// ReadObject, so that references to it can be resolved. Storing and loading must call it at the
// same point in the sequence, or the later indexes differ.
void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring())
    {
        if (pOb != NULL && m_pMaps->storeMap.find(pOb) == m_pMaps->storeMap.end())
            m_pMaps->storeMap[pOb] = m_nMapCount++;
    }
    else
    {
        m_pMaps->loadArray.push_back({const_cast<CObject*>(pOb), 0, false});
        m_nMapCount++;
    }
}

// Reads the tag that starts an object or class record. A NULL result means that the tag was an
// object index, passed back in pObTag; this is how ReadObject recognizes null and repeated
// objects.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
    {
        *this >> obTag;
    }
    else
    {
        // Widens a short tag to the 32-bit form by moving the class bit to bit 31: 0x8003 becomes
        // 0x80000003, and 0x0005 stays 5.
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    }

    if (!(obTag & dwBigClassTag))
    {
        // An object reference where a class was expected.
        if (pObTag == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag)
    {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == NULL || pClassRef->m_wSchema == 0xFFFF)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        // A class without VERSIONABLE_SCHEMA accepts just its own schema number. With the flag, a
        // class now at 2 can load data stored as 1, and its Serialize learns the 1 from
        // GetObjectSchema.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
        if (m_nMapCount >= nMaxMapCount)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        m_pMaps->loadArray.push_back({pClassRef, nSchema, true});
        m_nMapCount++;
    }
    else
    {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // Entry 0 is the null object, and bClass guards the cast below, because p may equally hold
        // a CObject.
        if (nClassIndex == 0 || nClassIndex >= m_pMaps->loadArray.size() || !m_pMaps->loadArray[nClassIndex].bClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = static_cast<CRuntimeClass*>(m_pMaps->loadArray[nClassIndex].p);
        nSchema = m_pMaps->loadArray[nClassIndex].nSchema;
    }

    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);

    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    // Without a place for an object tag, ReadClass throws badIndex if the archive holds an object
    // reference here. The stored schema goes to m_nObjectSchema for a following GetObjectSchema.
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef, &m_nObjectSchema);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == NULL)
    {
        // Null object or a reference to one read before.
        if (obTag >= m_pMaps->loadArray.size() || m_pMaps->loadArray[obTag].bClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = static_cast<CObject*>(m_pMaps->loadArray[obTag].p);
        // ReadClass returned before its own type check for a reference, so the kind is tested
        // here. The object may still be in the middle of its Serialize when the reference comes
        // from one of its members.
        if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }

    // Tested before the object is created, so there is nothing to free. 1000 nested objects are
    // allowed, and the next one throws.
    if (m_pMaps->nDepth >= nMaxObjectDepth)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    if (m_nMapCount >= nMaxMapCount)
    {
        delete pOb;
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    }
    // An index is kept, not a pointer to the entry, because objects read inside Serialize append
    // to the vector and can move its storage.
    size_t nIndex = m_pMaps->loadArray.size();
    try
    {
        // Entered before Serialize, as in WriteObject, so that the numbers agree and circular
        // references find this object.
        m_pMaps->loadArray.push_back({pOb, 0, false});
    }
    catch (...)
    {
        delete pOb;
        AfxThrowMemoryException();
    }
    m_nMapCount++;

    // Nested objects come back through this function with schemas of their own; restoring the
    // value afterwards lets the outer object still ask for its own.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    m_pMaps->nDepth++;
    try
    {
        // last act: pOb is the object this archive just made (no window, no owner yet); the archive is its caller's
        pOb->Serialize(*this);
    }
    catch (...)
    {
        // The half-read object is not handed out; later references see NULL.
        m_pMaps->nDepth--;
        // The entry is cleared but not removed, so the indexes of the entries after it do not
        // shift.
        m_pMaps->loadArray[nIndex].p = NULL;
        m_nObjectSchema = nSchemaSave;
        delete pOb;
        throw;
    }
    m_pMaps->nDepth--;
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    // NULL accepts an object of any class, so the caller has to check the kind before casting the
    // pointer to a derived class.
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}
