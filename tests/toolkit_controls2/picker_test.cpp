// CRAZPColorPickerCtrl: geometry of the bar, field and hexagons, snapping,
// mouse and keys, notifications and the drawing of the preview and field.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "RAZPColorPickerCtrl.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "controls2_test_res.h"
#include "input_path_fixture.h"
#include "test_common2.h"

namespace ORVISK_TEST_FILE {

using namespace controls2_test;

const UINT nPickerId = 500;

class PickerTest : public ::testing::Test
{
protected:
    CHostWnd host;
    CRAZPColorPickerCtrl picker;

    void SetUp() override { ASSERT_TRUE(host.CreateHost(100, 100, 320, 300)); }

    void TearDown() override
    {
        if (host.GetSafeHwnd() != NULL)
            host.DestroyWindow();
    }

    void Create(int nMode, int cx, int cy)
    {
        picker.SetMode(nMode);
        ASSERT_TRUE(picker.Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 10 + cx, 10 + cy), &host, nPickerId));
        Activate(host.m_hWnd);
    }

    int Clicks() { return host.CountCommands(nPickerId, BN_CLICKED); }
    int DoubleClicks() { return host.CountCommands(nPickerId, BN_DOUBLECLICKED); }

    void Mouse(CPoint pt, UINT nFlags = 0)
    {
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nFlags, PointParam(pt.x, pt.y));
        picker.SendMessage(WM_LBUTTONUP, nFlags, PointParam(pt.x, pt.y));
    }
};

TEST(CellObjTest, SnapsChannelsWithTheTolerance)
{
    struct Case { COLORREF in; int tolerance; COLORREF out; };
    const Case cases[] = {
        { RGB(10, 120, 250), 16, RGB(0, 128, 255) },
        { RGB(10, 120, 250), 0, RGB(10, 120, 250) },
        { RGB(15, 16, 239), 16, RGB(0, 16, 239) },
        { RGB(180, 200, 100), 16, RGB(192, 192, 100) },
        { RGB(113, 143, 176), 16, RGB(128, 128, 176) },
        { RGB(100, 160, 50), 16, RGB(100, 160, 50) },
        { RGB(122, 134, 5), 7, RGB(128, 128, 0) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, CCellObj::SnapColor(c.in, c.tolerance)) << std::hex << c.in << " " << c.tolerance;
}

TEST(CellObjTest, HexagonCornersAndHitTest)
{
    CCellObj cell(NULL, RGB(1, 2, 3), 50, 40, 11, 0);
    // c = 5, e = trunc(11 * 0.577) / 2 = 3
    const POINT expected[6] = { { 45, 37 }, { 50, 35 }, { 55, 37 }, { 55, 43 }, { 50, 45 }, { 45, 43 } };
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(expected[i].x, cell.m_pts[i].x) << i;
        EXPECT_EQ(expected[i].y, cell.m_pts[i].y) << i;
    }
    EXPECT_TRUE(cell.HitTest(CPoint(50, 40)));
    EXPECT_FALSE(cell.HitTest(CPoint(60, 40)));
    EXPECT_FALSE(cell.HitTest(CPoint(46, 35)));
}

TEST_F(PickerTest, ColourHexagonHas127CellsOfSize11)
{
    Create(CRAZPColorPickerCtrl::HEX, 130, 130);
    picker.BuildCells();
    ASSERT_EQ(127, picker.GetCellCount());
    const CCellObj* pCentre = picker.GetCell(0);
    EXPECT_EQ(RGB(255, 255, 255), pCentre->m_clrCell);
    EXPECT_EQ(65, pCentre->m_x);
    EXPECT_EQ(65, pCentre->m_y);
    for (int i = 0; i < picker.GetCellCount(); i++)
        EXPECT_EQ(11, picker.GetCell(i)->m_nSize) << i;

    // The first cell of ring 1 sits s to the right of the centre; inner
    // rings are lighter than outer ones.
    EXPECT_EQ(76, picker.GetCell(1)->m_x);
    EXPECT_EQ(65, picker.GetCell(1)->m_y);
    EXPECT_EQ(65 + 6 * 11, picker.GetCell(127 - 36)->m_x);
    double h, s, lInner, lOuter;
    CRAZPDrawManager::RGBToHLS(picker.GetCell(1)->m_clrCell, h, s, lInner);
    CRAZPDrawManager::RGBToHLS(picker.GetCell(127 - 36)->m_clrCell, h, s, lOuter);
    EXPECT_GT(lInner, lOuter);
    // Ring 1 starts at angle 0: red at lightness 6/7 + 0.1 (R 255, G and B
    // 233), snapped with tolerance 16.
    EXPECT_EQ(RGB(255, 233, 233), picker.GetCell(1)->m_clrCell);

    // Built once: a resize keeps the cells.
    picker.SetWindowPos(NULL, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER);
    picker.UpdateWindow();
    EXPECT_EQ(65, picker.GetCell(0)->m_x);

    // A click on the centre cell picks white and notifies; outside every cell nothing.
    Mouse(CPoint(65, 65));
    EXPECT_EQ(RGB(255, 255, 255), picker.GetColor());
    EXPECT_EQ(1, Clicks());
    Mouse(CPoint(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), picker.GetColor());
    EXPECT_EQ(1, Clicks());
    Mouse(CPoint(76, 65));
    EXPECT_EQ(picker.GetCell(1)->m_clrCell, picker.GetColor());
    EXPECT_EQ(2, Clicks());

    picker.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(65, 65));
    EXPECT_EQ(1, DoubleClicks());
}

TEST_F(PickerTest, GreyStripAlternatesRowsFrom240To30)
{
    Create(CRAZPColorPickerCtrl::HEX_GREYSCALE, 260, 40);
    picker.BuildCells();
    ASSERT_EQ(17, picker.GetCellCount());
    // s = min(40/2 - 2, 260/13) = 18; d = trunc(18 * 0.577 * 1.5) = 15;
    // rows at 20 - 15/2 and 15 below.
    const int s = 18;
    const int y1 = 13;
    const int y2 = 28;
    // 240 down to 30 in steps of 15, snapped with tolerance 7 (195 to 192).
    const int greys[15] = { 240, 225, 210, 192, 180, 165, 150, 135, 120, 105, 90, 75, 60, 45, 30 };
    EXPECT_EQ(RGB(255, 255, 255), picker.GetCell(0)->m_clrCell);
    EXPECT_EQ(2 * s, picker.GetCell(0)->m_nSize);
    for (int i = 0; i < 15; i++)
    {
        const CCellObj* pCell = picker.GetCell(1 + i);
        EXPECT_EQ(RGB(greys[i], greys[i], greys[i]), pCell->m_clrCell) << i;
        EXPECT_EQ((i % 2) == 0 ? y1 : y2, pCell->m_y) << i;
        EXPECT_EQ(s, pCell->m_nSize) << i;
        if (i > 0)
        {
            EXPECT_EQ(s / 2, pCell->m_x - picker.GetCell(i)->m_x) << i;
        }
    }
    EXPECT_EQ(picker.GetCell(0)->m_x + 2 * s, picker.GetCell(1)->m_x);
    EXPECT_EQ(RGB(0, 0, 0), picker.GetCell(16)->m_clrCell);
    EXPECT_EQ(picker.GetCell(15)->m_x + s / 2 + s / 2 + s - 1, picker.GetCell(16)->m_x);
}

TEST_F(PickerTest, LuminanceBarGeometryAndKeys)
{
    Create(CRAZPColorPickerCtrl::LUMINANCE, 40, 110);
    EXPECT_DOUBLE_EQ(1.0, picker.YToLuminance(5));
    EXPECT_DOUBLE_EQ(0.0, picker.YToLuminance(105));
    EXPECT_DOUBLE_EQ(0.0, picker.YToLuminance(200));
    EXPECT_DOUBLE_EQ(1.0, picker.YToLuminance(-3));
    EXPECT_DOUBLE_EQ(0.5, picker.YToLuminance(55));
    EXPECT_EQ(5, picker.LuminanceToY(1.0));
    EXPECT_EQ(105, picker.LuminanceToY(0.0));

    picker.SetLuminanceBarWidth(100);
    EXPECT_EQ(30, picker.GetLuminanceBarWidth());  // 3/4 of 40
    picker.SetLuminanceBarWidth(14);
    picker.SetHLS(0.0, 0.5, 1.0, TRUE);
    EXPECT_EQ(CPoint(14 + 6, 55), picker.GetCursorPoint());
    EXPECT_EQ(CRect(16, 51, 25, 60), picker.GetCursorRect());

    // The mouse sets the luminance from y, clamped to the band.
    Mouse(CPoint(10, 200));
    EXPECT_DOUBLE_EQ(0.0, picker.GetLuminance());
    EXPECT_EQ(RGB(0, 0, 0), picker.GetColor());
    EXPECT_EQ(1, Clicks());

    // Keys step by 0.05 and stop at the limits without notifying.
    picker.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(1, Clicks());
    picker.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_NEAR(0.05, picker.GetLuminance(), 1e-9);
    EXPECT_EQ(2, Clicks());
    picker.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_EQ(2, Clicks());

    EXPECT_EQ(DLGC_WANTARROWS, (UINT)picker.SendMessage(WM_GETDLGCODE));
}

TEST_F(PickerTest, ColourFieldMouseAndKeys)
{
    Create(CRAZPColorPickerCtrl::PICKER, 200, 100);
    picker.SetHLS(0.0, 0.5, 0.0, FALSE);
    EXPECT_EQ(CPoint(0, 100), picker.GetCursorPoint());

    // Hue from x, saturation from y.
    Mouse(CPoint(100, 25));
    EXPECT_DOUBLE_EQ(0.5, picker.GetHue());
    EXPECT_DOUBLE_EQ(0.75, picker.GetSaturation());
    EXPECT_EQ(RGB(31, 223, 223), picker.GetColor());  // H 0.5, L 0.5, S 0.75
    EXPECT_EQ(1, Clicks());
    EXPECT_EQ(CRect(100 - 9, 25 - 9, 100 + 10, 25 + 10), picker.GetCursorRect());

    // Ctrl keeps the hue, Shift keeps the saturation.
    Mouse(CPoint(150, 50), MK_CONTROL);
    EXPECT_DOUBLE_EQ(0.5, picker.GetHue());
    EXPECT_DOUBLE_EQ(0.5, picker.GetSaturation());
    Mouse(CPoint(50, 90), MK_SHIFT);
    EXPECT_DOUBLE_EQ(0.25, picker.GetHue());
    EXPECT_DOUBLE_EQ(0.5, picker.GetSaturation());
    EXPECT_EQ(3, Clicks());

    // Keys: Left at hue 0 changes nothing; Right, Up and Down step by 0.05.
    picker.SetHLS(0.0, 0.5, 1.0, FALSE);
    picker.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_EQ(3, Clicks());
    picker.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(3, Clicks());
    picker.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_NEAR(0.05, picker.GetHue(), 1e-9);
    picker.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_NEAR(0.95, picker.GetSaturation(), 1e-9);
    EXPECT_EQ(5, Clicks());
    EXPECT_EQ(RGB(248, 79, 6), picker.GetColor());  // H 0.05, L 0.5, S 0.95

    picker.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(10, 10));
    EXPECT_EQ(1, DoubleClicks());
}

TEST_F(PickerTest, SetHLSChangesOnlyTheGivenComponents)
{
    Create(CRAZPColorPickerCtrl::PICKER, 100, 60);
    picker.SetColor(RGB(200, 40, 40));
    double h0 = picker.GetHue(), s0 = picker.GetSaturation();
    picker.SetHLS(-1, 0.25, -1, FALSE);
    EXPECT_DOUBLE_EQ(h0, picker.GetHue());
    EXPECT_DOUBLE_EQ(s0, picker.GetSaturation());
    EXPECT_DOUBLE_EQ(0.25, picker.GetLuminance());
    EXPECT_EQ(RGB(106, 21, 21), picker.GetColor());  // H 0, L 0.25, S 2/3
    EXPECT_EQ(0, Clicks());
}

TEST_F(PickerTest, PreviewAndFieldAreDrawn)
{
    Create(CRAZPColorPickerCtrl::CURRENT, 60, 80);
    EXPECT_EQ((DWORD)BS_OWNERDRAW, picker.GetStyle() & 0x0F);
    picker.SetInitialColor(RGB(0, 0, 255));
    picker.SetColor(RGB(255, 0, 0));
    picker.Invalidate();
    orvisk_test::Image image = orvisk_test::CaptureWindow(picker.m_hWnd);
    EXPECT_EQ(RGB(255, 0, 0), image.ColorAt(30, 20));
    EXPECT_EQ(RGB(0, 0, 255), image.ColorAt(30, 60));
    EXPECT_EQ(g_razpGlobalData.clrBtnDkShadow, image.ColorAt(0, 0));

    picker.SetMode(CRAZPColorPickerCtrl::PICKER);
    picker.SetHLS(0.0, 0.5, 0.0, FALSE);
    picker.Invalidate();
    image = orvisk_test::CaptureWindow(picker.m_hWnd);
    // Hue grows to the right at full saturation near the top.
    COLORREF clrLeft = image.ColorAt(3, 3);
    COLORREF clrMid = image.ColorAt(30, 3);
    EXPECT_GT(GetRValue(clrLeft), 200);
    EXPECT_LT(GetBValue(clrLeft), 60);
    EXPECT_GT(GetGValue(clrMid) + GetBValue(clrMid), 200);
    EXPECT_LT(GetRValue(clrMid), 60);
    // The cursor sits at hue 0, saturation 0: bottom left, white without focus.
    EXPECT_EQ(RGB(255, 255, 255), image.ColorAt(1, 79 - 8));
    EXPECT_FALSE(orvisk_test::SaveWindowPng(picker.m_hWnd, "picker_field").empty());
}

// A dialog item subclassed as a picker is made owner-drawn.
class CPickerDlg : public CDialog
{
public:
    CRAZPColorPickerCtrl picker;
    CPickerDlg() : CDialog(IDD_TEST_PICKER) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_TEST_PICKER, picker); }
};

TEST(PickerSubclassTest, SubclassedItemIsOwnerDrawn)
{
    CPickerDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_PICKER, NULL));
    EXPECT_EQ((DWORD)BS_OWNERDRAW, dlg.picker.GetStyle() & 0x0F);
    dlg.DestroyWindow();
}

// The colour hexagon and the grey strip on a host, shown with a colour no
// cell has (none is drawn selected), and their picture on the screen.
struct CellPickerCase { const char* name; int nMode; CSize size; };
const CellPickerCase kCellPickers[] = {
    { "colour hexagon", CRAZPColorPickerCtrl::HEX, CSize(130, 130) },
    { "grey strip", CRAZPColorPickerCtrl::HEX_GREYSCALE, CSize(260, 40) },
};
const COLORREF clrNoCell = RGB(1, 2, 3);

struct CShownCellPicker
{
    CHostWnd host;
    CRAZPColorPickerCtrl picker;
    orvisk_test::Image img;
    COLORREF clrBack = 0;

    ~CShownCellPicker()
    {
        if (host.GetSafeHwnd() != NULL)
            host.DestroyWindow();
    }
    bool Show(const CellPickerCase& c)
    {
        picker.SetMode(c.nMode);
        if (!host.CreateHost(100, 100, 320, 220) ||
            !picker.Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(CPoint(10, 10), c.size), &host, nPickerId))
            return false;
        Activate(host.m_hWnd);
        picker.SetColor(clrNoCell);
        PumpMessages(20);
        img = orvisk_test::CaptureWindow(picker.m_hWnd);
        clrBack = img.ColorAt(0, 0);
        return img.width == c.size.cx;
    }
    bool IsCell(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < img.width && y < img.height && img.ColorAt(x, y) != clrBack;
    }
    // A real click (nClicks 2: a double click) at a client point.
    void Click(CPoint pt, int nClicks = 1)
    {
        picker.ClientToScreen(&pt);
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpInput(0);
        orvisk_test::ClickHere(nClicks);
        orvisk_test::PumpInput(20);
    }
};

// Whether a point lies at least 8 pixels (across or down) from every one of
// the points: no two clicks there make a double click.
bool ApartFromAll(const std::vector<CPoint>& points, CPoint pt)
{
    for (const CPoint& ptOther : points)
        if (abs(pt.x - ptOther.x) < 8 && abs(pt.y - ptOther.y) < 8)
            return false;
    return true;
}

class PickerClickTest : public orvisk_test::InputPathFixture<::testing::Test>
{
};

// Real clicks on the lines between the cells of the colour hexagon and the
// grey strip, where the background shows between two drawn cells (found on
// the screen: background with cell pixels two to either side): each picks
// the nearest cell, a colour drawn right beside the point, and tells the
// host.
TEST_P(PickerClickTest, AClickOnALineBetweenCellsPicksTheNearestCell)
{
    for (const CellPickerCase& c : kCellPickers)
    {
        SCOPED_TRACE(c.name);
        CShownCellPicker shown;
        ASSERT_TRUE(shown.Show(c));
        auto isCell = [&](int x, int y) { return shown.IsCell(x, y); };

        // Points on the lines, spread over the picker.
        std::vector<CPoint> candidates;
        for (int y = 2; y < shown.img.height - 2; y++)
            for (int x = 2; x < shown.img.width - 2; x++)
                if (!isCell(x, y) && ((isCell(x - 2, y) && isCell(x + 2, y)) || (isCell(x, y - 2) && isCell(x, y + 2))))
                    candidates.push_back(CPoint(x, y));
        std::vector<CPoint> lines;
        for (size_t i = 0; i < candidates.size() && lines.size() < 9; i += 1 + candidates.size() / 12)
            if (ApartFromAll(lines, candidates[i]))
                lines.push_back(candidates[i]);
        ASSERT_GE(lines.size(), 5u) << "lines between cells";

        int nPicked = 0;
        for (const CPoint& pt : lines)
        {
            SCOPED_TRACE(testing::Message() << "at " << pt.x << "," << pt.y);
            const int nClicksBefore = shown.host.CountCommands(nPickerId, BN_CLICKED);
            shown.picker.SetColor(clrNoCell);
            shown.Click(pt);
            EXPECT_EQ(nClicksBefore + 1, shown.host.CountCommands(nPickerId, BN_CLICKED));
            bool bBeside = false;
            for (int dy = -3; dy <= 3; dy++)
                for (int dx = -3; dx <= 3; dx++)
                    bBeside = bBeside || (isCell(pt.x + dx, pt.y + dy) &&
                                          shown.img.ColorAt(pt.x + dx, pt.y + dy) == shown.picker.GetColor());
            EXPECT_TRUE(bBeside) << std::hex << shown.picker.GetColor();
            nPicked += bBeside;
        }
        EXPECT_EQ((int)lines.size(), nPicked);
    }
}

// Real clicks a little outside the outline of the colour hexagon and of the
// grey strip, in many directions from its middle (found on the screen: the
// last cell pixel on the ray, then the first point past it with no cell
// pixel nearer than 2.5 pixels), and a double click there: no cell is
// picked, the colour stays and the host is told nothing.
TEST_P(PickerClickTest, AClickOutsideTheOutlineChangesNothingAndSendsNothing)
{
    for (const CellPickerCase& c : kCellPickers)
    {
        SCOPED_TRACE(c.name);
        CShownCellPicker shown;
        ASSERT_TRUE(shown.Show(c));
        const int cx = shown.img.width, cy = shown.img.height;
        // Clear of the picker's edges, past which cut-off cells may lie.
        auto isInside = [&](CPoint pt) { return pt.x >= 3 && pt.y >= 3 && pt.x < cx - 3 && pt.y < cy - 3; };
        auto isClear = [&](CPoint pt) {
            for (int dy = -3; dy <= 3; dy++)
                for (int dx = -3; dx <= 3; dx++)
                    if (dx * dx + dy * dy < 6.25 && shown.IsCell(pt.x + dx, pt.y + dy))
                        return false;
            return true;
        };

        const int nDirections = 48;
        std::vector<CPoint> outside;
        for (int k = 0; k < nDirections; k++)
        {
            const double dblAngle = (k + 0.5) * 2. * 3.14159265358979 / nDirections;
            auto at = [&](double t) {
                return CPoint((int)floor(cx / 2. + t * cos(dblAngle) + 0.5), (int)floor(cy / 2. + t * sin(dblAngle) + 0.5));
            };
            double tLast = -1.;
            for (double t = 0.; at(t).x >= 0 && at(t).y >= 0 && at(t).x < cx && at(t).y < cy; t += 0.25)
                if (shown.IsCell(at(t).x, at(t).y))
                    tLast = t;
            if (tLast < 0.)
                continue;
            for (double t = tLast; isInside(at(t)); t += 0.25)
            {
                if (!isClear(at(t)))
                    continue;
                if (ApartFromAll(outside, at(t)))
                    outside.push_back(at(t));
                break;
            }
        }
        ASSERT_GE(outside.size(), 12u) << "points past the outline";

        for (size_t i = 0; i < outside.size(); i++)
        {
            SCOPED_TRACE(testing::Message() << "at " << outside[i].x << "," << outside[i].y);
            // The last point gets a double click.
            shown.Click(outside[i], i + 1 == outside.size() ? 2 : 1);
            EXPECT_EQ(clrNoCell, shown.picker.GetColor());
            EXPECT_EQ(0u, shown.host.commands.size());
        }
        EXPECT_NE((HWND)shown.picker.m_hWnd, ::GetCapture());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PickerClickTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// A real double click on the luminance bar, which has no double-click
// action, is two clicks: each sets the luminance where it lands and tells
// the host; the field, the hexagon and the grey strip pick with the first
// click and tell the double click (the colour dialog accepts on it).
TEST(PickerDoubleClick, TheBarTakesTwoClicksTheOthersAClickAndTheDoubleClick)
{
    struct Case { const char* name; int nMode; CSize size; int nClicks; int nDoubleClicks; };
    const Case cases[] = {
        { "luminance bar", CRAZPColorPickerCtrl::LUMINANCE, CSize(30, 110), 2, 0 },
        { "colour field", CRAZPColorPickerCtrl::PICKER, CSize(170, 100), 1, 1 },
        { "colour hexagon", CRAZPColorPickerCtrl::HEX, CSize(130, 130), 1, 1 },
        { "grey strip", CRAZPColorPickerCtrl::HEX_GREYSCALE, CSize(260, 40), 1, 1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHostWnd host;
        ASSERT_TRUE(host.CreateHost(100, 100, 320, 220));
        CRAZPColorPickerCtrl picker;
        picker.SetMode(c.nMode);
        ASSERT_TRUE(picker.Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(CPoint(10, 10), c.size), &host,
                                  nPickerId));
        picker.SetHLS(0.5, 0.5, 0.5, TRUE);
        Activate(host.m_hWnd);
        // A quarter down the middle: on the bar's band, in the field, on a cell.
        POINT pt = { c.size.cx / 2, c.nMode == CRAZPColorPickerCtrl::HEX_GREYSCALE ? c.size.cy / 2 : c.size.cy / 4 };
        if (c.nMode == CRAZPColorPickerCtrl::LUMINANCE)
            pt.x = 7;
        picker.ClientToScreen(&pt);
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpInput(0);
        orvisk_test::ClickHere(2);
        orvisk_test::PumpInput(30);
        EXPECT_EQ(c.nClicks, host.CountCommands(nPickerId, BN_CLICKED));
        EXPECT_EQ(c.nDoubleClicks, host.CountCommands(nPickerId, BN_DOUBLECLICKED));
        EXPECT_NE((HWND)picker.m_hWnd, ::GetCapture());
        host.DestroyWindow();
    }
}

// A host that closes its picker as soon as a colour is picked, as a
// drop-down chooser does: the picker's notice deletes it.
class CClosingHost : public CHostWnd
{
public:
    CRAZPColorPickerCtrl* pPicker = NULL;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == nPickerId && HIWORD(wParam) == BN_CLICKED && pPicker != NULL)
        {
            CRAZPColorPickerCtrl* pClosing = pPicker;
            pPicker = NULL;
            pClosing->DestroyWindow();
            delete pClosing;
        }
        return CHostWnd::WindowProc(message, wParam, lParam);
    }
};

// A colour picked with the real mouse or an arrow key, whose notice deletes
// the picker: the picker has done its own work before it tells its host
// (the checking heap shows any touch after).
TEST(PickerClosedByItsNoticeTest, APickWhoseNoticeDeletesThePickerIsSurvived)
{
    struct Case { const char* name; int nMode; CSize size; WORD vk; };
    const Case cases[] = {
        { "hexagon clicked", CRAZPColorPickerCtrl::HEX, CSize(200, 180), 0 },
        { "grey strip clicked", CRAZPColorPickerCtrl::HEX_GREYSCALE, CSize(200, 40), 0 },
        { "field clicked", CRAZPColorPickerCtrl::PICKER, CSize(200, 100), 0 },
        { "field, Right typed", CRAZPColorPickerCtrl::PICKER, CSize(200, 100), VK_RIGHT },
        { "luminance bar, Down typed", CRAZPColorPickerCtrl::LUMINANCE, CSize(40, 110), VK_DOWN },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CClosingHost host;
        ASSERT_TRUE(host.CreateHost(100, 100, 320, 300));
        CRAZPColorPickerCtrl* pPicker = new CRAZPColorPickerCtrl;
        pPicker->SetMode(c.nMode);
        ASSERT_TRUE(pPicker->Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                    CRect(CPoint(10, 10), c.size), &host, nPickerId));
        pPicker->SetHLS(0.5, 0.5, 0.5, TRUE);
        host.pPicker = pPicker;
        Activate(host.m_hWnd);
        const HWND hwndPicker = pPicker->m_hWnd;
        if (c.vk == 0)
        {
            orvisk_test::ClickWindow(hwndPicker);
        }
        else
        {
            ::SetFocus(hwndPicker);
            orvisk_test::PressKey(c.vk);
        }
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return host.pPicker == NULL; }, 5000));
        PumpMessages(30);
        EXPECT_FALSE(::IsWindow(hwndPicker));
        EXPECT_TRUE(::IsWindow(host.m_hWnd));
        EXPECT_EQ(1, host.CountCommands(nPickerId, BN_CLICKED));
        if (host.pPicker != NULL)
        {
            host.pPicker->DestroyWindow();
            delete host.pPicker;
        }
        host.DestroyWindow();
    }
}

}  // namespace
