// The button sets of customized menus in temporary files.
#include "RAZPMenuHash.h"

#include "RAZPToolBar.h"

CMenuHash g_menuHash;

namespace
{
// Runs one archive pass over the file with the hash marked busy; FALSE when
// an archive, memory or file exception ended it.
template <class Fn>
BOOL SerializeBusy(BOOL& bBusy, HANDLE hFile, UINT nMode, Fn fn)
{
    BOOL bResult = TRUE;
    bBusy = TRUE;
    try
    {
        CFile file(hFile);
        CArchive ar(&file, nMode, 4096);
        try
        {
            fn(ar);
            ar.Close();
        }
        catch (...)
        {
            ar.Abort();
            throw;
        }
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    catch (CFileException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    bBusy = FALSE;
    return bResult;
}
}  // namespace

CMenuHash::CMenuHash() : m_StoredMenues(10), m_bIsLocked(FALSE)
{
}

CMenuHash::~CMenuHash()
{
    // The files close with the process and disappear then.
}

BOOL CMenuHash::SaveMenuBar(HMENU hMenu, CRAZPToolBar* pBar)
{
    if (pBar == NULL || pBar->GetCount() == 0)
        return FALSE;

    char szTempPath[MAX_PATH] = {0};
    char szTempName[MAX_PATH] = {0};
    if (::GetTempPathA(MAX_PATH, szTempPath) == 0 || ::GetTempFileNameA(szTempPath, "RAZ", 0, szTempName) == 0)
        return FALSE;

    HANDLE hFile = ::CreateFileA(szTempName, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        ::DeleteFileA(szTempName);
        return FALSE;
    }

    // last act: the bar is only written and not touched after; the hash is a global object
    if (!SerializeBusy(m_bIsLocked, hFile, CArchive::store, [&](CArchive& ar) { pBar->Serialize(ar); }))
    {
        // The earlier set, if any, stays the menu's entry.
        ::CloseHandle(hFile);
        return FALSE;
    }

    // Only now the earlier file goes: the entry never holds a closed handle.
    HANDLE hOldFile = NULL;
    if (m_StoredMenues.Lookup(hMenu, hOldFile))
        ::CloseHandle(hOldFile);

    m_StoredMenues.SetAt(hMenu, hFile);
    return TRUE;
}

BOOL CMenuHash::LoadMenuBar(HMENU hMenu, CRAZPToolBar* pBar)
{
    if (pBar == NULL)
        return FALSE;

    HANDLE hFile = NULL;
    if (!m_StoredMenues.Lookup(hMenu, hFile))
        return FALSE;

    if (::SetFilePointer(hFile, 0, NULL, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return FALSE;

    return SerializeBusy(m_bIsLocked, hFile, CArchive::load, [&](CArchive& ar) { pBar->Serialize(ar); });
}

BOOL CMenuHash::RemoveMenu(HMENU hMenu)
{
    HANDLE hFile = NULL;
    if (!m_StoredMenues.Lookup(hMenu, hFile))
        return FALSE;

    ::CloseHandle(hFile);
    m_StoredMenues.RemoveKey(hMenu);
    return TRUE;
}
