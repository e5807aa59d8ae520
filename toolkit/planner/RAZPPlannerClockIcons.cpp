// Clock faces of the planner: dials and minute hands combined into one strip.
#include "RAZPPlannerClockIcons.h"
#include "../../res/toolkit/planner_ids.h"
#include "RAZPLocalResource.h"

// Builds the clock faces on first use and draws the one that fits a time. Initialize loads a strip
// of dials and a strip of hands, paints each combination side by side into one bitmap and turns
// that into a masked image list of 288 faces. GetIconSize and the drawing methods call it first,
// so callers need no set-up step; if it fails, the size is empty and nothing is drawn.
IMPLEMENT_DYNCREATE(CRAZPPlannerClockIcons, CObject)

CRAZPPlannerClockIcons::CRAZPPlannerClockIcons() : m_nWidth(0), m_nHeight(0), m_bInitialized(FALSE)
{
}

CRAZPPlannerClockIcons::~CRAZPPlannerClockIcons()
{
}

namespace {

// An image list of nCount images of one strip bitmap; NULL on any failure.
HIMAGELIST LoadStrip(UINT nID, int nCount, int& cx, int& cy, BOOL bTakeSize)
{
    HBITMAP hbm;
    {
        CRAZPLocalResource locaRes;
        hbm = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0,
                                   LR_CREATEDIBSECTION);
    }
    if (hbm == NULL)
        return NULL;
    BITMAP bm;
    ::GetObject(hbm, sizeof(bm), &bm);
    // The dials set the face size and the hands are cut to the same size, so the dials have to be
    // loaded first.
    if (bTakeSize)
    {
        cx = bm.bmWidth / nCount;
        cy = bm.bmHeight;
    }
    HIMAGELIST hil = cx > 0 && cy > 0 ? ImageList_Create(cx, cy, ILC_COLOR24, nCount, 0) : NULL;
    // The image list keeps its own copy of the pixels, so the bitmap can be deleted on success and
    // failure alike.
    if (hil != NULL && ImageList_Add(hil, hbm, NULL) < 0)
    {
        ImageList_Destroy(hil);
        hil = NULL;
    }
    ::DeleteObject(hbm);
    return hil;
}

}  // namespace

// A failure leaves m_bInitialized FALSE, so the next call tries again from the start.
BOOL CRAZPPlannerClockIcons::Initialize()
{
    if (m_bInitialized)
        return TRUE;
    int w = 0, h = 0;
    HIMAGELIST hDials = LoadStrip(IDB_RAZP_PLANNER_CLOCK_DIALS, 48, w, h, TRUE);
    HIMAGELIST hHands = hDials != NULL ? LoadStrip(IDB_RAZP_PLANNER_CLOCK_HANDS, 24, w, h, FALSE) : NULL;
    if (hDials != NULL && hHands != NULL)
    {
        HDC hdcScreen = ::GetDC(NULL);
        HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
        // 24 hours of 12 hand positions make 288 faces. The bitmap is made from the screen DC
        // because a new memory DC is monochrome.
        HBITMAP hbmStrip = hdcMem != NULL ? ::CreateCompatibleBitmap(hdcScreen, 288 * w, h) : NULL;
        if (hbmStrip != NULL)
        {
            HGDIOBJ hOld = ::SelectObject(hdcMem, hbmStrip);
            for (int nHour = 0; nHour < 24; nHour++)
            {
                for (int m = 0; m < 12; m++)
                {
                    int x = (nHour * 12 + m) * w;
                    // Each hour has two dials, the second used from position 5 on. Hour 13 with m
                    // 6 takes dial 27 and goes to face 13 * 12 + 6 = 162.
                    ImageList_Draw(hDials, 2 * nHour + (m >= 5 ? 1 : 0), hdcMem, x, 0, ILD_IMAGE);
                    IMAGELISTDRAWPARAMS ip;
                    memset(&ip, 0, sizeof(ip));
                    ip.cbSize = sizeof(ip);
                    ip.himl = hHands;
                    ip.i = m + (nHour >= 12 ? 12 : 0);
                    ip.hdcDst = hdcMem;
                    ip.x = x;
                    ip.fStyle = ILD_IMAGE | ILD_ROP;
                    // Hands 0 to 11 are ANDed onto the dial, so their white pixels leave it
                    // unchanged; hands 12 to 23 are ORed, so their black pixels do.
                    ip.dwRop = nHour < 12 ? SRCAND : SRCPAINT;
                    ip.rgbBk = CLR_DEFAULT;
                    ip.rgbFg = CLR_DEFAULT;
                    ImageList_DrawIndirect(&ip);
                }
            }
            ::SelectObject(hdcMem, hOld);
            m_ImageList.DeleteImageList();
            if (m_ImageList.Create(w, h, ILC_COLOR24 | ILC_MASK, 288, 0))
            {
                // White pixels become the transparent part, inside a face as well as around it.
                if (ImageList_AddMasked(m_ImageList.GetSafeHandle(), hbmStrip, RGB(255, 255, 255)) >= 0)
                {
                    // Size and flag are set only once the list is complete.
                    m_nWidth = w;
                    m_nHeight = h;
                    m_bInitialized = TRUE;
                }
                else
                {
                    m_ImageList.DeleteImageList();
                }
            }
            ::DeleteObject(hbmStrip);
        }
        if (hdcMem != NULL)
            ::DeleteDC(hdcMem);
        ::ReleaseDC(NULL, hdcScreen);
    }
    if (hDials != NULL)
        ImageList_Destroy(hDials);
    if (hHands != NULL)
        ImageList_Destroy(hHands);
    return m_bInitialized;
}

CSize CRAZPPlannerClockIcons::GetIconSize()
{
    if (!Initialize())
        return CSize(0, 0);
    return CSize(m_nWidth, m_nHeight);
}

void CRAZPPlannerClockIcons::DrawIcon(CDC* pDC, const CPoint& point, int nHour, int nMinute)
{
    if (!Initialize())
        return;
    if (nHour < 0 || nMinute < 0)
        return;
    int nIndex = GetFaceIndex(nHour, nMinute);
    if (nIndex < 0 || nIndex >= m_ImageList.GetImageCount())
        return;
    ImageList_Draw(m_ImageList.GetSafeHandle(), nIndex, pDC != NULL ? pDC->GetSafeHdc() : NULL, point.x, point.y,
                   ILD_NORMAL);
}

void CRAZPPlannerClockIcons::DrawIcon(CDC* pDC, const CPoint& point, const CDateTime& date)
{
    if (!Initialize() || m_ImageList.GetSafeHandle() == NULL || pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    DrawIcon(pDC, point, date.GetHour(), date.GetMinute());
}
