// Menu items and toolbars in the test frame: the states the show-all item
// is drawn in, the menu show delay read through the registry wrapper, the
// shortcut keys of menu and customize-menu items with a keyboard manager,
// toolbars that share a row with their sibling going to two rows, and the
// font horizontal bars measure and paint with.
#include <gtest/gtest.h>

#include "RAZPCustomizeMenuButton.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPGlobalData.h"
#include "RAZPKeyboardManager.h"
#include "RAZPRegistry.h"
#include "RAZPShowAllButton.h"
#include "RAZPVisualManager.h"
#include "popup_test_host.h"

// Records what the popup menu bar opens and reads through the wrapper.
class CMenuDelayRegistry : public CRAZPRegistry
{
    DECLARE_DYNCREATE(CMenuDelayRegistry)

public:
    static CStringArray s_arCalls;
    BOOL Open(LPCTSTR lpszPath) override
    {
        s_arCalls.Add(CString(m_bNoWrite ? _T("open read-only ") : _T("open ")) + lpszPath);
        return CRAZPRegistry::Open(lpszPath);
    }
    BOOL ReadString(LPCTSTR lpszValue, CString& strValue) override
    {
        s_arCalls.Add(CString(_T("read ")) + lpszValue);
        return CRAZPRegistry::ReadString(lpszValue, strValue);
    }
};
IMPLEMENT_DYNCREATE(CMenuDelayRegistry, CRAZPRegistry)
CStringArray CMenuDelayRegistry::s_arCalls;

namespace ORVISK_TEST_FILE {

using namespace popup_test;

class CSelfDeletingBar : public CRAZPToolBar
{
public:
    void PostNcDestroy() override { delete this; }
};

// Records the state of each show-all item drawn.
class CShowAllStateManager : public CRAZPVisualManager
{
public:
    CShowAllStateManager() : CRAZPVisualManager(TRUE) { OnUpdateSystemColors(); }
    BOOL DrawShowAllItem(CDC* pDC, CRect rect, UINT_PTR uiState) override
    {
        m_arStates.push_back((int)uiState);
        return CRAZPVisualManager::DrawShowAllItem(pDC, rect, uiState);
    }
    std::vector<int> m_arStates;
};

// A button that records the font selected when it is measured and drawn.
class CFontProbeButton : public CRAZPToolbarButton
{
public:
    CFontProbeButton() : CRAZPToolbarButton(ID_TOOL_CMD, -1, _T("Probe")) { m_bShowText = TRUE; }
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override
    {
        m_hFontMeasured = (HFONT)::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
        return CRAZPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override
    {
        m_hFontDrawn = (HFONT)::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
        CRAZPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    }
    HFONT m_hFontMeasured = NULL;
    HFONT m_hFontDrawn = NULL;
};

// A frame whose active document frame is a second frame with its own keys.
class CDocumentKeysFrame : public CPopupTestFrame
{
public:
    CFrameWnd* m_pDocFrame = NULL;
    CFrameWnd* GetActiveFrame() override { return m_pDocFrame != NULL ? m_pDocFrame : this; }
};

HACCEL MakeAccel(WORD vk, WORD cmd)
{
    ACCEL accel = {FVIRTKEY, vk, cmd};
    return ::CreateAcceleratorTable(&accel, 1);
}

class MenuItemsTest : public PopupFrameTest
{
protected:
    // A toolbar of the frame docked at the top, with one text button.
    CRAZPToolBar* DockedBar(CRAZPToolBar* pBar, UINT uiID, LPCTSTR lpszText)
    {
        if (!pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, uiID))
            return NULL;
        CRAZPToolbarButton* pButton = new CRAZPToolbarButton(ID_TOOL_CMD, -1, lpszText);
        pButton->m_bShowText = TRUE;
        pBar->InsertButton(*pButton);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
        pFrame->RecalcLayout();
        PumpMessages(30);
        return pBar;
    }
};

int RowIndexOf(CRAZPToolBar* pBar)
{
    CRAZPDockBar* pDockBar = pBar->GetParentDockBar();
    return pDockBar != NULL ? pDockBar->GetRowIndex(pBar->GetDockBarRow()) : -1;
}

TEST_F(MenuItemsTest, TheShowAllItemIsDrawnNormalHighlightedAndPressedOrChecked)
{
    CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
    HMENU hMenu = BuildSmallMenu();
    CRAZPToolbarMenuButton* pFile = new CRAZPToolbarMenuButton(0, hMenu, -1, _T("&File"));
    ::DestroyMenu(hMenu);
    pFile->m_bShowText = TRUE;
    ASSERT_GE(pBar->InsertButton(*pFile), 0);
    pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();
    PumpMessages(30);

    CShortenedMenusScope shortened(ID_NEW, ID_OPEN);
    g_bShowAllMenusAfterDelay = FALSE;
    CShowAllStateManager manager;
    CRAZPVisualManager* pOldManager = CRAZPVisualManager::GetInstance();
    g_pVisualManager = &manager;

    ASSERT_TRUE(pFile->OpenPopupMenu(NULL));
    CRAZPPopupMenu* pPopup = pFile->m_pPopupMenu;
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    const int iShowAll = pPopup->GetMenuItemCount() - 1;
    CRAZPToolbarButton* pShowAll = pMenuBar->GetButton(iShowAll);
    ASSERT_TRUE(pShowAll->IsKindOf(RUNTIME_CLASS(CRAZPShowAllButton)));

    auto repaint = [&] {
        manager.m_arStates.clear();
        pMenuBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(20);
        return manager.m_arStates.empty() ? -1 : manager.m_arStates.back();
    };
    EXPECT_EQ(repaint(), 0) << "normal";
    // The real mouse rests on the item.
    const CPoint pt = ItemPoint(pPopup, iShowAll);
    MoveTo(pt - CPoint(3, 0), 30);
    MoveTo(pt, 60);
    ASSERT_EQ(pMenuBar->GetHighlightedButton(), pShowAll);
    EXPECT_EQ(repaint(), 2) << "highlighted";
    // Away from it again, checked and pressed.
    MoveTo(ItemPoint(pPopup, 0), 60);
    ASSERT_NE(pMenuBar->GetHighlightedButton(), pShowAll);
    for (UINT nStyle : {(UINT)TBBS_CHECKED, (UINT)TBBS_PRESSED})
    {
        pShowAll->m_nStyle |= nStyle;
        EXPECT_EQ(repaint(), 1) << nStyle;
        pShowAll->m_nStyle &= ~nStyle;
    }
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);

    g_pVisualManager = pOldManager;
    g_bShowAllMenusAfterDelay = TRUE;
}

// The delay is read once, through the registry wrapper opened read-only on
// the desktop settings; a string above 5000 is cut to 5000, anything but a
// string leaves 500.
// Keeps the desktop's "MenuShowDelay" value and the process-wide delay and
// registry class of the test, and puts them back however the test ends.
class CMenuShowDelayScope
{
public:
    CMenuShowDelayScope()
    {
        ::RegCreateKeyA(HKEY_CURRENT_USER, "Control Panel\\Desktop", &m_hKey);
        DWORD cb = sizeof(m_szSaved) - 1;
        m_bHadValue = ::RegQueryValueExA(m_hKey, "MenuShowDelay", NULL, &m_dwType, (LPBYTE)m_szSaved, &cb) ==
                      ERROR_SUCCESS;
        m_cbSaved = cb;
        m_nOldDelay = g_nMenuShowDelay;
        m_pOldClass = g_pRegistryRuntimeClass;
    }
    ~CMenuShowDelayScope()
    {
        g_pRegistryRuntimeClass = m_pOldClass;
        g_nMenuShowDelay = m_nOldDelay;
        ::RegDeleteValueA(m_hKey, "MenuShowDelay");
        if (m_bHadValue)
            ::RegSetValueExA(m_hKey, "MenuShowDelay", 0, m_dwType, (const BYTE*)m_szSaved, m_cbSaved);
        ::RegCloseKey(m_hKey);
    }
    HKEY Key() const { return m_hKey; }

private:
    HKEY m_hKey = NULL;
    char m_szSaved[64] = {};
    DWORD m_cbSaved = 0;
    DWORD m_dwType = 0;
    bool m_bHadValue = false;
    int m_nOldDelay = -1;
    CRuntimeClass* m_pOldClass = NULL;
};

// The delay is read once, through the registry wrapper opened read-only on
// the desktop settings; a string above 5000 is cut to 5000, anything but a
// string leaves 500.
TEST_F(MenuItemsTest, TheMenuShowDelayIsReadReadOnlyThroughTheRegistryWrapper)
{
    CMenuShowDelayScope scope;
    ASSERT_NE(scope.Key(), (HKEY)NULL);
    g_pRegistryRuntimeClass = RUNTIME_CLASS(CMenuDelayRegistry);

    struct Case
    {
        const char* name;
        DWORD dwType;  // 0: no value
        const char* pszValue;
        DWORD dwValue;
        int nDelay;
    } const cases[] = {
        {"string", REG_SZ, "120", 0, 120},
        {"above the limit", REG_SZ, "9000", 0, 5000},
        {"missing", 0, NULL, 0, 500},
        {"a number, not a string", REG_DWORD, NULL, 300, 500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::RegDeleteValueA(scope.Key(), "MenuShowDelay");
        if (c.dwType == REG_SZ)
            ::RegSetValueExA(scope.Key(), "MenuShowDelay", 0, REG_SZ, (const BYTE*)c.pszValue,
                             (DWORD)strlen(c.pszValue) + 1);
        else if (c.dwType == REG_DWORD)
            ::RegSetValueExA(scope.Key(), "MenuShowDelay", 0, REG_DWORD, (const BYTE*)&c.dwValue, sizeof(DWORD));
        CMenuDelayRegistry::s_arCalls.RemoveAll();
        g_nMenuShowDelay = -1;
        for (int nOpen = 0; nOpen < 2; nOpen++)  // read by the first popup only
        {
            CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(120, 100), BuildSmallMenu());
            ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
            pPopup->SendMessage(WM_CLOSE);
            PumpMessages(20);
        }
        EXPECT_EQ(g_nMenuShowDelay, c.nDelay);
        ASSERT_EQ(CMenuDelayRegistry::s_arCalls.GetSize(), 2);
        EXPECT_EQ(CMenuDelayRegistry::s_arCalls[0], CString(_T("open read-only Control Panel\\Desktop")));
        EXPECT_EQ(CMenuDelayRegistry::s_arCalls[1], CString(_T("read MenuShowDelay")));
    }
}

// With a keyboard manager a menu item shows its command's keys after a tab:
// those of the frame that owns the menu, else those of the active document's
// frame; a customize-menu item too. Without a manager the text stays.
TEST_F(MenuItemsTest, MenuItemsShowTheShortcutsOfTheFrameElseOfTheActiveDocument)
{
    pFrame->DestroyWindow();
    PumpMessages(20);
    CDocumentKeysFrame* pKeysFrame = new CDocumentKeysFrame;
    pFrame = pKeysFrame;
    ASSERT_TRUE(pKeysFrame->Create(NULL, _T("Keys host"), WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(60, 60, 700, 500)));
    orvisk_test::Activate(pKeysFrame->GetSafeHwnd());
    CFrameWnd* pDocFrame = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(pDocFrame->Create(NULL, _T("Document"), WS_POPUP, CRect(0, 0, 50, 50)));
    pKeysFrame->m_hAccelTable = MakeAccel(VK_F5, ID_NEW);
    pDocFrame->m_hAccelTable = MakeAccel(VK_F6, ID_OPEN);
    pKeysFrame->m_pDocFrame = pDocFrame;

    struct Case
    {
        const char* name;
        BOOL bManager;
        LPCTSTR lpszNew;
        LPCTSTR lpszOpen;
    } const cases[] = {
        {"no manager", FALSE, _T("&New"), _T("&Open")},
        {"manager", TRUE, _T("&New\tF5"), _T("&Open\tF6")},
    };
    CRAZPKeyboardManager manager;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_pKeyboardManager = c.bManager ? &manager : NULL;
        CRAZPPopupMenu* pPopup = OpenPopup(pKeysFrame, CPoint(120, 100), BuildSmallMenu());
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
        EXPECT_EQ(pMenuBar->GetButton(ItemIndex(pPopup, ID_NEW))->m_strText, CString(c.lpszNew));
        EXPECT_EQ(pMenuBar->GetButton(ItemIndex(pPopup, ID_OPEN))->m_strText, CString(c.lpszOpen));

        // A customize-menu item in the same menu.
        CRAZPCustomizeMenuButton* pItem = new CRAZPCustomizeMenuButton(ID_NEW, NULL, -1, _T("&New"));
        ASSERT_GE(pMenuBar->InsertButton(*pItem), 0);
        ASSERT_TRUE(pItem->m_bMenuMode);
        pPopup->RecalcLayout();
        PumpMessages(20);
        EXPECT_EQ(pItem->m_strText, CString(c.lpszNew));
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(20);
    }
    g_pKeyboardManager = NULL;
    pKeysFrame->m_pDocFrame = NULL;
    pDocFrame->DestroyWindow();
}

// "Two rows" puts the bar on a new row right after the row it shared with
// its sibling, above a third bar that had the next row.
TEST_F(MenuItemsTest, SplittingTheSiblingRowInsertsARowRightAfterIt)
{
    CRAZPToolBar* pBar = DockedBar(&pFrame->m_wndToolBar, 0xE801, _T("First"));
    ASSERT_NE(pBar, (CRAZPToolBar*)NULL);
    CRAZPToolBar* pSibling = DockedBar(new CSelfDeletingBar, 0xE802, _T("Sibling"));
    ASSERT_NE(pSibling, (CRAZPToolBar*)NULL);
    CRAZPToolBar* pThird = DockedBar(new CSelfDeletingBar, 0xE803, _T("Third"));
    ASSERT_NE(pThird, (CRAZPToolBar*)NULL);
    pBar->SetSiblingToolBar(pSibling);
    if (!pBar->IsInSiblingRow())
        pBar->JoinSiblingRow();
    pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_TRUE(pBar->IsInSiblingRow());
    const int iShared = RowIndexOf(pBar);
    ASSERT_EQ(RowIndexOf(pThird), iShared + 1);

    pBar->SplitSiblingRow();
    pFrame->RecalcLayout();
    PumpMessages(30);
    EXPECT_FALSE(pBar->IsInSiblingRow());
    EXPECT_TRUE(pBar->IsSiblingOnSameDockBar());
    CRAZPToolBar* pMoved = RowIndexOf(pBar) == iShared ? pSibling : pBar;
    CRAZPToolBar* pStayed = pMoved == pBar ? pSibling : pBar;
    EXPECT_EQ(RowIndexOf(pStayed), iShared);
    EXPECT_EQ(RowIndexOf(pMoved), iShared + 1);
    EXPECT_EQ(RowIndexOf(pThird), iShared + 2);
    // On the screen too: the moved bar lies between the two others.
    EXPECT_GE(WindowRect(pMoved).top, WindowRect(pStayed).bottom);
    EXPECT_GE(WindowRect(pThird).top, WindowRect(pMoved).bottom);
    pBar->SetSiblingToolBar(NULL);
}

// A bar paired with another forgets it when the other is destroyed: joining
// or splitting the row afterwards finds no sibling to move.
TEST_F(MenuItemsTest, ABarForgetsItsSiblingWhenTheSiblingIsDestroyed)
{
    CRAZPToolBar* pBar = DockedBar(&pFrame->m_wndToolBar, 0xE801, _T("First"));
    ASSERT_NE(pBar, (CRAZPToolBar*)NULL);
    CRAZPToolBar* pSibling = DockedBar(new CSelfDeletingBar, 0xE802, _T("Sibling"));
    ASSERT_NE(pSibling, (CRAZPToolBar*)NULL);
    pBar->SetSiblingToolBar(pSibling);
    ASSERT_TRUE(pBar->IsSiblingOnSameDockBar());

    pFrame->RemoveControlBar(pSibling);
    pSibling->DestroyWindow();  // deletes it
    PumpMessages(10);
    EXPECT_EQ(pBar->m_pSiblingBar, (CRAZPToolBar*)NULL);
    EXPECT_FALSE(pBar->IsSiblingOnSameDockBar());
    EXPECT_FALSE(pBar->IsInSiblingRow());
    const int iRow = RowIndexOf(pBar);
    pBar->JoinSiblingRow();
    pBar->SplitSiblingRow();
    EXPECT_EQ(RowIndexOf(pBar), iRow);
}

// Horizontal bars measure and paint with the stock GUI font when the
// control bars' system-font switch is on, else with the regular font;
// vertical bars always with the vertical font.
TEST_F(MenuItemsTest, HorizontalBarsUseTheSystemFontWhenTheSwitchIsOn)
{
    CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
    CFontProbeButton* pProbe = new CFontProbeButton;
    ASSERT_GE(pBar->InsertButton(*pProbe), 0);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);

    const HFONT hGui = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    const HFONT hRegular = (HFONT)g_razpGlobalData.fontRegular.GetSafeHandle();
    const HFONT hVert = (HFONT)g_razpGlobalData.fontVert.GetSafeHandle();
    ASSERT_NE(hGui, hRegular);
    struct Case
    {
        const char* name;
        BOOL bSystemFont;
        UINT uiDockBar;
        HFONT hFont;
    } const cases[] = {
        {"horizontal, switch off", FALSE, AFX_IDW_DOCKBAR_TOP, hRegular},
        {"horizontal, switch on", TRUE, AFX_IDW_DOCKBAR_TOP, hGui},
        {"vertical, switch on", TRUE, AFX_IDW_DOCKBAR_LEFT, hVert},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRAZPControlBar::s_bUseSystemFont = c.bSystemFont;
        pFrame->DockControlBar(pBar, c.uiDockBar);
        pFrame->RecalcLayout();
        pProbe->m_hFontMeasured = pProbe->m_hFontDrawn = NULL;
        pBar->RecalcLayout();
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(30);
        EXPECT_EQ(pProbe->m_hFontMeasured, c.hFont);
        EXPECT_EQ(pProbe->m_hFontDrawn, c.hFont);
    }
    CRAZPControlBar::s_bUseSystemFont = FALSE;
}

}  // namespace
