// Toolbar model: creation, loading from toolbar resources, the button list,
// shared sizes and image strips, and the messages that imitate the common
// toolbar control.
#include "RAZPToolBar.h"
#include <initializer_list>
#include "RAZPToolbarCustomize.h"
#include "RAZPCustomizeButton.h"
#include "RAZPCustomizeMenuButton.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPToolbarDropSource.h"
#include "RAZPGlobalData.h"
#include "RAZPDockingState.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"
#include <algorithm>
#include <commctrl.h>

namespace {

void DeleteList(CObList& list)
{
    // CObList does not own its elements; each is taken off before it is deleted, so the list never
    // holds a dead pointer.
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

}  // namespace


// VERSIONABLE_SCHEMA lets reading code ask for the stored schema number; without it an archive
// with another number is refused.
IMPLEMENT_SERIAL(CRAZPToolBar, CRAZPBaseToolBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CRAZPToolBar, CRAZPBaseToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SETTINGCHANGE()
    ON_WM_SHOWWINDOW()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CONTEXTMENU()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_COMMAND_RANGE(16910, 16918, OnToolbarCommand)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(0x418, OnGetButtonCount)
    ON_MESSAGE(0x41D, OnGetItemRect)
    ON_MESSAGE(0x417, OnGetButton)
    ON_MESSAGE(0x42D, OnGetButtonText)
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_RESETRPROMPT, OnResetPrompt)
    ON_REGISTERED_MESSAGE(RAZPUpdateToolTipsMessage(), OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
END_MESSAGE_MAP()

CRAZPToolBar::CRAZPToolBar() : m_Impl(this)
{
    m_bLocked = FALSE;
    m_bLargeIconsAllowed = TRUE;
    m_bExcludeFromToolbarsList = FALSE;
    m_bTextLabels = FALSE;
    m_bTextLabelsTaller = FALSE;
    m_nTextLabelsHeight = 0;
    m_sizeOwnButton = CSize(23, 22);
    m_sizeOwnImage = CSize(16, 15);
    m_sizeOwnLargeButton = CSize(23, 22);
    m_sizeOwnLargeImage = CSize(16, 15);
    // -1 stands for no button. GetButton answers NULL for it, so such an index can be passed on
    // without a test.
    m_iPressed = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    m_iHot = -1;
    m_bResourceWasChanged = FALSE;
    m_bKeyboardFocus = TRUE;
    m_bFloating = FALSE;
    m_pToolTip = NULL;
    m_nTooltipsCount = 0;
    m_iDropIndex = -1;
    m_rectDrag.SetRectEmpty();
    m_pDragButton = NULL;
    m_ptStartDrag = CPoint(-1, -1);
    m_bIsDragCopy = FALSE;
    m_bStretchButton = FALSE;
    m_rectTrack.SetRectEmpty();
    m_iFirstImage = 0;
    m_nResourceID = 0;
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    m_bMenuMode = FALSE;
    m_hwndLastCapture = NULL;
    m_hwndLastFocus = NULL;
    m_bDisableControlsIfNoHandler = TRUE;
    m_bRouteCommandsViaFrame = TRUE;
    m_bDisableCustomize = FALSE;
    m_sizeLast = CSize(0, 0);
    m_nMaxStretchLength = 0;
    m_pCustomizeBtn = NULL;
    m_bQuickCustomize = FALSE;
    m_bSiblingEnabled = FALSE;
    m_bSiblingMoves = FALSE;
    m_pSiblingBar = NULL;
    m_iAccHotItem = -10;
    m_bRoundShape = FALSE;
}

CRAZPToolBar::~CRAZPToolBar()
{
    // The lists hold separate objects: m_OrigButtons the ids the bar was set up with,
    // m_OrigResetButtons copies taken after a reset, and m_Buttons the live buttons. Each is freed
    // on its own.
    DeleteList(m_OrigButtons);
    DeleteList(m_OrigResetButtons);
    RemoveAllButtons();
    m_MnemonicMap.RemoveAll();
    if (m_pToolTip != NULL)
        CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
}

void CRAZPToolBar::SetEnabledAlignment(DWORD dwAlignment)
{
    CRAZPBaseToolBar::SetEnabledAlignment(dwAlignment);
}

void CRAZPToolBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay)
{
    CRAZPBaseToolBar::OnBeforeChangeParent(pWndNewParent, bDelay);
    // The kind of the new parent decides: a mini frame means floating, and NULL or another window
    // means not.
    m_bFloating = pWndNewParent != NULL && pWndNewParent->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd));
}

void CRAZPToolBar::OnFloated()
{
    CRAZPBaseToolBar::OnFloated();
    // The bar takes its last used width before the mini frame lays out, so that the frame fits
    // itself to the new size.
    CalcBarSize(m_nMRUWidth, FALSE);
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
        pMiniFrame->RecalcLayout();
    m_bFloating = TRUE;
}

void CRAZPToolBar::OnAfterDock(CRAZPBaseControlBar*, LPCRECT, int)
{
    m_bFloating = FALSE;
}

BOOL CRAZPToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, RAZP_TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CRAZPToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                            UINT nID)
{
    // Left and top borders are at least 1, while right and bottom stay as given: (0, 3, 0, 0)
    // becomes (1, 3, 0, 0).
    if (rcBorders.left < 1)
        rcBorders.left = 1;
    if (rcBorders.top < 1)
        rcBorders.top = 1;
    SetBorders(rcBorders);

    DWORD dwBarStyle = (dwStyle & 0xFFFF) | CBRS_GRIPPER;
    if (nID == AFX_IDW_TOOLBAR)
        dwBarStyle |= CBRS_HIDE_INPLACE;
    // Set before creation for the handlers that run during it, and again afterwards so that this
    // value stands whatever creation did to it.
    m_dwBarStyle = dwBarStyle;
    SetCurrentAlignment(dwBarStyle & CBRS_ALIGN_ANY);

    static CString s_strClassName;
    if (s_strClassName.IsEmpty())
        s_strClassName = CRAZPGlobalData::RegisterWindowClass(_T("RAZPToolBar"));

    // CBRS_GRIPPER shares its bit with WS_DLGFRAME, so it is kept out of the window style and
    // lives in the bar style alone.
    DWORD dwWndStyle = (dwStyle & ~0xFFFFUL & ~(DWORD)CBRS_GRIPPER) | dwCtrlStyle | 0x4C;
    dwWndStyle &= ~0x2UL;
    m_nID = nID;
    if (!CRAZPBaseControlBar::CreateEx(0, s_strClassName, NULL,
                                       dwWndStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                                       pParentWnd, nID, RAZP_DOCK_FLAGS_DEFAULT & ~RAZP_DOCK_FLAG_AUTOHIDE))
        return FALSE;
    m_dwBarStyle = dwBarStyle;
    SetOwner(pParentWnd);
    UpdateFullSizeRect();
    // Dragging is set up after the window exists, and just for a bar that can float.
    if (CanFloat())
        m_dragFrameImpl.Init(this);
    return TRUE;
}

void CRAZPToolBar::RestoreDefaultImages()
{
    // A locked bar has its own strips and is left alone.
    if (m_bLocked)
        return;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        ((CRAZPToolbarButton*)m_Buttons.GetNext(pos))->RestoreDefaultImage();
    if (IsFloating())
        RepositionContents();
}

BOOL CRAZPToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                              UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    CRAZPToolBarParams params;
    params.m_uiColdResID = uiColdResID;
    params.m_uiHotResID = uiResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadBitmapEx(params, bLocked);
}

BOOL CRAZPToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                               UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    // uiResID names the toolbar resource. With uiHotResID 0, LoadToolBarEx takes the same id for
    // the hot bitmap.
    CRAZPToolBarParams params;
    params.m_uiColdResID = uiColdResID;
    params.m_uiHotResID = uiHotResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadToolBarEx(uiResID, params, bLocked);
}

BOOL CRAZPToolBar::LoadBitmapEx(CRAZPToolBarParams& params, BOOL bLocked)
{
    // Decides where the images go: a locked bar fills its own strips, another one the strips it
    // shares with the other bars. A failure halfway leaves the strips loaded so far.
    m_bLocked = bLocked;
    if (params.m_uiHotResID == 0)
        return FALSE;
    HINSTANCE hinst = AfxGetResourceHandle();

    struct Strip
    {
        UINT uiID;
        CRAZPToolBarImages* pOwn;     // kept: a member of this bar, for this loop
        CRAZPToolBarImages* pShared;  // kept: a strip shared by the bars, for this loop
    } strips[] = {
        {params.m_uiHotResID, &m_OwnImages, &m_Images},
        {params.m_uiColdResID, &m_OwnColdImages, &m_ColdImages},
        {params.m_uiDisabledResID, &m_OwnDisabledImages, &m_DisabledImages},
        {params.m_uiLargeHotResID, &m_OwnLargeImages, &m_LargeImages},
        {params.m_uiLargeColdResID, &m_OwnLargeColdImages, &m_LargeColdImages},
        {params.m_uiLargeDisabledResID, &m_OwnLargeDisabledImages, &m_LargeDisabledImages},
        {params.m_uiMenuResID, &m_OwnMenuImages, &m_MenuImages},
        {params.m_uiMenuDisabledResID, &m_OwnDisabledMenuImages, &m_DisabledMenuImages},
    };
    for (size_t i = 0; i < sizeof(strips) / sizeof(strips[0]); i++) {
        // Apart from the hot strip, which is required above, a strip with id 0 is optional and
        // skipped.
        if (strips[i].uiID == 0)
            continue;
        CRAZPToolBarImages* pStrip = m_bLocked ? strips[i].pOwn : strips[i].pShared;
        if (!pStrip->Load(strips[i].uiID, hinst, !m_bLocked))
            return FALSE;
    }
    // Images of several resources can lie in the shared strip, so this bar's numbering starts
    // where its own resource starts. If 12 images come before it, its first button uses image 12.
    if (!m_bLocked)
        m_iFirstImage = m_Images.GetResourceOffset(params.m_uiHotResID);

    // Without cold images of its own, the bar gets a grayed copy of the normal strip. The cold
    // strip is emptied first, since the copy holds the normal strip as a whole.
    if (params.m_uiColdResID == 0 && m_bAutoGrayColdImages) {
        CRAZPToolBarImages& normal = m_bLocked ? m_OwnImages : m_Images;
        CRAZPToolBarImages& cold = m_bLocked ? m_OwnColdImages : m_ColdImages;
        cold.Clear();
        if (normal.CopyTo(cold))
            cold.GrayImages(m_nGrayImagePercentage);
    }
    return TRUE;
}

// Reads the resource, sets the sizes, loads the bitmaps and then builds the buttons, in that
// order: the sizes go to the strips before images are loaded, and the buttons need m_iFirstImage
// from LoadBitmapEx.
BOOL CRAZPToolBar::LoadToolBarEx(UINT uiToolbarResID, CRAZPToolBarParams& params, BOOL bLocked)
{
    HINSTANCE hinst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResource(hinst, MAKEINTRESOURCE(uiToolbarResID), RAZP_RT_TOOLBAR);
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hinst, hRsrc);
    if (hGlobal == NULL)
        return FALSE;
    const WORD* pData = (const WORD*)::LockResource(hGlobal);
    const DWORD dwSize = ::SizeofResource(hinst, hRsrc);
    // Version, image width, image height, item count, then the items: a
    // resource shorter than its header or its items is refused.
    if (pData == NULL || dwSize < 4 * sizeof(WORD))
        return FALSE;
    const int nCount = pData[3];
    // With 5 items the resource needs 4 + 5 = 9 words, or 18 bytes; without this test the loop
    // below could read past its end.
    if (dwSize < (DWORD)(4 + nCount) * sizeof(WORD))
        return FALSE;

    const CSize sizeImage(pData[1], pData[2]);
    // Three pixels on each side: an image of 16 x 15 gives a button of 22 x 21.
    const CSize sizeButton(sizeImage.cx + 6, sizeImage.cy + 6);
    m_bLocked = bLocked;
    if (m_bLocked)
        SetLockedSizes(sizeButton, sizeImage);
    else
        SetSizes(sizeButton, sizeImage);

    if (params.m_uiHotResID == 0)
        params.m_uiHotResID = uiToolbarResID;

    // m_nResourceID is 0 until a load succeeds. A bar loaded before keeps its images and its
    // m_iFirstImage and gets just new buttons.
    if (m_nResourceID == 0 && !LoadBitmapEx(params, bLocked))
        return FALSE;

    UINT* pItems = new UINT[nCount > 0 ? nCount : 1];
    int iImage = m_iFirstImage;
    for (int i = 0; i < nCount; i++) {
        pItems[i] = pData[4 + i];
        // Separators have id 0 and take no image: with a first image of 12, the ids 101, 0, 102
        // map 101 to 12 and 102 to 13. A locked bar leaves this shared map alone.
        if (!m_bLocked && pItems[i] != 0)
            m_DefaultImages.SetAt(pItems[i], iImage++);
    }

    // Set before SetButtons, which sends this id in its reset notice; a failure puts it back to 0.
    m_nResourceID = uiToolbarResID;
    // The reset notice SetButtons sends may destroy the bar.
    CRAZPSenderGuard guard(this);
    BOOL bResult = FALSE;
    const BOOL bLived = RAZPNotify(guard, [&] { bResult = SetButtons(pItems, nCount, TRUE); });
    // A local array, so it can be freed here even when the bar is gone.
    delete[] pItems;
    if (!bLived)
        return FALSE;
    if (!bResult) {
        m_nResourceID = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CRAZPToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages)
{
    // Buttons leaving and coming tell themselves (and a program's buttons
    // may act on it); the bar may be gone after any of them.
    CRAZPSenderGuard guard(this);
    CCustomizeButton* pCustomizeBtn = NULL;
    if (m_pCustomizeBtn != NULL) {
        // RemoveAllButtons deletes the chevron along with the others, so a copy is carried over.
        // This function owns the copy until InsertButton takes it, hence the deletes on the early
        // returns.
        pCustomizeBtn = (CCustomizeButton*)CRAZPToolbarButton::CreateCopy(*m_pCustomizeBtn);
    }
    if (!RAZPNotify(guard, [&] { RemoveAllButtons(); })) {
        delete pCustomizeBtn;
        return FALSE;
    }
    DeleteList(m_OrigButtons);

    if (lpIDArray != NULL) {
        int iImage = m_iFirstImage;
        for (int i = 0; i < nIDCount; i++) {
            const UINT uiID = lpIDArray[i];
            // Records each id asked for, also those that get no button below because they are
            // refused or have no default image.
            m_OrigButtons.AddTail(new CRAZPToolbarButton(uiID, -1));
            int iInserted = -1;
            BOOL bLived = TRUE;
            if (uiID == 0)
                bLived = RAZPNotify(guard, [&] { InsertSeparator(); });
            else if (bRemapImages)
                bLived = RAZPNotify(guard, [&] {
                    iInserted = InsertButtonCopy(CRAZPToolbarButton(uiID, iImage, NULL, FALSE, m_bLocked));
                });
            else {
                // Without remapping, the image comes from the shared map, and an id unknown there
                // gets no button.
                int iDefault = -1;
                if (m_DefaultImages.Lookup(uiID, iDefault))
                    bLived = RAZPNotify(guard, [&] {
                        InsertButtonCopy(CRAZPToolbarButton(uiID, iDefault, NULL, FALSE, m_bLocked));
                    });
            }
            if (!bLived) {
                delete pCustomizeBtn;
                return FALSE;
            }
            if (uiID != 0 && bRemapImages) {
                // The image number moves on even when a button was refused, since its picture is
                // still in the strip. If the second of three ids is refused, the third still gets
                // first image + 2.
                if (iInserted >= 0 && !m_bLocked)
                    m_DefaultImages.SetAt(uiID, iImage);
                iImage++;
            }
        }
    }

    if (pCustomizeBtn != NULL) {
        int iInserted = -1;
        // Gone: the chevron went with the bar's buttons.
        if (!RAZPNotify(guard, [&] { iInserted = InsertButton(*pCustomizeBtn); }))
            return FALSE;
        // Set after the insertion, not before: InsertButton puts new buttons in front of the last
        // one while m_pCustomizeBtn is set, and the chevron has to be the last.
        if (iInserted >= 0)
            m_pCustomizeBtn = pCustomizeBtn;
        else
            delete pCustomizeBtn;
    }

    if (GetSafeHwnd() != NULL) {
        // The owner's handling may replace buttons, or destroy the bar.
        if (!RAZPNotify(guard, [&] { OnAfterSetButtons(); }))
            return FALSE;
        CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
        if (!RAZPSendNotice(guard, pOwner, RAZTOOLBAR_RESETTOOLBAR, (WPARAM)m_nResourceID, 0))
            return FALSE;
        // The copies are taken after the owner has answered the notice, so they include the
        // buttons it replaced.
        DeleteList(m_OrigResetButtons);
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
            CRAZPToolbarButton* pCopy = CRAZPToolbarButton::CreateCopy(*pButton);
            if (pCopy != NULL)
                m_OrigResetButtons.AddTail(pCopy);
        }
    }
    return TRUE;
}

int CRAZPToolBar::InsertButton(const CRAZPToolbarButton& button, INT_PTR iInsertAt)
{
    // The button object itself is stored: callers pass a heap object they
    // hand over (InsertButtonCopy and the stack-object overloads copy).
    CRAZPToolbarButton* pButton = const_cast<CRAZPToolbarButton*>(&button);
    // On -1 the button was not stored and still belongs to the caller; from any other result on,
    // the bar owns it.
    if (m_lstUnpermittedCommands.Find(pButton->m_nID) != NULL)
        return -1;
    const int nCount = GetCount();
    if (iInsertAt == -1 || iInsertAt == nCount) {
        if (m_pCustomizeBtn != NULL && nCount > 0) {
            // The chevron stays last: with 5 items including it, an appended button gets index 4
            // and the chevron moves to 5.
            iInsertAt = nCount - 1;
            m_Buttons.InsertBefore(m_Buttons.GetTailPosition(), pButton);
        } else {
            iInsertAt = nCount;
            m_Buttons.AddTail(pButton);
        }
    } else {
        if (iInsertAt < 0 || iInsertAt > nCount)
            return -1;
        // An index equal to the count was handled above, so FindIndex has a position to give here.
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    }
    // The button hears of its bar after it is in the list. Its handling may destroy the bar, so
    // nothing but the local index is used afterwards.
    pButton->OnChangeParentWnd(this);
    return (int)iInsertAt;
}

int CRAZPToolBar::InsertNewButton(CRAZPToolbarButton* pButton, INT_PTR iInsertAt)
{
    // A button taken in is the bar's (it goes with the bar); one refused is
    // still ours to delete. -1 too when the bar went while taking it in.
    CRAZPSenderGuard guard(this);
    int iIndex = -1;
    const BOOL bLived = RAZPNotify(guard, [&] { iIndex = InsertButton(*pButton, iInsertAt); });
    if (iIndex < 0)
        delete pButton;
    return bLived ? iIndex : -1;
}

int CRAZPToolBar::InsertButtonCopy(const CRAZPToolbarButton& button, INT_PTR iInsertAt)
{
    CRAZPToolbarButton* pCopy = CRAZPToolbarButton::CreateCopy(button);
    if (pCopy == NULL)
        return -1;
    return InsertNewButton(pCopy, iInsertAt);
}

int CRAZPToolBar::InsertSeparator(INT_PTR iInsertAt)
{
    // A separator is never the first item; -1 here means none was made.
    if (m_Buttons.IsEmpty() || iInsertAt == 0)
        return -1;
    CRAZPToolbarButton* pButton = new CRAZPToolbarButton;
    pButton->m_nStyle = TBBS_SEPARATOR;
    return InsertNewButton(pButton, iInsertAt);
}

BOOL CRAZPToolBar::RemoveButton(int iIndex)
{
    POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : NULL;
    if (pos == NULL)
        return FALSE;
    // The chevron is not removed this way; EnableCustomizeButton takes it off and clears
    // m_pCustomizeBtn with it.
    if (m_pCustomizeBtn != NULL && iIndex == GetCount() - 1)
        return FALSE;

    // FALSE from DeleteButtonAt means the bar is gone, not that the button stayed, so the indexes
    // below must not be touched.
    if (!DeleteButtonAt(pos))
        return FALSE;
    CRAZPSenderGuard guard(this);

    // Keeps a stored index on the same button. After removing 3, an index of 3 becomes -1, 5
    // becomes 4 and 2 stays.
    auto fixIndex = [iIndex](int& i) {
        if (i == iIndex)
            i = -1;
        else if (i > iIndex)
            i--;
    };
    fixIndex(m_iSelected);
    fixIndex(m_iPressed);
    const int iOldHighlighted = m_iHighlighted;
    fixIndex(m_iHighlighted);
    if (m_iHighlighted != iOldHighlighted && !RAZPNotify(guard, [&] { OnChangeHot(m_iHighlighted); }))
        return FALSE;

    // Separators left at the end (before the chevron) go, but never the first button.
    const int nLast = GetCount() - (m_pCustomizeBtn != NULL ? 1 : 0) - 1;
    for (int i = nLast; i > 0; i--) {
        CRAZPToolbarButton* pLast = GetButton(i);
        if (pLast == NULL || !(pLast->m_nStyle & TBBS_SEPARATOR))
            break;
        // The inner call trims further separators itself; this loop then finds no button or no
        // separator at its next index and ends.
        if (!RAZPNotify(guard, [&] { RemoveButton(i); }))
            return FALSE;
    }
    // Two separators brought together become one.
    if (iIndex > 0 && iIndex < GetCount()) {
        // In A | B | C, removing B at 2 leaves separators at 1 and 2, and the one at 2 goes.
        CRAZPToolbarButton* pPrev = GetButton(iIndex - 1);
        CRAZPToolbarButton* pNext = GetButton(iIndex);
        if (pPrev != NULL && pNext != NULL && (pPrev->m_nStyle & TBBS_SEPARATOR) &&
            (pNext->m_nStyle & TBBS_SEPARATOR) && !RAZPNotify(guard, [&] { RemoveButton(iIndex); }))
            return FALSE;
    }
    // Done last, when the separators are settled too.
    RebuildMnemonicMap();
    return TRUE;
}

BOOL CRAZPToolBar::DeleteButtonAt(POSITION pos)
{
    CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetAt(pos);
    // The button leaves the list and the bar drops its pointers to it before OnCancelMode runs, so
    // code called from there does not find a button about to be deleted.
    m_Buttons.RemoveAt(pos);
    if (m_pCustomizeBtn != NULL)
        m_pCustomizeBtn->ForgetButton(pButton);
    if (m_pDragButton == pButton)
        m_pDragButton = NULL;
    pButton->LiveMark().Clear();
    // The button leaving closes what it opened; the bar may go with it.
    CRAZPSenderGuard guard(this);
    const BOOL bLived = RAZPNotify(guard, [&] { pButton->OnCancelMode(); });
    delete pButton;
    // Tells whether the bar still exists; the button is deleted in both cases.
    return bLived;
}

void CRAZPToolBar::RemoveAllButtons()
{
    // The indexes and pointers are cleared before the first button goes, because the hooks called
    // in the loop may use the bar.
    m_iPressed = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    m_iHot = -1;
    m_pCustomizeBtn = NULL;
    m_pDragButton = NULL;
    m_MnemonicMap.RemoveAll();
    CRAZPSenderGuard guard(this);
    while (!m_Buttons.IsEmpty()) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.RemoveHead();
        pButton->LiveMark().Clear();
        // Gone: the bar's own end deletes the buttons still on its list.
        const BOOL bLived = RAZPNotify(guard, [&] { pButton->OnCancelMode(); });
        if (!bLived)
            pButton->m_pParentBar = NULL;  // its end does not reach the bar that went
        delete pButton;
        if (!bLived)
            return;
    }
    // A button's hook may have filled the bar anew meanwhile (its customize
    // button too): those buttons went in the loop as well.
    m_pCustomizeBtn = NULL;
    m_pDragButton = NULL;
    m_MnemonicMap.RemoveAll();
}

void CRAZPToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    // An unknown index gives an empty rectangle, so the caller always finds the output filled.
    if (pButton == NULL)
        ::SetRectEmpty(lpRect);
    else
        *lpRect = pButton->m_rect;
}

void CRAZPToolBar::GetInvalidateItemRect(int nIndex, LPRECT lpRect) const
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        ::SetRectEmpty(lpRect);
    else
        *lpRect = pButton->GetInvalidateRect();
}

void CRAZPToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return;
    const UINT nOldStyle = pButton->m_nStyle;
    if (nOldStyle == nStyle)
        return;
    // A disabled button cannot stay pressed.
    if (nStyle & TBBS_DISABLED)
        nStyle &= ~TBBS_PRESSED;
    pButton->SetStyle(nStyle);
    // A button pressed both before and after is not redrawn, even if other style bits changed.
    if (!((nOldStyle & TBBS_PRESSED) && (nStyle & TBBS_PRESSED)))
        InvalidateButton(nIndex);
}

BOOL CRAZPToolBar::SetDefaultButtonText(CRAZPToolbarButton* pButton)
{
    if (pButton == NULL || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        return FALSE;
    TCHAR szFull[256] = {0};
    if (::LoadString(AfxGetResourceHandle(), pButton->m_nID, szFull, 256) <= 0)
        return FALSE;
    // Command strings hold the prompt and, after a line break, the short text: "Opens a
    // file\nOpen" gives Open. At most 255 characters of the string are read.
    return RAZPGetTextAfterNewline(szFull, pButton->m_strText);
}

CRAZPToolbarButton* CRAZPToolBar::GetButton(int iIndex) const
{
    if (iIndex < 0)
        return NULL;
    // FindIndex walks the list and gives NULL past its end, so too large an index answers NULL
    // like a negative one.
    POSITION pos = m_Buttons.FindIndex(iIndex);
    return pos == NULL ? NULL : (CRAZPToolbarButton*)m_Buttons.GetAt(pos);
}

CRAZPToolbarButton* CRAZPToolBar::GetHighlightedButton() const
{
    return GetButton(m_iHighlighted);
}

// Several buttons may carry one command; pass the last result + 1 as iIndexFirst to find the next.
// The index counts separators too.
int CRAZPToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (i >= iIndexFirst && pButton->m_nID == nIDFind)
            return i;
    }
    return -1;
}

int CRAZPToolBar::ButtonToIndex(const CRAZPToolbarButton* pButton) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++) {
        if (m_Buttons.GetNext(pos) == pButton)
            return i;
    }
    return -1;
}

UINT CRAZPToolBar::GetButtonStyle(int nIndex) const
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    return pButton == NULL ? 0 : pButton->m_nStyle;
}

BOOL CRAZPToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return FALSE;
    // Stores the text without a new layout or redraw; those are left to the caller.
    pButton->m_strText = lpszText == NULL ? _T("") : lpszText;
    return TRUE;
}

CString CRAZPToolBar::GetButtonText(int nIndex) const
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    return pButton == NULL ? CString() : pButton->m_strText;
}

BOOL CRAZPToolBar::SetButtonDisplay(int nIndex, LPCTSTR lpszText, BOOL bShowText, BOOL bShowImage)
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return FALSE;
    if (bShowText) {
        // A missing or empty text asks for the command's own string. If there is none, the old
        // text stays and the result is still TRUE.
        if (lpszText != NULL && *lpszText != 0)
            pButton->m_strText = lpszText;
        else
            SetDefaultButtonText(pButton);
    }
    pButton->m_bShowText = bShowText;
    pButton->m_bShowImage = bShowImage;
    return TRUE;
}

CRAZPToolbarButton* CRAZPToolBar::InvalidateButton(int nIndex)
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == NULL)
        return NULL;
    // Before the window exists there is nothing to redraw, but the button is still found and
    // returned.
    if (GetSafeHwnd() == NULL)
        return pButton;
    CRect rect = pButton->GetInvalidateRect();
    if (pButton == (CRAZPToolbarButton*)m_pCustomizeBtn) {
        // The chevron is redrawn beyond its own rectangle, by 10 pixels right and down plus its
        // extra size, and together with the bar's frame.
        rect.right += 10;
        rect.bottom += 10;
        const CSize sizeExtra = m_pCustomizeBtn->GetExtraSize();
        if (sizeExtra != CSize(0, 0))
            rect.InflateRect(sizeExtra);
        RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    } else {
        InvalidateRect(rect);
    }
    return pButton;
}

int CRAZPToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons)
{
    // The list gets pointers to buttons the bars own: the caller must not delete them, nor keep
    // them past a change of a bar.
    listButtons.RemoveAll();
    if (uiCmd == 0)
        return 0;
    for (POSITION posBar = g_allToolbars.GetHeadPosition(); posBar != NULL;) {
        CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, g_allToolbars.GetNext(posBar));
        // Entries that are no toolbar of this kind or have no live window are passed over.
        if (pBar == NULL || !RAZPIsLiveWindow(pBar))
            continue;
        for (POSITION pos = pBar->m_Buttons.GetHeadPosition(); pos != NULL;) {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)pBar->m_Buttons.GetNext(pos);
            if (pButton->m_nID == uiCmd)
                listButtons.AddTail(pButton);
        }
    }
    return (int)listButtons.GetCount();
}

void CRAZPToolBar::EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText,
                                         BOOL bQuickCustomize)
{
    if (bEnable) {
        // Enabling it again changes the command and text of the existing chevron, so a bar never
        // gets a second one.
        if (m_pCustomizeBtn != NULL) {
            m_pCustomizeBtn->m_iCustomizeCmdId = iCustomizeCmd;
            m_pCustomizeBtn->m_strCustomizeText = strCustomizeText;
        } else {
            CCustomizeButton* pButton = new CCustomizeButton(iCustomizeCmd, strCustomizeText);
            CRAZPSenderGuard guard(this);
            int iIndex = -1;
            const BOOL bLived = RAZPNotify(guard, [&] { iIndex = InsertButton(*pButton); });
            if (iIndex < 0)
                delete pButton;
            if (!bLived || iIndex < 0)
                return;
            // m_pCustomizeBtn was NULL during the insertion, so InsertButton appended the button
            // and it is the tail.
            m_pCustomizeBtn = (CCustomizeButton*)m_Buttons.GetTail();
        }
        m_bQuickCustomize = bQuickCustomize;
    } else if (m_pCustomizeBtn != NULL) {
        // Relies on the chevron being the last item, the order InsertButton keeps.
        CCustomizeButton* pButton = (CCustomizeButton*)m_Buttons.RemoveTail();
        m_pCustomizeBtn = NULL;
        delete pButton;
        m_bQuickCustomize = bQuickCustomize;
    }
    UpdateFullSizeRect();
}

void CRAZPToolBar::EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, UINT uiCustomizeTextResId,
                                         BOOL bQuickCustomize)
{
    CString strText;
    strText.LoadString(uiCustomizeTextResId);
    EnableCustomizeButton(bEnable, iCustomizeCmd, strText, bQuickCustomize);
}

void CRAZPToolBar::EnableTextLabels(BOOL bEnable)
{
    // A bar in menu mode ignores the setting.
    if (m_bMenuMode)
        return;
    m_bTextLabels = bEnable;
    RepositionContents();
}

CSize CRAZPToolBar::GetImageSize() const
{
    // Large sizes need both the bar's permission and the common large-icon switch.
    if (m_bLocked)
        return m_bLargeIconsAllowed && m_bLargeIcons ? m_sizeOwnLargeImage : m_sizeOwnImage;
    return m_bLargeIconsAllowed && m_bLargeIcons ? m_sizeLargeImage : m_sizeImage;
}

CSize CRAZPToolBar::GetButtonSize() const
{
    CSize size;
    if (m_bLocked)
        size = m_bLargeIconsAllowed && m_bLargeIcons ? m_sizeOwnLargeButton : m_sizeOwnButton;
    else
        size = m_bLargeIconsAllowed && m_bLargeIcons ? m_sizeLargeButton : m_sizeButton;
    // This extra border is why the result can exceed what GetLockedButtonSize gives for the same
    // locked bar.
    if (IsButtonExtraSizeAvailable())
        size += CRAZPVisualManager::GetInstance()->GetButtonExtraBorder();
    return size;
}

CSize CRAZPToolBar::GetLockedImageSize() const
{
    return m_bLargeIconsAllowed && m_bLargeIcons ? m_sizeOwnLargeImage : m_sizeOwnImage;
}

CSize CRAZPToolBar::GetLockedButtonSize() const
{
    return m_bLargeIconsAllowed && m_bLargeIcons ? m_sizeOwnLargeButton : m_sizeOwnButton;
}

CRAZPToolBarImages* CRAZPToolBar::GetLockedMenuImages()
{
    // NULL tells the caller that the bar has no menu images of its own. A locked bar without menu
    // images lends its normal ones.
    if (!m_bLocked)
        return NULL;
    if (m_OwnMenuImages.GetCount() > 0)
        return &m_OwnMenuImages;
    if (m_OwnImages.GetCount() > 0)
        return &m_OwnImages;
    return NULL;
}

static CSize ScaleSize(CSize size, double dblRatio)
{
    // Adding 0.5 before the cut rounds to the nearest pixel: at a ratio of 1.5, 16 x 15 becomes 24
    // x 23, since 22.5 goes up.
    return CSize((int)(size.cx * dblRatio + 0.5), (int)(size.cy * dblRatio + 0.5));
}

// The large-icon button and image sizes (the given ones while large icons
// are off), and the image size of the normal strips and, scaled, of the
// large strips.
static void ApplyStripSizes(CSize sizeButton, CSize sizeImage, BOOL bLargeIcons, double dblRatio,
                            CSize& sizeLargeButton, CSize& sizeLargeImage,
                            std::initializer_list<CRAZPToolBarImages*> normalStrips,
                            std::initializer_list<CRAZPToolBarImages*> largeStrips)
{
    sizeLargeButton = bLargeIcons ? ScaleSize(sizeButton, dblRatio) : sizeButton;
    sizeLargeImage = bLargeIcons ? ScaleSize(sizeImage, dblRatio) : sizeImage;
    for (CRAZPToolBarImages* pStrip : normalStrips)
        pStrip->SetImageSize(sizeImage);
    // The large strips get the scaled size even while large icons are off, unlike the two sizes
    // above.
    const CSize sizeLarge = ScaleSize(sizeImage, dblRatio);
    for (CRAZPToolBarImages* pStrip : largeStrips)
        pStrip->SetImageSize(sizeLarge);
}

void CRAZPToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeOwnButton = sizeButton;
    m_sizeOwnImage = sizeImage;
    // Works like SetSizes but on this bar's own sizes and strips, its menu strips included.
    ApplyStripSizes(sizeButton, sizeImage, m_bLargeIcons, m_dblLargeImageRatio, m_sizeOwnLargeButton,
                    m_sizeOwnLargeImage,
                    {&m_OwnImages, &m_OwnColdImages, &m_OwnDisabledImages, &m_OwnMenuImages, &m_OwnDisabledMenuImages},
                    {&m_OwnLargeImages, &m_OwnLargeColdImages, &m_OwnLargeDisabledImages});
}

void CRAZPToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // These sizes belong to the unlocked bars together, so loading a toolbar into one of them
    // changes the size for the others.
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    ApplyStripSizes(sizeButton, sizeImage, m_bLargeIcons, m_dblLargeImageRatio, m_sizeLargeButton, m_sizeLargeImage,
                    {&m_Images, &m_ColdImages, &m_DisabledImages},
                    {&m_LargeImages, &m_LargeColdImages, &m_LargeDisabledImages});
    if (m_pUserImages != NULL)
        m_pUserImages->SetImageSize(sizeImage);
}

void CRAZPToolBar::SetMenuSizes(SIZE sizeButton, SIZE sizeImage)
{
    // Stored first, because GetMenuImageSize reads them for the two strips below.
    m_sizeMenuButton = sizeButton;
    m_sizeMenuImage = sizeImage;
    m_MenuImages.SetImageSize(GetMenuImageSize());
    m_DisabledMenuImages.SetImageSize(GetMenuImageSize());
}

CSize CRAZPToolBar::GetMenuImageSize()
{
    // A width of -1 means no menu size was set, and the toolbar size is used.
    return m_sizeMenuImage.cx == -1 ? m_sizeImage : m_sizeMenuImage;
}

CSize CRAZPToolBar::GetMenuButtonSize()
{
    return m_sizeMenuButton.cx == -1 ? m_sizeButton : m_sizeMenuButton;
}

void CRAZPToolBar::AddBasicCommand(UINT uiCmd)
{
    // Each command is listed once, so adding it again has no effect.
    if (m_lstBasicCommands.Find(uiCmd) == NULL)
        m_lstBasicCommands.AddTail(uiCmd);
}

BOOL CRAZPToolBar::IsBasicCommand(UINT uiCmd)
{
    return m_lstBasicCommands.Find(uiCmd) != NULL;
}

BOOL CRAZPToolBar::IsCommandPermitted(UINT uiCmd)
{
    // The same list makes InsertButton refuse a button, so a command not permitted here cannot
    // enter a bar through it.
    return m_lstUnpermittedCommands.Find(uiCmd) == NULL;
}

void CRAZPToolBar::AddCommandUsage(UINT uiCommand)
{
    m_UsageCount.AddCmd(uiCommand);
}

BOOL CRAZPToolBar::IsCommandRarelyUsed(UINT uiCmd)
{
    // An empty list of basic commands turns the feature off: no command counts as rare then.
    // Otherwise a command is rare when it is neither basic nor exempt nor often used, and never
    // during customizing.
    if (IsCustomizeMode() || uiCmd == 0 || uiCmd == (UINT)-1 || RAZPIsStandardCommand(uiCmd) ||
        m_lstBasicCommands.IsEmpty() || uiCmd == 17020 || uiCmd == 17021 || uiCmd == 17024 ||
        IsBasicCommand(uiCmd) || m_UsageCount.IsFrequentlyUsedCmd(uiCmd))
        return FALSE;
    return TRUE;
}

void CRAZPToolBar::ResetAllImages()
{
    m_Images.Clear();
    m_ColdImages.Clear();
    m_MenuImages.Clear();
    m_DisabledImages.Clear();
    m_DisabledMenuImages.Clear();
    m_LargeImages.Clear();
    m_LargeColdImages.Clear();
    m_LargeDisabledImages.Clear();
    // The map holds image numbers of the strips just emptied, so it has to go with them.
    m_DefaultImages.RemoveAll();
}

void CRAZPToolBar::OnDestroy()
{
    m_penDrag.DeleteObject();
    m_DropTarget.Revoke();
    if (m_pToolTip != NULL)
        CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    CRAZPBaseToolBar::OnDestroy();
    // last act: the sheet only takes the bar off its toolbars list
    if (g_pActiveCustomizeSheet != NULL)
        ::SendMessage(g_pActiveCustomizeSheet->GetSafeHwnd(), RAZPMSG_CUSTOMIZE_TOOLBAR, 2, (LPARAM)this);
    // From here on, shared pointers to this bar are dropped one by one, since the object may be
    // deleted after its window.
    if (g_pSelectedToolBar == this)
        g_pSelectedToolBar = NULL;
    if (m_pLastHookedToolbar == this)
        m_pLastHookedToolbar = NULL;
    CRAZPCustomizeMenuButton::OnToolBarDestroyed(this);
    // Taken off before the loop below, which then visits just the other bars.
    POSITION pos = g_allToolbars.Find(this);
    if (pos != NULL)
        g_allToolbars.RemoveAt(pos);
    // A bar paired with this one, and a chevron's menu showing its hidden
    // buttons, forget it.
    for (pos = g_allToolbars.GetHeadPosition(); pos != NULL;) {
        CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
        if (pBar != NULL && pBar->m_pSiblingBar == this)
            pBar->m_pSiblingBar = NULL;
        CRAZPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, pBar);
        if (pMenuBar != NULL && pMenuBar->m_pRelatedToolBar == this)
            pMenuBar->m_pRelatedToolBar = NULL;
    }
    m_pSiblingBar = NULL;
}

LRESULT CRAZPToolBar::OnGetButtonCount(WPARAM, LPARAM)
{
    // Counts separators and the chevron too, matching the indexes the other handlers take.
    return GetCount();
}

LRESULT CRAZPToolBar::OnGetItemRect(WPARAM wParam, LPARAM lParam)
{
    // An index outside the bar is a failure, not an empty rectangle.
    if ((int)wParam < 0 || (int)wParam >= GetCount() || lParam == 0)
        return FALSE;
    GetItemRect((int)wParam, (LPRECT)lParam);
    return TRUE;
}

LRESULT CRAZPToolBar::OnGetButton(WPARAM wParam, LPARAM lParam)
{
    CRAZPToolbarButton* pButton = GetButton((int)wParam);
    if (pButton == NULL || lParam == 0)
        return FALSE;
    TBBUTTON* pRecord = (TBBUTTON*)lParam;
    pRecord->iBitmap = 0;
    pRecord->idCommand = (int)pButton->m_nID;
    // m_nStyle keeps the state in bits 16 to 23 and the style in the low byte: 0x00050002 gives
    // state 5 and style 2. Bits 8 to 15 are not passed on.
    pRecord->fsState = (BYTE)((pButton->m_nStyle >> 16) & 0xFF);
    pRecord->fsStyle = (BYTE)(pButton->m_nStyle & 0xFF);
    pRecord->dwData = 0;
    pRecord->iString = 0;
    return TRUE;
}

LRESULT CRAZPToolBar::OnGetButtonText(WPARAM wParam, LPARAM lParam)
{
    // wParam is a command id here, not an index; of several buttons with that id the first one
    // answers.
    const int iIndex = CommandToIndex((UINT)wParam);
    if (iIndex < 0)
        return -1;
    // The message carries no buffer size, so the buffer must hold the text and its end mark. Sent
    // with lParam 0 it returns just the length: for Open the answer is 4 and the buffer needs 5
    // characters.
    const CString strText = GetButton(iIndex)->m_strText;
    if (lParam != 0)
        lstrcpy((LPTSTR)lParam, strText);
    return strText.GetLength();
}
