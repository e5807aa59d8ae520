// The ribbon bar fitting a category's panels into its width: the frame swept
// from wide to narrow and back, every panel inside the bar, panels narrowed
// from the right only when the wider ones do not fit, and a panel whose
// content is narrower than its collapsed button shown expanded when there
// is room.
#include "ribbon_bar_fixture.h"

#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

class RibbonFit : public RibbonHostTest
{
protected:
    CRAZPRibbonCategory* sweep = nullptr;
    // The panel whose single button is narrower than its default button.
    CRAZPRibbonPanel* tiny = nullptr;

    void SetUp() override
    {
        RibbonHostTest::SetUp();
        sweep = bar->AddCategory(_T("Sweep"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE, CSize(16, 16), CSize(32, 32));
        // Large buttons without a small image have no compact form: each
        // panel is either laid out whole or collapsed.
        const struct {
            LPCTSTR pszPanel;
            LPCTSTR pszButton;
            UINT nID;
        } panels[] = {
            {_T("One"), _T("Brightness Level"), ID_RB_BRIGHTNESS},
            {_T("Two"), _T("Contrast Setting"), ID_RB_CONTRAST},
            {_T("Tiny"), _T(""), ID_RB_ZOOM},
            {_T("Four"), _T("Ruler Marks Shown"), ID_RB_RULER},
            {_T("Five"), _T("Gridlines Drawn"), ID_RB_GRID},
        };
        for (const auto& panel : panels) {
            CRAZPRibbonPanel* pPanel = sweep->AddPanel(panel.pszPanel);
            pPanel->Add(new CRAZPRibbonButton(panel.nID, panel.pszButton, -1, 10));
        }
        tiny = sweep->GetPanel(2);
        ASSERT_TRUE(bar->SetActiveCategory(sweep));
        SetFrameWidth(1000);
    }
    void SetFrameWidth(int cx)
    {
        CRect rect;
        frame->GetWindowRect(rect);
        frame->SetWindowPos(NULL, 0, 0, cx, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(20);
    }
    int Count() const { return sweep->GetPanelCount(); }
    CRAZPRibbonPanel* Panel(int i) const { return sweep->GetPanel(i); }
};

TEST_F(RibbonFit, ANarrowPanelIsExpandedWhenThereIsRoom)
{
    // The scenario: the panel's content is narrower than its default
    // button, so its list of widths holds only the collapsed one.
    ASSERT_EQ(1, tiny->GetWidths().GetSize());
    for (int i = 0; i < Count(); i++)
        EXPECT_FALSE(Panel(i)->IsCollapsed()) << "panel " << i;
    EXPECT_FALSE(tiny->GetAt(0)->GetRect().IsRectEmpty());
    CRect rectBoth;
    rectBoth.UnionRect(tiny->GetRect(), tiny->GetAt(0)->GetRect());
    EXPECT_EQ(tiny->GetRect(), rectBoth);
    orvisk_test::SaveWindowPng(frame->GetSafeHwnd(), "ribbon_fit_wide");
}

TEST_F(RibbonFit, SweepingTheWidthKeepsEveryPanelInsideAndCollapsesFromTheRightOnlyWhenNeeded)
{
    // The widths every panel takes laid out and collapsed, and the gap
    // between panels, read from the bar at its widest and its narrowest.
    const int nGap = Panel(0)->GetRect().left - sweep->GetRect().left;
    ASSERT_GT(nGap, 0);
    std::vector<int> expanded, collapsed;
    for (int i = 0; i < Count(); i++) {
        ASSERT_FALSE(Panel(i)->IsCollapsed());
        expanded.push_back(Panel(i)->GetRect().Width());
        if (i > 0) {
            EXPECT_EQ(nGap, Panel(i)->GetRect().left - Panel(i - 1)->GetRect().right);
        }
    }
    // Each panel's collapsed width, read where it is collapsed and shown.
    collapsed.assign((size_t)Count(), 0);
    for (int w = 900; w >= 60; w -= 4) {
        SetFrameWidth(w);
        for (int i = 0; i < Count(); i++) {
            if (Panel(i)->IsCollapsed())
                collapsed[(size_t)i] = Panel(i)->GetRect().Width();
        }
    }
    for (int i = 0; i < Count(); i++)
        ASSERT_GT(collapsed[(size_t)i], 0) << "panel " << i;
    // Each panel laid out is wider than collapsed (the tiny one by its
    // margin), so the sweep below tells the two apart.
    for (int i = 0; i < Count(); i++)
        ASSERT_GT(expanded[(size_t)i], collapsed[(size_t)i]) << "panel " << i;

    // From wide to narrow and back: the number of panels collapsed from
    // the right is the least that fits; panels that do not fit even
    // collapsed are not shown, and whatever is shown is inside the bar.
    std::vector<int> sweepWidths;
    for (int w = 1000; w >= 120; w -= 12)
        sweepWidths.push_back(w);
    for (int w = 120; w <= 1000; w += 36)
        sweepWidths.push_back(w);
    int nChecked = 0;
    for (int w : sweepWidths) {
        SetFrameWidth(w);
        const CRect rectArea = sweep->GetRect();
        const int nAvail = rectArea.Width() - 2 * nGap;
        int nExpected = Count();
        for (int k = 0; k <= Count(); k++) {
            int nTotal = (Count() - 1) * nGap;
            for (int i = 0; i < Count(); i++)
                nTotal += i < Count() - k ? expanded[(size_t)i] : collapsed[(size_t)i];
            if (nTotal <= nAvail) {
                nExpected = k;
                break;
            }
        }
        for (int i = 0; i < Count(); i++) {
            CRAZPRibbonPanel* pPanel = Panel(i);
            const CRect rect = pPanel->GetRect();
            if (rect.IsRectEmpty())
                continue;
            EXPECT_LE(rect.right, rectArea.right) << "width " << w << " panel " << i;
            EXPECT_EQ(i >= Count() - nExpected, pPanel->IsCollapsed()) << "width " << w << " panel " << i;
            EXPECT_EQ(i < Count() - nExpected ? expanded[(size_t)i] : collapsed[(size_t)i], rect.Width())
                << "width " << w << " panel " << i;
            for (int e = 0; e < pPanel->GetCount(); e++)
                EXPECT_LE(pPanel->GetAt(e)->GetRect().right, rectArea.right);
            nChecked++;
        }
        // Shown panels are a leading run: none is hidden before a shown one.
        for (int i = 1; i < Count(); i++) {
            if (!Panel(i)->GetRect().IsRectEmpty()) {
                EXPECT_FALSE(Panel(i - 1)->GetRect().IsRectEmpty()) << "width " << w << " panel " << i;
            }
        }
        if (w == 244)
            orvisk_test::SaveWindowPng(frame->GetSafeHwnd(), "ribbon_fit_narrow");
    }
    EXPECT_GT(nChecked, 3 * (int)sweepWidths.size());
    SetFrameWidth(1000);
    EXPECT_FALSE(tiny->IsCollapsed());
    EXPECT_FALSE(Panel(Count() - 1)->IsCollapsed());
}

// The Home category's combo boxes at every width: each one shown keeps the
// width of its box (a narrower panel collapses instead of squeezing it).
TEST_F(RibbonHostTest, CombosKeepTheirBoxAtEveryWidth)
{
    CRAZPRibbonComboBox* pName = new CRAZPRibbonComboBox(ID_RB_FONT_NAME, TRUE, 90);
    pName->AddItem(_T("Arial"));
    pName->SelectItem(0);
    p.pFont->Add(pName);
    bar->ForceRecalcLayout();
    PumpMessages(30);
    CRAZPRibbonComboBox* combos[] = {p.pFontSize, pName};
    std::vector<int> wide;
    for (CRAZPRibbonComboBox* pCombo : combos) {
        ASSERT_FALSE(pCombo->GetRect().IsRectEmpty());
        wide.push_back(pCombo->GetRect().Width());
    }
    CRect rectFrame;
    frame->GetWindowRect(rectFrame);
    int nShown = 0, nHidden = 0;
    for (int w = 1000; w >= 200; w -= 8) {
        frame->SetWindowPos(NULL, 0, 0, w, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(10);
        for (size_t i = 0; i < 2; i++) {
            const CRect rect = combos[i]->GetRect();
            if (rect.IsRectEmpty()) {
                nHidden++;
                continue;
            }
            nShown++;
            EXPECT_EQ(wide[i], rect.Width()) << "width " << w << " combo " << i;
        }
        if (w == 520)
            orvisk_test::SaveWindowPng(frame->GetSafeHwnd(), "ribbon_fit_combos_520");
    }
    EXPECT_GT(nShown, 0);
    EXPECT_GT(nHidden, 0);
}

}  // namespace
