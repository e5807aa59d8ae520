// The saved MDI arrangement: the "MDITabsState" archive of the client area
// (settings, modes, then the tab windows or the plain children), written to
// and read from the registry. Every stored count and setting is checked
// before anything is created; a bad value fails the load like a short read.
#include "RAZPMainClientAreaWnd.h"
#include "RAZPMainClientAreaHost.h"
#include "RAZPArchiveBytesLeft.h"
#include "RAZPObjectReader.h"
#include "RAZPRegistry.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPNotify.h"
#include <algorithm>
#include <memory>

// Smallest stored sizes, used to bound counts against the bytes left.
static const ULONGLONG kMinTabEntryBytes = 1 + 4 + 1 + 4 + 4;  // name, has object, label, edge, colour
// A group without tabs or colours still takes 48 bytes: count, active tab and active flag (12),
// automatic-colour flag (4), number of colours (4), close mode, reordering and border (12) and the
// rectangle (16).
static const ULONGLONG kMinGroupRecordBytes = 3 * 4 + 4 + 4 + 3 * 4 + 16;
// 53 bytes. Keep it in step with what SerializeChildren writes: a sum larger than the real entry
// would refuse a good state.
static const ULONGLONG kMinChildEntryBytes = 1 + 4 + 4 + 4 + 8 + 8 + 16 + 4 + 4;

// Tells whether entries end with a docking bar ID. Writer and reader both ask this, and the count
// checks add 4 bytes for it; if the two sides answered differently, the fields after the first
// entry would be read from the wrong place.
static BOOL HasBarIDField()
{
    return g_pWorkspaceManager != NULL && g_pWorkspaceManager->GetDataVersion() >= 0x90200;
}

// Throws the exception type that CArchive itself raises, so callers have no result to test and the
// line after a call is not reached.
static void FailLoad()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// Vets a count before a loop runs on it. Negative ones go first, because the cast to ULONGLONG
// would turn -1 into 18446744073709551615. The others must fit the bytes left at nMinBytes each:
// 100 groups need at least 4800.
static void CheckCount(CArchive& ar, int nCount, ULONGLONG nMinBytes)
{
    if (nCount < 0)
        FailLoad();
    RAZPCheckCountFits(ar, (ULONGLONG)nCount, nMinBytes);
}

// A name or label is handed on as a C string: one holding a NUL character
// (never written: names are saved from C strings) cannot be honoured.
static void ReadText(CArchive& ar, CString& str)
{
    ar >> str;
    if ((int)_tcslen(str) != str.GetLength())
        FailLoad();
}

// The object a document stores beside its name: new and owned here (a
// reference back is refused), of any class of the application's but a
// window class, whose reading would make a window.
static CObject* ReadDocumentObject(CArchive& ar)
{
    return RAZPReadOwnedObject(ar, RUNTIME_CLASS(CObject));
}

// CArchive::Read reports a short read only by its result, unlike the >> operators, which throw.
// Without this check the rest of the buffer would be used unset.
static void ReadExact(CArchive& ar, void* pBuf, UINT nBytes)
{
    if (ar.Read(pBuf, nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// Saving and loading both build the key here. The frame ID keeps the frames of one profile apart:
// ID 3 gives a key ending in MDIClientArea-3.
CString CRAZPMainClientAreaWnd::GetStateKey(LPCTSTR lpszProfileName, int nFrameID)
{
    CString strPath = RAZPBuildRegistryPath(g_strMDIClientAreaSection, lpszProfileName);
    CString strKey;
    strKey.Format(_T("%sMDIClientArea-%d"), (LPCTSTR)strPath, nFrameID);
    return strKey;
}

BOOL CRAZPMainClientAreaWnd::SaveState(LPCTSTR lpszProfileName, int nFrameID)
{
    return RAZPWriteRegistryImage(GetStateKey(lpszProfileName, nFrameID), _T("MDITabsState"),
                                  [&](CArchive& ar) { Serialize(ar); });
}

// Returns FALSE with nothing touched when there is no stored image. Once reading has begun, a
// failure closes the open children and puts the settings and modes saved below back in force.
BOOL CRAZPMainClientAreaWnd::LoadState(LPCTSTR lpszProfileName, int nFrameID)
{
    std::vector<BYTE> image;
    if (!RAZPReadRegistryImage(GetStateKey(lpszProfileName, nFrameID), _T("MDITabsState"), image))
        return FALSE;

    // The modes and settings in force before, put back when the load fails.
    const CRAZPMDITabSettings settingsOld = m_settings;
    const BOOL bMDITabsOld = m_bMDITabs, bGroupsOld = m_bTabGroups, bVisibleOld = m_bTabsVisible;
    const int nArrangementOld = m_nArrangement;

    // Closing the children and rebuilding the groups run the program's
    // handlers, which may close the frame (this window with it).
    CRAZPSenderGuard guard(this);
    // bResult tells whether the record was good, RAZPNotify whether this window outlived the
    // handlers. If it did not, return at once: even restoring a member would write to a deleted
    // object.
    BOOL bResult = FALSE;
    if (!RAZPNotify(guard, [&] { bResult = RAZPLoadArchiveImage(image, [&](CArchive& ar) { Serialize(ar); }); }))
        return FALSE;
    if (!bResult)
    {
        // An exception can leave the flag set by Serialize. Left up, it would make CalcWindowRect,
        // SyncTabs and ActivateChildTab return at once from then on.
        m_bUpdating = FALSE;
        if (!RAZPNotify(guard, [&] { CloseChildren(NULL); }))
            return FALSE;
        m_settings = settingsOld;
        m_bMDITabs = bMDITabsOld;
        m_bTabGroups = bGroupsOld;
        m_bTabsVisible = bVisibleOld;
        m_nArrangement = nArrangementOld;
    }
    return bResult;
}

// The record is the settings, six numbers, then a body chosen by the modes: one group record, a
// count with that many group records, or the plain children. It holds no tags, so both branches
// must keep the same fields in the same order. Loading reports a bad value only by throwing.
void CRAZPMainClientAreaWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The document objects live until the whole record is written: one
        // freed at once would give its address to the next, which the
        // archive would then write as a reference back to the first.
        try
        {
            m_settings.Serialize(ar);
            ar << m_bMDITabs << m_bTabGroups << m_bTabsVisible << m_nArrangement << m_nMinGroupExtent
               << m_nDropZoneWidth;
            if (m_bMDITabs)
            {
                SerializeGroup(ar, &m_wndTab, FALSE);
            }
            else if (m_bTabGroups)
            {
                ar << (int)m_lstGroups.GetCount();
                for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
                    SerializeGroup(ar, (CRAZPTabWnd*)m_lstGroups.GetNext(pos), FALSE);
            }
            else
            {
                SerializeChildren(ar);
            }
        }
        catch (...)
        {
            RAZPDeleteObjectList(m_lstWrittenObjects);
            throw;
        }
        RAZPDeleteObjectList(m_lstWrittenObjects);
        return;
    }

    // Read into a copy, so that m_settings changes only after the mode values have been checked as
    // well. The copy starts from the present settings because custom tooltips and the page frame
    // are not stored and must keep their values.
    CRAZPMDITabSettings settings = m_settings;
    settings.Serialize(ar);
    if (!settings.IsValid())
        FailLoad();

    // A handler closing the frame ends the load (LoadState's guard sees it).
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CloseChildren(NULL); }))
        FailLoad();
    // OpenSavedDocument tells a first opening from a repeated one by this list, so names of an
    // earlier load must not linger.
    m_lstLoadedDocuments.RemoveAll();
    // While the body is read, SyncTabs would otherwise give each new child a tab of its own
    // making, before the stored label and place are applied.
    m_bUpdating = TRUE;

    int nMDITabs = 0, nGroups = 0, nVisible = 0, nArrangement = 0, nMinExtent = 0, nDropZone = 0;
    ar >> nMDITabs >> nGroups >> nVisible >> nArrangement >> nMinExtent >> nDropZone;
    if (nArrangement < 0 || nArrangement > 2 || nMinExtent < 0 || nDropZone < 0)
        FailLoad();
    m_settings = settings;
    m_bMDITabs = nMDITabs;
    // Should both modes be stored as set, the MDI tabs win: 1 and 1 gives tabs on and groups off.
    // The flag must be right before the body is read, because CreateTabGroup picks parent and
    // image list by it.
    m_bTabGroups = nGroups && !nMDITabs;
    m_bTabsVisible = nVisible;
    m_nArrangement = nArrangement;
    m_nMinGroupExtent = nMinExtent;
    m_nDropZoneWidth = nDropZone;

    if (m_bMDITabs)
    {
        SerializeGroup(ar, &m_wndTab, FALSE);
        // Comes after the record, which has copied its colour mode, close button, reordering and
        // border into m_settings; the switch then applies those values instead of older ones.
        SetTabsMode(TRUE, m_settings);
    }
    else if (m_bTabGroups)
    {
        LoadGroupsBody(ar);
        SetGroupsMode(TRUE, m_settings);
    }
    else
    {
        SerializeChildren(ar);
    }

    // Lowered before the calls below, since SyncTabs and CalcWindowRect do nothing while it is
    // set.
    m_bUpdating = FALSE;
    if (m_bTabGroups)
    {
        if (!SyncGroupTabs(TRUE))
            FailLoad();
        for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
        {
            CRAZPTabWnd* pGroup = (CRAZPTabWnd*)m_lstGroups.GetNext(pos);
            pGroup->RecalcLayout();
            // Posted, not sent, so that the activation is handled later from the message queue and
            // not in the middle of this loop.
            if (pGroup->m_bActiveGroup && pGroup->GetActiveWnd() != NULL)
                PostMessage(WM_MDIACTIVATE, (WPARAM)pGroup->GetActiveWnd()->GetSafeHwnd());
        }
    }
    else if (m_bMDITabs)
    {
        if (!SyncTabs(TRUE))
            FailLoad();
        m_wndTab.RecalcLayout();
    }
    CWnd* pFrame = GetParent();
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)) &&
        !RAZPNotify(guard, [&] { ((CFrameWnd*)pFrame)->RecalcLayout(TRUE); }))
        FailLoad();
    // Windows were placed without redrawing while the state loaded.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Each group is built and filled outside m_lstGroups and joins it only with at least one tab, so a
// broken record leaves no half-filled group in the list.
void CRAZPMainClientAreaWnd::LoadGroupsBody(CArchive& ar)
{
    int nCount = 0;
    ar >> nCount;
    CheckCount(ar, nCount, kMinGroupRecordBytes);
    for (int i = 0; i < nCount; i++)
    {
        CRAZPTabWnd* pGroup = CreateTabGroup(NULL);
        if (pGroup == NULL)
            AfxThrowMemoryException();
        try
        {
            SerializeGroup(ar, pGroup, TRUE);
        }
        catch (...)
        {
            // The children read so far forget the group before it goes.
            for (int iTab = 0; iTab < pGroup->GetTabsNum(); iTab++)
            {
                CWnd* pWnd = pGroup->GetTabWnd(iTab);
                CRAZPMDITabChild* pChild = pWnd != NULL ? RAZPTabChildOf(pWnd) : NULL;
                if (pChild != NULL && pChild->m_pTabGroup == pGroup)
                    pChild->m_pTabGroup = NULL;
            }
            ReleaseGroupImages(pGroup);
            // last act: the group is this function's new one, and only it deletes the group
            pGroup->DestroyWindow();
            delete pGroup;
            throw;
        }
        // A group stays empty when none of its documents could be reopened.
        if (pGroup->GetTabsNum() > 0)
        {
            m_lstGroups.AddTail(pGroup);
        }
        else
        {
            ReleaseGroupImages(pGroup);
            // A handler of the group's end may close the frame: the load ends.
            CRAZPSenderGuard guard(this);
            const BOOL bLived = RAZPNotify(guard, [&] { pGroup->DestroyWindow(); });
            delete pGroup;
            if (!bLived)
                FailLoad();
        }
    }
    // The stored edges suited the full row of groups. With trailing groups dropped, another one
    // may now be last, with no neighbour behind it to resize against.
    if (!m_lstGroups.IsEmpty())
        ((CRAZPTabWnd*)m_lstGroups.GetTail())->SetTabAreaValue(CRAZPTabWnd::RESIZE_NONE);
}

// Takes the object over before writing it, so that an exception from WriteObject still leaves it
// on the list that Serialize empties. For NULL nothing is written: the flag the caller stored just
// before tells the reader so.
void CRAZPMainClientAreaWnd::WriteDocumentObject(CArchive& ar, CObject* pObj)
{
    if (pObj == NULL)
        return;
    m_lstWrittenObjects.AddTail(pObj);
    ar.WriteObject(pObj);
}

// A name wins over a bar ID. The first entry with a name opens the document; a second one, or any
// with bReuseName, gets a further window. NULL means no host, nothing to open, or a host that
// could not do it, and the callers skip the entry.
CWnd* CRAZPMainClientAreaWnd::OpenSavedDocument(const CString& strDocument, CObject* pObj,
                                                int nBarID, BOOL bReuseName)
{
    CRAZPMDIClientHost* pHost = RAZPClientHostOf(GetParent());
    if (pHost == NULL)
        return NULL;
    if (!strDocument.IsEmpty())
    {
        if (bReuseName || m_lstLoadedDocuments.Find(strDocument) != NULL)
            return pHost->CreateNewWindow(strDocument, pObj);
        m_lstLoadedDocuments.AddTail(strDocument);
        return pHost->CreateDocumentWindow(strDocument, pObj);
    }
    if (nBarID != -1)
        return pHost->DockBarAsMDIChildByID(nBarID);
    return NULL;
}

// One tab window's record: header, an entry per tab, then colours, buttons and rectangle. Loading
// opens each document as its entry is read, but leaves the tab colours, the size and the active
// tab for the end, when the final tabs are known.
void CRAZPMainClientAreaWnd::SerializeGroup(CArchive& ar, CRAZPTabWnd* pWndTab, BOOL bSetGroup)
{
    const BOOL bBarIDs = HasBarIDField();
    if (ar.IsStoring())
    {
        const int nCount = pWndTab->GetTabsNum();
        ar << nCount << pWndTab->GetActiveTab() << pWndTab->m_bActiveGroup;
        for (int i = 0; i < nCount; i++)
        {
            CWnd* pWnd = pWndTab->GetTabWnd(i);
            CRAZPMDITabChild* pChild = pWnd != NULL ? RAZPTabChildOf(pWnd) : NULL;
            CObject* pObj = NULL;
            CString strName;
            if (pChild != NULL)
            {
                LPCTSTR lpszName = pChild->GetDocumentName(&pObj);
                if (lpszName != NULL)
                    strName = lpszName;
            }
            ar << strName << (BOOL)(pObj != NULL);
            WriteDocumentObject(ar, pObj);
            CString strLabel;
            pWndTab->GetTabLabel(i, strLabel);
            ar << strLabel << pWndTab->GetResizeMode() << (int)pWndTab->GetTabBkColor(i);
            if (bBarIDs)
                ar << (pChild != NULL ? pChild->GetHostedBarID() : -1);
        }
        const CArray<COLORREF, COLORREF>& arColors = pWndTab->GetAutoColorArray();
        ar << pWndTab->IsAutoColor() << (int)arColors.GetSize();
        for (int i = 0; i < arColors.GetSize(); i++)
            ar << (int)arColors[i];
        ar << pWndTab->GetCloseButtonMode() << pWndTab->m_bAllowReorder
           << pWndTab->GetTabBorderSize();
        CRect rect;
        pWndTab->GetWindowRect(rect);
        ar << (int)rect.left << (int)rect.top << (int)rect.right << (int)rect.bottom;
        return;
    }

    int nCount = 0, nActive = -1;
    BOOL bActiveGroup = FALSE;
    ar >> nCount >> nActive >> bActiveGroup;
    CheckCount(ar, nCount, kMinTabEntryBytes + (bBarIDs ? 4 : 0));
    if (bActiveGroup)
    {
        CRAZPTabWnd* pOld = GetActiveGroup();
        if (pOld != NULL)
        {
            pOld->m_bActiveGroup = FALSE;
            pOld->InvalidateTab(pOld->GetActiveTab());
        }
    }
    pWndTab->m_bActiveGroup = bActiveGroup;

    CArray<COLORREF, COLORREF> arTabColors;  // applied after the automatic colours
    for (int i = 0; i < nCount; i++)
    {
        CString strName, strLabel;
        BOOL bHasObject = FALSE;
        ReadText(ar, strName);
        ar >> bHasObject;
        // Owned by the loop body: the object is deleted at the end of the turn, or when a later
        // field throws.
        std::unique_ptr<CObject> pObj(bHasObject ? ReadDocumentObject(ar) : NULL);
        int nEdge = 0, nColor = -1, nBarID = -1;
        ReadText(ar, strLabel);
        ar >> nEdge >> nColor;
        if (bBarIDs)
            ar >> nBarID;
        if (nEdge < 0 || nEdge > 2)
            FailLoad();
        pWndTab->SetTabAreaValue(nEdge);
        CWnd* pWnd = OpenSavedDocument(strName, pObj.get(), nBarID, FALSE);
        if (pWnd->GetSafeHwnd() != NULL)
        {
            pWndTab->AddTab(pWnd, strLabel, (UINT)-1, TRUE);
            // The index is looked up, not taken from i, because documents that did not open shift
            // the tabs: if the second of three is missing, the third entry has i = 2 but tab 1.
            const int iTab = pWndTab->GetTabFromHwnd(pWnd->GetSafeHwnd());
            if (iTab >= 0)
                arTabColors.SetAtGrow(iTab, (COLORREF)nColor);
            CRAZPMDITabChild* pChild = RAZPTabChildOf(pWnd);
            if (bSetGroup && pChild != NULL)
                pChild->m_pTabGroup = pWndTab;
        }
    }

    BOOL bAutoColor = FALSE;
    int nColors = 0;
    ar >> bAutoColor >> nColors;
    CheckCount(ar, nColors, 4);
    CArray<COLORREF, COLORREF> arColors;
    for (int i = 0; i < nColors; i++)
    {
        int nColor = 0;
        ar >> nColor;
        arColors.Add((COLORREF)nColor);
    }
    int nCloseMode = 0, nBorder = 0;
    BOOL bReorder = TRUE;
    ar >> nCloseMode >> bReorder >> nBorder;
    if ((nCloseMode != CRAZPTabWnd::CLOSE_BUTTON_NONE && nCloseMode != CRAZPTabWnd::CLOSE_BUTTON_STRIP) ||
        nBorder < -1)
        FailLoad();
    int arRect[4];
    ReadExact(ar, arRect, sizeof(arRect));
    CRect rect(arRect[0], arRect[1], arRect[2], arRect[3]);
    if (rect.right < rect.left || rect.bottom < rect.top)
        FailLoad();
    RAZPCheckWindowRect(ar, rect);

    // Must come before the loop below: switching the automatic colours clears the colours of the
    // single tabs.
    pWndTab->EnableAutoColor(bAutoColor);
    if (arColors.GetSize() > 0)
        pWndTab->SetAutoColors(arColors);
    for (int i = 0; i < arTabColors.GetSize(); i++)
        pWndTab->SetTabBkColor(i, arTabColors[i]);
    pWndTab->SetCloseButtonMode(nCloseMode);
    pWndTab->m_bAllowReorder = bReorder;
    pWndTab->SetTabBorderSize(nBorder, TRUE);
    // The shared settings follow the record, or the next ApplyTabSettings would undo what was just
    // loaded. With several groups the last one read decides.
    m_settings.m_bAutoColor = bAutoColor;
    m_settings.m_nCloseButtonMode = nCloseMode;
    m_settings.m_bTabReordering = bReorder;
    // The size the tab window took (-1 stands for its default), which is what
    // the group's record holds when it is saved again.
    m_settings.m_nBorderSize = pWndTab->GetTabBorderSize();

    CWnd* pParent = pWndTab->GetParent();
    if (pParent != NULL)
        pParent->ScreenToClient(rect);
    pWndTab->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
    // Fewer tabs may have come back than were saved: a stored 5 with three tabs becomes 2, and -1
    // becomes 0.
    if (pWndTab->GetTabsNum() > 0)
        pWndTab->SetActiveTab(std::min<int>(std::max<int>(nActive, 0), pWndTab->GetTabsNum() - 1));
}

// Saving goes over the children twice, since the count stands before the entries and children
// without a document name are left out of it.
void CRAZPMainClientAreaWnd::SerializeChildren(CArchive& ar)
{
    const BOOL bBarIDs = HasBarIDField();
    if (ar.IsStoring())
    {
        CList<CWnd*, CWnd*> lstChildren;
        HWND hwndActive = (HWND)SendMessage(WM_MDIGETACTIVE);
        // GW_CHILD starts at the top of the Z order. Adding each child at the head of the list
        // reverses this, so the topmost is stored last and reopened after the others.
        for (HWND hwnd = ::GetWindow(GetSafeHwnd(), GW_CHILD); hwnd != NULL;
             hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
            CRAZPMDITabChild* pChild = pWnd != NULL ? RAZPTabChildOf(pWnd) : NULL;
            if (pChild == NULL)
                continue;
            CObject* pObj = NULL;
            LPCTSTR lpszName = pChild->GetDocumentName(&pObj);
            delete pObj;
            if (lpszName != NULL && *lpszName != 0)
                lstChildren.AddHead(pWnd);
        }
        ar << (int)lstChildren.GetCount();
        for (POSITION pos = lstChildren.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pWnd = lstChildren.GetNext(pos);
            CRAZPMDITabChild* pChild = RAZPTabChildOf(pWnd);
            CObject* pObj = NULL;
            CString strName = pChild->GetDocumentName(&pObj);
            ar << strName << (BOOL)(pObj != NULL);
            WriteDocumentObject(ar, pObj);
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof(wp);
            pWnd->GetWindowPlacement(&wp);
            ar << (int)wp.flags << (int)wp.length << (int)wp.ptMaxPosition.x << (int)wp.ptMaxPosition.y
               << (int)wp.ptMinPosition.x << (int)wp.ptMinPosition.y << (int)wp.rcNormalPosition.left
               << (int)wp.rcNormalPosition.top << (int)wp.rcNormalPosition.right
               << (int)wp.rcNormalPosition.bottom << (int)wp.showCmd
               << (BOOL)(pWnd->GetSafeHwnd() == hwndActive);
            if (bBarIDs)
                ar << pChild->GetHostedBarID();
        }
        return;
    }

    int nCount = 0;
    ar >> nCount;
    CheckCount(ar, nCount, kMinChildEntryBytes + (bBarIDs ? 4 : 0));
    BOOL bMaximize = FALSE;
    HWND hwndActive = NULL;
    for (int i = 0; i < nCount; i++)
    {
        CString strName;
        BOOL bHasObject = FALSE;
        ReadText(ar, strName);
        ar >> bHasObject;
        std::unique_ptr<CObject> pObj(bHasObject ? ReadDocumentObject(ar) : NULL);
        WINDOWPLACEMENT wp = {};
        BOOL bActive = FALSE;
        int nBarID = -1;
        {
            // nLength is read only to keep the position in the archive: wp.length is the size of
            // this program's own structure, which SetWindowPlacement requires.
            int nFlags = 0, nLength = 0, nShow = 0;
            int arMax[2], arMin[2], arNormal[4];
            ar >> nFlags >> nLength;
            ReadExact(ar, arMax, sizeof(arMax));
            ReadExact(ar, arMin, sizeof(arMin));
            ReadExact(ar, arNormal, sizeof(arNormal));
            ar >> nShow >> bActive;
            if (bBarIDs)
                ar >> nBarID;
            if (nShow < SW_HIDE || nShow > SW_MAX)
                FailLoad();
            wp.length = sizeof(wp);
            wp.flags = (UINT)nFlags;
            wp.ptMaxPosition = CPoint(arMax[0], arMax[1]);
            wp.ptMinPosition = CPoint(arMin[0], arMin[1]);
            wp.rcNormalPosition = CRect(arNormal[0], arNormal[1], arNormal[2], arNormal[3]);
            RAZPCheckWindowRect(ar, wp.rcNormalPosition);
            wp.showCmd = (UINT)nShow;
        }
        // Once one child has come back maximized, each later one is maximized too, whatever its
        // own entry says.
        if (bMaximize)
            wp.showCmd = SW_SHOWMAXIMIZED;
        CWnd* pWnd = NULL;
        // With a bar ID the name passed is empty, which leads OpenSavedDocument on to the docking
        // bar.
        if (nBarID != -1)
            pWnd = OpenSavedDocument(CString(), pObj.get(), nBarID, FALSE);
        else if (!strName.IsEmpty())
            pWnd = OpenSavedDocument(strName, pObj.get(), -1, TRUE);
        pObj.reset();
        if (pWnd->GetSafeHwnd() != NULL)
        {
            pWnd->SetWindowPlacement(&wp);
            if (wp.showCmd == SW_SHOWMAXIMIZED)
                bMaximize = TRUE;
            if (bActive)
                hwndActive = pWnd->GetSafeHwnd();
        }
    }
    // Left to the end, because each window opened in the loop may take the activation.
    if (hwndActive != NULL)
        SendMessage(WM_MDIACTIVATE, (WPARAM)hwndActive);
}
