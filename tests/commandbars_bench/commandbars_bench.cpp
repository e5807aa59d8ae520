// Command bars benchmark (run by hand; not a test). Each case is timed 7
// times and its median printed beside a plain Win32 window doing the same
// work in the same run, with the ratio and the growth between two sizes:
//   popup menu of 50 / 500 items, shadow on and off, from the popup's
//     Create (what the context-menu manager's TrackPopupMenu calls) until the
//     popup and its items have no paint pending and the popup's pixels (read
//     through its DC) show its second line, against a plain popup window that measures its lines, is
//     made, shown without activation and paints the same lines with DrawText,
//     timed until the same event; the two sides take turns in each of 15
//     rounds (the median of the 15 each);
//   a popup menu opened, painted and closed, against the plain window made,
//     painted and destroyed;
//   toolbar layout of 100 / 1,000 buttons at 12 widths (a bar of its own
//     for each run), against the common toolbar control wrapping the same
//     buttons at the same widths;
//   the toolbar's tooltip update with 100 / 1,000 buttons after every button
//     moved, against a tooltip control whose tools get their new rectangles.
// With the argument "popup" it times the popups' request to painted alone.
// With --capture DIR it times nothing: it writes the pixels of the
// 50- and 500-item popups (as opened, and with the last item reached by the
// Up key) to DIR as raw 32-bit rows and as PNG files, for comparing builds.
#include <afxwin.h>
#include <afxcmn.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RAZPFrameWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "painted_wait.h"
#include "screenshot.h"
#include "toolbar_test_ids.h"
#include "window_helpers.h"

namespace {

const int kRuns = 7;
// The popups take turns with the plain popup this many rounds: a loaded
// machine moves single figures by several times.
const int kPopupRounds = 15;
const UINT kFirstCmd = 2000;
const int kMaxCmds = 4000;

double Now()
{
    LARGE_INTEGER f, t;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&t);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

double MedianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

// Median of kRuns timings of run(); prepare() runs untimed before each.
double Median(const std::function<void()>& prepare, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; i++) {
        prepare();
        const double t0 = Now();
        run();
        times.push_back(Now() - t0);
        orvisk_test::DispatchPending();
    }
    std::sort(times.begin(), times.end());
    return times[kRuns / 2];
}

// The benchmark's frame: every benchmark command is handled and enabled
// but every seventh, which is disabled.
class CBenchFrame : public CRAZPFrameWnd
{
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        const BOOL bOurs = nID >= kFirstCmd && nID < kFirstCmd + kMaxCmds;
        if (bOurs && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL) {
            ((CCmdUI*)pExtra)->Enable((nID - kFirstCmd) % 7 != 0);
            return TRUE;
        }
        if (bOurs && nCode == CN_COMMAND && pHandlerInfo != NULL)
            return TRUE;
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// The lines of an n-item menu: a separator after every tenth item, a
// shortcut on every fifth.
std::vector<CString> MenuLines(int n)
{
    std::vector<CString> lines;
    for (int i = 0; i < n; i++) {
        CString str;
        if (i % 10 == 9)
            str = _T("-");
        else if (i % 5 == 0)
            str.Format(_T("Command &%d\tCtrl+%d"), i, i);
        else
            str.Format(_T("Command &%d"), i);
        lines.push_back(str);
    }
    return lines;
}

HMENU BuildMenu(const std::vector<CString>& lines)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i] == _T("-"))
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
        else
            ::AppendMenu(hMenu, MF_STRING, kFirstCmd + i, lines[i]);
    }
    return hMenu;
}

// ---- the plain popup window: measures its lines, then paints them

struct PlainMenu
{
    const std::vector<CString>* pLines;
    int nLineHeight;
};

LRESULT CALLBACK PlainMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        const PlainMenu* pMenu = (const PlainMenu*)::GetWindowLongPtr(hwnd, GWLP_USERDATA);
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hwnd, &ps);
        RECT rect;
        ::GetClientRect(hwnd, &rect);
        ::FillRect(hdc, &rect, ::GetSysColorBrush(COLOR_MENU));
        HGDIOBJ hOld = ::SelectObject(hdc, g_razpGlobalData.fontRegular.GetSafeHandle());
        ::SetBkMode(hdc, TRANSPARENT);
        int y = 2;
        for (const CString& str : *pMenu->pLines) {
            RECT rectLine = { 24, y, rect.right - 4, y + pMenu->nLineHeight };
            if (str == _T("-")) {
                RECT rectSep = { 24, y + 3, rect.right - 4, y + 4 };
                ::FillRect(hdc, &rectSep, ::GetSysColorBrush(COLOR_GRAYTEXT));
                y += 8;
                continue;
            }
            ::DrawText(hdc, str, -1, &rectLine, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
            y += pMenu->nLineHeight;
        }
        ::SelectObject(hdc, hOld);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    return ::DefWindowProc(hwnd, msg, wParam, lParam);
}

const TCHAR kPlainClass[] = _T("OrviskBenchPlainMenu");

HWND OpenPlainMenu(PlainMenu& menu, CPoint pt)
{
    // Measured as a menu is: every line's width and height.
    HDC hdc = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, g_razpGlobalData.fontRegular.GetSafeHandle());
    int cx = 0, cy = 4;
    menu.nLineHeight = 0;
    for (const CString& str : *menu.pLines) {
        if (str == _T("-")) {
            cy += 8;
            continue;
        }
        RECT rect = { 0, 0, 0, 0 };
        ::DrawText(hdc, str, -1, &rect, DT_SINGLELINE | DT_CALCRECT | DT_EXPANDTABS);
        cx = std::max<int>(cx, rect.right + 40);
        menu.nLineHeight = std::max<int>(menu.nLineHeight, rect.bottom + 6);
        cy += rect.bottom + 6;
    }
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(NULL, hdc);

    RECT rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    cy = std::min<int>(cy, rectWork.bottom - pt.y);
    HWND hwnd = ::CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPlainClass, NULL, WS_POPUP | WS_BORDER, pt.x, pt.y,
                                 cx, cy, NULL, NULL, ::GetModuleHandle(NULL), NULL);
    ::SetWindowLongPtr(hwnd, GWLP_USERDATA, (LONG_PTR)&menu);
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    ::UpdateWindow(hwnd);
    return hwnd;
}

// ---- the toolkit's popup

CRAZPPopupMenu* OpenToolkitMenu(CWnd* pOwner, HMENU hMenu, CPoint pt)
{
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    if (!pPopup->Create(pOwner, pt.x, pt.y, hMenu, FALSE, TRUE))
        return NULL;
    pPopup->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return pPopup;
}

void CloseToolkitMenu(CRAZPPopupMenu* pPopup)
{
    if (pPopup == NULL)
        return;
    HWND hwnd = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_CLOSE);
    orvisk_test::PumpUntil([hwnd] { return !::IsWindow(hwnd); }, 5000);
}

// ---- toolbars

const int kWidths[] = { 180, 260, 340, 420, 500, 580, 660, 740, 820, 900, 980, 1060 };

CRAZPToolBar* CreateToolkitBar(CWnd* pParent, int nButtons)
{
    CRAZPToolBar* pBar = new CRAZPToolBar;
    if (!pBar->Create(pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, AFX_IDW_TOOLBAR + 5) ||
        !pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE)) {
        delete pBar;
        return NULL;
    }
    pBar->RemoveAllButtons();
    for (int i = 0; i < nButtons; i++) {
        if (i % 10 == 9)
            pBar->InsertSeparator();
        else
            pBar->InsertButton(*new CRAZPToolbarButton(kFirstCmd + i, i % 4));
    }
    return pBar;
}

void LayOutToolkitBar(CRAZPToolBar* pBar, int nWidth)
{
    const CSize size = pBar->CalcLayout(LM_HORZ | LM_COMMIT, nWidth);
    // A new size places the buttons (and registers their tooltips) anew.
    pBar->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreatePlainBar(HWND hwndParent, int nButtons)
{
    HWND hwnd = ::CreateWindowEx(0, TOOLBARCLASSNAME, NULL,
                                 WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS |
                                     CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                                 0, 0, 1000, 40, hwndParent, NULL, ::GetModuleHandle(NULL), NULL);
    ::SendMessage(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessage(hwnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 15));
    TBADDBITMAP tbab = { ::GetModuleHandle(NULL), IDR_TEST_TOOLBAR };
    ::SendMessage(hwnd, TB_ADDBITMAP, 4, (LPARAM)&tbab);
    std::vector<TBBUTTON> buttons(nButtons);
    for (int i = 0; i < nButtons; i++) {
        TBBUTTON& b = buttons[i];
        memset(&b, 0, sizeof(b));
        b.iBitmap = i % 4;
        b.idCommand = kFirstCmd + i;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = i % 10 == 9 ? BTNS_SEP : BTNS_BUTTON;
    }
    ::SendMessage(hwnd, TB_ADDBUTTONS, nButtons, (LPARAM)buttons.data());
    return hwnd;
}

void LayOutPlainBar(HWND hwnd, int nWidth)
{
    ::SetWindowPos(hwnd, NULL, 0, 0, nWidth, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessage(hwnd, TB_AUTOSIZE, 0, 0);
    RECT rect;
    ::SendMessage(hwnd, TB_GETITEMRECT, ::SendMessage(hwnd, TB_BUTTONCOUNT, 0, 0) - 1, (LPARAM)&rect);
}

// The plain tooltip's tool for button i of the frame.
TOOLINFO PlainTool(HWND hwndOwner, size_t i, const CRect& rect)
{
    TOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    ti.hwnd = hwndOwner;
    ti.uId = i + 1;
    ti.rect = rect;
    return ti;
}

// A tooltip control of the frame with one tool per rectangle.
HWND CreatePlainTips(HWND hwndOwner, const std::vector<CRect>& rects)
{
    HWND hwnd = ::CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, NULL, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwndOwner,
                                 NULL, ::GetModuleHandle(NULL), NULL);
    for (size_t i = 0; i < rects.size(); i++) {
        TOOLINFO ti = PlainTool(hwndOwner, i, rects[i]);
        ti.lpszText = LPSTR_TEXTCALLBACK;
        ::SendMessage(hwnd, TTM_ADDTOOL, 0, (LPARAM)&ti);
    }
    return hwnd;
}

void UpdatePlainTips(HWND hwnd, HWND hwndOwner, const std::vector<CRect>& rects)
{
    for (size_t i = 0; i < rects.size(); i++) {
        TOOLINFO ti = PlainTool(hwndOwner, i, rects[i]);
        ::SendMessage(hwnd, TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
    }
}

// ---- capture

bool WriteRaw(const orvisk_test::Image& image, const std::string& path)
{
    FILE* pFile = std::fopen(path.c_str(), "wb");
    if (pFile == NULL)
        return false;
    const int size[2] = { image.width, image.height };
    bool bOk = std::fwrite(size, sizeof(size), 1, pFile) == 1;
    if (!image.pixels.empty())
        bOk = bOk && std::fwrite(image.pixels.data(), sizeof(uint32_t), image.pixels.size(), pFile) ==
                         image.pixels.size();
    return std::fclose(pFile) == 0 && bOk;
}

// Writes the popups' pixels to dir; the exit code tells whether all were written.
int CapturePopups(CWnd* pFrame, const std::string& dir, CPoint ptMenu)
{
    int nFailed = 0;
    for (int nItems : { 50, 500 }) {
        const std::vector<CString> lines = MenuLines(nItems);
        for (int bUp = 0; bUp < 2; bUp++) {
            CRAZPPopupMenu* pPopup = OpenToolkitMenu(pFrame, BuildMenu(lines), ptMenu);
            if (pPopup == NULL) {
                nFailed++;
                continue;
            }
            if (bUp)
                pPopup->SendMessage(WM_KEYDOWN, VK_UP);
            orvisk_test::DispatchPending();
            // The window's own pixels (Wine keeps them apart from the screen).
            const HWND hwnd = pPopup->GetSafeHwnd();
            ::RedrawWindow(hwnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
            CRect rect;
            ::GetWindowRect(hwnd, rect);
            HDC hdc = ::GetWindowDC(hwnd);
            const orvisk_test::Image image = orvisk_test::CaptureDC(hdc, 0, 0, rect.Width(), rect.Height());
            ::ReleaseDC(hwnd, hdc);
            const std::string name = dir + "/popup" + std::to_string(nItems) + (bUp ? "-up" : "");
            if (!WriteRaw(image, name + ".raw") || !orvisk_test::WritePng(image, name + ".png"))
                nFailed++;
            std::printf("%s: %dx%d\n", name.c_str(), image.width, image.height);
            CloseToolkitMenu(pPopup);
        }
    }
    return nFailed == 0 ? 0 : 1;
}

// ---- report

void Row(const char* pszCase, int nSize, double dToolkit, double dPlain)
{
    std::printf("%-38s %6d %11.3f %11.3f %8.2f\n", pszCase, nSize, dToolkit, dPlain,
                dPlain > 0 ? dToolkit / dPlain : 0.0);
}

void Growth(const char* pszCase, int nSmall, int nLarge, double dSmall, double dLarge, double dPlainSmall,
            double dPlainLarge)
{
    std::printf("%-38s %d -> %d: x%.1f (plain x%.1f) for x%d\n", pszCase, nSmall, nLarge,
                dSmall > 0 ? dLarge / dSmall : 0.0, dPlainSmall > 0 ? dPlainLarge / dPlainSmall : 0.0,
                nLarge / nSmall);
}

}  // namespace

int main()
{
    ::InitCommonControls();
    WNDCLASS wc;
    memset(&wc, 0, sizeof(wc));
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PlainMenuProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kPlainClass;
    ::RegisterClass(&wc);

    CBenchFrame* pFrame = new CBenchFrame;
    if (!pFrame->Create(NULL, _T("Command bars benchmark"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                        CRect(0, 0, 1200, 700))) {
        std::printf("The frame could not be made\n");
        return 1;
    }
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    g_nAnimationType = 0;

    const CPoint ptMenu(40, 20);
    if (__argc == 3 && std::strcmp(__argv[1], "--capture") == 0) {
        const int nExit = CapturePopups(pFrame, __argv[2], ptMenu);
        pFrame->DestroyWindow();
        return nExit;
    }

    std::printf("%-38s %6s %11s %11s %8s\n", "case (medians of 7, 15 for popups; ms)", "size", "toolkit", "plain", "ratio");

    // What lies under the popups' first lines shows no text: text there is theirs.
    const RECT rectUnder = { ptMenu.x, ptMenu.y, ptMenu.x + 400, ptMenu.y + 60 };
    if (orvisk_test::HasTextPixel(orvisk_test::ScreenPixels(rectUnder)))
        std::printf("(the screen under the popups shows dark pixels: the figures below may end early)\n");

    // Popup menus: request to painted (shadow on, then off), then open and close.
    const int kMenuSizes[] = { 50, 500 };
    double dPainted[2][2], dPaintedPlain[2][2], dCycle[2], dCyclePlain[2];
    int nUnpainted = 0;
    for (int nShadow = 1; nShadow >= 0; nShadow--) {
        g_bMenuShadows = nShadow;
        for (int s = 0; s < 2; s++) {
            const std::vector<CString> lines = MenuLines(kMenuSizes[s]);
            PlainMenu plain = { &lines, 0 };
            std::vector<double> vToolkit, vPlain;
            // A round untimed first; then each round times both sides, in
            // turns that change places every round.
            for (int r = -1; r < kPopupRounds; r++) {
                for (int side = 0; side < 2; side++) {
                    const bool bToolkit = (side == 0) == (r % 2 == 0);
                    HMENU hMenu = bToolkit ? BuildMenu(lines) : NULL;
                    const double t0 = Now();
                    HWND hwnd = NULL;
                    bool bPainted = false;
                    if (bToolkit) {
                        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
                        if (pPopup->Create(pFrame, ptMenu.x, ptMenu.y, hMenu, FALSE, TRUE)) {
                            CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
                            hwnd = pPopup->GetSafeHwnd();
                            bPainted = orvisk_test::WaitPainted(
                                hwnd, orvisk_test::ScreenRowThrough(pBar->GetSafeHwnd(), pBar->GetButton(1)->Rect()));
                        }
                    } else {
                        hwnd = OpenPlainMenu(plain, ptMenu);
                        CRect rectLine(24, 2 + plain.nLineHeight, 200, 2 + 2 * plain.nLineHeight);
                        bPainted = orvisk_test::WaitPainted(hwnd, orvisk_test::ScreenRowThrough(hwnd, rectLine));
                    }
                    const double dTime = Now() - t0;
                    if (!bPainted)
                        nUnpainted++;
                    if (r >= 0)
                        (bToolkit ? vToolkit : vPlain).push_back(dTime);
                    if (bToolkit && hwnd != NULL)
                        CloseToolkitMenu((CRAZPPopupMenu*)CWnd::FromHandlePermanent(hwnd));
                    else if (hwnd != NULL)
                        ::DestroyWindow(hwnd);
                    // What the popup covered is painted again before the next run.
                    pFrame->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
                    orvisk_test::DispatchPending();
                }
            }
            dPainted[nShadow][s] = MedianOf(vToolkit);
            dPaintedPlain[nShadow][s] = MedianOf(vPlain);
        }
    }
    g_bMenuShadows = TRUE;
    if (__argc == 2 && std::strcmp(__argv[1], "popup") == 0) {
        // The popups alone (e.g. for a profile).
        for (int nShadow = 1; nShadow >= 0; nShadow--)
            for (int s = 0; s < 2; s++)
                Row(nShadow ? "popup, request to painted, shadow" : "popup, request to painted, no shadow",
                    kMenuSizes[s], dPainted[nShadow][s], dPaintedPlain[nShadow][s]);
        pFrame->DestroyWindow();
        return nUnpainted == 0 ? 0 : 1;
    }
    for (int s = 0; s < 2; s++) {
        const std::vector<CString> lines = MenuLines(kMenuSizes[s]);
        PlainMenu plain = { &lines, 0 };
        HMENU hMenu = NULL;
        dCycle[s] = Median([&] { hMenu = BuildMenu(lines); },
                           [&] { CloseToolkitMenu(OpenToolkitMenu(pFrame, hMenu, ptMenu)); });
        dCyclePlain[s] = Median([] {}, [&] { ::DestroyWindow(OpenPlainMenu(plain, ptMenu)); });
    }
    for (int nShadow = 1; nShadow >= 0; nShadow--)
        for (int s = 0; s < 2; s++)
            Row(nShadow ? "popup, request to painted, shadow" : "popup, request to painted, no shadow",
                kMenuSizes[s], dPainted[nShadow][s], dPaintedPlain[nShadow][s]);
    for (int s = 0; s < 2; s++)
        Row("popup menu, open and close", kMenuSizes[s], dCycle[s], dCyclePlain[s]);
    if (nUnpainted > 0)
        std::printf("(%d popups did not show their lines within 5 s)\n", nUnpainted);

    // Toolbars: layout at every width, then the tooltip update.
    const int kBarSizes[] = { 100, 1000 };
    const int nWidths = (int)(sizeof(kWidths) / sizeof(kWidths[0]));
    double dLayout[2], dLayoutPlain[2], dTips[2], dTipsPlain[2];
    for (int s = 0; s < 2; s++) {
        // Each timed run has a bar of its own, made and laid out at the
        // frame's width untimed.
        CRAZPToolBar* pBar = NULL;
        BOOL bMade = TRUE;
        auto fresh = [&] {
            if (pBar != NULL) {
                pBar->DestroyWindow();
                delete pBar;
            }
            pBar = CreateToolkitBar(pFrame, kBarSizes[s]);
            if (pBar == NULL)
                bMade = FALSE;
            else
                LayOutToolkitBar(pBar, 1200);
        };
        dLayout[s] = Median(fresh, [&] {
            for (int w = 0; w < nWidths && pBar != NULL; w++)
                LayOutToolkitBar(pBar, kWidths[w]);
        });
        // The tooltip update after every button moved by a pixel.
        int nShift = 0;
        dTips[s] = Median(
            [&] {
                fresh();
                nShift = nShift == 1 ? -1 : 1;
                for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++) {
                    CRAZPToolbarButton* pButton = pBar->GetButton(i);
                    CRect rect = pButton->m_rect;
                    rect.OffsetRect(nShift, 0);
                    pButton->SetRect(rect);
                }
            },
            [&] {
                if (pBar != NULL)
                    pBar->UpdateTooltips();
            });
        if (!bMade) {
            std::printf("The toolbar could not be made\n");
            return 1;
        }

        std::vector<CRect> rects;
        for (int i = 0; i < pBar->GetCount(); i++)
            if (!(pBar->GetButton(i)->m_nStyle & TBBS_SEPARATOR))
                rects.push_back(pBar->GetButton(i)->m_rect);
        pBar->DestroyWindow();
        delete pBar;

        HWND hwndPlain = CreatePlainBar(pFrame->GetSafeHwnd(), kBarSizes[s]);
        dLayoutPlain[s] = Median([] {}, [&] {
            for (int w = 0; w < nWidths; w++)
                LayOutPlainBar(hwndPlain, kWidths[w]);
        });
        ::DestroyWindow(hwndPlain);

        HWND hwndTips = CreatePlainTips(pFrame->GetSafeHwnd(), rects);
        std::vector<CRect> moved;
        dTipsPlain[s] = Median(
            [&] {
                nShift = nShift == 1 ? -1 : 1;
                moved = rects;
                for (CRect& r : moved)
                    r.OffsetRect(nShift, 0);
            },
            [&] { UpdatePlainTips(hwndTips, pFrame->GetSafeHwnd(), moved); });
        ::DestroyWindow(hwndTips);
    }
    for (int s = 0; s < 2; s++)
        Row("toolbar layout at 12 widths", kBarSizes[s], dLayout[s], dLayoutPlain[s]);
    for (int s = 0; s < 2; s++)
        Row("toolbar tooltip update", kBarSizes[s], dTips[s], dTipsPlain[s]);

    std::printf("\ngrowth\n");
    Growth("popup, request to painted, shadow", 50, 500, dPainted[1][0], dPainted[1][1], dPaintedPlain[1][0],
           dPaintedPlain[1][1]);
    Growth("popup, painted, no shadow", 50, 500, dPainted[0][0], dPainted[0][1], dPaintedPlain[0][0],
           dPaintedPlain[0][1]);
    Growth("popup menu, open and close", 50, 500, dCycle[0], dCycle[1], dCyclePlain[0], dCyclePlain[1]);
    Growth("toolbar layout at 12 widths", 100, 1000, dLayout[0], dLayout[1], dLayoutPlain[0], dLayoutPlain[1]);
    Growth("toolbar tooltip update", 100, 1000, dTips[0], dTips[1], dTipsPlain[0], dTipsPlain[1]);

    pFrame->DestroyWindow();
    return 0;
}
