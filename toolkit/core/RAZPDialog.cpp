/*
 * Paints a dialog's background from a brush, a bitmap or both, and lets the m_Impl helper act on
 * keys, clicks, commands and activation before the default handling. The two background setters
 * store state that OnEraseBkgnd later paints from and OnCtlColor checks before making controls
 * transparent. DoModal, PreInitDialog and the destructor share ownership of m_pLocaRes, so each of
 * them may find it already NULL.
 */
#include "RAZPDialog.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"

#include <string.h>

IMPLEMENT_DYNAMIC(CRAZPDialog, CDialog)

BEGIN_MESSAGE_MAP(CRAZPDialog, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CRAZPDialog::CRAZPDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_hBkgrBitmap(NULL),
      m_sizeBkgrBitmap(0, 0),
      m_nBkgrLocation(-1),
      m_bAutoDestroyBmp(FALSE),
      m_Impl(*this),
      m_bIsLocal(FALSE),
      m_pLocaRes(NULL)
{
}

CRAZPDialog::~CRAZPDialog()
{
    delete m_pLocaRes;
    m_pLocaRes = NULL;
}

void CRAZPDialog::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    // The old brush must go first, since a CBrush can hold only one handle. A color of
    // (COLORREF)-1 stops here and leaves no brush, which brings back the default background.
    if (m_brBkgr.GetSafeHandle() != NULL)
        m_brBkgr.DeleteObject();
    if (color != (COLORREF)-1)
        m_brBkgr.CreateSolidBrush(color);
    if (bRepaint && GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
}

void CRAZPDialog::SetBackgroundImage(HBITMAP hBitmap, int location, BOOL bAutoDestroy,
                                     BOOL bRepaint)
{
    // The previous bitmap is deleted only if this dialog owns it; passing the same handle again
    // keeps it alive, so location or ownership can be changed alone.
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != NULL && m_hBkgrBitmap != hBitmap)
        ::DeleteObject(m_hBkgrBitmap);

    m_hBkgrBitmap = hBitmap;
    m_nBkgrLocation = location;
    m_bAutoDestroyBmp = bAutoDestroy;
    m_sizeBkgrBitmap = CSize(0, 0);

    if (hBitmap != NULL)
    {
        BITMAP bmp;
        memset(&bmp, 0, sizeof(bmp));
        ::GetObject(hBitmap, sizeof(BITMAP), &bmp);
        m_sizeBkgrBitmap = CSize(bmp.bmWidth, bmp.bmHeight);
    }

    if (bRepaint && GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
}

void CRAZPDialog::SetActiveMenu(CRAZPPopupMenu* pMenu)
{
    m_Impl.SetActiveMenu(pMenu);
}

BOOL CRAZPDialog::PreTranslateMessage(MSG* pMsg)
{
    // The menu routing comes first, so with a popup open Escape or Enter reaches the menu and not
    // the dialog's own key handling.
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CRAZPDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

INT_PTR CRAZPDialog::DoModal()
{
    if (m_bIsLocal)
    {
        delete m_pLocaRes;
        m_pLocaRes = new CRAZPLocalResource;
    }

    INT_PTR nResult = CDialog::DoModal();

    // Normally gone since PreInitDialog; a dialog that failed to be created
    // never got there.
    delete m_pLocaRes;
    m_pLocaRes = NULL;
    return nResult;
}

// MFC calls this once the dialog window exists and before OnInitDialog, so the local resource
// object covers only the creation of the dialog, not the code that runs while it is open.
void CRAZPDialog::PreInitDialog()
{
    delete m_pLocaRes;
    m_pLocaRes = NULL;
}

void CRAZPDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL /*bMinimized*/)
{
    // FALSE means the dialog was destroyed during the notice, so no member may be touched after
    // it.
    if (!m_Impl.OnActivate(nState, pWndOther))
        return;
    // The dialog's own handling keeps the focused control over deactivation.
    Default();
}

BOOL CRAZPDialog::OnNcActivate(BOOL bActive)
{
    // The helper may change bActive through the reference; the caption is then drawn with the
    // changed value.
    m_Impl.OnNCActivate(bActive);
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0L);
}

BOOL CRAZPDialog::OnEraseBkgnd(CDC* pDC)
{
    if (m_brBkgr.GetSafeHandle() == NULL && m_hBkgrBitmap == NULL)
        return (BOOL)Default();

    CRect rectClient;
    GetClientRect(rectClient);

    // Under an image placed once, the rest of the client area is the brush's
    // or the default background.
    BOOL bResult = TRUE;
    if (m_nBkgrLocation != BACKGR_TILE || m_hBkgrBitmap == NULL)
    {
        if (m_brBkgr.GetSafeHandle() != NULL)
            ::FillRect(pDC->GetSafeHdc(), rectClient, (HBRUSH)m_brBkgr.GetSafeHandle());
        else
            bResult = (BOOL)Default();
    }

    if (m_hBkgrBitmap == NULL)
        return bResult;

    const int cx = m_sizeBkgrBitmap.cx;
    const int cy = m_sizeBkgrBitmap.cy;
    HDC hdc = pDC->GetSafeHdc();

    if (m_nBkgrLocation == BACKGR_TILE)
    {
        // A size of zero would keep the loops below from advancing.
        if (cx <= 0 || cy <= 0)
            return TRUE;
        // A 100 by 40 bitmap on a 250 by 90 client area is drawn at x 0, 100, 200 and y 0, 40, 80:
        // nine tiles, the outer ones clipped.
        for (int x = rectClient.left; x < rectClient.Width(); x += cx)
        {
            for (int y = rectClient.top; y < rectClient.Height(); y += cy)
                ::DrawState(hdc, NULL, NULL, (LPARAM)m_hBkgrBitmap, 0, x, y, cx, cy, DST_BITMAP);
        }
        return TRUE;
    }

    CPoint pt;
    switch (m_nBkgrLocation)
    {
    case BACKGR_TOPRIGHT:
        pt = CPoint(rectClient.right - cx, rectClient.top);
        break;
    case BACKGR_BOTTOMLEFT:
        pt = CPoint(rectClient.left, rectClient.bottom - cy);
        break;
    case BACKGR_BOTTOMRIGHT:
        pt = CPoint(rectClient.right - cx, rectClient.bottom - cy);
        break;
    // BACKGR_TOPLEFT and unknown values, including the initial -1, end up here.
    default:
        pt = rectClient.TopLeft();
        break;
    }
    ::DrawState(hdc, NULL, NULL, (LPARAM)m_hBkgrBitmap, 0, pt.x, pt.y, cx, cy, DST_BITMAP);
    return TRUE;
}

void CRAZPDialog::OnDestroy()
{
    if (m_bAutoDestroyBmp && m_hBkgrBitmap != NULL)
    {
        ::DeleteObject(m_hBkgrBitmap);
        m_hBkgrBitmap = NULL;
    }
    m_Impl.OnDestroy();
    CDialog::OnDestroy();
}

HBRUSH CRAZPDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Check boxes and read-only edits also ask with CTLCOLOR_STATIC. The class name test lets the
    // former through and leaves edits with their normal background; the null brush keeps the
    // dialog's picture visible behind the text.
    if ((m_brBkgr.GetSafeHandle() != NULL || m_hBkgrBitmap != NULL) &&
        nCtlColor == CTLCOLOR_STATIC && pWnd != NULL)
    {
        char szClassName[256];
        szClassName[0] = 0;
        ::GetClassNameA(pWnd->GetSafeHwnd(), szClassName, 255);
        if (strcmp(szClassName, "Static") == 0 || strcmp(szClassName, "Button") == 0)
        {
            pDC->SetBkMode(TRANSPARENT);
            return (HBRUSH)::GetStockObject(NULL_BRUSH);
        }
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CRAZPDialog::OnSysColorChange()
{
    CDialog::OnSysColorChange();
    // The drawing data is shared by the whole program, so only the dialog that is the main window
    // refreshes it.
    if (AfxGetMainWnd() == this)
        g_razpGlobalData.UpdateSysColors();
}

void CRAZPDialog::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CDialog::OnSettingChange(uFlags, lpszSection);
    if (AfxGetMainWnd() == this)
        g_razpGlobalData.UpdateSysMetrics();
}
