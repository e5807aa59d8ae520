#include "RAZPMemDC.h"

BOOL CRAZPMemDC::s_bEnabled = TRUE;

CRAZPMemDC::CRAZPMemDC(CDC& dc, CWnd* pWnd)
    : m_dc(dc), m_bMemDC(FALSE), m_pOldBmp(NULL), m_rect(0, 0, 0, 0)
{
    HWND hwnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    if (hwnd != NULL) {
        ::GetClientRect(hwnd, &m_rect);
        m_rect.right += ::GetScrollPos(hwnd, SB_HORZ);
        m_rect.bottom += ::GetScrollPos(hwnd, SB_VERT);
    }

    if (!s_bEnabled)
        return;
    HDC hdcMem = ::CreateCompatibleDC(m_dc.GetSafeHdc());
    if (hdcMem == NULL)
        return;
    m_dcMem.Attach(hdcMem);
    HBITMAP hbmp = ::CreateCompatibleBitmap(m_dc.GetSafeHdc(), m_rect.Width(), m_rect.Height());
    if (hbmp == NULL)
        return;
    m_bmp.Attach(hbmp);
    m_bMemDC = TRUE;
    m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
}

CRAZPMemDC::~CRAZPMemDC()
{
    if (m_bMemDC) {
        CRect rectClip;
        int nType = ::GetClipBox(m_dc.GetSafeHdc(), &rectClip);
        if (nType != NULLREGION) {
            if (nType != SIMPLEREGION)
                rectClip = m_rect;
            ::BitBlt(m_dc.GetSafeHdc(), rectClip.left, rectClip.top, rectClip.Width(),
                     rectClip.Height(), m_dcMem.GetSafeHdc(), rectClip.left, rectClip.top,
                     SRCCOPY);
        }
        m_dcMem.SelectObject(m_pOldBmp);
    }
    if (m_bmp.GetSafeHandle() != NULL)
        m_bmp.DeleteObject();
    if (m_dcMem.GetSafeHdc() != NULL)
        m_dcMem.DeleteDC();
}
