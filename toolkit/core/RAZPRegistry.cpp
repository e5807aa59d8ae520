/*
 * Reads and writes values under one current registry key, and stores MFC objects and collections
 * there as binary values made by a CArchive over memory. A holder creates the registry object and
 * sets it at a root key; Open and CreateKey then move the current key downward, and the read and
 * write methods act on wherever it stands. Objects go out through WriteImage, which makes the
 * image and hands it to WriteBinary, and come back through ReadImage, which calls ReadBinary,
 * checks the bytes and then loads them. The write flag set by the holder decides both the access
 * asked for and whether writing is refused.
 */
#include "RAZPRegistry.h"
#include "RAZPObjectReader.h"

#include <new>
#include <set>
#include <stdlib.h>
#include <string.h>

// The runtime class is what lets the holder check, with IsKindOf, that an object made from
// g_pRegistryRuntimeClass really is a registry object.
IMPLEMENT_DYNCREATE(CRAZPRegistry, CObject)

CRuntimeClass* g_pRegistryRuntimeClass = NULL;

namespace {

// Read-only objects open keys with KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY.
const REGSAM kReadOnlyAccess = 0x19;

const UINT kImageGrowBytes = 1024;
const UINT kArchiveBufferSize = 4096;

// Takes off one backslash at most, so "A\B\" becomes "A\B"; NULL becomes an empty path.
// RAZPBuildRegistryPath returns paths that end in a backslash, which this makes fit for the
// registry calls.
CString StripTrailingBackslash(LPCTSTR lpszPath)
{
    CString strPath(lpszPath != NULL ? lpszPath : _T(""));
    int nLength = strPath.GetLength();
    if (nLength > 0 && strPath[nLength - 1] == _T('\\'))
        strPath = strPath.Left(nLength - 1);
    return strPath;
}

// The predefined roots are fixed handle values that the holder assigns without opening them, so
// they must be told apart from handles this class has to close.
bool IsRootKey(HKEY hKey)
{
    return hKey == HKEY_CLASSES_ROOT || hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE ||
           hKey == HKEY_USERS || hKey == HKEY_PERFORMANCE_DATA || hKey == HKEY_CURRENT_CONFIG ||
           hKey == HKEY_DYN_DATA;
}

void CloseKey(HKEY hKey)
{
    if (hKey != NULL && !IsRootKey(hKey))
        ::RegCloseKey(hKey);
}

// TRUE when the element count that opens a collection image (WORD, or 0xFFFF
// then DWORD, or 0xFFFFFFFF then QWORD) leaves room for that many elements of
// at least nMinElementBytes each. Keeps a corrupt count from sizing a
// collection far beyond what the image can hold.
bool ImageCountFits(const BYTE* pData, UINT nBytes, UINT nMinElementBytes)
{
    // The opening WORD must be present before it is read; an image of 0 or 1 bytes is refused
    // here.
    if (nBytes < 2)
        return false;
    // Each byte is widened to 64 bits before the shift, so the eighth byte of a QWORD, shifted by
    // 56, is not lost.
    auto readLittleEndian = [pData](UINT nPos, int nBytes) {
        ULONGLONG n = 0;
        for (int i = 0; i < nBytes; i++)
            n |= (ULONGLONG)pData[nPos + i] << (8 * i);
        return n;
    };
    ULONGLONG nCount = readLittleEndian(0, 2);
    UINT nPos = 2;
    if (nCount == 0xFFFF)
    {
        if (nBytes < 6)
            return false;
        nCount = readLittleEndian(2, 4);
        nPos = 6;
        if (nCount == 0xFFFFFFFF)
        {
            if (nBytes < 14)
                return false;
            nCount = readLittleEndian(6, 8);
            nPos = 14;
        }
    }
    // Dividing the space left, instead of multiplying the count, cannot overflow. A 10-byte image
    // with a WORD count has 8 bytes left, so at 4 bytes an element a count of 2 passes and 3 is
    // refused.
    return nMinElementBytes == 0 || nCount <= (nBytes - nPos) / nMinElementBytes;
}

// Deletes every object of the list once (a loaded list may hold the same
// object more than once) and empties it.
void DeleteListObjects(CObList& list)
{
    // Holds the addresses already deleted; a repeated pointer fails to insert and is skipped,
    // which prevents a double delete. The addresses are compared but not dereferenced.
    std::set<CObject*> deleted;
    while (!list.IsEmpty())
    {
        CObject* pObject = list.RemoveHead();
        if (pObject != NULL && deleted.insert(pObject).second)
            delete pObject;
    }
}

} // namespace

// The object starts without a key; the holder's Create gives it a root before handing it out.
CRAZPRegistry::CRAZPRegistry()
    : m_lLastResult(ERROR_SUCCESS), m_dwLastType(0), m_dwLastSize(0), m_hCurrentKey(NULL),
      m_bMachineRoot(FALSE), m_bNoWrite(FALSE), m_dwHolderData(0)
{
}

CRAZPRegistry::~CRAZPRegistry()
{
    Close();
}

// Sets all three last-call fields together. Methods such as Open and CreateKey assign the result
// alone, so the type and size read after them may belong to an earlier call.
void CRAZPRegistry::Record(LONG lResult, DWORD dwType, DWORD dwSize)
{
    m_lLastResult = lResult;
    m_dwLastType = dwType;
    m_dwLastSize = dwSize;
}

// A writable object asks for full access even if it is used just to read, so opening a key the
// user may read but not change fails unless the object is read-only.
REGSAM CRAZPRegistry::OpenAccess() const
{
    return m_bNoWrite ? kReadOnlyAccess : KEY_ALL_ACCESS;
}

// Takes ownership of hNewKey and closes the key it replaces. Callers open the new key first,
// because it is opened relative to the old one, and a failed open then leaves the old key current.
void CRAZPRegistry::ReplaceCurrentKey(HKEY hNewKey)
{
    // Opening an empty path under a root gives back the same handle, which must not be closed
    // while it stays current.
    if (hNewKey != m_hCurrentKey)
        CloseKey(m_hCurrentKey);
    m_hCurrentKey = hNewKey;
}

// ---------------------------------------------------------------------------
// Keys

BOOL CRAZPRegistry::VerifyKey(LPCTSTR lpszPath)
{
    CString strPath = StripTrailingBackslash(lpszPath);
    HKEY hKey = NULL;
    // Asks for the same access as Open, so the answer is whether this object could open the key,
    // not merely whether the key exists. The current key does not move.
    LONG lResult = ::RegOpenKeyEx(m_hCurrentKey, strPath, 0, OpenAccess(), &hKey);
    Record(lResult, 0, 0);
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(hKey);
    return TRUE;
}

BOOL CRAZPRegistry::VerifyValue(LPCTSTR lpszValue)
{
    // With no buffers passed, the call tests that the value exists without copying its data.
    m_lLastResult = ::RegQueryValueEx(m_hCurrentKey, lpszValue, NULL, NULL, NULL, NULL);
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CRAZPRegistry::CreateKey(LPCTSTR lpszPath)
{
    // A refusal for a read-only object leaves the last result as the previous call set it.
    if (m_bNoWrite)
        return FALSE;
    CString strPath = StripTrailingBackslash(lpszPath);
    HKEY hKey = NULL;
    // Creates missing keys along the path as well, and opens the key if it already exists.
    m_lLastResult = ::RegCreateKeyEx(m_hCurrentKey, strPath, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL);
    if (m_lLastResult != ERROR_SUCCESS)
        return FALSE;
    ReplaceCurrentKey(hKey);
    return TRUE;
}

// The path is relative to the current key: from HKEY_CURRENT_USER, Open("A") followed by Open("B")
// ends at A\B. A failed call leaves the current key where it was.
BOOL CRAZPRegistry::Open(LPCTSTR lpszPath)
{
    // Kept as given, trailing backslash included, and set before the attempt, so it names the last
    // path asked for even if the open fails.
    m_strOpenedPath = lpszPath != NULL ? lpszPath : _T("");
    CString strPath = StripTrailingBackslash(lpszPath);
    HKEY hKey = NULL;
    m_lLastResult = ::RegOpenKeyEx(m_hCurrentKey, strPath, 0, OpenAccess(), &hKey);
    if (m_lLastResult != ERROR_SUCCESS)
        return FALSE;
    ReplaceCurrentKey(hKey);
    return TRUE;
}

// Leaves no current key, not the root it began with, so a relative Open has nothing to start from
// afterwards. Calling it twice does no harm, which matters because the destructor calls it too.
void CRAZPRegistry::Close()
{
    CloseKey(m_hCurrentKey);
    m_hCurrentKey = NULL;
}

BOOL CRAZPRegistry::DeleteValue(LPCTSTR lpszValue)
{
    if (m_bNoWrite)
        return FALSE;
    m_lLastResult = ::RegDeleteValue(m_hCurrentKey, lpszValue);
    return m_lLastResult == ERROR_SUCCESS;
}

// Deletes a key with all beneath it, depth first. Unlike the other methods it takes the path from
// the root bAdmin selects, not from the current key. A failure partway stops the work, and subkeys
// already deleted stay deleted.
BOOL CRAZPRegistry::DeleteKey(LPCTSTR lpszPath, BOOL bAdmin)
{
    if (m_bNoWrite)
        return FALSE;
    CString strPath = StripTrailingBackslash(lpszPath);
    if (strPath.IsEmpty())
        return FALSE;  // never empty a whole root key

    HKEY hRoot = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY hKey = NULL;
    if (::RegOpenKeyEx(hRoot, strPath, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return FALSE;

    // The subkey count is asked for again on every pass because the recursive call has changed it.
    // Each pass removes one subkey or returns, so the loop ends.
    for (;;)
    {
        DWORD nSubKeys = 0;
        DWORD nMaxNameLength = 0;
        if (::RegQueryInfoKey(hKey, NULL, NULL, NULL, &nSubKeys, &nMaxNameLength, NULL, NULL, NULL, NULL,
                              NULL, NULL) != ERROR_SUCCESS)
        {
            ::RegCloseKey(hKey);
            return FALSE;
        }
        if (nSubKeys == 0)
            break;

        CString strName;
        // The length reported leaves out the terminating zero, hence the extra character.
        LPTSTR pszName = strName.GetBuffer((int)nMaxNameLength + 1);
        // Index 0 is right on each pass: once the first subkey is gone, the next one moves into
        // its place.
        LONG lEnum = ::RegEnumKey(hKey, 0, pszName, nMaxNameLength + 1);
        strName.ReleaseBuffer();
        // The child is named by its full path from the root, so deleting "A" with a subkey "B"
        // recurses with "A\B".
        if (lEnum != ERROR_SUCCESS || !DeleteKey(strPath + _T("\\") + strName, bAdmin))
        {
            ::RegCloseKey(hKey);
            return FALSE;
        }
    }

    ::RegCloseKey(hKey);
    // RegDeleteKey refuses a key that still has subkeys, which is why the loop must empty it
    // first.
    LONG lResult = ::RegDeleteKey(hRoot, strPath);
    Record(lResult, 0, 0);
    return lResult == ERROR_SUCCESS;
}

// Appends every name an enumeration (RegEnumKeyEx, RegEnumValue) gives until
// it fails, each read into a buffer of CHARS characters; TRUE when it gave any.
template <DWORD CHARS, class ENUMERATE>
static BOOL ReadEnumeratedNames(CStringArray& arNames, ENUMERATE enumerate)
{
    int nRead = 0;
    // Any failure ends the loop, not just the end of the names; names read up to then stay in the
    // array and still make the result TRUE.
    for (DWORD dwIndex = 0;; dwIndex++)
    {
        TCHAR szName[CHARS];
        // Set anew for each name, because the call replaces the buffer size with the length of the
        // name it read.
        DWORD cchName = CHARS;
        if (enumerate(dwIndex, szName, &cchName) != ERROR_SUCCESS)
            break;
        // Names are added after those already in the array, so a caller wanting just this key's
        // names passes an empty one.
        arNames.SetAtGrow(arNames.GetSize(), szName);
        nRead++;
    }
    return nRead > 0;
}

BOOL CRAZPRegistry::ReadKeyNames(CStringArray& arNames)
{
    // Key names are limited to 255 characters, so this buffer holds any of them.
    return ReadEnumeratedNames<1024>(arNames, [this](DWORD dwIndex, LPTSTR pszName, DWORD* pcchName) {
        return ::RegEnumKeyEx(m_hCurrentKey, dwIndex, pszName, pcchName, NULL, NULL, NULL, NULL);
    });
}

BOOL CRAZPRegistry::ReadValueNames(CStringArray& arNames)
{
    // The longest value name the registry allows, plus the zero.
    return ReadEnumeratedNames<16384>(arNames, [this](DWORD dwIndex, LPTSTR pszName, DWORD* pcchName) {
        return ::RegEnumValue(m_hCurrentKey, dwIndex, pszName, pcchName, NULL, NULL, NULL, NULL);
    });
}

// ---------------------------------------------------------------------------
// Archive images

namespace {

// The CArchive image fnStore makes, in a block to be freed with free();
// FALSE and no block when fnStore or the archive throws.
template <class Fn> BOOL MakeArchiveImage(Fn fnStore, BYTE*& pBlock, UINT& nBytes)
{
    pBlock = NULL;
    nBytes = 0;
    try
    {
        // The file owns its memory until Detach, so when something throws its destructor frees the
        // block and pBlock stays NULL.
        CMemFile file(kImageGrowBytes);
        {
            CArchive ar(&file, CArchive::store, kArchiveBufferSize);
            try
            {
                fnStore(ar);
                // Flushes what is still in the archive's buffer; without it the file would lack
                // the tail, or the whole of a small image.
                ar.Close();
            }
            catch (...)
            {
                // Drops the archive's link to the file so that its destructor does not try to
                // flush again while the exception passes through.
                ar.Abort();
                throw;
            }
        }
        // The length must be read before Detach, which resets the file. It counts the bytes
        // written, not the larger block grown in steps.
        nBytes = (UINT)file.GetLength();
        pBlock = file.Detach();
    }
    catch (CException* e)
    {
        // MFC throws its exceptions by pointer, and the catcher has to release them.
        e->Delete();
        return FALSE;
    }
    catch (...)
    {
        return FALSE;
    }
    return TRUE;
}

// Loads the nBytes at pData with fnLoad: its answer, or FALSE when anything throws.
template <class Fn> BOOL LoadArchiveImage(BYTE* pData, UINT nBytes, Fn fnLoad)
{
    BOOL bResult = FALSE;
    try
    {
        // The file is attached to the caller's bytes without owning them, so the caller frees them
        // after the load.
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, kArchiveBufferSize);
        try
        {
            bResult = fnLoad(ar);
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
        // fnLoad may have answered TRUE before Close threw, so the answer has to be taken back.
        bResult = FALSE;
    }
    catch (...)
    {
        bResult = FALSE;
    }
    return bResult;
}

}  // namespace

// Makes the whole image in memory before touching the registry, so an object that throws while
// storing leaves the old value intact.
template <class Fn>
BOOL CRAZPRegistry::WriteImage(LPCTSTR lpszValue, Fn fnStore)
{
    if (m_bNoWrite)
        return FALSE;

    BYTE* pBlock = NULL;
    UINT nBytes = 0;
    if (!MakeArchiveImage(fnStore, pBlock, nBytes))
        return FALSE;
    BOOL bResult = WriteBinary(lpszValue, pBlock, nBytes);
    free(pBlock);
    return bResult;
}

// Runs fnCheck on the raw bytes before fnLoad sees them, so a bad count is refused before a
// collection allocates for it.
template <class Check, class Fn>
BOOL CRAZPRegistry::ReadImage(LPCTSTR lpszValue, Check fnCheck, Fn fnLoad)
{
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (!ReadBinary(lpszValue, pData, nBytes))
        return FALSE;

    const BOOL bResult = fnCheck(pData, nBytes) && LoadArchiveImage(pData, nBytes, fnLoad);
    // ReadBinary allocates with new[], unlike the malloc-style block of the write path that free()
    // releases.
    delete[] pData;

    // The registry read itself succeeded, so without this the last result would claim success. A
    // failure inside ReadBinary keeps its own error code.
    if (!bResult)
        m_lLastResult = ERROR_INVALID_DATA;
    return bResult;
}

// Works under HKEY_CURRENT_USER and creates the key if needed, but not before the image is
// complete. pWritten receives a copy of the stored bytes on success and is otherwise left alone.
BOOL RAZPWriteRegistryImage(LPCTSTR lpszKey, LPCTSTR lpszValue, const std::function<void(CArchive&)>& fnStore,
                            std::vector<BYTE>* pWritten)
{
    BYTE* pBlock = NULL;
    UINT nBytes = 0;
    if (!MakeArchiveImage(fnStore, pBlock, nBytes))
        return FALSE;
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
    const BOOL bResult = pReg != NULL && pReg->CreateKey(lpszKey) && pReg->WriteBinary(lpszValue, pBlock, nBytes);
    if (bResult && pWritten != NULL)
        pWritten->assign(pBlock, pBlock + nBytes);
    free(pBlock);
    return bResult;
}

// The vector is cleared first, so it is empty after a failure. A function that stores nothing
// gives TRUE and an empty image.
BOOL RAZPMakeArchiveImage(const std::function<void(CArchive&)>& fnStore, std::vector<BYTE>& image)
{
    image.clear();
    BYTE* pBlock = NULL;
    UINT nBytes = 0;
    if (!MakeArchiveImage(fnStore, pBlock, nBytes))
        return FALSE;
    image.assign(pBlock, pBlock + nBytes);
    free(pBlock);
    return TRUE;
}

BOOL RAZPReadRegistryImage(LPCTSTR lpszKey, LPCTSTR lpszValue, std::vector<BYTE>& image)
{
    image.clear();
    CRAZPRegistryHolder holder;
    // Opened read-only, so the key need not grant write access and is not created when missing.
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (pReg == NULL || !pReg->Open(lpszKey) || !pReg->ReadBinary(lpszValue, pData, nBytes))
    {
        // pData is still NULL on these paths, and deleting NULL does nothing.
        delete[] pData;
        return FALSE;
    }
    image.assign(pData, pData + nBytes);
    delete[] pData;
    return TRUE;
}

// fnLoad returns no answer of its own: it reports failure by throwing, and a normal return counts
// as success.
BOOL RAZPLoadArchiveImage(std::vector<BYTE>& image, const std::function<void(CArchive&)>& fnLoad)
{
    return LoadArchiveImage(image.data(), (UINT)image.size(), [&](CArchive& ar) {
        fnLoad(ar);
        return TRUE;
    });
}

// For images with no leading element count to test; the load itself must then detect bad data.
static bool AnyImage(const BYTE*, UINT)
{
    return true;
}

// ---------------------------------------------------------------------------
// Writing

BOOL CRAZPRegistry::WriteBinary(LPCTSTR lpszValue, const BYTE* pData, UINT nBytes)
{
    if (m_bNoWrite)
        return FALSE;
    m_lLastResult = ::RegSetValueEx(m_hCurrentKey, lpszValue, 0, REG_BINARY, pData, nBytes);
    m_dwLastType = REG_BINARY;
    m_dwLastSize = nBytes;
    return m_lLastResult == ERROR_SUCCESS;
}

BOOL CRAZPRegistry::WriteString(LPCTSTR lpszValue, LPCTSTR lpszText)
{
    if (m_bNoWrite)
        return FALSE;
    if (lpszText == NULL)
        lpszText = _T("");
    // The size is in bytes and includes the terminating zero: "ab" takes (2 + 1) * 2 = 6 bytes in
    // a Unicode build.
    DWORD nBytes = (DWORD)((_tcslen(lpszText) + 1) * sizeof(TCHAR));
    LONG lResult = ::RegSetValueEx(m_hCurrentKey, lpszValue, 0, REG_SZ, (const BYTE*)lpszText, nBytes);
    Record(lResult, REG_SZ, nBytes);
    return lResult == ERROR_SUCCESS;
}

BOOL CRAZPRegistry::WriteInt(LPCTSTR lpszValue, int nValue)
{
    if (m_bNoWrite)
        return FALSE;
    // The cast keeps the bits, so -1 is stored as 0xFFFFFFFF and ReadInt gives -1 back.
    DWORD dwValue = (DWORD)nValue;
    return ::RegSetValueEx(m_hCurrentKey, lpszValue, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue)) ==
           ERROR_SUCCESS;
}

BOOL CRAZPRegistry::WriteDword(LPCTSTR lpszValue, DWORD dwValue)
{
    if (m_bNoWrite)
        return FALSE;
    LONG lResult = ::RegSetValueEx(m_hCurrentKey, lpszValue, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
    Record(lResult, REG_DWORD, sizeof(dwValue));
    return lResult == ERROR_SUCCESS;
}

BOOL CRAZPRegistry::WriteObject(LPCTSTR lpszValue, CObject& obj)
{
    // last act: only the registry goes on (storing the bytes made); the object is not touched again
    return WriteImage(lpszValue, [&](CArchive& ar) { obj.Serialize(ar); });
}

// Stores class information along with the contents, so ReadObjectPtr can create the object,
// whereas WriteObject stores contents for an object the reader already has. A NULL pointer is
// stored as a null entry.
BOOL CRAZPRegistry::WriteObjectPtr(LPCTSTR lpszValue, CObject* pObject)
{
    return WriteImage(lpszValue, [&](CArchive& ar) { ar.WriteObject(pObject); });
}

BOOL CRAZPRegistry::WriteCollection(LPCTSTR lpszValue, CStringList& list)
{
    return WriteImage(lpszValue, [&](CArchive& ar) { list.Serialize(ar); });
}

BOOL CRAZPRegistry::WriteCollection(LPCTSTR lpszValue, CByteArray& array)
{
    return WriteImage(lpszValue, [&](CArchive& ar) { array.Serialize(ar); });
}

BOOL CRAZPRegistry::WriteCollection(LPCTSTR lpszValue, CDWordArray& array)
{
    return WriteImage(lpszValue, [&](CArchive& ar) { array.Serialize(ar); });
}

BOOL CRAZPRegistry::WriteCollection(LPCTSTR lpszValue, CStringArray& array)
{
    return WriteImage(lpszValue, [&](CArchive& ar) { array.Serialize(ar); });
}

// An object that occurs twice in the list is stored once and then referred to, so loading yields
// the same pointer twice; DeleteListObjects allows for that.
BOOL CRAZPRegistry::WriteCollection(LPCTSTR lpszValue, CObList& list)
{
    return WriteImage(lpszValue, [&](CArchive& ar) { list.Serialize(ar); });
}

BOOL CRAZPRegistry::WriteRect(LPCTSTR lpszValue, const CRect& rect)
{
    // The image is the 16 raw bytes of the RECT, with no count before them.
    RECT rc = rect;
    return WriteImage(lpszValue, [&](CArchive& ar) { ar.Write(&rc, sizeof(rc)); });
}

BOOL CRAZPRegistry::WriteWordArray(LPCTSTR lpszValue, const CWordArray& array)
{
    return WriteImage(lpszValue, [&](CArchive& ar) {
        // The count is a full DWORD, unlike the one CWordArray::Serialize writes, so these images
        // are read back by ReadWordArray. Three words take 4 + 3 * 2 = 10 bytes.
        DWORD dwCount = (DWORD)array.GetSize();
        ar << dwCount;
        for (DWORD i = 0; i < dwCount; i++)
            ar << array.GetAt((INT_PTR)i);
    });
}

// A point is stored as the image of a five-element CDWordArray: x, y, 0, 0, 0.
BOOL CRAZPRegistry::WritePoint(LPCTSTR lpszValue, const CPoint& pt)
{
    CDWordArray array;
    array.SetSize(5);
    array[0] = (DWORD)pt.x;
    array[1] = (DWORD)pt.y;
    array[2] = array[3] = array[4] = 0;
    return WriteCollection(lpszValue, array);
}

// ---------------------------------------------------------------------------
// Reading

BOOL CRAZPRegistry::ReadBinary(LPCTSTR lpszValue, LPBYTE& pData, UINT& nBytes)
{
    // Both outputs are cleared first, so after a failure there is nothing to free. On success the
    // caller owns the block and releases it with delete[].
    pData = NULL;
    nBytes = 0;

    DWORD dwType = 0;
    DWORD dwSize = 0;
    LONG lResult = ::RegQueryValueEx(m_hCurrentKey, lpszValue, NULL, &dwType, NULL, &dwSize);
    if (lResult == ERROR_SUCCESS)
    {
        // An empty value still gets one byte, so success returns a real pointer with nBytes 0.
        BYTE* pBlock = new (std::nothrow) BYTE[dwSize != 0 ? dwSize : 1];
        if (pBlock == NULL)
        {
            lResult = ERROR_NOT_ENOUGH_MEMORY;
        }
        else
        {
            // dwSize goes in as the room available and comes back as the bytes read. If the value
            // grew since the first query, the call fails instead of overrunning the block.
            lResult = ::RegQueryValueEx(m_hCurrentKey, lpszValue, NULL, &dwType, pBlock, &dwSize);
            if (lResult == ERROR_SUCCESS)
            {
                pData = pBlock;
                nBytes = dwSize;
            }
            else
            {
                delete[] pBlock;
            }
        }
    }
    Record(lResult, REG_BINARY, nBytes);
    return lResult == ERROR_SUCCESS;
}

// Leaves the array empty on any failure, since Serialize may have sized or partly filled it before
// throwing.
template <class ARRAY>
BOOL CRAZPRegistry::ReadArrayImage(LPCTSTR lpszValue, ARRAY& array, UINT nMinElementBytes)
{
    array.SetSize(0);
    BOOL bResult = ReadImage(lpszValue,
                             [=](const BYTE* p, UINT n) { return ImageCountFits(p, n, nMinElementBytes); },
                             [&](CArchive& ar) {
                                 array.Serialize(ar);
                                 return TRUE;
                             });
    if (!bResult)
        array.SetSize(0);
    return bResult;
}

// Loads straight into the caller's object, so a load that throws can leave it partly changed.
BOOL CRAZPRegistry::ReadObject(LPCTSTR lpszValue, CObject& obj)
{
    return ReadImage(lpszValue, AnyImage, [&](CArchive& ar) {
        obj.Serialize(ar);
        return TRUE;
    });
}

BOOL CRAZPRegistry::ReadObjectPtr(LPCTSTR lpszValue, CObject*& pObject)
{
    return ReadObjectPtr(lpszValue, pObject, RUNTIME_CLASS(CObject));
}

// On success the caller takes over the new object, and the pointer previously in pObject is
// overwritten without being deleted. On failure pObject keeps its value.
BOOL CRAZPRegistry::ReadObjectPtr(LPCTSTR lpszValue, CObject*& pObject, const CRuntimeClass* pClass)
{
    CObject* pLoaded = NULL;
    BOOL bResult = ReadImage(lpszValue, AnyImage, [&](CArchive& ar) {
        pLoaded = RAZPReadOwnedObject(ar, pClass);
        return TRUE;
    });
    if (bResult)
        pObject = pLoaded;
    else
        delete pLoaded;  // read whole, but the archive failed to close
    return bResult;
}

BOOL CRAZPRegistry::ReadObList(LPCTSTR lpszValue, CObList& list)
{
    return ReadObList(lpszValue, list, RUNTIME_CLASS(CObject));
}

BOOL CRAZPRegistry::ReadObList(LPCTSTR lpszValue, CObList& list, const CRuntimeClass* pClass)
{
    // The list's old objects are deleted before the read, so they are gone even when the value
    // turns out to be missing.
    DeleteListObjects(list);
    // Each stored object begins with a tag of at least 2 bytes, so a 10-byte image with a WORD
    // count can hold 4 at most.
    BOOL bResult = ReadImage(lpszValue, [](const BYTE* p, UINT n) { return ImageCountFits(p, n, 2); },
                             [&](CArchive& ar) {
                                 RAZPReadOwnedObjectList(ar, list, pClass);
                                 return TRUE;
                             });
    if (!bResult)
        DeleteListObjects(list);
    return bResult;
}

BOOL CRAZPRegistry::ReadStringList(LPCTSTR lpszValue, CStringList& list)
{
    list.RemoveAll();
    // Even an empty string takes at least one byte for its length.
    BOOL bResult = ReadImage(lpszValue, [](const BYTE* p, UINT n) { return ImageCountFits(p, n, 1); },
                             [&](CArchive& ar) {
                                 list.Serialize(ar);
                                 return TRUE;
                             });
    if (!bResult)
        list.RemoveAll();
    return bResult;
}

BOOL CRAZPRegistry::ReadByteArray(LPCTSTR lpszValue, CByteArray& array)
{
    return ReadArrayImage(lpszValue, array, 1);
}

BOOL CRAZPRegistry::ReadDWordArray(LPCTSTR lpszValue, CDWordArray& array)
{
    return ReadArrayImage(lpszValue, array, sizeof(DWORD));
}

BOOL CRAZPRegistry::ReadStringArray(LPCTSTR lpszValue, CStringArray& array)
{
    return ReadArrayImage(lpszValue, array, 1);
}

BOOL CRAZPRegistry::ReadWordArray(LPCTSTR lpszValue, CWordArray& array)
{
    array.SetSize(0);
    // DWORD count, then that many WORDs.
    auto fnCheck = [](const BYTE* p, UINT n) {
        if (n < sizeof(DWORD))
            return false;
        // Put together from bytes, in the low-byte-first order the archive writes.
        DWORD dwCount = (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
        // A 10-byte image leaves 6 bytes after the count, so 3 words fit and 4 are refused.
        return dwCount <= (n - sizeof(DWORD)) / sizeof(WORD);
    };
    BOOL bResult = ReadImage(lpszValue, fnCheck, [&](CArchive& ar) {
        DWORD dwCount = 0;
        ar >> dwCount;
        array.SetSize((INT_PTR)dwCount);
        for (DWORD i = 0; i < dwCount; i++)
        {
            WORD w = 0;
            ar >> w;
            array[(INT_PTR)i] = w;
        }
        return TRUE;
    });
    if (!bResult)
        array.SetSize(0);
    return bResult;
}

BOOL CRAZPRegistry::ReadRect(LPCTSTR lpszValue, CRect& rect)
{
    // Read into a local first, so the caller's rectangle changes only when all 16 bytes came; a
    // shorter image gives FALSE.
    RECT rc = {0, 0, 0, 0};
    BOOL bResult = ReadImage(lpszValue, AnyImage,
                             [&](CArchive& ar) { return ar.Read(&rc, sizeof(rc)) == sizeof(rc) ? TRUE : FALSE; });
    if (bResult)
        rect = rc;
    return bResult;
}

BOOL CRAZPRegistry::ReadPoint(LPCTSTR lpszValue, CPoint& pt)
{
    DWORD dwType = 0;
    DWORD dwSize = 0;
    // The type is looked up before any data is loaded, because a value of another type takes a
    // separate way out below.
    LONG lResult = ::RegQueryValueEx(m_hCurrentKey, lpszValue, NULL, &dwType, NULL, &dwSize);
    if (lResult != ERROR_SUCCESS)
    {
        Record(lResult, REG_BINARY, 0);
        return FALSE;
    }
    if (dwType != REG_BINARY)
    {
        // Read, but not a point: the point stays as it was.
        Record(lResult, 2, 8);
        return TRUE;
    }

    CDWordArray array;
    array.SetSize(5);
    BOOL bResult = ReadImage(lpszValue, [](const BYTE* p, UINT n) { return ImageCountFits(p, n, sizeof(DWORD)); },
                             [&](CArchive& ar) {
                                 array.Serialize(ar);
                                 // Serialize resizes the array to the stored count, so the
                                 // elements must be counted before x and y are taken; the rest are
                                 // ignored.
                                 return array.GetSize() >= 2 ? TRUE : FALSE;
                             });
    if (bResult)
    {
        pt.x = (LONG)array[0];
        pt.y = (LONG)array[1];
    }
    return bResult;
}

BOOL CRAZPRegistry::ReadString(LPCTSTR lpszValue, CString& strValue)
{
    DWORD dwType = 0;
    DWORD dwSize = 0;
    LONG lResult = ::RegQueryValueEx(m_hCurrentKey, lpszValue, NULL, &dwType, NULL, &dwSize);
    // A value with no data counts as a successful read of an empty string.
    if (lResult != ERROR_SUCCESS || dwSize == 0)
    {
        strValue.Empty();
        Record(lResult, dwType, dwSize);
        return lResult == ERROR_SUCCESS;
    }

    // One spare zero so that a value stored without its terminator still ends.
    DWORD nChars = dwSize / sizeof(TCHAR) + 1;
    CString strRead;
    LPTSTR pszBuffer = strRead.GetBuffer((int)nChars);
    // ReleaseBuffer finds the length by looking for a zero. Six stored bytes give 6 / 2 + 1 = 4
    // characters in a Unicode build, and the fourth stays zero whatever the data holds.
    memset(pszBuffer, 0, nChars * sizeof(TCHAR));
    lResult = ::RegQueryValueEx(m_hCurrentKey, lpszValue, NULL, &dwType, (LPBYTE)pszBuffer, &dwSize);
    strRead.ReleaseBuffer();
    if (lResult == ERROR_SUCCESS)
        strValue = strRead;
    else
        strValue.Empty();
    Record(lResult, dwType, dwSize);
    return lResult == ERROR_SUCCESS;
}

// dwValue changes only on success, so a default set by the caller survives a failed read. A value
// longer than 4 bytes fails for lack of room; a shorter one leaves the remaining bytes zero. The
// type is returned, not checked.
static LONG QueryDword(HKEY hKey, LPCTSTR lpszValue, DWORD& dwValue, DWORD& dwType, DWORD& dwSize)
{
    DWORD dwRead = 0;
    dwType = 0;
    dwSize = sizeof(dwRead);
    LONG lResult = ::RegQueryValueEx(hKey, lpszValue, NULL, &dwType, (LPBYTE)&dwRead, &dwSize);
    if (lResult == ERROR_SUCCESS)
        dwValue = dwRead;
    return lResult;
}

BOOL CRAZPRegistry::ReadDword(LPCTSTR lpszValue, DWORD& dwValue)
{
    DWORD dwType = 0;
    DWORD dwSize = 0;
    LONG lResult = QueryDword(m_hCurrentKey, lpszValue, dwValue, dwType, dwSize);
    Record(lResult, dwType, dwSize);
    return lResult == ERROR_SUCCESS;
}

BOOL CRAZPRegistry::ReadInt(LPCTSTR lpszValue, int& nValue)
{
    DWORD dwValue = 0;
    if (!ReadDword(lpszValue, dwValue))
        return FALSE;
    nValue = (int)dwValue;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Holder and path

CRAZPRegistryHolder::CRAZPRegistryHolder(DWORD dwUserData) : m_pRegistry(NULL), m_dwUserData(dwUserData)
{
}

// Deleting the registry object closes its key, so a pointer obtained from Create is good only
// while the holder lives.
CRAZPRegistryHolder::~CRAZPRegistryHolder()
{
    delete m_pRegistry;
}

// Makes the object on the first call; later calls return the same one and ignore their arguments,
// so its root and write mode stay as first chosen.
CRAZPRegistry* CRAZPRegistryHolder::Create(BOOL bAdmin, BOOL bReadOnly)
{
    if (m_pRegistry != NULL)
        return m_pRegistry;

    CRAZPRegistry* pRegistry = NULL;
    if (g_pRegistryRuntimeClass != NULL)
    {
        // A runtime class set in the global replaces the standard registry object. If it yields
        // nothing, or an object of another kind, that object is deleted and the standard one is
        // used.
        CObject* pObject = g_pRegistryRuntimeClass->CreateObject();
        if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CRAZPRegistry)))
            pRegistry = static_cast<CRAZPRegistry*>(pObject);
        else
            delete pObject;
    }
    if (pRegistry == NULL)
        pRegistry = new CRAZPRegistry;

    pRegistry->m_bNoWrite = bReadOnly;
    pRegistry->m_hCurrentKey = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    pRegistry->m_bMachineRoot = bAdmin;
    pRegistry->m_dwHolderData = m_dwUserData;
    m_pRegistry = pRegistry;
    return pRegistry;
}

// A profile that is not empty is returned unchanged and the section is ignored. Otherwise,
// registry key "Key", profile name "App" and section "Bars" give "SOFTWARE\Key\App\Bars\".
CString RAZPBuildRegistryPath(LPCTSTR lpszSectionName, LPCTSTR lpszProfile)
{
    if (lpszProfile != NULL && *lpszProfile != 0)
        return CString(lpszProfile);

    CString strPath(_T("SOFTWARE\\"));
    CWinApp* pApp = AfxGetApp();
    // An application may have no registry key set, and that level of the path is then left out.
    if (pApp != NULL && pApp->m_pszRegistryKey != NULL && *pApp->m_pszRegistryKey != 0)
    {
        strPath += pApp->m_pszRegistryKey;
        strPath += _T("\\");
    }
    if (pApp != NULL && pApp->m_pszProfileName != NULL)
        strPath += pApp->m_pszProfileName;
    strPath += _T("\\");
    if (lpszSectionName != NULL)
        strPath += lpszSectionName;
    strPath += _T("\\");
    return strPath;
}
