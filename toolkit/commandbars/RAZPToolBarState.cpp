// Toolbar persistence: the archive record, the registry keys, the original
// state and its merge with a changed resource, the reset-state list and the
// reset to the resource.
#include "RAZPToolBar.h"

#include "RAZPCustomizeButton.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPMenuHash.h"
#include "RAZPObjectReader.h"
#include "RAZPRegistry.h"
#include "RAZPWorkspaceManager.h"
#include "../../res/toolkit/toolbars_ids.h"

namespace
{
const TCHAR kToolbarsSection[] = _T("RAZToolBars");
const TCHAR kValueName[] = _T("Name");
// This value holds the whole bar record that CRAZPToolBar::Serialize writes, not only a list of
// buttons. The two item values below it hold bare button lists, which ReadButtonListValue takes
// back through CButtonListImage.
const TCHAR kValueButtons[] = _T("Buttons");
const TCHAR kValueOriginalItems[] = _T("OriginalItems");
const TCHAR kValueOrigResetItems[] = _T("OrigResetItems");
const TCHAR kValueLargeIcons[] = _T("LargeIcons");

// Original-state tracking needs a workspace object that asks for it.
BOOL KeepsOriginalState()
{
    CRAZPWorkspaceManager* pWorkspace = RAZPGetWorkspaceManager();
    return pWorkspace != NULL && pWorkspace->m_bKeepOriginalState;
}

// An archived button list as a registry value image: only buttons, each
// owned once, at every depth.
class CButtonListImage : public CObject
{
public:
    // Buttons still in the list when the image goes are deleted with it, so a read that gives up
    // leaves nothing behind. Code that wants to keep them must empty m_lst first.
    virtual ~CButtonListImage() { RAZPDeleteObjectList(m_lst); }
    virtual void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            RAZPReadOwnedObjectList(ar, m_lst, RUNTIME_CLASS(CRAZPToolbarButton));
    }
    CObList m_lst;
};

// Loads an archived button list from the registry value into lstButtons.
// FALSE (lstButtons unchanged) when the value is missing or cannot be read
// whole.
BOOL ReadButtonListValue(CRAZPRegistry& reg, LPCTSTR lpszValue, CObList& lstButtons)
{
    CButtonListImage image;
    if (!reg.ReadObject(lpszValue, image))
        return FALSE;
    // AddTail with a list argument copies the pointers only, so for a moment both lists hold the
    // same buttons. Without the RemoveAll below, the destructor of the image would delete buttons
    // the caller has just been given.
    lstButtons.AddTail(&image.m_lst);
    image.m_lst.RemoveAll();  // the caller owns them now
    return TRUE;
}

}  // namespace

// The record after the control bar's own: the storable buttons, the text
// labels flag, the window text and the remembered length. A record that
// cannot be read whole leaves no half-read list: the bar keeps its chevron
// and goes back to its resource.
void CRAZPToolBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CRAZPBaseToolBar::Serialize(ar);
        // A locked bar's record ends after the control bar's part. The loading branch returns at
        // the same point, and the two must stay in step, or the next reader of the archive starts
        // at the wrong place.
        if (m_bLocked)
            return;

        CObList lstStored;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
            // The chevron is the bar's own; loading appends the current one.
            if (pButton != NULL && pButton != m_pCustomizeBtn && pButton->CanBeStored())
                lstStored.AddTail(pButton);
        }
        lstStored.Serialize(ar);

        ar << m_bTextLabels;

        CString strText;
        if (GetSafeHwnd() != NULL)
            GetWindowText(strText);
        ar << strText;

        ar << m_nMRUWidth;
        return;
    }

    // The outcome starts as read and is changed to failed further down. LoadStateRecord can thus
    // tell three cases apart: Serialize never ran, it ran through, or it met a damaged record.
    if (m_pRecordLoad != NULL)
        m_pRecordLoad->outcome = RecordLoad::kRead;

    // The whole record is read before the bar changes.
    CObList lstLoaded;
    BOOL bTextLabels = FALSE;
    CString strText;
    // Starts from the present value, so a record of an earlier data version, which has no length
    // field, leaves the remembered length as it was.
    int nMRUWidth = m_nMRUWidth;
    // The base class part of the record is applied before the later fields are read, so these two
    // are kept to be put back in the menu hash case.
    const DWORD dwBarStyle = m_dwBarStyle;
    const BOOL bRecentVisible = m_bRecentVisibleState;
    BOOL bFailed = FALSE;

    try
    {
        CRAZPBaseToolBar::Serialize(ar);
        if (m_bLocked)
            return;

        RAZPReadOwnedObjectList(ar, lstLoaded, RUNTIME_CLASS(CRAZPToolbarButton));
        ar >> bTextLabels;
        ar >> strText;
        if (RAZPWorkspaceDataVersionAtLeast(0x60200))
            ar >> nMRUWidth;
    }
    catch (CException* e)
    {
        e->Delete();
        bFailed = TRUE;
    }
    catch (...)
    {
        bFailed = TRUE;
    }

    if (bFailed)
    {
        RAZPDeleteObjectList(lstLoaded);
        // A set of the menu hash that cannot be read leaves the bar as it is;
        // the hash answers FALSE. Resetting here would replace the very files
        // the hash is reading.
        if (g_menuHash.IsLocked())
        {
            m_dwBarStyle = dwBarStyle;
            m_bRecentVisibleState = bRecentVisible;
            AfxThrowArchiveException(CArchiveException::genericException);
        }

        if (m_pRecordLoad != NULL)
            m_pRecordLoad->outcome = RecordLoad::kFailed;
        // Buttons leaving and coming tell themselves; the bar may go.
        CRAZPSenderGuard guard(this);
        // The copy must be taken before RemoveAllButtons, which clears the chevron from the bar
        // along with the rest. If the bar goes during the removal, the copy belongs to nobody and
        // is deleted here.
        CCustomizeButton* pCustomizeCopy = TakeCustomizeButtonCopy();
        if (!RAZPNotify(guard, [&] { RemoveAllButtons(); }))
        {
            delete pCustomizeCopy;
            return;
        }
        if (!PutBackCustomizeButton(pCustomizeCopy))
            return;
        BOOL bLived = TRUE;
        if (CanBeRestored())
            bLived = RAZPNotify(guard, [&] { RestoreBadRecord(); });
        else
            bLived = RAZPNotify(guard, [&] { AdjustLocations(); });
        if (!bLived)
            return;
        RebuildMnemonicMap();
        return;
    }

    CRAZPSenderGuard guard(this);
    CCustomizeButton* pCustomizeCopy = TakeCustomizeButtonCopy();
    if (!RAZPNotify(guard, [&] { RemoveAllButtons(); }))
    {
        RAZPDeleteObjectList(lstLoaded);
        delete pCustomizeCopy;
        return;
    }
    // Each button joins m_Buttons before its notice runs, so from then on the bar owns it. If five
    // were loaded and the bar goes during the third notice, the first three went with the bar and
    // the inner loop deletes the fourth and fifth. The pointers left in lstLoaded are not followed
    // again.
    for (POSITION pos = lstLoaded.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)lstLoaded.GetNext(pos);
        pButton->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
        m_Buttons.AddTail(pButton);
        if (!RAZPNotify(guard, [&] { pButton->OnChangeParentWnd(this); }))
        {
            // Those taken went with the bar; the rest are still the list's.
            while (pos != NULL)
                delete (CRAZPToolbarButton*)lstLoaded.GetNext(pos);
            delete pCustomizeCopy;
            return;
        }
    }
    lstLoaded.RemoveAll();

    if (AllowChangeTextLabels())
        m_bTextLabels = bTextLabels;

    // The chevron goes back only after the loaded buttons, which makes it the tail of the list.
    // IsLastInGroup counts on that when it skips the tail of a bar that has a chevron.
    if (!PutBackCustomizeButton(pCustomizeCopy) || !RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    if (GetSafeHwnd() != NULL)
        SetWindowText(strText);

    // A saved record may hold commands the bar must not show, so they are taken out again after
    // loading. The index is looked up anew for each command because a removal shifts the buttons
    // behind it.
    for (POSITION pos = m_lstUnpermittedCommands.GetHeadPosition(); pos != NULL;)
    {
        int iIndex = CommandToIndex(m_lstUnpermittedCommands.GetNext(pos));
        if (iIndex >= 0 && !RAZPNotify(guard, [&] { RemoveButton(iIndex); }))
            return;
    }

    m_nMRUWidth = nMRUWidth;
    // Loaded buttons replace the ones the map pointed at.
    RebuildMnemonicMap();
}

CCustomizeButton* CRAZPToolBar::TakeCustomizeButtonCopy() const
{
    return m_pCustomizeBtn != NULL ? (CCustomizeButton*)CRAZPToolbarButton::CreateCopy(*m_pCustomizeBtn) : NULL;
}

// Takes ownership of the copy: it enters m_Buttons and m_pCustomizeBtn before the notice, so a bar
// that goes during the notice takes it along. FALSE means the bar is gone and the caller must not
// touch its members.
BOOL CRAZPToolBar::PutBackCustomizeButton(CCustomizeButton* pCustomizeCopy)
{
    if (pCustomizeCopy == NULL)
        return TRUE;
    m_Buttons.AddTail(pCustomizeCopy);
    m_pCustomizeBtn = pCustomizeCopy;
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { pCustomizeCopy->OnChangeParentWnd(this); });
}

BOOL CRAZPToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildStateKey(kToolbarsSection, _T("RAZToolBar"), lpszProfileName, nIndex, uiID,
        (int)m_nID);

    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        if (pReg != NULL && pReg->CreateKey(strKey))
        {
            if (GetSafeHwnd() != NULL)
            {
                CString strName;
                GetWindowText(strName);
                pReg->WriteString(kValueName, strName);
            }

            if (pReg->WriteObject(kValueButtons, *this) && KeepsOriginalState())
                SaveOriginalState(*pReg);

            SaveResetOriginalState(*pReg);
        }
    }

    return CRAZPBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CRAZPToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    BOOL bRecordBad = FALSE;
    return LoadStateRecord(lpszProfileName, nIndex, uiID, TRUE, bRecordBad);
}

// Either reports the bad record or repairs it. During LoadStateRecord with bRestoreBadRecord
// FALSE, the bar is not reloaded and bRecordBad tells the caller. Otherwise, also when Serialize
// runs outside LoadStateRecord, the bar is reloaded from its resource, which may destroy it.
void CRAZPToolBar::RestoreBadRecord()
{
    if (m_pRecordLoad != NULL && !m_pRecordLoad->bRestoreBadRecord)
        m_pRecordLoad->bRecordBad = TRUE;
    else
        RestoreOriginalState();
}

BOOL CRAZPToolBar::LoadStateRecord(LPCTSTR lpszProfileName, int nIndex, UINT uiID, BOOL bRestoreBadRecord,
                                   BOOL& bRecordBad)
{
    const CString strKey = BuildStateKey(kToolbarsSection, _T("RAZToolBar"), lpszProfileName, nIndex, uiID,
        (int)m_nID);

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    if (pReg == NULL || !pReg->Open(strKey))
        return FALSE;

    if (!pReg->VerifyValue(kValueButtons))
        return FALSE;

    // Serialize handles a damaged record itself; a value it never got to
    // read (empty) falls back to the resource the same way.
    RecordLoad recordLoad;
    recordLoad.bRestoreBadRecord = bRestoreBadRecord;
    // m_pRecordLoad points at a local, so the outer value is put back before that local goes out
    // of scope. The early returns in between do not restore it, because there the bar itself no
    // longer exists.
    RecordLoad* const pOuterRecordLoad = m_pRecordLoad;
    m_pRecordLoad = &recordLoad;
    // The buttons read tell themselves, and may take the bar away.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { pReg->ReadObject(kValueButtons, *this); }))
        return FALSE;
    const BOOL bRecordRead = recordLoad.outcome == RecordLoad::kRead;
    if (recordLoad.outcome == RecordLoad::kNotRead && CanBeRestored() &&
        !RAZPNotify(guard, [&] { RestoreBadRecord(); }))
        return FALSE;
    m_pRecordLoad = pOuterRecordLoad;
    bRecordBad = recordLoad.bRecordBad;

    // Must come before LoadLastOriginalState: SmartUpdate edits the reset list of a
    // quick-customize bar, and loading the saved list afterwards would overwrite those edits.
    LoadResetOriginalState(*pReg);
    if (bRecordRead && KeepsOriginalState() && !RAZPNotify(guard, [&] { LoadLastOriginalState(*pReg); }))
        return FALSE;

    BOOL bResult = FALSE;
    if (!RAZPNotify(guard, [&] { bResult = CRAZPBaseToolBar::LoadState(lpszProfileName, nIndex, uiID); }))
        return FALSE;

    if (GetSafeHwnd() != NULL)
    {
        if (!RAZPNotify(guard, [&] { RepositionContents(); }))
            return FALSE;

        CRAZPDockBar* pDockBar = DYNAMIC_DOWNCAST(CRAZPDockBar, m_pParentDockBar);
        if (pDockBar != NULL && m_pDockBarRow != NULL)
        {
            // The row takes the bar's thickness across its direction: a horizontal bar of 200 by
            // 26 gives a row of 26, and so does a vertical one of 26 by 200.
            const BOOL bHorz = IsHorizontal();
            const CSize size = CalcFixedSize(TRUE, bHorz);
            pDockBar->ResizeRow(m_pDockBarRow, bHorz ? size.cy : size.cx);
        }
    }
    return bResult;
}

BOOL CRAZPToolBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = BuildStateKey(kToolbarsSection, _T("RAZToolBar"), lpszProfileName, nIndex, uiID,
        (int)m_nID);

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
    return pReg != NULL && pReg->DeleteKey(strKey);
}

BOOL CRAZPToolBar::LoadParameters(LPCTSTR lpszProfileName)
{
    CString strKey;
    strKey.Format(_T("%sRAZToolbarParameters"), (LPCTSTR)RAZPBuildRegistryPath(kToolbarsSection, lpszProfileName));

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    if (pReg == NULL || !pReg->Open(strKey))
        return FALSE;

    int nLargeIcons = 0;
    // Without the value, m_bLargeIcons keeps its setting and the result is still TRUE. FALSE means
    // only that the key could not be reached.
    if (pReg->ReadInt(kValueLargeIcons, nLargeIcons))
        m_bLargeIcons = nLargeIcons != 0;
    return TRUE;
}

BOOL CRAZPToolBar::CanBeRestored() const
{
    return m_nResourceID != 0;
}

BOOL CRAZPToolBar::RestoreOriginalState()
{
    if (m_nResourceID == 0)
        return FALSE;

    // The reset notice of the reload may destroy the bar.
    CRAZPSenderGuard guard(this);
    const BOOL bWindow = GetSafeHwnd() != NULL;
    const BOOL bResult = LoadToolBar(m_nResourceID, 0, 0, FALSE);

    if (!bWindow)
        return bResult;
    if (!guard.Lived() || !RAZPNotify(guard, [&] { RepositionContents(); }))
        return FALSE;
    if (IsFloating())
        AdjustLayout();
    else if (m_pParentDockBar != NULL)
        ResizeToFixedSize(TRUE);

    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return bResult;
}

BOOL CRAZPToolBar::SaveOriginalState(CRAZPRegistry& reg)
{
    if (m_OrigButtons.IsEmpty())
        return FALSE;
    return reg.WriteCollection(kValueOriginalItems, m_OrigButtons);
}

BOOL CRAZPToolBar::LoadLastOriginalState(CRAZPRegistry& reg)
{
    CObList lstSaved;
    if (!ReadButtonListValue(reg, kValueOriginalItems, lstSaved))
    {
        RAZPDeleteObjectList(lstSaved);
        return FALSE;
    }

    const BOOL bResult = SmartUpdate(lstSaved);
    RAZPDeleteObjectList(lstSaved);
    return bResult;
}

namespace
{
BOOL ListContainsEqual(const CObList& lst, const CRAZPToolbarButton& button)
{
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
    {
        const CRAZPToolbarButton* pOther = (const CRAZPToolbarButton*)lst.GetNext(pos);
        if (pOther->CompareWith(button))
            return TRUE;
    }
    return FALSE;
}
}  // namespace

// Compares the resource's earlier buttons with m_OrigButtons and carries only the differences over
// to the bar, so the user's own changes stay. With saved commands 1, 2, 3 and a resource that now
// has 1, 3, 4, the bar loses 2 and gains 4 at index 2. The result is TRUE when the resource
// differs. It is FALSE both when nothing differs and when the bar went during a notice, and after
// the latter no member may be read.
BOOL CRAZPToolBar::SmartUpdate(const CObList& lstPrevButtons)
{
    m_bResourceWasChanged = FALSE;

    // Buttons the resource no longer has.
    for (POSITION pos = lstPrevButtons.GetHeadPosition(); pos != NULL;)
    {
        const CRAZPToolbarButton* pSaved = (const CRAZPToolbarButton*)lstPrevButtons.GetNext(pos);
        if (ListContainsEqual(m_OrigButtons, *pSaved))
            continue;

        m_bResourceWasChanged = TRUE;
        int iIndex = CommandToIndex(pSaved->m_nID);
        CRAZPSenderGuard guard(this);
        if (iIndex >= 0 && !RAZPNotify(guard, [&] { RemoveButton(iIndex); }))
            return FALSE;
        if (m_bQuickCustomize)
            RemoveResetStateButton(pSaved->m_nID);
    }

    // Buttons the resource gained, at their resource position.
    int i = 0;
    for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != NULL; i++)
    {
        const CRAZPToolbarButton* pCurrent = (const CRAZPToolbarButton*)m_OrigButtons.GetNext(pos);
        if (ListContainsEqual(lstPrevButtons, *pCurrent))
            continue;

        m_bResourceWasChanged = TRUE;
        // The user may have removed buttons, so the resource index can lie past the end: index 5
        // on a bar of 3 becomes 3.
        const int iInsertAt = i < GetCount() ? i : GetCount();
        CRAZPSenderGuard guard(this);
        if (pCurrent->m_nID == 0)
        {
            if (!RAZPNotify(guard, [&] { InsertSeparator(iInsertAt); }))
                return FALSE;
            continue;
        }

        int iImage = -1;
        if (!m_DefaultImages.Lookup(pCurrent->m_nID, iImage))
            iImage = -1;
        CRAZPToolbarButton button(pCurrent->m_nID, iImage, NULL, FALSE, m_bLocked);
        if (!RAZPNotify(guard, [&] { InsertButtonCopy(button, iInsertAt); }))
            return FALSE;
        if (m_bQuickCustomize)
            InsertResetStateButton(button, iInsertAt);
    }

    // The two passes above test membership only. A second separator added to a list that already
    // had one, or the same commands in a new order, gets through both, so the counts and then the
    // order are compared as well. Such a difference sets the flag but does not alter the bar.
    if (lstPrevButtons.GetCount() != m_OrigButtons.GetCount())
    {
        m_bResourceWasChanged = TRUE;
    }
    else
    {
        POSITION posPrev = lstPrevButtons.GetHeadPosition();
        POSITION posCur = m_OrigButtons.GetHeadPosition();
        while (posPrev != NULL && posCur != NULL)
        {
            const CRAZPToolbarButton* pPrev = (const CRAZPToolbarButton*)lstPrevButtons.GetNext(posPrev);
            const CRAZPToolbarButton* pCur = (const CRAZPToolbarButton*)m_OrigButtons.GetNext(posCur);
            if (!pPrev->CompareWith(*pCur))
            {
                m_bResourceWasChanged = TRUE;
                break;
            }
        }
    }

    return m_bResourceWasChanged;
}

BOOL CRAZPToolBar::SaveResetOriginalState(CRAZPRegistry& reg)
{
    if (m_OrigResetButtons.IsEmpty())
        return FALSE;
    return reg.WriteCollection(kValueOrigResetItems, m_OrigResetButtons);
}

// Replaces the reset list only when a list with buttons was read; a value that is absent,
// unreadable or empty leaves the present list in place. The result is TRUE in each case.
BOOL CRAZPToolBar::LoadResetOriginalState(CRAZPRegistry& reg)
{
    CObList lstButtons;
    ReadButtonListValue(reg, kValueOrigResetItems, lstButtons);

    if (!lstButtons.IsEmpty())
    {
        RAZPDeleteObjectList(m_OrigResetButtons);
        m_OrigResetButtons.AddTail(&lstButtons);
    }
    return TRUE;
}

// Removes and deletes only the first button with the command. GetNext moves pos on, so the
// position of the current button is kept apart for RemoveAt.
BOOL CRAZPToolBar::RemoveResetStateButton(UINT uiCmdId)
{
    for (POSITION pos = m_OrigResetButtons.GetHeadPosition(); pos != NULL;)
    {
        POSITION posCur = pos;
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_OrigResetButtons.GetNext(pos);
        if (pButton != NULL && pButton->m_nID == uiCmdId)
        {
            m_OrigResetButtons.RemoveAt(posCur);
            delete pButton;
            return TRUE;
        }
    }
    return FALSE;
}

// Puts a copy of the button into the reset list and returns its index, or -1 if nothing was added.
// With three entries, an index of -1 or 3 appends and returns 3, 0 to 2 inserts before that entry,
// and 4 is refused. The list owns the copy.
int CRAZPToolBar::InsertResetStateButton(const CRAZPToolbarButton& button, int iInsertAt)
{
    const int nCount = (int)m_OrigResetButtons.GetCount();
    if (iInsertAt != -1 && (iInsertAt < 0 || iInsertAt > nCount))
        return -1;

    CRAZPToolbarButton* pCopy = CRAZPToolbarButton::CreateCopy(button);
    if (pCopy == NULL)
        return -1;

    if (iInsertAt == -1 || iInsertAt == nCount)
    {
        m_OrigResetButtons.AddTail(pCopy);
        return nCount;
    }

    m_OrigResetButtons.InsertBefore(m_OrigResetButtons.FindIndex(iInsertAt), pCopy);
    return iInsertAt;
}

LRESULT CRAZPToolBar::OnResetPrompt(WPARAM, LPARAM)
{
    CString strName;
    GetWindowText(strName);
    strName.TrimLeft();
    strName.TrimRight();
    if (strName.IsEmpty())
        strName.LoadString(IDS_RAZP_UNTITLED_TOOLBAR);

    CString strFormat;
    strFormat.LoadString(IDS_RAZP_TOOLBAR_RESET_PROMPT);
    CString strPrompt;
    strPrompt.Format(strFormat, (LPCTSTR)strName);

    // The restore may destroy the bar, so nothing but the return follows it.
    if (AfxMessageBox(strPrompt, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK)
        RestoreOriginalState();
    return 0;
}
