// Records of the control buttons from elsewhere: a stored width, list height
// or style beyond what a bar shows makes a bounded child control of the bar.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPToolbarFontCombo.h"
#include "controls_host.h"
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;
using namespace controls_test;

// The widest control a record makes (and the tallest combo list).
const int kWidest = 8192;

struct RecordCase
{
    const char* name;
    std::function<CRAZPToolbarButton*()> fnNew;  // a button of the kind, default-made
    int nWidth;                                  // stored width
    int nListHeight;                             // stored list height of a combo (ignored by the edit)
    DWORD dwStyle;                               // stored style
    int nWidthLoaded;                            // the width the loaded button has
};

void SetRecordFields(CRAZPToolbarButton& button, const RecordCase& c)
{
    if (CRAZPToolbarEditBoxButton* pEdit = DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, &button)) {
        pEdit->m_iWidth = c.nWidth;
        pEdit->m_dwStyle = c.dwStyle;
    } else if (CRAZPToolbarComboBoxButton* pCombo = DYNAMIC_DOWNCAST(CRAZPToolbarComboBoxButton, &button)) {
        pCombo->m_iWidth = c.nWidth;
        pCombo->m_dwStyle = c.dwStyle;
        pCombo->SetDropDownHeight(c.nListHeight);
    }
}

using ControlRecordTest = ControlsOnToolbarTest;

TEST_F(ControlRecordTest, AHugeWidthOrATopLevelStyleLoadsAsABoundedChildOfTheBar)
{
    const DWORD kTopLevel = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
    const RecordCase cases[] = {
        {"edit, huge width, no child style", [] { return new CRAZPToolbarEditBoxButton; }, 1000000, 0,
         WS_VISIBLE | ES_AUTOHSCROLL, kWidest},
        {"edit, negative width, top-level style", [] { return new CRAZPToolbarEditBoxButton; }, -40, 0,
         kTopLevel | WS_VISIBLE | ES_AUTOHSCROLL, 1},
        {"combo, huge width and list, top-level style", [] { return new CRAZPToolbarComboBoxButton; }, 0x7FFFFFFF,
         1000000, kTopLevel | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, kWidest},
        {"font size combo, huge width, no child style", [] { return new CRAZPToolbarFontSizeCombo; }, 1000000,
         0x7FFFFFFF, WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, kWidest},
        {"font combo, huge width and list, maximized pop-up", [] { return new CRAZPToolbarFontCombo; }, 1000000,
         1000000, WS_POPUP | WS_MAXIMIZE | WS_VISIBLE | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, kWidest},
    };
    UINT nBarID = 0xE800;
    for (const RecordCase& c : cases) {
        std::unique_ptr<CRAZPToolbarButton> pSource(c.fnNew());
        pSource->m_nID = kCmdEdit;
        SetRecordFields(*pSource, c);
        const std::vector<BYTE> record = StoreBytes(*pSource);

        CRAZPToolbarButton* pLoaded = c.fnNew();
        ASSERT_TRUE(LoadBytes(*pLoaded, record)) << c.name;
        EXPECT_EQ(pLoaded->Rect().Width(), c.nWidthLoaded) << c.name;
        CTestToolBar* pBar = AddBar(nBarID++, pLoaded);
        ASSERT_NE(pBar, (CTestToolBar*)NULL) << c.name;
        const HWND hwndControl = pLoaded->GetHwnd();
        ASSERT_NE(hwndControl, (HWND)NULL) << c.name;
        const DWORD dwStyle = (DWORD)::GetWindowLong(hwndControl, GWL_STYLE);
        EXPECT_EQ(::GetParent(hwndControl), pBar->GetSafeHwnd()) << c.name;
        EXPECT_TRUE(dwStyle & WS_CHILD) << c.name;
        EXPECT_EQ(dwStyle & (WS_POPUP | WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZE), 0u) << c.name;
        CRect rect;
        ::GetWindowRect(hwndControl, rect);
        EXPECT_LE(rect.Width(), kWidest) << c.name;
        EXPECT_LE(rect.Height(), kWidest) << c.name;
        // Saved again, the record holds the bounded width.
        std::unique_ptr<CRAZPToolbarButton> pAgain(c.fnNew());
        ASSERT_TRUE(LoadBytes(*pAgain, StoreBytes(*pLoaded))) << c.name;
        EXPECT_EQ(pAgain->Rect().Width(), c.nWidthLoaded) << c.name;
    }
}

// A sorted combo's items of one text keep their order and their data
// through a save and a load: the record saved from the loaded combo is the
// record it was loaded from.
TEST_F(ControlRecordTest, ASortedComboKeepsItemsOfOneTextInTheirOrder)
{
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT;
    CRAZPToolbarComboBoxButton* pSource = new CRAZPToolbarComboBoxButton(kCmdEdit, -1, dwStyle, 120);
    pSource->AddItem(_T("same"), 1);
    pSource->AddItem(_T("samf"), 2);
    pSource->AddItem(_T("other"), 3);
    // The button takes no second item of a text: the record names "same" twice.
    std::vector<BYTE> record = StoreBytes(*pSource);
    const char szOther[] = "samf";
    auto at = std::search(record.begin(), record.end(), szOther, szOther + 4);
    ASSERT_NE(at, record.end());
    at[3] = 'e';
    delete pSource;

    std::vector<BYTE> loaded = record;
    for (int nLoad = 0; nLoad < 2; nLoad++) {
        CRAZPToolbarComboBoxButton* pLoaded = new CRAZPToolbarComboBoxButton;
        ASSERT_TRUE(LoadBytes(*pLoaded, loaded)) << nLoad;
        ASSERT_NE(AddBar((UINT)(0xE801 + nLoad), pLoaded), (CTestToolBar*)NULL) << nLoad;
        ASSERT_NE(pLoaded->GetHwnd(), (HWND)NULL) << nLoad;
        loaded = StoreBytes(*pLoaded);
        // The record of the first load is the record of the second.
        if (nLoad == 0)
            record = loaded;
        EXPECT_EQ(record, loaded) << "load " << nLoad;
        ASSERT_EQ(pLoaded->GetCount(), 3) << nLoad;
        EXPECT_STREQ(pLoaded->GetItem(0), _T("other")) << nLoad;
        EXPECT_EQ(pLoaded->GetItemData(0), (DWORD_PTR)3) << nLoad;
        EXPECT_EQ(pLoaded->GetItemData(1), (DWORD_PTR)1) << nLoad;
        EXPECT_EQ(pLoaded->GetItemData(2), (DWORD_PTR)2) << nLoad;
    }
}

// A record whose items a sorted, lower-case combo reorders and changes
// loads as the combo holds them, the selected item found by its text: the
// record saved from it loads back into the same record.
TEST_F(ControlRecordTest, ASortedLowerCaseComboSelectsTheRecordsItemByItsText)
{
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_LOWERCASE;
    CRAZPToolbarComboBoxButton source(kCmdEdit, -1, dwStyle, 120);
    source.AddItem(_T("Vivotek"), 1);
    source.AddItem(_T("Brickcom"), 2);
    source.SelectItem(0);
    std::vector<BYTE> loaded = StoreBytes(source);

    std::vector<BYTE> first;
    for (int nLoad = 0; nLoad < 2; nLoad++) {
        CRAZPToolbarComboBoxButton* pLoaded = new CRAZPToolbarComboBoxButton;
        ASSERT_TRUE(LoadBytes(*pLoaded, loaded)) << nLoad;
        ASSERT_NE(AddBar((UINT)(0xE800 + nLoad), pLoaded), (CTestToolBar*)NULL) << nLoad;
        ASSERT_NE(pLoaded->GetHwnd(), (HWND)NULL) << nLoad;
        ASSERT_EQ(pLoaded->GetCount(), 2) << nLoad;
        EXPECT_STREQ(pLoaded->GetItem(0), _T("brickcom")) << nLoad;
        EXPECT_EQ(pLoaded->GetCurSel(), 1) << nLoad;
        EXPECT_STREQ(pLoaded->GetText(), _T("vivotek")) << nLoad;
        EXPECT_EQ(pLoaded->GetItemData(1), (DWORD_PTR)1) << nLoad;
        loaded = StoreBytes(*pLoaded);
        if (nLoad == 0)
            first = loaded;
    }
    EXPECT_EQ(first, loaded);
}

}  // namespace
