/*
 * Gives painting code an off-screen DC and copies the result to the window in one step. CRAZPMemDC
 * first asks a process-wide pool for a buffer of the exact size, then makes a private DC and
 * bitmap, and if that fails lets the caller draw straight to the paint DC. Its destructor does the
 * copy and returns or frees the buffer, so the paint DC must outlive it. The pool's slots and use
 * counter are shared by all threads under one lock.
 */
#include "RAZPMemDC.h"
#include <mutex>

namespace {

// One slot of the pool. A NULL hdc means empty, with a size of 0 by 0, and nLastUse orders the
// slots by age.
struct XPaintBuffer
{
    HDC hdc = NULL;
    HBITMAP hbmp = NULL;
    HGDIOBJ hbmpOld = NULL;
    int cx = 0, cy = 0;
    bool bBusy = false;
    unsigned nLastUse = 0;
};

// Many small buffers (slider and band sizes vary), at most this many pixels in all.
const int kPaintBuffers = 64;
const LONGLONG kPaintBufferPixels = 4 * 1024 * 1024;
XPaintBuffer g_paintBuffers[kPaintBuffers];
unsigned g_nPaintBufferUse = 0;
std::mutex g_paintBufferLock;

// Expects the pool lock to be held. Restoring the saved state drops what a painter selected, and
// the DC's first bitmap goes back in because a bitmap still selected into a DC cannot be deleted.
void FreePaintBuffer(XPaintBuffer& buf)
{
    if (buf.hdc != NULL) {
        ::RestoreDC(buf.hdc, -1);
        ::SelectObject(buf.hdc, buf.hbmpOld);
        ::DeleteDC(buf.hdc);
    }
    if (buf.hbmp != NULL)
        ::DeleteObject(buf.hbmp);
    buf = XPaintBuffer();
}

}  // namespace

HDC CRAZPPaintBuffer::Acquire(HDC hdcRef, int cx, int cy)
{
    // Memory DCs and printers are turned away here, as are empty sizes.
    if (hdcRef == NULL || cx <= 0 || cy <= 0 || ::GetObjectType(hdcRef) != OBJ_DC ||
        ::GetDeviceCaps(hdcRef, TECHNOLOGY) != DT_RASDISPLAY)
        return NULL;
    std::lock_guard<std::mutex> lock(g_paintBufferLock);
    XPaintBuffer* pFree = NULL;
    for (XPaintBuffer& buf : g_paintBuffers) {
        if (buf.bBusy)
            continue;
        if (buf.hdc != NULL && buf.cx == cx && buf.cy == cy) {
            pFree = &buf;
            break;
        }
        // Without an exact match an empty slot is preferred, and failing that the free slot used
        // longest ago.
        if (pFree == NULL || (pFree->hdc != NULL &&
                              (buf.hdc == NULL || buf.nLastUse < pFree->nLastUse)))
            pFree = &buf;
    }
    if (pFree == NULL)
        return NULL;
    XPaintBuffer& buf = *pFree;
    if (buf.hdc == NULL || buf.cx != cx || buf.cy != cy) {
        FreePaintBuffer(buf);
        // The least recently used free buffers go while the new one does not fit.
        for (;;) {
            LONGLONG nPixels = (LONGLONG)cx * cy;
            XPaintBuffer* pOldest = NULL;
            for (XPaintBuffer& other : g_paintBuffers) {
                // Busy buffers count towards the total but cannot be freed. Two buffers of 1920 by
                // 1080 take 4,147,200 of the 4,194,304 pixels, so a third evicts the oldest free
                // one; with none left to free, the new buffer is made even above the limit.
                nPixels += (LONGLONG)other.cx * other.cy;
                if (other.hdc != NULL && !other.bBusy &&
                    (pOldest == NULL || other.nLastUse < pOldest->nLastUse))
                    pOldest = &other;
            }
            if (nPixels <= kPaintBufferPixels || pOldest == NULL)
                break;
            FreePaintBuffer(*pOldest);
        }
        HDC hdc = ::CreateCompatibleDC(hdcRef);
        HBITMAP hbmp = hdc != NULL ? ::CreateCompatibleBitmap(hdcRef, cx, cy) : NULL;
        // The slot was emptied above, so a failure leaves it reusable.
        if (hbmp == NULL) {
            if (hdc != NULL)
                ::DeleteDC(hdc);
            return NULL;
        }
        buf.hdc = hdc;
        buf.hbmp = hbmp;
        buf.hbmpOld = ::SelectObject(hdc, hbmp);
        buf.cx = cx;
        buf.cy = cy;
        ::SaveDC(hdc);
    } else {
        ::PatBlt(buf.hdc, 0, 0, cx, cy, BLACKNESS);
    }
    buf.bBusy = true;
    buf.nLastUse = ++g_nPaintBufferUse;
    return buf.hdc;
}

void CRAZPPaintBuffer::FreeUnused()
{
    std::lock_guard<std::mutex> lock(g_paintBufferLock);
    for (XPaintBuffer& buf : g_paintBuffers)
        if (!buf.bBusy)
            FreePaintBuffer(buf);
}

// A DC that is not a busy buffer of the pool is ignored. Restoring uses up the saved state, so it
// is saved again at once and each kept DC holds exactly one.
void CRAZPPaintBuffer::Release(HDC hdc)
{
    if (hdc == NULL)
        return;
    std::lock_guard<std::mutex> lock(g_paintBufferLock);
    for (XPaintBuffer& buf : g_paintBuffers) {
        if (buf.hdc == hdc && buf.bBusy) {
            // Back to the state saved when it was made.
            ::RestoreDC(hdc, -1);
            ::SaveDC(hdc);
            buf.bBusy = false;
            return;
        }
    }
}

BOOL CRAZPMemDC::s_bEnabled = TRUE;

CRAZPMemDC::CRAZPMemDC(CDC& dc, CWnd* pWnd)
    : m_dc(dc), m_bMemDC(FALSE), m_pOldBmp(NULL), m_rect(0, 0, 0, 0), m_hdcShared(NULL)
{
    HWND hwnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    if (hwnd != NULL) {
        ::GetClientRect(hwnd, &m_rect);
        // The scroll positions widen the area: a client area 100 high scrolled down by 50 gives a
        // buffer 150 high.
        m_rect.right += ::GetScrollPos(hwnd, SB_HORZ);
        m_rect.bottom += ::GetScrollPos(hwnd, SB_VERT);
    }

    if (!s_bEnabled)
        return;
    m_hdcShared = CRAZPPaintBuffer::Acquire(m_dc.GetSafeHdc(), m_rect.Width(), m_rect.Height());
    if (m_hdcShared != NULL) {
        m_dcMem.Attach(m_hdcShared);
        m_bMemDC = TRUE;
        return;
    }
    HDC hdcMem = ::CreateCompatibleDC(m_dc.GetSafeHdc());
    if (hdcMem == NULL)
        return;
    m_dcMem.Attach(hdcMem);
    HBITMAP hbmp = ::CreateCompatibleBitmap(m_dc.GetSafeHdc(), m_rect.Width(), m_rect.Height());
    // m_bMemDC is still FALSE here, so GetDC hands out the paint DC while the destructor deletes
    // the unused memory DC.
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
        // An empty clip needs no copy and a plain rectangle limits it to that part. For a complex
        // region the whole area is copied and the DC's own clipping trims it.
        if (nType != NULLREGION) {
            if (nType != SIMPLEREGION)
                rectClip = m_rect;
            ::BitBlt(m_dc.GetSafeHdc(), rectClip.left, rectClip.top, rectClip.Width(),
                     rectClip.Height(), m_dcMem.GetSafeHdc(), rectClip.left, rectClip.top,
                     SRCCOPY);
        }
        if (m_hdcShared != NULL) {
            // Detached first, or the destructor of m_dcMem would delete a DC that belongs to the
            // pool.
            m_dcMem.Detach();
            CRAZPPaintBuffer::Release(m_hdcShared);
            return;
        }
        m_dcMem.SelectObject(m_pOldBmp);
    }
    if (m_bmp.GetSafeHandle() != NULL)
        m_bmp.DeleteObject();
    if (m_dcMem.GetSafeHdc() != NULL)
        m_dcMem.DeleteDC();
}
