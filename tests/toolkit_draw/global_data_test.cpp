// The global drawing data: colour rebuild on a high-contrast scheme, fonts,
// text metrics and window-class registration.
#include <gtest/gtest.h>

#include <cmath>

#include "RAZPGlobalData.h"
#include "RAZPFrameWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPWorkspaceManager.h"
#include "draw_test_common.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

// Reads the colour back from the GDI object itself, so a test sees whether the brush was really
// rebuilt and not just the colour field beside it. The struct is zeroed first, so a null handle
// reads as black.
COLORREF BrushColor(const CBrush& brush)
{
    LOGBRUSH lb = {};
    ::GetObject(brush.GetSafeHandle(), sizeof(lb), &lb);
    return lb.lbColor;
}

// The same read-back for pens, through LOGPEN.
COLORREF PenColor(const CPen& pen)
{
    LOGPEN lp = {};
    ::GetObject(pen.GetSafeHandle(), sizeof(lp), &lp);
    return lp.lopnColor;
}

// Gives the attributes the font was created with, not those of the face that GDI picks when the
// font is selected. Heights therefore keep their sign.
LOGFONT FontOf(const CFont& font)
{
    LOGFONT lf = {};
    ::GetObject(font.GetSafeHandle(), sizeof(lf), &lf);
    return lf;
}

// Sets system colours for the scope of a test and restores them.
class SysColorScope
{
public:
    // Saves each old colour before any is changed, then sets them all in one call. Scopes can be
    // nested: an inner one saves the values of the outer one and puts those back when it ends.
    SysColorScope(std::initializer_list<std::pair<int, COLORREF>> colors)
    {
        for (const auto& c : colors) {
            indices_.push_back(c.first);
            saved_.push_back(::GetSysColor(c.first));
            values_.push_back(c.second);
        }
        ::SetSysColors((int)indices_.size(), indices_.data(), values_.data());
        // The cached colours, brushes and pens do not follow SetSysColors by themselves; they
        // change when UpdateSysColors runs.
        g_razpGlobalData.UpdateSysColors();
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so the desktop
    // colours and the shared global data are put back for the tests that follow.
    ~SysColorScope()
    {
        ::SetSysColors((int)indices_.size(), indices_.data(), saved_.data());
        g_razpGlobalData.UpdateSysColors();
    }

private:
    // The three vectors run in parallel: entry i of saved_ and of values_ belongs to the colour
    // index in entry i of indices_.
    std::vector<int> indices_;
    std::vector<COLORREF> saved_, values_;
};

// Switches to a dark and then to a light scheme and checks that flags, colour fields and GDI
// objects change together. Each scheme lives in its own block, so the dark one is undone before
// the light one is set, and the last checks see the original colours.
TEST(GlobalData, HighContrastSchemesRebuildColoursAndFlags)
{
    const COLORREF faceBefore = ::GetSysColor(COLOR_BTNFACE);
    // The test needs a desktop that is not in high contrast, since the final checks expect to come
    // back to that state.
    ASSERT_FALSE(g_razpGlobalData.IsHighContrastMode());
    {
        // A black face with a white 3D light colour is what is taken as the dark scheme here. The
        // green window text is there to be told apart from the usual link colours.
        SysColorScope dark({{COLOR_BTNFACE, RGB(0, 0, 0)},
                            {COLOR_3DLIGHT, RGB(255, 255, 255)},
                            {COLOR_WINDOWTEXT, RGB(0, 255, 0)}});
        EXPECT_TRUE(g_razpGlobalData.bHighContrastDark);
        EXPECT_FALSE(g_razpGlobalData.bHighContrastLight);
        EXPECT_TRUE(g_razpGlobalData.IsHighContrastMode());
        EXPECT_FALSE(g_razpGlobalData.CanDrawAlphaGlyphs());
        EXPECT_EQ(RGB(0, 0, 0), g_razpGlobalData.clrBtnFace);
        EXPECT_EQ(RGB(0, 0, 0), g_razpGlobalData.clrBarFace);
        EXPECT_EQ(RGB(0, 0, 0), BrushColor(g_razpGlobalData.brBtnFace));
        EXPECT_EQ(RGB(0, 0, 0), BrushColor(g_razpGlobalData.brBarFace));
        EXPECT_EQ(RGB(0, 0, 0), PenColor(g_razpGlobalData.penBarFace));
        // Links take the window text colour in the dark scheme.
        EXPECT_EQ(RGB(0, 255, 0), g_razpGlobalData.clrHotLinkText);
        EXPECT_EQ(RGB(0, 255, 0), g_razpGlobalData.clrVisitedLinkText);
    }
    {
        // The light scheme is the reverse case: a white face with a black dark-shadow colour.
        SysColorScope light({{COLOR_BTNFACE, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(0, 0, 0)}});
        EXPECT_FALSE(g_razpGlobalData.bHighContrastDark);
        EXPECT_TRUE(g_razpGlobalData.bHighContrastLight);
        EXPECT_EQ(RGB(255, 255, 255), BrushColor(g_razpGlobalData.brBtnFace));
    }
    EXPECT_FALSE(g_razpGlobalData.IsHighContrastMode());
    EXPECT_EQ(faceBefore, g_razpGlobalData.clrBtnFace);
    EXPECT_EQ(faceBefore, BrushColor(g_razpGlobalData.brBtnFace));
    EXPECT_EQ(RGB(0, 0, 255), g_razpGlobalData.clrVisitedLinkText);
}

// Face 192 and highlight 255 lie 63 apart; half of that is 31 after truncation, so the light brush
// is 192 + 31 = 223 in each channel.
TEST(GlobalData, LightBrushIsTheMidpointTowardTheFace)
{
    SysColorScope scheme({{COLOR_BTNFACE, RGB(192, 192, 192)},
                          {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
                          {COLOR_HIGHLIGHT, RGB(10, 36, 106)}});
    // The midpoint is expected of screens with more than 8 bits per pixel, so the test stops on
    // others.
    ASSERT_GT(g_razpGlobalData.nBitsPerPixel, 8);
    EXPECT_EQ(RGB(223, 223, 223), BrushColor(g_razpGlobalData.brLight));
    EXPECT_EQ(RGB(10, 36, 106), BrushColor(g_razpGlobalData.brHighlight));
    EXPECT_EQ(RGB(10, 36, 106), PenColor(g_razpGlobalData.penHighlight));
    {
        // Nested in the outer scope, so the highlight colour stays as set there. The odd
        // differences, two of them negative, show which way the halves are rounded.
        SysColorScope odd({{COLOR_BTNFACE, RGB(100, 201, 0)}, {COLOR_BTNHIGHLIGHT, RGB(51, 0, 255)}});
        // Halves truncate toward zero: 100 + (-49)/2, 201 + (-201)/2, 0 + 255/2.
        EXPECT_EQ(RGB(76, 101, 127), BrushColor(g_razpGlobalData.brLight));
    }
}

// First compares each cached index with the system's own value, then changes two colours without a
// rebuild to tell cached entries from live ones.
TEST(GlobalData, CachedSysColors)
{
    const int cached[] = {COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_WINDOW,
                          COLOR_WINDOWFRAME,   COLOR_MENUTEXT,        COLOR_WINDOWTEXT,
                          COLOR_CAPTIONTEXT,   COLOR_ACTIVEBORDER,    COLOR_INACTIVEBORDER,
                          COLOR_HIGHLIGHT,     COLOR_HIGHLIGHTTEXT,   COLOR_BTNFACE,
                          COLOR_BTNSHADOW,     COLOR_GRAYTEXT,        COLOR_BTNTEXT,
                          COLOR_INACTIVECAPTIONTEXT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW,
                          COLOR_3DLIGHT};
    for (int index : cached)
        EXPECT_EQ(::GetSysColor(index), g_razpGlobalData.GetCachedSysColor(index)) << index;

    // A cached entry keeps its value until the next rebuild; others are live.
    const COLORREF menuBefore = ::GetSysColor(COLOR_MENU);
    const COLORREF faceBefore = g_razpGlobalData.clrBtnFace;
    // COLOR_MENU is not in the cached list above, whereas COLOR_BTNFACE is, so one call shows both
    // behaviours.
    int indices[] = {COLOR_MENU, COLOR_BTNFACE};
    COLORREF values[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    COLORREF saved[] = {menuBefore, ::GetSysColor(COLOR_BTNFACE)};
    ::SetSysColors(2, indices, values);
    // The uncached index already returns the new colour, while the cached one still gives the face
    // colour from before SetSysColors.
    EXPECT_EQ(RGB(1, 2, 3), g_razpGlobalData.GetCachedSysColor(COLOR_MENU));
    EXPECT_EQ(faceBefore, g_razpGlobalData.GetCachedSysColor(COLOR_BTNFACE));
    ::SetSysColors(2, indices, saved);
    // The global data is shared by the whole test program, so it is rebuilt from the restored
    // colours before the next test.
    g_razpGlobalData.UpdateSysColors();
}

// Takes the menu font from the system as the reference, compares the derived fonts with it
// attribute by attribute, and then measures the regular font to check the stored text sizes.
TEST(GlobalData, FontsAndTextMetrics)
{
    NONCLIENTMETRICS ncm = {};
    // SystemParametersInfo looks at cbSize to tell which layout the caller has, so it has to be
    // set before the call.
    ncm.cbSize = 340;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
    const LONG h = ncm.lfMenuFont.lfHeight;

    const LOGFONT regular = FontOf(g_razpGlobalData.fontRegular);
    EXPECT_EQ(h, regular.lfHeight);
    // The face name is checked for character sets 0 to 2 (ANSI, default and symbol); with a menu
    // font of another set the test makes no claim about the face.
    if (ncm.lfMenuFont.lfCharSet <= SYMBOL_CHARSET) {
        EXPECT_TRUE(lstrcmpiA(regular.lfFaceName, "Tahoma") == 0 ||
                    lstrcmpiA(regular.lfFaceName, "MS Sans Serif") == 0)
            << regular.lfFaceName;
    }

    EXPECT_EQ(FW_BOLD, FontOf(g_razpGlobalData.fontBold).lfWeight);
    EXPECT_TRUE(FontOf(g_razpGlobalData.fontUnderline).lfUnderline);
    EXPECT_FALSE(FontOf(g_razpGlobalData.fontBold).lfUnderline);
    EXPECT_TRUE(FontOf(g_razpGlobalData.fontDefaultGUIUnderline).lfUnderline);
    EXPECT_EQ(FW_BOLD, FontOf(g_razpGlobalData.fontDefaultGUIBold).lfWeight);

    const LOGFONT vert = FontOf(g_razpGlobalData.fontVert);
    // Escapement is in tenths of a degree, so 2700 is text turned by 270 degrees, and 900 for the
    // caption font is 90 degrees.
    EXPECT_EQ(2700, vert.lfEscapement);
    EXPECT_STREQ("Arial", vert.lfFaceName);
    EXPECT_EQ(900, FontOf(g_razpGlobalData.fontVertCaption).lfEscapement);

    const LOGFONT marlett = FontOf(g_razpGlobalData.fontMarlett);
    EXPECT_EQ(SYMBOL_CHARSET, marlett.lfCharSet);
    // The height is positive, which asks for a cell of that height, leading included, and not for
    // a character height.
    EXPECT_EQ(::GetSystemMetrics(SM_CYMENUCHECK) - 1, marlett.lfHeight);
    EXPECT_STREQ("Marlett", marlett.lfFaceName);

    // Text sizes: the font's height and widest character plus 2 below 15
    // pixels, 5 from 15 up.
    HDC hdc = ::GetDC(NULL);
    // The metrics have to come from a DC with the same font selected, since a fresh screen DC has
    // the system font in it.
    HGDIOBJ old = ::SelectObject(hdc, g_razpGlobalData.fontRegular.GetSafeHandle());
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hdc, &tm);
    ::SelectObject(hdc, old);
    ::ReleaseDC(NULL, hdc);
    // A cell height of 13 gives a text height of 15, whereas 16 gives 21. The width takes the pad
    // chosen by the height, not one of its own.
    const int pad = tm.tmHeight < 15 ? 2 : 5;
    EXPECT_EQ(tm.tmHeight + pad, g_razpGlobalData.nTextHeightHorz);
    EXPECT_EQ(tm.tmMaxCharWidth + pad, g_razpGlobalData.nTextWidthHorz);

    // Rebuilding gives the same sizes and fresh handles.
    g_razpGlobalData.UpdateFonts();
    EXPECT_NE(nullptr, g_razpGlobalData.fontRegular.GetSafeHandle());
    EXPECT_EQ(tm.tmHeight + pad, g_razpGlobalData.nTextHeightHorz);
}

// The small font is two thirds of the menu font (one pixel added first,
// rounded down), of the same sign.
TEST(GlobalData, SmallFontHeightFollowsTheMenuFont)
{
    NONCLIENTMETRICS saved = {};
    saved.cbSize = 340;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, saved.cbSize, &saved, 0));
    // The menu font is a setting of the whole desktop, so it is put back on every way out, a
    // failed ASSERT included. UpdateFonts must follow, or the global fonts would stay at the size
    // of the last case.
    const orvisk_test::AtScopeEnd restore([&] {
        ::SystemParametersInfo(SPI_SETNONCLIENTMETRICS, saved.cbSize, &saved, 0);
        g_razpGlobalData.UpdateFonts();
    });
    // Worked through: -11 gives (11 + 1) * 2 / 3 = 8, 12 gives 26 / 3 = 8, -13 gives 28 / 3 = 9
    // and -8 gives 18 / 3 = 6, each with the sign of the menu font.
    struct { LONG menu, small; } cases[] = {{-11, -8}, {12, 8}, {-13, -9}, {-8, -6}};
    for (const auto& c : cases) {
        // Each case starts from the saved metrics, so the menu font height is all that differs
        // between them.
        NONCLIENTMETRICS ncm = saved;
        ncm.lfMenuFont.lfHeight = c.menu;
        ASSERT_TRUE(::SystemParametersInfo(SPI_SETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
        // The last argument of the call above is 0, so no window is told of the change and the
        // fonts must be rebuilt by hand.
        g_razpGlobalData.UpdateFonts();
        EXPECT_EQ(c.menu, FontOf(g_razpGlobalData.fontRegular).lfHeight);
        EXPECT_EQ(c.small, FontOf(g_razpGlobalData.fontSmall).lfHeight) << "menu font " << c.menu;
    }
}

// Puts a font of known size in place of fontRegular and has the text sizes measured again, so both
// pads are covered whatever menu font the desktop uses.
TEST(GlobalData, TextPadThresholds)
{
    // Below 15 pixels of cell height the pad is 2, from 15 up it is 5.
    struct { int height; int pad; } cases[] = {{-10, 2}, {-14, 5}};
    for (const auto& c : cases) {
        // A negative height leaves out the internal leading, so the cell is taller than the number
        // says. That is why the measured tmHeight, and not c.height, is compared with 15 below.
        HFONT font = ::CreateFontA(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                   "Tahoma");
        HDC hdc = ::GetDC(NULL);
        HGDIOBJ old = ::SelectObject(hdc, font);
        TEXTMETRIC tm = {};
        ::GetTextMetrics(hdc, &tm);
        ::SelectObject(hdc, old);
        ::ReleaseDC(NULL, hdc);

        CFont saved;
        // Detach moves the original handle out without deleting it, so the same font can be put
        // back after the case.
        saved.Attach(g_razpGlobalData.fontRegular.Detach());
        g_razpGlobalData.fontRegular.Attach(font);
        // UpdateFonts would build fontRegular afresh and lose the test font; UpdateTextMetrics
        // measures the font that is there.
        g_razpGlobalData.UpdateTextMetrics();
        if (c.pad == 2)
            ASSERT_LT(tm.tmHeight, 15);
        else
            ASSERT_GE(tm.tmHeight, 15);
        EXPECT_EQ(tm.tmHeight + c.pad, g_razpGlobalData.nTextHeightHorz) << c.height;
        EXPECT_EQ(tm.tmMaxCharWidth + c.pad, g_razpGlobalData.nTextWidthHorz) << c.height;
        // Deletes the test font, which fontRegular owns since Attach. The object must be empty
        // before the saved handle is attached again.
        g_razpGlobalData.fontRegular.DeleteObject();
        g_razpGlobalData.fontRegular.Attach(saved.Detach());
        g_razpGlobalData.UpdateTextMetrics();
    }
}

// The name is built from the class's attributes, so a second request for the same ones gives the
// same name and finds the class already there.
TEST(GlobalData, RegisterWindowClassRegistersOnce)
{
    const CString name1 = CRAZPGlobalData::RegisterWindowClass("RAZPDrawTest");
    const CString name2 = CRAZPGlobalData::RegisterWindowClass("RAZPDrawTest");
    EXPECT_EQ(name1, name2);
    CString expected;
    // The 8 is CS_DBLCLKS and the 16 is COLOR_BTNFACE + 1, as the class data below confirms. The
    // format is hexadecimal, so the name ends in ":10".
    expected.Format("%s:%x:%x:%x:%x", "RAZPDrawTest", (UINT)(UINT_PTR)AfxGetInstanceHandle(), 8,
                    (UINT)(UINT_PTR)::LoadCursor(NULL, IDC_ARROW), 16);
    EXPECT_EQ(expected, name1);

    WNDCLASS wc = {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), name1, &wc));
    EXPECT_EQ((UINT)CS_DBLCLKS, wc.style);
    EXPECT_EQ((HBRUSH)(COLOR_BTNFACE + 1), wc.hbrBackground);
    EXPECT_EQ(::LoadCursor(NULL, IDC_ARROW), wc.hCursor);

    // One registration: the first unregister succeeds, the second fails.
    EXPECT_TRUE(::UnregisterClass(name1, AfxGetInstanceHandle()));
    EXPECT_FALSE(::UnregisterClass(name1, AfxGetInstanceHandle()));
}

TEST(GlobalData, FixedNumbersAndOptionalEntryPoints)
{
    EXPECT_EQ(4, g_razpGlobalData.nDragFrameThicknessFloat);
    EXPECT_EQ(3, g_razpGlobalData.nDragFrameThicknessDock);
    EXPECT_EQ(14, g_razpGlobalData.nAutoHideToolBarSpacing);
    EXPECT_EQ(4, g_razpGlobalData.nAutoHideToolBarMargin);
    EXPECT_EQ(50, g_razpGlobalData.nDockedBarMaxSizePercent);
    EXPECT_EQ(-1, g_razpGlobalData.nMaxToolTipWidth);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSMICON), g_razpGlobalData.cxSmallIcon);
    EXPECT_EQ(nullptr, g_razpGlobalData.pfnAccessibleResult);
    EXPECT_EQ(0, g_razpGlobalData.GetAccessibleResult(NULL, NULL));
    EXPECT_FALSE(::IsRectEmpty(&g_razpGlobalData.rectDesktopWorkArea));

    const int bpp = g_razpGlobalData.nBitsPerPixel;
    // 15 and 16 lie on either side of the depth from which alpha glyphs are drawn. The real depth
    // is put back below because other drawing code reads the same field.
    g_razpGlobalData.nBitsPerPixel = 15;
    EXPECT_FALSE(g_razpGlobalData.CanDrawAlphaGlyphs());
    g_razpGlobalData.nBitsPerPixel = 16;
    EXPECT_TRUE(g_razpGlobalData.CanDrawAlphaGlyphs());
    g_razpGlobalData.nBitsPerPixel = bpp;

    auto saved = g_razpGlobalData.pfnSetLayeredWindowAttributes;
    // Stands for a system without this entry point: the wrapper must return FALSE and not call
    // through a null pointer.
    g_razpGlobalData.pfnSetLayeredWindowAttributes = NULL;
    EXPECT_FALSE(g_razpGlobalData.SetLayeredAttrib(NULL, 0, 255, LWA_ALPHA));
    g_razpGlobalData.pfnSetLayeredWindowAttributes = saved;
}

// The search starts above the window it is given and passes plain child windows until it meets a
// frame. A null pointer or a CWnd without a window gives null.
TEST(GlobalData, ParentFrame)
{
    EXPECT_EQ(nullptr, RAZPGetParentFrame(NULL));
    CWnd unattached;
    EXPECT_EQ(nullptr, RAZPGetParentFrame(&unattached));

    CFrameWnd* frame = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(frame->Create(NULL, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150)));
    CWnd child, grandChild;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(5, 5, 80, 80),
                             frame, 1));
    ASSERT_TRUE(grandChild.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                                  CRect(5, 5, 20, 20), &child, 2));
    EXPECT_EQ(frame, RAZPGetParentFrame(&grandChild));
    EXPECT_EQ(frame, RAZPGetParentFrame(&child));
    EXPECT_EQ(nullptr, RAZPGetParentFrame(frame));  // a frame's own chain has none above it
    // Windows are destroyed from the innermost outwards while their CWnd objects still exist. The
    // frame deletes itself in its DestroyWindow, so the pointer must not be used after that.
    grandChild.DestroyWindow();
    child.DestroyWindow();
    frame->DestroyWindow();
}

// A bar floating in a mini frame belongs to the frame the mini frame was made
// for (an inner frame, as an MDI child is), not to the mini frame's owner.
TEST(GlobalData, ParentFrameOfABarInAMiniFrameIsTheFrameItWasMadeFor)
{
    CFrameWnd* main = new CFrameWnd;  // each deletes itself when destroyed
    ASSERT_TRUE(main->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CFrameWnd* inner = new CFrameWnd;
    ASSERT_TRUE(inner->Create(NULL, "inner", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 150), main));
    CRAZPMiniFrameWnd* mini = new CRAZPMiniFrameWnd;
    // The recorded frame is inner while the owner given to CreateEx is main, so the two possible
    // answers differ and the test can tell which one was followed.
    mini->m_hParentFrame = inner->GetSafeHwnd();
    // The qualified name calls CWnd's own CreateEx. With WS_POPUP the window passed in becomes the
    // owner, not the parent, as the next check confirms.
    ASSERT_TRUE(mini->CWnd::CreateEx(0, CRAZPGlobalData::RegisterWindowClass(_T("RAZPMiniFrame")), _T("mini"),
                                     WS_POPUP, CRect(320, 0, 420, 100), main, 0));
    ASSERT_EQ(main->GetSafeHwnd(), ::GetWindow(mini->GetSafeHwnd(), GW_OWNER));
    CWnd bar;
    ASSERT_TRUE(bar.Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 20, 20), mini, 1));
    EXPECT_EQ(inner, RAZPGetParentFrame(&bar));
    EXPECT_EQ(inner, RAZPGetParentFrame(mini));
    EXPECT_EQ(main, RAZPGetParentFrame(inner));
    bar.DestroyWindow();
    mini->DestroyWindow();
    // Destroys inner too, as it is a child window of main, and both objects delete themselves.
    main->DestroyWindow();
}

// The frame state goes to the workspace's state loading with the frame's part.
TEST(GlobalData, FrameStatesAreLoadedThroughTheWorkspace)
{
    // Overrides LoadState to record what it is given and read nothing, so the test sees exactly
    // what the two frame functions pass on.
    class CRecordingWorkspace : public CRAZPWorkspaceManager
    {
    public:
        CString strSection;
        CRAZPFrameImpl* pImpl = NULL;
        BOOL LoadState(LPCTSTR lpszProfileSection, CRAZPFrameImpl* pFrameImpl) override
        {
            strSection = lpszProfileSection;
            pImpl = pFrameImpl;
            return TRUE;
        }
    } workspace;
    // Neither frame gets a window; the calls need just the CRAZPFrameImpl part of each object.
    CRAZPFrameWnd frame;
    CRAZPMDIFrameWnd mdiFrame;
    EXPECT_TRUE(workspace.LoadFrameState(&frame, _T("FullScreen")));
    EXPECT_EQ(workspace.pImpl, frame.GetFrameImpl());
    EXPECT_STREQ(workspace.strSection, _T("FullScreen"));
    EXPECT_TRUE(workspace.LoadMDIFrameState(&mdiFrame, _T("Mdi")));
    EXPECT_EQ(workspace.pImpl, mdiFrame.GetFrameImpl());
    EXPECT_STREQ(workspace.strSection, _T("Mdi"));
    EXPECT_FALSE(workspace.LoadFrameState(NULL, _T("None")));
}

// A parent that erases its background red left of x = 25, blue from there.
LRESULT CALLBACK TwoColourParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_ERASEBKGND) {
        HDC hdc = (HDC)wp;
        RECT rc;
        ::GetClientRect(hwnd, &rc);
        // FillRect leaves out the right edge, so red ends at x = 24 and blue starts at 25 with no
        // overlap.
        RECT left = {0, 0, 25, rc.bottom}, right = {25, 0, rc.right, rc.bottom};
        HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0)), blue = ::CreateSolidBrush(RGB(0, 0, 255));
        ::FillRect(hdc, &left, red);
        ::FillRect(hdc, &right, blue);
        ::DeleteObject(red);
        ::DeleteObject(blue);
        // A nonzero result says the background has been erased, so the system does not do it
        // again.
        return 1;
    }
    return ::DefWindowProc(hwnd, msg, wp, lp);
}

TEST(GlobalData, DrawParentBackgroundByEraseMessage)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TwoColourParentProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    wc.lpszClassName = "RAZPDrawTestParent";
    ::RegisterClassA(&wc);
    HWND parent = ::CreateWindowExA(0, "RAZPDrawTestParent", "", WS_POPUP, 0, 0, 100, 60, NULL,
                                    NULL, ::GetModuleHandle(NULL), NULL);
    HWND hwndChild = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 20,
                                       parent, NULL, ::GetModuleHandle(NULL), NULL);
    CWnd child;
    child.Attach(hwndChild);

    auto saved = g_razpGlobalData.pfnDrawThemeParentBackground;
    // Without the theme entry point the function has to fall back on sending the parent
    // WM_ERASEBKGND, which is the path under test.
    g_razpGlobalData.pfnDrawThemeParentBackground = NULL;
    draw_test::DibDC dib(30, 20, RGB(255, 255, 255));
    EXPECT_TRUE(g_razpGlobalData.DrawParentBackground(&child, dib.pdc()));
    // The child starts at x = 10 of the parent: the colours change at 15.
    EXPECT_EQ(RGB(255, 0, 0), dib.At(14, 5));
    // The parent's drawing is shifted by the child's position: its colour edge at 25 lands at 25 -
    // 10 = 15 in the child's DC.
    EXPECT_EQ(RGB(0, 0, 255), dib.At(15, 5));
    EXPECT_EQ(RGB(0, 0, 255), dib.At(29, 19));

    // With a rectangle only that part is painted; the clip is removed after.
    draw_test::DibDC part(30, 20, RGB(255, 255, 255));
    RECT rc = {0, 0, 10, 10};
    EXPECT_TRUE(g_razpGlobalData.DrawParentBackground(&child, part.pdc(), &rc));
    EXPECT_EQ(RGB(255, 0, 0), part.At(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), part.At(20, 15));
    // GetClipRgn copies into a region that already exists, so an empty one is made for it. A
    // result of 0 means that the DC has no clip region.
    HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, ::GetClipRgn(part.hdc(), clip));
    ::DeleteObject(clip);
    g_razpGlobalData.pfnDrawThemeParentBackground = saved;

    // The CWnd gives up the handle before its window goes. Destroying the parent destroys the
    // static child with it.
    child.Detach();
    ::DestroyWindow(parent);
}

}  // namespace
