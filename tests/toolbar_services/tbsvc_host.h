// Toolbars of the toolbar services tests in the docking tests' host frame,
// and button kinds whose live objects are counted.
#pragma once
#include <afxwin.h>

#include <gtest/gtest.h>

#include <vector>

#include "RAZPCustomizeButton.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarMenuButton.h"
#include "dock_test_host.h"
#include "toolbar_services_res.h"

namespace tbsvc_test {

using orvisk_test::PumpMessages;

// A toolbar that deletes itself with its window and counts what it is told.
class CTestToolBar : public CRAZPToolBar
{
public:
    CTestToolBar() { s_nLive++; }
    ~CTestToolBar() override { s_nLive--; }

    void OnCustomizeMode(BOOL bSet) override
    {
        m_nCustomizeCalls++;
        if (onCustomize)
            onCustomize(this, bSet);
        CRAZPToolBar::OnCustomizeMode(bSet);
    }
    void OnGlobalFontsChanged() override
    {
        m_nFontsChangedCalls++;
        CRAZPToolBar::OnGlobalFontsChanged();
    }
    void PostNcDestroy() override { delete this; }

    int m_nCustomizeCalls = 0;
    int m_nFontsChangedCalls = 0;
    std::function<void(CTestToolBar*, BOOL)> onCustomize;
    static int s_nLive;
};

// A plain button kind whose objects are counted.
class CCountedButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CCountedButton)

public:
    CCountedButton() { s_nLive++; }
    CCountedButton(UINT nID, int iImage) : CRAZPToolbarButton(nID, iImage) { s_nLive++; }
    ~CCountedButton() override { s_nLive--; }
    static int s_nLive;
};

// A menu button kind whose objects are counted.
class CCountedMenuButton : public CRAZPToolbarMenuButton
{
    DECLARE_SERIAL(CCountedMenuButton)

public:
    CCountedMenuButton() { s_nLive++; }
    CCountedMenuButton(UINT nID, LPCTSTR lpszText) : CRAZPToolbarMenuButton(nID, NULL, -1, lpszText) { s_nLive++; }
    ~CCountedMenuButton() override { s_nLive--; }
    static int s_nLive;
};

// A button that hosts a plain edit control; stretching it in customize mode
// sets the control's width.
class CEditHostButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CEditHostButton)

public:
    CEditHostButton() {}
    CEditHostButton(UINT nID) : CRAZPToolbarButton(nID, -1) {}
    ~CEditHostButton() override
    {
        if (m_edit.GetSafeHwnd() != NULL)
            m_edit.DestroyWindow();
    }
    void CopyFrom(const CRAZPToolbarButton& src) override
    {
        CRAZPToolbarButton::CopyFrom(src);
        const CEditHostButton* pSrc = DYNAMIC_DOWNCAST(CEditHostButton, (CObject*)&src);
        if (pSrc != NULL)
            m_nWidth = pSrc->m_nWidth;
    }
    void OnChangeParentWnd(CWnd* pWndParent) override
    {
        CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
        if (pWndParent != NULL && m_edit.GetSafeHwnd() == NULL)
            m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, m_nWidth, 18), pWndParent, m_nID);
    }
    SIZE OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) override { return CSize(m_nWidth, sizeDefault.cy); }
    void OnMove() override
    {
        if (m_edit.GetSafeHwnd() != NULL)
            m_edit.SetWindowPos(NULL, m_rect.left + 1, m_rect.top + 1, m_rect.Width() - 2, m_rect.Height() - 2,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void OnSize(int iSize) override
    {
        m_nWidth = iSize;
        OnMove();
    }
    BOOL CanBeStretched() const override { return TRUE; }
    HWND GetHwnd() override { return m_edit.GetSafeHwnd(); }
    void EnableWindow(BOOL bEnable) override
    {
        if (m_edit.GetSafeHwnd() != NULL)
            m_edit.EnableWindow(bEnable);
    }
    BOOL IsOwnerOf(HWND hwnd) override { return hwnd != NULL && hwnd == m_edit.GetSafeHwnd(); }
    CEdit m_edit;
    int m_nWidth = 40;
};

// A serialisable object that is not a button.
class CNotAButton : public CObject
{
    DECLARE_SERIAL(CNotAButton)

public:
    CNotAButton()
    {
        s_nLive++;
        s_nMade++;
    }
    ~CNotAButton() override { s_nLive--; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    int m_n = 7;
    static int s_nLive;
    static int s_nMade;  // ever constructed
};

// Creates a toolbar in the frame from a toolbar resource (0: none), with its
// window text, docked at the top.
inline CTestToolBar* CreateToolBar(CRAZPFrameWnd* pFrame, UINT nID, UINT nResID, BOOL bLocked = FALSE)
{
    CTestToolBar* pBar = new CTestToolBar;
    if (!pBar->Create(pFrame, RAZP_DEFAULT_TOOLBAR_STYLE, nID))
    {
        delete pBar;
        return NULL;
    }
    if (nResID != 0 && !pBar->LoadToolBar(nResID, 0, 0, bLocked))
    {
        pBar->DestroyWindow();
        return NULL;
    }
    CString strName;
    strName.Format(_T("Toolbar %u"), nID);
    pBar->SetWindowText(strName);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar);
    pFrame->RecalcLayout();
    return pBar;
}

// The command ids of the bar's buttons in order (0 for separators).
inline std::vector<UINT> Ids(const CRAZPToolBar* pBar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetCount(); i++)
        ids.push_back(pBar->GetButton(i)->m_nID);
    return ids;
}

// The ids of the bar's resource IDR_TBSVC_TOOLBAR.
inline std::vector<UINT> ResourceIds()
{
    return {ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY};
}

// Every button is a button object owned once, and the chevron (when there
// is one) is the last.
inline ::testing::AssertionResult IsSound(const CRAZPToolBar* pBar)
{
    std::vector<const CObject*> seen;
    for (POSITION pos = pBar->GetAllButtons().GetHeadPosition(); pos != NULL;)
    {
        const CObject* p = pBar->GetAllButtons().GetNext(pos);
        if (p == NULL || !p->IsKindOf(RUNTIME_CLASS(CRAZPToolbarButton)))
            return ::testing::AssertionFailure() << "a list entry is not a button";
        for (const CObject* q : seen)
            if (q == p)
                return ::testing::AssertionFailure() << "a button is listed twice";
        seen.push_back(p);
    }
    const CCustomizeButton* pChevron = const_cast<CRAZPToolBar*>(pBar)->GetCustomizeButton();
    if (pChevron != NULL && (seen.empty() || seen.back() != pChevron))
        return ::testing::AssertionFailure() << "the chevron is not the last button";
    return ::testing::AssertionSuccess();
}

// A host frame with two toolbars docked at the top: the source bar of
// IDR_TBSVC_TOOLBAR and the target bar of IDR_TBSVC_TOOLBAR2. Customize mode
// is left when the test ends.
class TwoToolbarsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = dock_test::CreateHost();
        ASSERT_NE(nullptr, m_pFrame);
        m_pSource = CreateToolBar(m_pFrame, 0xE831, IDR_TBSVC_TOOLBAR);
        m_pTarget = CreateToolBar(m_pFrame, 0xE832, IDR_TBSVC_TOOLBAR2);
        ASSERT_TRUE(m_pSource && m_pTarget);
        PumpMessages(50);
    }
    void TearDown() override
    {
        CRAZPToolBar::SetCustomizeMode(FALSE);
        dock_test::DestroyHost(m_pFrame);
    }

    // The centre of a button of a bar on the screen.
    static CPoint Center(CRAZPToolBar* pBar, int iIndex)
    {
        CRect rect;
        pBar->GetItemRect(iIndex, rect);
        pBar->ClientToScreen(rect);
        return rect.CenterPoint();
    }

    dock_test::CHostFrame* m_pFrame = NULL;
    CTestToolBar* m_pSource = NULL;
    CTestToolBar* m_pTarget = NULL;
};

}  // namespace tbsvc_test
