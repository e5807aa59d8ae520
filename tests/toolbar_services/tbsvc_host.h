// Toolbars of the toolbar services tests in the docking tests' host frame,
// and button kinds whose live objects are counted.
#pragma once
#include <afxwin.h>

#include <vector>

#include "RAZPCustomizeButton.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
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

// A serialisable object that is not a button.
class CNotAButton : public CObject
{
    DECLARE_SERIAL(CNotAButton)

public:
    CNotAButton() { s_nLive++; }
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

}  // namespace tbsvc_test
