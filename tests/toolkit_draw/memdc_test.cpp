// Double-buffered painting: copy-back limited to the clip box, the switch
// off, scroll positions widening the buffer, and the paint buffers kept
// between paints.
#include <gtest/gtest.h>

#include "RAZPMemDC.h"
#include "draw_test_common.h"

namespace ORVISK_TEST_FILE {

using draw_test::DibDC;

// Builds a window of the system STATIC class, so no window class has to be registered first. The
// caller owns the handle and must destroy it.
HWND CreatePlain(DWORD style, int cx, int cy)
{
    return ::CreateWindowExA(0, "STATIC", "", style, 0, 0, cx, cy, NULL, NULL,
                             ::GetModuleHandle(NULL), NULL);
}

// Gives each test a borderless 60 by 40 popup, whose client area is therefore the full 60 by 40,
// wrapped in a CWnd for the CRAZPMemDC constructor.
class MemDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hwnd = CreatePlain(WS_POPUP, 60, 40);
        ASSERT_NE(nullptr, hwnd);
        wnd.Attach(hwnd);
    }
    void TearDown() override
    {
        // Detach comes before DestroyWindow so that the CWnd destructor does not find a handle
        // that is already gone.
        wnd.Detach();
        ::DestroyWindow(hwnd);
        // The switch is static and outlives a test, so it is put back here for the tests that
        // follow.
        CRAZPMemDC::s_bEnabled = TRUE;
    }
    HWND hwnd = NULL;
    CWnd wnd;
};

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kPaperWhite = RGB(255, 255, 255);

TEST_F(MemDCTest, CopiesBackWhenDestroyed)
{
    DibDC target(60, 40, kPaperWhite);
    {
        // The inner scope matters: the copy to the target happens when mem is destroyed at its
        // closing brace, so pixels can be checked before and after.
        CRAZPMemDC mem(target.dc(), &wnd);
        ASSERT_TRUE(mem.IsMemDC());
        EXPECT_EQ(CRect(0, 0, 60, 40), mem.GetPaintRect());
        ::PatBlt(mem.GetDC().GetSafeHdc(), 0, 0, 60, 40, BLACKNESS);
        HBRUSH red = ::CreateSolidBrush(kRed);
        RECT rc = {10, 10, 20, 20};
        ::FillRect(mem.GetDC().GetSafeHdc(), &rc, red);
        ::DeleteObject(red);
        EXPECT_EQ(kPaperWhite, target.At(15, 15));  // nothing on the target yet
    }
    EXPECT_EQ(kRed, target.At(15, 15));
    // This point lies outside the red square, so black here shows that the background of the
    // buffer was copied too.
    EXPECT_EQ(RGB(0, 0, 0), target.At(40, 30));
}

TEST_F(MemDCTest, CopyIsLimitedToTheClipBox)
{
    DibDC target(60, 40, kPaperWhite);
    // The right and bottom edges are exclusive, so the region covers x 30 to 39 and y 10 to 19.
    // SelectClipRgn works on a copy, which is why the region can be deleted at once.
    HRGN clip = ::CreateRectRgn(30, 10, 40, 20);
    ::SelectClipRgn(target.hdc(), clip);
    ::DeleteObject(clip);
    {
        CRAZPMemDC mem(target.dc(), &wnd);
        ::PatBlt(mem.GetDC().GetSafeHdc(), 0, 0, 60, 40, BLACKNESS);
    }
    ::SelectClipRgn(target.hdc(), NULL);
    EXPECT_EQ(RGB(0, 0, 0), target.At(35, 15));
    EXPECT_EQ(kPaperWhite, target.At(5, 5));
    // Same row as the copied pixel but five past the right edge of the clip, so it must stay
    // white.
    EXPECT_EQ(kPaperWhite, target.At(45, 15));

    // An empty clip region copies nothing.
    DibDC empty(60, 40, kPaperWhite);
    // An empty region shuts out all drawing, unlike a NULL region, which removes the clipping.
    HRGN none = ::CreateRectRgn(0, 0, 0, 0);
    ::SelectClipRgn(empty.hdc(), none);
    ::DeleteObject(none);
    {
        CRAZPMemDC mem(empty.dc(), &wnd);
        ::PatBlt(mem.GetDC().GetSafeHdc(), 0, 0, 60, 40, BLACKNESS);
    }
    ::SelectClipRgn(empty.hdc(), NULL);
    EXPECT_EQ(kPaperWhite, empty.At(30, 20));
}

TEST_F(MemDCTest, SwitchedOffDrawsStraightToTheTarget)
{
    // Must be set before mem is constructed; TearDown turns it on again.
    CRAZPMemDC::s_bEnabled = FALSE;
    DibDC target(60, 40, kPaperWhite);
    CRAZPMemDC mem(target.dc(), &wnd);
    EXPECT_FALSE(mem.IsMemDC());
    EXPECT_EQ(target.hdc(), mem.GetDC().GetSafeHdc());
}

TEST(MemDCScroll, ScrollPositionsWidenThePaintArea)
{
    HWND hwnd = CreatePlain(WS_POPUP | WS_HSCROLL | WS_VSCROLL, 100, 80);
    ::SetScrollRange(hwnd, SB_HORZ, 0, 100, FALSE);
    ::SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE);
    ::SetScrollPos(hwnd, SB_HORZ, 30, FALSE);
    ::SetScrollPos(hwnd, SB_VERT, 20, FALSE);
    // The scroll bars take room from the window, so the client size is read back instead of
    // assumed to be 100 by 80.
    RECT client;
    ::GetClientRect(hwnd, &client);
    CWnd wnd;
    wnd.Attach(hwnd);
    {
        DibDC target(200, 200);
        CRAZPMemDC mem(target.dc(), &wnd);
        // The scroll position is added to the client size: a client of 80 by 60 would give a paint
        // area of 110 by 80. The origin stays at 0, 0.
        EXPECT_EQ(CRect(0, 0, client.right + 30, client.bottom + 20), mem.GetPaintRect());
        BITMAP bm = {};
        HGDIOBJ bmp = ::GetCurrentObject(mem.GetDC().GetSafeHdc(), OBJ_BITMAP);
        ::GetObject(bmp, sizeof(bm), &bm);
        EXPECT_EQ(client.right + 30, bm.bmWidth);
        EXPECT_EQ(client.bottom + 20, bm.bmHeight);
    }
    wnd.Detach();
    ::DestroyWindow(hwnd);
}

TEST(PaintBuffer, ReusedBlackAndInItsFirstStateOnlyForDisplayDCs)
{
    HWND hwnd = CreatePlain(WS_POPUP, 60, 40);
    ASSERT_NE(nullptr, hwnd);
    HDC hdcWnd = ::GetDC(hwnd);
    DibDC dib(10, 10);
    // A memory DC as the reference gets no buffer, and neither does a zero width on the next line.
    EXPECT_EQ(nullptr, CRAZPPaintBuffer::Acquire(dib.dc().GetSafeHdc(), 30, 20));
    EXPECT_EQ(nullptr, CRAZPPaintBuffer::Acquire(hdcWnd, 0, 20));

    HDC hdc = CRAZPPaintBuffer::Acquire(hdcWnd, 30, 20);
    ASSERT_NE(nullptr, hdc);
    // Red pixels, a text colour, a shifted origin and a small clip dirty the buffer, so that the
    // checks after the next Acquire can tell a reset one from a leftover.
    HBRUSH red = ::CreateSolidBrush(kRed);
    RECT rc = {0, 0, 30, 20};
    ::FillRect(hdc, &rc, red);
    ::SetTextColor(hdc, kRed);
    ::SetViewportOrgEx(hdc, 5, 5, NULL);
    ::IntersectClipRect(hdc, 0, 0, 4, 4);
    // A second paint while the first draws gets a buffer of its own.
    HDC hdcNested = CRAZPPaintBuffer::Acquire(hdcWnd, 30, 20);
    EXPECT_NE(hdc, hdcNested);
    CRAZPPaintBuffer::Release(hdcNested);
    CRAZPPaintBuffer::Release(hdc);
    ::DeleteObject(red);

    HDC hdcAgain = CRAZPPaintBuffer::Acquire(hdcWnd, 30, 20);
    ASSERT_NE(nullptr, hdcAgain);
    // Starts at -1 so that a failed call cannot pass for an origin of 0, 0.
    POINT org = {-1, -1};
    ::GetViewportOrgEx(hdcAgain, &org);
    EXPECT_EQ(0, org.x);
    EXPECT_EQ(0, org.y);
    EXPECT_EQ(RGB(0, 0, 0), ::GetTextColor(hdcAgain));
    RECT box = {};
    ::GetClipBox(hdcAgain, &box);
    EXPECT_EQ(CRect(0, 0, 30, 20), CRect(box));
    // Samples the first pixel, the middle and the last pixel of the 30 by 20 bitmap.
    for (POINT pt : {POINT{0, 0}, POINT{15, 10}, POINT{29, 19}})
        EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(hdcAgain, pt.x, pt.y)) << pt.x << "," << pt.y;
    BITMAP bm = {};
    ::GetObject(::GetCurrentObject(hdcAgain, OBJ_BITMAP), sizeof(bm), &bm);
    EXPECT_EQ(30, bm.bmWidth);
    EXPECT_EQ(20, bm.bmHeight);
    CRAZPPaintBuffer::Release(hdcAgain);

    // Another size has a bitmap of that size.
    HDC hdcOther = CRAZPPaintBuffer::Acquire(hdcWnd, 7, 9);
    ASSERT_NE(nullptr, hdcOther);
    ::GetObject(::GetCurrentObject(hdcOther, OBJ_BITMAP), sizeof(bm), &bm);
    EXPECT_EQ(7, bm.bmWidth);
    EXPECT_EQ(9, bm.bmHeight);
    CRAZPPaintBuffer::Release(hdcOther);

    // Freeing the unused buffers deletes their DCs but not one still in use.
    HDC hdcBusy = CRAZPPaintBuffer::Acquire(hdcWnd, 11, 13);
    ASSERT_NE(nullptr, hdcBusy);
    CRAZPPaintBuffer::FreeUnused();
    // GetObjectType returns 0 for a handle that is no longer valid. hdcOther was released before
    // the sweep, so its DC is deleted, while hdcBusy is still held and survives.
    EXPECT_EQ(0u, ::GetObjectType(hdcOther));
    EXPECT_EQ((DWORD)OBJ_MEMDC, ::GetObjectType(hdcBusy));
    CRAZPPaintBuffer::Release(hdcBusy);
    // Once released, the last buffer goes in a second sweep.
    CRAZPPaintBuffer::FreeUnused();
    EXPECT_EQ(0u, ::GetObjectType(hdcBusy));

    ::ReleaseDC(hwnd, hdcWnd);
    ::DestroyWindow(hwnd);
}

}  // namespace
