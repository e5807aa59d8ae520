// Working copy of an accelerator table.
#include "RAZPAccelWorkingCopy.h"

#include "RAZPKeyHelper.h"
#include "RAZPKeyboardManager.h"

namespace {

// The flags that tell two keys apart.
const BYTE fKeyFlags = FVIRTKEY | FSHIFT | FCONTROL | FALT;

}  // namespace

// A NULL block goes with a count of 0. The pair is written here, in Replace and, through Load, in
// CopyTable, which keep the two in step.
CRAZPAccelWorkingCopy::CRAZPAccelWorkingCopy() : m_lpEntries(NULL), m_nCount(0)
{
}

CRAZPAccelWorkingCopy::~CRAZPAccelWorkingCopy()
{
    Free();
}

// Takes ownership of lpEntries, which must come from new[] because a later Replace or CopyTable
// frees it with delete[]. The old block dies first, so callers copy what they need out of it
// beforehand. A NULL block sets the count to 0 whatever nCount says.
void CRAZPAccelWorkingCopy::Replace(LPACCEL lpEntries, int nCount)
{
    delete[] m_lpEntries;
    m_lpEntries = lpEntries;
    m_nCount = lpEntries != NULL ? nCount : 0;
}

void CRAZPAccelWorkingCopy::Free()
{
    Replace(NULL, 0);
}

int CRAZPAccelWorkingCopy::IndexOf(const ACCEL* pEntry) const
{
    if (pEntry == NULL || m_lpEntries == NULL || pEntry < m_lpEntries || pEntry >= m_lpEntries + m_nCount)
        return -1;
    return (int)(pEntry - m_lpEntries);
}

void CRAZPAccelWorkingCopy::Append(const ACCEL& accel)
{
    LPACCEL lpNew = new ACCEL[m_nCount + 1];
    for (int i = 0; i < m_nCount; i++)
        lpNew[i] = m_lpEntries[i];
    // accel may refer to an entry of this very copy: it is read here, before Replace frees the old
    // block.
    lpNew[m_nCount] = accel;
    Replace(lpNew, m_nCount + 1);
}

BOOL CRAZPAccelWorkingCopy::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    // Removing the last remaining entry gives NULL instead of a zero-length block, the same empty
    // state that Free leaves.
    LPACCEL lpNew = m_nCount > 1 ? new ACCEL[m_nCount - 1] : NULL;
    int n = 0;
    for (int i = 0; i < m_nCount; i++) {
        if (i != nIndex)
            lpNew[n++] = m_lpEntries[i];
    }
    Replace(lpNew, n);
    return TRUE;
}

BOOL CRAZPAccelWorkingCopy::CopyTable(HACCEL hAccel, LPACCEL& lpEntries, int& nCount)
{
    // The outputs are emptied before the table is read, so a FALSE leaves them at NULL and 0. On
    // entry lpEntries must be NULL or a new[] block.
    delete[] lpEntries;
    lpEntries = NULL;
    nCount = 0;
    if (hAccel == NULL)
        return TRUE;
    // With a NULL buffer the API returns the number of entries, which sizes the block.
    const int nSize = ::CopyAcceleratorTable(hAccel, NULL, 0);
    if (nSize <= 0)
        return FALSE;
    LPACCEL lpNew = new ACCEL[nSize];
    const int nCopied = ::CopyAcceleratorTable(hAccel, lpNew, nSize);
    if (nCopied <= 0 || nCopied > nSize) {
        delete[] lpNew;
        return FALSE;
    }
    lpEntries = lpNew;
    nCount = nCopied;
    return TRUE;
}

int CRAZPAccelWorkingCopy::FindKey(const ACCEL* lpEntries, int nCount, const ACCEL& accel)
{
    for (int i = 0; lpEntries != NULL && i < nCount; i++) {
        // Ctrl+K matches Ctrl+K with FNOINVERT, but a character key does not match a virtual key
        // of the same code, as FVIRTKEY is compared too.
        if (lpEntries[i].key == accel.key && (lpEntries[i].fVirt & fKeyFlags) == (accel.fVirt & fKeyFlags))
            return i;
    }
    return -1;
}

BOOL CRAZPAccelWorkingCopy::Install(CDocTemplate* pTemplate, LPACCEL lpEntries, int nCount, CFrameWnd* pFrame)
{
    CFrameWnd* pOwner = pTemplate == NULL ? pFrame : NULL;
    if (nCount > 0)
        return CRAZPKeyboardManager::UpdateAccelTable(pTemplate, lpEntries, nCount, pOwner);
    // A table of no entries cannot exist.
    return CRAZPKeyboardManager::ReplaceAccelTable(pTemplate, NULL, pOwner);
}

void CRAZPAccelWorkingCopy::AddKeys(CListBox& list, LPACCEL lpEntries, int nCount, UINT uiCmd)
{
    for (int i = 0; lpEntries != NULL && i < nCount; i++) {
        // ACCEL holds 16-bit commands, so uiCmd is cut to a WORD before comparing.
        if (lpEntries[i].cmd != (WORD)uiCmd)
            continue;
        CString strKey;
        CRAZPKeyHelper(&lpEntries[i]).Format(strKey);
        const int nItem = list.AddString(strKey);
        // The item data points into lpEntries; once that block is replaced, the list must be
        // filled again.
        if (nItem >= 0)
            list.SetItemDataPtr(nItem, &lpEntries[i]);
    }
}

LPACCEL CRAZPAccelWorkingCopy::GetSelectedKey(const CListBox& list)
{
    const int nSel = list.GetCurSel();
    void* pData = nSel >= 0 ? list.GetItemDataPtr(nSel) : NULL;
    // GetItemDataPtr reports failure as -1, which must not pass for an entry.
    return pData != (void*)-1 ? (LPACCEL)pData : NULL;
}

void CRAZPAccelWorkingCopy::AddDocTemplates(CComboBox& combo)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;) {
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
        if (pTemplate == NULL || pTemplate->m_hAccelTable == NULL)
            continue;
        BOOL bListed = FALSE;
        // The combo box itself is the record of what is listed, so items that were there before
        // the call count as well.
        for (int i = 0; i < combo.GetCount() && !bListed; i++) {
            CMultiDocTemplate* pListed = (CMultiDocTemplate*)combo.GetItemDataPtr(i);
            bListed = pListed != NULL && pListed != (void*)-1 && pListed->GetResourceID() == pTemplate->GetResourceID();
        }
        if (bListed)
            continue;
        CString strName;
        pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
        const int nItem = combo.AddString(strName);
        if (nItem >= 0)
            combo.SetItemDataPtr(nItem, pTemplate);
    }
}
