// The ribbon element base: default-button ids, command filters, tooltip
// loading, copies of copies, searches, the separator's pixels.
#include "ribbon_test_common.h"

#include "../support/window_helpers.h"
#include "ribbon_test_res.h"
#include "RAZPUserToolsLink.h"
#include "RAZPUserToolsManager.h"
#include "../../toolkit/ribbon/RAZPRibbonCategory.h"
#include "../../toolkit/ribbon/RAZPRibbonPanelMenu.h"

namespace ribbon_test {
// The macro defines the class's static runtime data and CreateObject, so it may stand in just one
// source file of the test program.
IMPLEMENT_DYNCREATE(CTestElement, CRAZPBaseRibbonElement)
}

namespace ORVISK_TEST_FILE {

using namespace ribbon_test;

// Makes the first two panels of the process before any test runs.
class FirstPanels : public ::testing::Environment
{
public:
    // Google Test runs this after main has started but ahead of every test, so no test can make a
    // panel first and use up the ids.
    void SetUp() override
    {
        CRAZPRibbonPanel first(_T("First"));
        CRAZPRibbonPanel second(_T("Second"));
        // The panels are gone when this function returns, so their ids and the text are copied
        // into statics for the test to read.
        s_nFirst = first.GetDefaultButton().GetID();
        s_nSecond = second.GetDefaultButton().GetID();
        s_strSecond = second.GetDefaultButton().GetText();
    }
    static UINT s_nFirst, s_nSecond;
    static CString s_strSecond;
};
// Zero is neither of the expected ids, so the test would fail if the environment had not run.
UINT FirstPanels::s_nFirst = 0;
UINT FirstPanels::s_nSecond = 0;
CString FirstPanels::s_strSecond;
::testing::Environment* const g_pFirstPanels = ::testing::AddGlobalTestEnvironment(new FirstPanels);

TEST(RibbonDefaultButton, FirstTwoPanelsOfTheProcessGetIdsMinusTenAndMinusEleven)
{
    // The ids count down in the order in which the panels are made, so one panel made earlier
    // would shift both values.
    EXPECT_EQ((UINT)-10, FirstPanels::s_nFirst);
    EXPECT_EQ((UINT)-11, FirstPanels::s_nSecond);
    EXPECT_STREQ(_T("Second"), (LPCTSTR)FirstPanels::s_strSecond);
}

TEST(RibbonElement, CommandFiltersOverTheBoundaryIds)
{
    // Having a command and being updated are separate answers: an id may have no command of its
    // own and still take part in updates.
    struct Case {
        UINT nID;
        bool bHasCommand;
        bool bUpdated;
    };
    // The ids stand on both sides of each boundary. For example, 57615 has a command, 57616 to
    // 57631 have none but are still updated, and 57632 has one again. From 61440 to 61935 and at
    // 65280 there is neither.
    const Case cases[] = {
        {0, false, false},          {(UINT)-1, false, false},   {57615, true, true},
        {57616, false, true},       {57631, false, true},       {57632, true, true},
        {57871, true, true},        {57872, false, true},       {57887, false, true},
        {57888, true, true},        {61439, true, true},        {61440, false, false},
        {61935, false, false},      {61936, true, true},        {65279, true, true},
        {65280, false, false},      {100, true, true},
    };
    CFrameWnd target;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        CTestElement elem(CSize(10, 10), CSize(10, 10), c.nID);
        // Comparing with FALSE turns the BOOL into a bool, so any nonzero answer matches true.
        EXPECT_EQ(c.bHasCommand, elem.HasCommand() != FALSE);
        // Without a handler, an update that runs disables the element.
        CRAZPRibbonCmdUI cmdUI;
        elem.OnUpdateCmdUI(&cmdUI, &target, TRUE);
        EXPECT_EQ(c.bUpdated, elem.IsDisabled() != FALSE);
        // The command object must not keep a pointer to the element after the call, whether or not
        // the update ran.
        EXPECT_EQ(nullptr, cmdUI.GetUpdated());
    }
}

TEST(RibbonElement, TheUserToolsPlaceholderIsNoCommandOnlyWhileAManagerLives)
{
    const UINT nPlaceholder = 600, nFirstTool = 610;
    CTestElement placeholder(CSize(10, 10), CSize(10, 10), nPlaceholder);
    CTestElement tool(CSize(10, 10), CSize(10, 10), nFirstTool);
    EXPECT_TRUE(placeholder.HasCommand());
    {
        // The manager lives up to the closing brace. While it does, 600 is its placeholder and 610
        // to 619 are its tools; only the placeholder becomes special.
        CRAZPUserToolsManager manager(nPlaceholder, nFirstTool, nFirstTool + 9);
        EXPECT_FALSE(placeholder.HasCommand());
        EXPECT_TRUE(IsSpecialCommandID(nPlaceholder));
        EXPECT_TRUE(tool.HasCommand()) << "a tool's command is an ordinary command";
        EXPECT_FALSE(IsSpecialCommandID(nFirstTool));
    }
    // With the manager destroyed the same id is an ordinary command again, so the answer is worked
    // out at each call and not stored in the element.
    EXPECT_TRUE(placeholder.HasCommand());
    EXPECT_FALSE(IsSpecialCommandID(nPlaceholder));
}

TEST(RibbonElement, TooltipAndDescriptionComeFromTheStringResource)
{
    CTestElement two(CSize(1, 1), CSize(1, 1), IDS_RIBBON_TWO_PARTS);
    two.UpdateTooltipInfo();
    EXPECT_STREQ(_T("Cut"), (LPCTSTR)two.GetToolTipText());
    EXPECT_STREQ(_T("Cuts the selection"), (LPCTSTR)two.GetDescription());

    CTestElement one(CSize(1, 1), CSize(1, 1), IDS_RIBBON_ONE_PART);
    // The string for this id has no tooltip part. The old text must be replaced by an empty one,
    // not left standing beside the new description.
    one.SetToolTipText(_T("stale"));
    one.UpdateTooltipInfo();
    EXPECT_STREQ(_T(""), (LPCTSTR)one.GetToolTipText());
    EXPECT_STREQ(_T("Only a description"), (LPCTSTR)one.GetDescription());

    // A tooltip the caller set survives the host's placing.
    CTestElement kept(CSize(1, 1), CSize(1, 1), IDS_RIBBON_TWO_PARTS);
    kept.SetToolTipText(_T("Mine"));
    // Placing loads the texts only where the caller set none, unlike the direct UpdateTooltipInfo
    // call above, which overwrites.
    kept.OnAfterChangeRect(NULL);
    EXPECT_STREQ(_T("Mine"), (LPCTSTR)kept.GetToolTipText());
    // While the element's popup is open there is no tooltip.
    kept.SetDroppedDownFlag(TRUE);
    EXPECT_STREQ(_T(""), (LPCTSTR)kept.GetToolTipText());
}

TEST(RibbonElement, ACopyOfACopyClickedSendsTheFirstElementsCommandOnce)
{
    HostWithBar hb;
    ASSERT_TRUE(hb.Create(CSize(300, 200)));
    CHostWnd& host = hb.host;
    CTestRibbonBar& bar = hb.bar;
    CRAZPRibbonCategory category(&bar, _T("Home"));

    CRAZPRibbonButton first(4321, _T("Paste"));
    first.SetParentCategory(&category);
    first.SetRect(CRect(0, 0, 40, 40));
    // The source starts out pressed, highlighted and focused, so that the click on the copy has
    // something to clear.
    first.SetPressed(TRUE);
    first.SetHighlightedAndFocused(TRUE);

    // The object is made through its runtime class, and the cast gives null if the class is wrong.
    // It lives on the heap and belongs to the test, which deletes it at the end.
    CRAZPRibbonButton* pCopy = DYNAMIC_DOWNCAST(CRAZPRibbonButton, RUNTIME_CLASS(CRAZPRibbonButton)->CreateObject());
    ASSERT_NE(nullptr, pCopy);
    pCopy->CopyFrom(first);
    pCopy->SetOriginal(&first);
    CRAZPRibbonButton copyOfCopy;
    copyOfCopy.CopyFrom(*pCopy);
    copyOfCopy.SetOriginal(pCopy);
    // SetOriginal was given the middle copy, yet the answer is the first element: the chain is
    // followed to its start, so a click needs no further steps.
    EXPECT_EQ(&first, copyOfCopy.GetOriginal());
    EXPECT_STREQ(_T("Paste"), copyOfCopy.GetText());
    EXPECT_EQ(&category, copyOfCopy.GetParentCategory());
    // Text and category are copied but the position is not: the source is 40 x 40 and the copy
    // stays empty until it is laid out itself.
    EXPECT_TRUE(copyOfCopy.GetRect().IsRectEmpty());

    copyOfCopy.SetID(99);  // the copy's own id is not what is sent
    // The click is passed on to the original, which sends 4321 and loses its pressed and
    // highlighted state. The point need not lie in the copy's rectangle, which is empty here.
    copyOfCopy.OnClick(CPoint(1, 1));
    ASSERT_EQ(1u, host.m_commands.size());
    EXPECT_EQ(4321u, host.m_commands[0]);
    EXPECT_FALSE(first.IsPressed());
    EXPECT_FALSE(first.IsHighlighted());
    EXPECT_FALSE(first.IsFocused());
    delete pCopy;
}

// The panel an element belongs to: in a category, the panel that holds it
// (or its owner, for a sub-item); in a popup, the panel the popup shows,
// never the panel its source lies in; without either, none.
TEST(RibbonElement, TheParentPanelIsThePanelShownWhereTheElementIs)
{
    CRAZPRibbonCategory category(NULL, _T("Home"));
    CRAZPRibbonPanel* pClipboard = category.AddPanel(_T("Clipboard"));
    CRAZPRibbonPanel* pFont = category.AddPanel(_T("Font"));
    CRAZPRibbonButton* pPaste = new CRAZPRibbonButton(4321, _T("Paste"));
    pClipboard->Add(pPaste);
    CRAZPRibbonButton* pColor = new CRAZPRibbonButton(4322, _T("Colour"));
    CRAZPRibbonButton* pMore = new CRAZPRibbonButton(4323, _T("More"));
    pColor->AddSubItem(pMore);
    pFont->Add(pColor);
    CRAZPRibbonButton loose(4324, _T("Loose"));

    // The popup's bar builds a panel of its own from copies of pFont's elements. The checks below
    // make sure of that, because the cases need the shown panel and the source panel to be
    // different objects.
    CRAZPRibbonPanelMenuBar popupBar(pFont);
    CRAZPRibbonPanel* pShown = popupBar.GetPanel();
    ASSERT_NE(nullptr, pShown);
    ASSERT_NE(pFont, pShown);
    ASSERT_EQ(1, pShown->GetCount());
    CRAZPRibbonButton* pColorCopy = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pShown->GetAt(0));
    ASSERT_NE(nullptr, pColorCopy);
    ASSERT_EQ(1, pColorCopy->GetSubItemCount());
    CRAZPBaseRibbonElement* pMoreCopy = pColorCopy->GetSubItem(0);
    // A sub-item of the copy is hosted where its owner is.
    pMoreCopy->SetParentMenu(&popupBar);

    // The originals must answer with their category's panel and the copies with pShown, even
    // though each copy was made from an element that lies in pFont.
    const struct {
        const char* pszName;
        CRAZPBaseRibbonElement* pElem;
        CRAZPRibbonPanel* pPanel;
    } cases[] = {
        {"element of a panel", pPaste, pClipboard},
        {"element of the other panel", pColor, pFont},
        {"sub-item: its owner's panel", pMore, pFont},
        {"copy in a popup", pColorCopy, pShown},
        {"sub-item of a copy in a popup", pMoreCopy, pShown},
        {"no category, no popup", &loose, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pPanel, c.pElem->GetParentPanel()) << c.pszName;
}

TEST(RibbonElement, FindByIdOfAPlainElementNeverAnswersAnother)
{
    CTestElement a(CSize(1, 1), CSize(1, 1), 5), b(CSize(1, 1), CSize(1, 1), 6);
    EXPECT_EQ(&a, a.FindByID(5));
    EXPECT_EQ(nullptr, a.FindByID(6));
    CRAZPRibbonButton owner(7, _T("Owner"));
    owner.AddSubItem(new CTestElement(CSize(1, 1), CSize(1, 1), 8));
    // The search goes down into sub-items, while the owner's own id still finds the owner.
    EXPECT_EQ(owner.GetSubItem(0), owner.FindByID(8));
    EXPECT_EQ(&owner, owner.FindByID(7));
    // Sub-items are not collected by id.
    CRAZPRibbonElementArray found;
    // GetElementsByID differs from FindByID here: id 8 was found above through the owner, but it
    // is not collected, so the array stays empty.
    owner.GetElementsByID(8, found);
    EXPECT_EQ(0, (int)found.GetSize());
}

TEST(RibbonElement, DroppedDownClosedClearsPressAndHighlight)
{
    CTestElement elem(CSize(1, 1), CSize(1, 1), 5);
    elem.SetPressed(TRUE);
    elem.SetHighlighted(TRUE);
    // NULL stands for a popup that has closed. It must also undo the press and highlight, or the
    // button would go on looking active.
    elem.SetDroppedDown(NULL);
    EXPECT_FALSE(elem.IsPressed());
    EXPECT_FALSE(elem.IsHighlighted());
    EXPECT_FALSE(elem.IsDroppedDown());
}

TEST(RibbonSeparator, SizeAndLinePixels)
{
    HostWithBar hb;
    ASSERT_TRUE(hb.Create(CSize(100, 100)));
    CTestRibbonBar& bar = hb.bar;
    CRAZPRibbonCategory category(&bar);

    // The visual manager's two-pixel line (shadow, then highlight) centred
    // on the separator's middle column or row, on a background of neither
    // colour.
    const COLORREF clrBack = RGB(0, 128, 0);
    const COLORREF clrShadow = g_razpGlobalData.clrBarShadow, clrLight = g_razpGlobalData.clrBarHighlight;
    draw_test::DibDC dib(60, 60, clrBack);
    CRAZPRibbonSeparator vert;
    // The size does not depend on text or font, so no DC is needed to ask for it.
    EXPECT_EQ(CSize(4, 4), vert.GetRegularSize(NULL));
    EXPECT_TRUE(vert.IsSeparator());
    EXPECT_FALSE(vert.IsTabStop());
    // The category links the separator to the bar, and so to a window. The orphan further down has
    // no such link and draws nothing.
    vert.SetParentCategory(&category);
    vert.SetRect(CRect(10, 5, 14, 45));  // 40 high, middle column 12
    vert.OnDraw(dib.pdc());
    for (int y = 0; y < 60; y++) {
        for (int x = 0; x < 60; x++) {
            // 30 pixels long: 5 off each end of the 40.
            const bool bOnLine = (x == 11 || x == 12) && y >= 10 && y < 40;
            // Every pixel of the bitmap is compared, so a stray pixel beside the line fails as
            // well as a gap in it.
            EXPECT_EQ(bOnLine, dib.At(x, y) != clrBack) << x << "," << y;
        }
    }
    for (int y = 10; y < 40; y++) {
        EXPECT_EQ(clrLight, dib.At(12, y)) << y;
        // The loop above already requires the last pixel of the shadow column to be painted; its
        // colour is left open here.
        if (y < 39) {
            EXPECT_EQ(clrShadow, dib.At(11, y)) << y;
        }
    }

    draw_test::DibDC dib2(60, 60, clrBack);
    CRAZPRibbonSeparator horz(TRUE);
    horz.SetParentCategory(&category);
    horz.SetRect(CRect(5, 10, 45, 15));  // middle row 12
    horz.OnDraw(dib2.pdc());
    for (int y = 0; y < 60; y++) {
        for (int x = 0; x < 60; x++) {
            // The middle row is (10 + 15) / 2 = 12 in whole numbers, giving rows 11 and 12. Unlike
            // the vertical line, this one runs the full width from 5 to 44.
            const bool bOnLine = (y == 11 || y == 12) && x >= 5 && x < 45;
            EXPECT_EQ(bOnLine, dib2.At(x, y) != clrBack) << x << "," << y;
        }
    }
    for (int x = 5; x < 45; x++) {
        EXPECT_EQ(clrLight, dib2.At(x, 12)) << x;
        if (x < 44) {
            EXPECT_EQ(clrShadow, dib2.At(x, 11)) << x;
        }
    }
    // Without a window to show it, nothing is drawn.
    draw_test::DibDC dib3(20, 20, clrBack);
    CRAZPRibbonSeparator orphan;
    orphan.SetRect(CRect(0, 0, 4, 20));
    orphan.OnDraw(dib3.pdc());
    for (int x = 0; x < 4; x++)
        EXPECT_EQ(clrBack, dib3.At(x, 10)) << x;

    // The copy keeps the orientation.
    CRAZPRibbonSeparator* pCopy = DYNAMIC_DOWNCAST(CRAZPRibbonSeparator, RUNTIME_CLASS(CRAZPRibbonSeparator)->CreateObject());
    ASSERT_NE(nullptr, pCopy);
    // A separator made through its runtime class is vertical, so the TRUE after CopyFrom can only
    // have come from horz.
    EXPECT_FALSE(pCopy->IsHorizontal());
    pCopy->CopyFrom(horz);
    EXPECT_TRUE(pCopy->IsHorizontal());
    delete pCopy;
    // The base class has no creating function, so it cannot be made through its runtime class as
    // the separator was.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CRAZPBaseRibbonElement)->m_pfnCreateObject);
}

}  // namespace
