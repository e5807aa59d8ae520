// Double-buffered painting: copy-back limited to the clip box, the switch
// off, and scroll positions widening the buffer.
#include <gtest/gtest.h>

#include "RAZPMemDC.h"
#include "draw_test_common.h"

using draw_test::DibDC;

namespace {

HWND CreatePlain(DWORD style, int cx, int cy)
{
    return ::CreateWindowExA(0, "STATIC", "", style, 0, 0, cx, cy, NULL, NULL,
                             ::GetModuleHandle(NULL), NULL);
}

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
        wnd.Detach();
        ::DestroyWindow(hwnd);
        CRAZPMemDC::s_bEnabled = TRUE;
    }
    HWND hwnd = NULL;
    CWnd wnd;
};

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

TEST_F(MemDCTest, CopiesBackWhenDestroyed)
{
    DibDC target(60, 40, kWhite);
    {
        CRAZPMemDC mem(target.dc(), &wnd);
        ASSERT_TRUE(mem.IsMemDC());
        EXPECT_EQ(CRect(0, 0, 60, 40), mem.GetPaintRect());
        ::PatBlt(mem.GetDC().GetSafeHdc(), 0, 0, 60, 40, BLACKNESS);
        HBRUSH red = ::CreateSolidBrush(kRed);
        RECT rc = {10, 10, 20, 20};
        ::FillRect(mem.GetDC().GetSafeHdc(), &rc, red);
        ::DeleteObject(red);
        EXPECT_EQ(kWhite, target.At(15, 15));  // nothing on the target yet
    }
    EXPECT_EQ(kRed, target.At(15, 15));
    EXPECT_EQ(RGB(0, 0, 0), target.At(40, 30));
}

TEST_F(MemDCTest, CopyIsLimitedToTheClipBox)
{
    DibDC target(60, 40, kWhite);
    HRGN clip = ::CreateRectRgn(30, 10, 40, 20);
    ::SelectClipRgn(target.hdc(), clip);
    ::DeleteObject(clip);
    {
        CRAZPMemDC mem(target.dc(), &wnd);
        ::PatBlt(mem.GetDC().GetSafeHdc(), 0, 0, 60, 40, BLACKNESS);
    }
    ::SelectClipRgn(target.hdc(), NULL);
    EXPECT_EQ(RGB(0, 0, 0), target.At(35, 15));
    EXPECT_EQ(kWhite, target.At(5, 5));
    EXPECT_EQ(kWhite, target.At(45, 15));

    // An empty clip region copies nothing.
    DibDC empty(60, 40, kWhite);
    HRGN none = ::CreateRectRgn(0, 0, 0, 0);
    ::SelectClipRgn(empty.hdc(), none);
    ::DeleteObject(none);
    {
        CRAZPMemDC mem(empty.dc(), &wnd);
        ::PatBlt(mem.GetDC().GetSafeHdc(), 0, 0, 60, 40, BLACKNESS);
    }
    ::SelectClipRgn(empty.hdc(), NULL);
    EXPECT_EQ(kWhite, empty.At(30, 20));
}

TEST_F(MemDCTest, SwitchedOffDrawsStraightToTheTarget)
{
    CRAZPMemDC::s_bEnabled = FALSE;
    DibDC target(60, 40, kWhite);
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
    RECT client;
    ::GetClientRect(hwnd, &client);
    CWnd wnd;
    wnd.Attach(hwnd);
    {
        DibDC target(200, 200);
        CRAZPMemDC mem(target.dc(), &wnd);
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

}  // namespace
