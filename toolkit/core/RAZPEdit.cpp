// Edit control with a browse button in its non-client area.
#include "RAZPEdit.h"

#include <algorithm>

#include <shlobj.h>
#include <stdio.h>

#include <afxdlgs.h>

#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPNotify.h"
// The calculator button opens the calculator in a popup menu.
#include "RAZPPopupMenu.h"
#include "RAZPVisualManager.h"
// The calculator button opens the planner's calculator popup.
#include "RAZPCalculator.h"
#include "../../res/toolkit/controls2_ids.h"

// While this is NULL, the folder button does nothing but set the focus, see OnBrowse.
CRAZPFolderBrowser* g_pFolderBrowser = NULL;

BEGIN_MESSAGE_MAP(CRAZPEdit, CEdit)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// Watches whether the mouse still rests on the hovered button.
const UINT_PTR kTimerButtonHover = 0x5245;
// The highlight can outlast the mouse by about this long when the pointer leaves without a move
// message reaching the edit.
const UINT kButtonHoverCheckMs = 100;
}  // namespace

CRAZPEdit::CRAZPEdit()
    : m_pCalcPopup(NULL),
      m_rectBtn(0, 0, 0, 0),
      m_bIsButtonPressed(FALSE),
      m_bIsButtonHighlighted(FALSE),
      m_bIsButtonCaptured(FALSE),
      m_nBrowseMode(BrowseMode_None),
      m_bDefaultImage(TRUE),
      m_sizeImage(0, 0),
      m_nBrowseButtonWidth(20),
      m_lstCalcAdditionalCommands(10)
{
}

CRAZPEdit::~CRAZPEdit()
{
    m_lstCalcAdditionalCommands.RemoveAll();
    m_ImageBrowse.DeleteImageList();
}

// Also switches the button off. The image list is emptied so that OnDrawBrowseButton falls through
// to the label, and the image size is reset before OnChangeLayout, which derives the button's
// width from it. It may be called before the window exists.
void CRAZPEdit::EnableBrowseButton(BOOL bEnable, LPCTSTR szButtonText)
{
    m_nBrowseMode = bEnable ? BrowseMode_Default : BrowseMode_None;
    m_strLabel = szButtonText != NULL ? szButtonText : _T("");
    m_ImageBrowse.DeleteImageList();
    m_sizeImage = CSize(0, 0);
    OnChangeLayout();
}

void CRAZPEdit::EnableCalculatorButton(const CStringList* plstAdditionalCommands)
{
    m_nBrowseMode = BrowseMode_Calculator;
    // Cleared first, so a second call replaces the commands instead of adding to them. AddTail
    // copies the strings; the caller's list is not changed and need not be kept.
    m_lstCalcAdditionalCommands.RemoveAll();
    if (plstAdditionalCommands != NULL)
        m_lstCalcAdditionalCommands.AddTail(const_cast<CStringList*>(plstAdditionalCommands));
    LoadStandardImages();
    OnChangeLayout();
}

void CRAZPEdit::LoadStandardImages()
{
    CRAZPLocalResource locaRes;
    m_ImageBrowse.DeleteImageList();

    UINT nID = g_razpGlobalData.CanDrawAlphaGlyphs() ? IDB_RAZP_EDIT_BUTTONS_ALPHA
                                                     : IDB_RAZP_EDIT_BUTTONS;
    HBITMAP hbmp = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP,
                                        0, 0, LR_CREATEDIBSECTION);
    // LR_CREATEDIBSECTION keeps the resource's own colour depth, so bmBitsPixel can choose the
    // matching image list format. AddMasked copies the picture, with magenta as its transparent
    // colour, and the bitmap can be deleted right after.
    if (hbmp != NULL)
    {
        BITMAP bmp;
        memset(&bmp, 0, sizeof(bmp));
        ::GetObject(hbmp, sizeof(bmp), &bmp);

        UINT nFlags = ILC_MASK;
        switch (bmp.bmBitsPixel)
        {
        case 8: nFlags |= ILC_COLOR8; break;
        case 16: nFlags |= ILC_COLOR16; break;
        case 24: nFlags |= ILC_COLOR24; break;
        case 32: nFlags |= ILC_COLOR32; break;
        default: nFlags |= ILC_COLOR4; break;
        }
        if (m_ImageBrowse.Create(16, 16, nFlags, 0, 0))
            ::ImageList_AddMasked(m_ImageBrowse.GetSafeHandle(), hbmp, RGB(255, 0, 255));
        ::DeleteObject(hbmp);
    }
    // Set even when the bitmap could not be loaded, so the button keeps the same width with or
    // without its picture.
    m_sizeImage = CSize(16, 16);
    m_bDefaultImage = TRUE;
}

// Brings the button's width and place up to date after a change of mode or image. An image 16 wide
// gives 24; one under 12, or none, gives 20. Without a window only the width is set.
void CRAZPEdit::OnChangeLayout()
{
    m_nBrowseButtonWidth = m_sizeImage.cx >= 12 ? m_sizeImage.cx + 8 : 20;
    if (GetSafeHwnd() == NULL)
        return;

    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, where OnNcCalcSize takes the width off
    // the client area. The width therefore has to be set before this call.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);

    if (m_nBrowseMode != BrowseMode_None)
    {
        // A first estimate reaching to the window's outer edge, in client coordinates like the
        // mouse points it is compared with. OnNcPaint replaces it with the exact strip between
        // client area and border.
        CRect rect;
        GetWindowRect(rect);
        rect.left = rect.right - m_nBrowseButtonWidth;
        ScreenToClient(rect);
        m_rectBtn = rect;
    }
    else
        m_rectBtn.SetRectEmpty();
}

void CRAZPEdit::RedrawFrame()
{
    RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
}

// The base class takes off the borders first, and the button's strip is then cut from the right of
// what remains. rgrc[0] is valid for both values of bCalcValidRects, as the structure starts with
// that rectangle.
void CRAZPEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (m_nBrowseMode != BrowseMode_None && lpncsp != NULL)
        lpncsp->rgrc[0].right -= m_nBrowseButtonWidth;
}

void CRAZPEdit::OnNcPaint()
{
    CEdit::OnNcPaint();
    if (m_nBrowseMode == BrowseMode_None)
        return;

    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);

    // The strip freed by OnNcCalcSize begins where the client area ends. It is needed in two
    // systems: relative to the window's corner for drawing, as a CWindowDC starts there, and
    // relative to the client area for m_rectBtn.
    CRect rectBtn(rectClient.right, rectClient.top, rectClient.right + m_nBrowseButtonWidth,
                  rectClient.bottom);
    CRect rectDraw = rectBtn;
    rectDraw.OffsetRect(-rectWindow.left, -rectWindow.top);

    CWindowDC dc(this);
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(&rectDraw);
    dc.SelectClipRgn(&rgnClip);
    OnDrawBrowseButton(&dc, rectDraw, m_bIsButtonPressed, m_bIsButtonHighlighted);
    dc.SelectClipRgn(NULL);

    ScreenToClient(rectBtn);
    m_rectBtn = rectBtn;
}

// The visual manager draws the background first; if there is none, or it answers FALSE, no image
// or label follows. The state is 1 for pressed, 2 for hot and 0 otherwise, and pressed wins over
// hot.
void CRAZPEdit::OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot)
{
    int nState = bIsButtonPressed ? 1 : (bIsButtonHot ? 2 : 0);
    COLORREF clrText = g_razpGlobalData.clrBtnText;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    if (pVM == NULL || !pVM->DrawEditBrowseButton(pDC, rect, this, nState, clrText))
        return;

    if (m_ImageBrowse.GetSafeHandle() != NULL)
    {
        int nImage = 0;
        // The standard strip holds the folder picture at 0, the file picture at 1 and the
        // calculator at 2. A list that is not the standard one is drawn from its first image.
        if (m_bDefaultImage)
            nImage = m_nBrowseMode == BrowseMode_Calculator ? 2 : (m_nBrowseMode == BrowseMode_File ? 1 : 0);

        CPoint pt((rect.left + rect.right) / 2 - m_sizeImage.cx / 2,
                  (rect.top + rect.bottom) / 2 - m_sizeImage.cy / 2);
        if (bIsButtonPressed && pVM->IsPressedButtonContentOffset())
            pt.Offset(1, 1);
        ::ImageList_Draw(m_ImageBrowse.GetSafeHandle(), nImage, pDC->GetSafeHdc(), pt.x, pt.y,
                         ILD_NORMAL);
    }
    else if (!m_strLabel.IsEmpty())
    {
        COLORREF clrOld = pDC->SetTextColor(clrText);
        int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CFont* pOldFont = (CFont*)pDC->SelectStockObject(DEFAULT_GUI_FONT);

        CRect rectText = rect;
        rectText.DeflateRect(1, 2);
        rectText.OffsetRect(0, -2);
        if (bIsButtonPressed)
            rectText.OffsetRect(1, 1);
        pDC->DrawText(m_strLabel, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
        pDC->SelectObject(pOldFont);
    }
}

// Answering HTCAPTION makes the button's mouse messages arrive as non-client ones, which
// OnNcMouseMove and OnNcLButtonDown then pick up. The handlers below have to keep the caption's
// usual behaviour away.
LRESULT CRAZPEdit::OnNcHitTest(CPoint point)
{
    if (m_nBrowseMode != BrowseMode_None)
    {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        if (m_rectBtn.PtInRect(ptClient))
            return HTCAPTION;
    }
    return CEdit::OnNcHitTest(point);
}

void CRAZPEdit::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (!m_bIsButtonCaptured && !m_bIsButtonHighlighted)
    {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        if (m_rectBtn.PtInRect(ptClient))
        {
            // The hover is watched, the mouse is not held: a click on the
            // button leaves nothing captured, however its moves came.
            m_bIsButtonHighlighted = TRUE;
            SetTimer(kTimerButtonHover, kButtonHoverCheckMs, NULL);
            RedrawFrame();
        }
    }
    CEdit::OnNcMouseMove(nHitTest, point);
}

// Can be called repeatedly: the timer is stopped in any case, but the frame is redrawn only if the
// highlight was on.
void CRAZPEdit::EndHover()
{
    KillTimer(kTimerButtonHover);
    if (!m_bIsButtonHighlighted)
        return;
    m_bIsButtonHighlighted = FALSE;
    RedrawFrame();
}

void CRAZPEdit::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerButtonHover)
    {
        CEdit::OnTimer(nIDEvent);
        return;
    }
    // During a press the mouse handlers own the state; OnLButtonUp or OnCancelMode stops the
    // timer.
    if (m_bIsButtonCaptured)
        return;
    // present state: the timer polls whether the mouse still rests on the button
    POINT pt;
    ::GetCursorPos(&pt);
    CPoint ptClient = pt;
    ScreenToClient(&ptClient);
    // Asking for the window under the pointer also ends the hover when another window covers the
    // button.
    if (::WindowFromPoint(pt) != m_hWnd || !m_rectBtn.PtInRect(ptClient))
        EndHover();
}

void CRAZPEdit::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A press on the button that no hover captured first (the button came
    // under a resting mouse) is the button's press: the caption answer of
    // the hit test must not start moving the edit.
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    if (nHitTest == HTCAPTION && m_nBrowseMode != BrowseMode_None && m_rectBtn.PtInRect(ptClient))
    {
        PressButton();
        return;
    }
    CEdit::OnNcLButtonDown(nHitTest, point);
}

// Being empty, it keeps the double click from DefWindowProc, which would take it for one on a
// caption and try to maximise or restore the edit.
void CRAZPEdit::OnNcLButtonDblClk(UINT, CPoint)
{
}

// Starts a press from either the client or the non-client handler. The calculator opens at once,
// while other modes capture the mouse and leave OnBrowse to OnLButtonUp. After a failed RAZPNotify
// the edit is gone, so no member may be touched.
void CRAZPEdit::PressButton()
{
    // Taking the focus tells the owner (EN_SETFOCUS), whose handler may
    // destroy the edit.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { SetFocus(); }))
        return;
    if (m_nBrowseMode == BrowseMode_Calculator)
    {
        // The calculator drops down under the press (or closes), and takes
        // the held button: its release on a key presses the key.
        if (!RAZPNotify(guard, [&] { OnBrowse(); }))
            return;
        if (m_pCalcPopup != NULL && ::IsWindow(m_pCalcPopup->GetSafeHwnd()) && m_pCalcPopup->GetMenuBar() != NULL)
            m_pCalcPopup->GetMenuBar()->HoldMouseWhileButtonDown(this);
        return;
    }
    // From here on the capture delivers moves and the release as client messages, so OnMouseMove
    // and OnLButtonUp finish the press although the button lies outside the client area.
    m_bIsButtonPressed = TRUE;
    m_bIsButtonCaptured = TRUE;
    SetCapture();
    RedrawFrame();
}

// The button lies to the right of the client area, so this test matches when a press on it arrives
// as a client message, for instance while the edit has the capture.
void CRAZPEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nBrowseMode != BrowseMode_None && m_rectBtn.PtInRect(point))
    {
        PressButton();
        return;
    }
    CEdit::OnLButtonDown(nFlags, point);
}

void CRAZPEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bIsButtonCaptured)
    {
        // Sliding off the button releases its picture and sliding back presses it again. The frame
        // is redrawn only when that changes.
        BOOL bPressed = m_rectBtn.PtInRect(point);
        if (bPressed != m_bIsButtonPressed)
        {
            m_bIsButtonPressed = bPressed;
            RedrawFrame();
        }
        return;
    }

    if (m_bIsButtonHighlighted && !m_rectBtn.PtInRect(point))
        EndHover();
    CEdit::OnMouseMove(nFlags, point);
}

void CRAZPEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bIsButtonCaptured)
    {
        // The whole press is wound up before OnBrowse, which may run a modal dialog or lose the
        // edit; after it, nothing here touches a member. A release outside the button cancels the
        // press.
        ReleaseCapture();
        KillTimer(kTimerButtonHover);
        m_bIsButtonPressed = FALSE;
        m_bIsButtonCaptured = FALSE;
        m_bIsButtonHighlighted = FALSE;
        RedrawFrame();
        if (m_rectBtn.PtInRect(point))
            OnBrowse();
        return;
    }
    CEdit::OnLButtonUp(nFlags, point);
}

// Ends a press or hover that something else interrupts, such as a dialog opening, without running
// OnBrowse.
void CRAZPEdit::OnCancelMode()
{
    CEdit::OnCancelMode();
    if (IsWindowEnabled())
        ReleaseCapture();
    KillTimer(kTimerButtonHover);
    m_bIsButtonPressed = FALSE;
    m_bIsButtonCaptured = FALSE;
    m_bIsButtonHighlighted = FALSE;
    RedrawFrame();
}

// TRUE swallows the message. In calculator mode, characters that cannot belong to a number are
// dropped before the control sees them; with a button, Alt+Down and Alt+Right act as a click on
// it.
BOOL CRAZPEdit::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message)
    {
    case WM_CHAR:
        if (m_nBrowseMode == BrowseMode_Calculator && !IsCalculatorChar((UINT)pMsg->wParam))
            return TRUE;
        break;

    case WM_SYSKEYDOWN:
        if (m_nBrowseMode != BrowseMode_None &&
            (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT))
        {
            OnBrowse();
            return TRUE;
        }
        break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CRAZPEdit::IsCalculatorChar(UINT nChar)
{
    if (nChar >= '0' && nChar <= '9')
        return TRUE;

    CString strText;
    GetWindowText(strText);

    // Point and comma both count as the decimal separator, so one of them rules out the other:
    // after "1,5" neither is accepted.
    if (nChar == '.' || nChar == ',')
        return strText.Find('.') < 0 && strText.Find(',') < 0;

    if (nChar == '-')
    {
        int nStart = 0;
        int nEnd = 0;
        GetSel(nStart, nEnd);
        // A minus is accepted at the very start, with the caret or selection beginning at 0, and
        // once.
        return strText.Find('-') < 0 && nStart == 0;
    }

    // Control keys (backspace, Ctrl+letter ...) pass; other printable
    // characters are no part of a number.
    BOOL bPrintable = nChar >= 0x20 && nChar != 0x7F;
    return !bPrintable;
}

void CRAZPEdit::OnCalculatorCommand(CRAZPCalculator*, UINT)
{
}

// OnBrowse takes a NULL result as a calculator that did not open and puts the focus back on the
// edit.
CRAZPPopupMenu* CRAZPEdit::OpenCalculatorPopup(double dblValue, CPoint ptScreen)
{
    return RAZPOpenEditCalculator(this, dblValue, m_lstCalcAdditionalCommands, ptScreen);
}

void CRAZPEdit::OnDestroy()
{
    // An open calculator writes into its edit when it goes: it goes first.
    CRAZPPopupMenu* pPopup = m_pCalcPopup;
    // Cleared before the popup is destroyed, so code that runs on its way out finds no open
    // calculator. The base handler comes last, as the popup still needs the edit's window to write
    // to.
    m_pCalcPopup = NULL;
    if (pPopup != NULL && ::IsWindow(pPopup->GetSafeHwnd()))
        pPopup->DestroyWindow();
    CEdit::OnDestroy();
}

// The owner's handler may destroy the edit, so OnBrowse calls this inside RAZPNotify and stops
// when that fails.
void CRAZPEdit::OnAfterUpdate()
{
    if (GetSafeHwnd() == NULL)
        return;
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    // The text was set by the button's action: tell the owner as the edit
    // itself does after a change.
    CRAZPSenderGuard guard(this);
    RAZPSendNotice(guard, pOwner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), (LPARAM)m_hWnd);  // last act
}

// Carries out the button's action for the current mode. Outside code can run in the calculator,
// file and folder branches and destroy the edit; they then return without touching a member.
void CRAZPEdit::OnBrowse()
{
    switch (m_nBrowseMode)
    {
    case BrowseMode_Calculator:
    {
        // A second click while the calculator is open closes it. The member is cleared first, so
        // that nothing is left to write to once WM_CLOSE has been sent.
        if (m_pCalcPopup != NULL)
        {
            // The calculator writes its value into the edit as it closes:
            // the owner's change handler may destroy the edit.
            CRAZPPopupMenu* pPopup = m_pCalcPopup;
            m_pCalcPopup = NULL;
            pPopup->SendMessage(WM_CLOSE);  // last act
            return;
        }

        double dblValue = 0.;
        CString strValue;
        GetWindowText(strValue);
        if (!strValue.IsEmpty())
        {
            // sscanf expects a point in the default locale. It reads the number at the front and
            // ignores the rest, so "12,5 kg" gives 12.5; text that does not start with a number
            // gives 0.
            strValue.Replace(',', '.');
            if (sscanf((LPCTSTR)strValue, "%lf", &dblValue) != 1)
                dblValue = 0.;
        }

        CRect rectWindow;
        GetWindowRect(rectWindow);

        // The popup's making notifies: a handler may destroy this edit.
        CRAZPSenderGuard guard(this);
        // A local takes the result because the edit, and its member with it, may be gone when the
        // call returns. It is stored only once the guard has shown the edit to be alive.
        CRAZPPopupMenu* pPopup = NULL;
        if (!RAZPNotify(guard, [&] { pPopup = OpenCalculatorPopup(dblValue, CPoint(rectWindow.left, rectWindow.bottom)); }))
            return;
        m_pCalcPopup = pPopup;
        if (m_pCalcPopup == NULL)
            SetFocus();
        break;
    }

    case BrowseMode_File:
    {
        CString strFile;
        GetWindowText(strFile);
        CFileDialog dlg(TRUE,
                        m_strDefFileExt.IsEmpty() ? NULL : (LPCTSTR)m_strDefFileExt,
                        strFile, 0,
                        m_strFileFilter.IsEmpty() ? NULL : (LPCTSTR)m_strFileFilter, NULL);
        // The owner's change handlers may destroy the edit.
        CRAZPSenderGuard guard(this);
        // Cancelling skips the notice and falls through to the redraw and the focus. If OK was
        // chosen and the edit died in the owner's handler, the method leaves at once.
        if (dlg.DoModal() == IDOK && !RAZPNotify(guard, [&] {
                SetWindowText(dlg.GetPathName());
                OnAfterUpdate();
            }))
            return;

        CWnd* pParent = GetParent();
        if (pParent != NULL)
            pParent->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
        SetFocus();
        break;
    }

    case BrowseMode_Folder:
        if (g_pFolderBrowser != NULL)
        {
            CString strFolder;
            GetWindowText(strFolder);
            CString strResult;
            CRAZPSenderGuard guard(this);
            // The text changes only when a folder with a real path was chosen; on cancel the
            // second half is not run and just the focus is set.
            if (g_pFolderBrowser->RAZPBrowseForFolder(strResult, this, strFolder, NULL, BIF_RETURNONLYFSDIRS,
                                                      NULL) &&
                !RAZPNotify(guard, [&] {
                    SetWindowText(strResult);
                    OnAfterUpdate();
                }))
                return;
        }
        SetFocus();
        break;

    default:
        SetFocus();
        break;
    }
}

// ---------------------------------------------------------------------------
// Folder browser
// ---------------------------------------------------------------------------

CRAZPFolderBrowser::CRAZPFolderBrowser() : m_pMalloc(NULL)
{
    ::SHGetMalloc(&m_pMalloc);
}

// Gives back the reference that SHGetMalloc handed to the constructor.
CRAZPFolderBrowser::~CRAZPFolderBrowser()
{
    if (m_pMalloc != NULL)
        m_pMalloc->Release();
}

// Shows the shell's folder dialog and returns TRUE with the chosen path. On cancel, or for an item
// without a file system path, it returns FALSE and leaves strOutFolder and piFolderImage alone.
BOOL CRAZPFolderBrowser::RAZPBrowseForFolder(CString& strOutFolder, CWnd* pWndParent,
                                             LPCTSTR lplszInitialFolder, LPCTSTR lpszTitle,
                                             UINT ulFlags, int* piFolderImage)
{
    TCHAR szDisplayName[MAX_PATH];
    szDisplayName[0] = 0;

    BROWSEINFO bi;
    memset(&bi, 0, sizeof(bi));
    bi.hwndOwner = pWndParent->GetSafeHwnd();
    bi.pidlRoot = NULL;
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = lpszTitle != NULL ? lpszTitle : _T("");
    bi.ulFlags = ulFlags;
    bi.lpfn = RAZPBrowseCallbackProc;
    // Hands this object to the callback, which is static. The starting folder travels in
    // m_strInitialFolder, which is filled only for the duration of the call, so one object serves
    // one dialog at a time.
    bi.lParam = (LPARAM)this;
    bi.iImage = -1;

    m_strInitialFolder = lplszInitialFolder != NULL ? lplszInitialFolder : _T("");

    BOOL bResult = FALSE;
    LPITEMIDLIST pidl = ::SHBrowseForFolder(&bi);
    if (pidl != NULL)
    {
        TCHAR szPath[MAX_PATH];
        szPath[0] = 0;
        if (::SHGetPathFromIDList(pidl, szPath))
        {
            strOutFolder = szPath;
            if (piFolderImage != NULL)
                *piFolderImage = bi.iImage;
            bResult = TRUE;
        }
        // The item list belongs to the caller and has to go back to the shell's allocator.
        // CoTaskMemFree does the same job if the constructor got none.
        if (m_pMalloc != NULL)
            m_pMalloc->Free(pidl);
        else
            ::CoTaskMemFree(pidl);
    }

    m_strInitialFolder.Empty();
    return bResult;
}

int CALLBACK CRAZPFolderBrowser::RAZPBrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    CRAZPFolderBrowser* pBrowser = (CRAZPFolderBrowser*)lpData;
    // The starting folder can be selected only once the dialog exists, which this message reports.
    // TRUE as the wParam says that the lParam is a path string and not an item list.
    if (uMsg == BFFM_INITIALIZED && pBrowser != NULL && !pBrowser->m_strInitialFolder.IsEmpty())
        ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, (LPARAM)(LPCTSTR)pBrowser->m_strInitialFolder);
    return 0;
}
