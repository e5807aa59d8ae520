// Test elements with given sizes, a host window that records the commands it
// gets, and a ribbon bar that paints its category's panels and routes the
// mouse to them.
#pragma once
#include <afxwin.h>
#include <gtest/gtest.h>
#include <vector>

#include "../../toolkit/ribbon/RAZPRibbonBar.h"
#include "../../toolkit/ribbon/RAZPRibbonPanel.h"
#include "../../toolkit/core/RAZPGlobalData.h"
#include "../toolkit_draw/draw_test_common.h"

namespace ribbon_test {

// An element with fixed regular and compact sizes that paints its rectangle.
class CTestElement : public CRAZPBaseRibbonElement
{
    DECLARE_DYNCREATE(CTestElement)

public:
    CTestElement() = default;
    CTestElement(CSize sizeRegular, CSize sizeCompact, UINT nID = 0)
        : m_sizeRegular(sizeRegular), m_sizeCompact(sizeCompact)
    {
        m_nID = nID;
    }
    CSize GetRegularSize(CDC*) override { return m_sizeRegular; }
    CSize GetCompactSize(CDC*) override { return m_sizeCompact; }
    BOOL CanBeStretched() override { return m_bStretch; }
    void CopyFrom(const CRAZPBaseRibbonElement& src) override
    {
        CRAZPBaseRibbonElement::CopyFrom(src);
        const CTestElement& s = static_cast<const CTestElement&>(src);
        m_sizeRegular = s.m_sizeRegular;
        m_sizeCompact = s.m_sizeCompact;
    }
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(m_rect, RGB(0, 128, 0)); }
    void OnShow(BOOL bShow) override { m_nShown = bShow ? 1 : 0; }

    CSize m_sizeRegular{0, 0};
    CSize m_sizeCompact{0, 0};
    BOOL m_bStretch = FALSE;
    int m_nShown = -1;
};

// A top-level window that records WM_COMMAND.
class CHostWnd : public CWnd
{
public:
    BOOL CreateHost(CRect rect)
    {
        return CWnd::CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                              _T("ribbon host"), WS_POPUP | WS_VISIBLE, rect, NULL, 0);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_COMMAND)
            m_commands.push_back((UINT)wParam);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    std::vector<UINT> m_commands;
};

// The ribbon bar of the tests: paints the panels of one category and routes
// the mouse to them as the real bar does.
class CTestRibbonBar : public CRAZPRibbonBar
{
public:
    // The state bits the drawing tests set directly.
    using CRAZPRibbonBar::m_dwState;
    BOOL CreateBar(CWnd* pParent, CRect rect)
    {
        return CWnd::Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), _T(""), WS_CHILD | WS_VISIBLE,
                            rect, pParent, 0xE806);
    }
    void LayoutPanels()
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
        CRect rectClient;
        GetClientRect(rectClient);
        int x = 0;
        for (int i = 0; i < m_pCategory->GetPanelCount(); i++) {
            CRAZPRibbonPanel* pPanel = m_pCategory->GetPanel(i);
            const int nWidth = i < (int)m_widths.size() ? m_widths[i] : 32767;
            pPanel->LayoutElements(&dc, CRect(x, 0, x + nWidth, rectClient.bottom));
            pPanel->OnAfterChangeRect(&dc);
            x = pPanel->GetRect().right;
        }
        dc.SelectObject(pOld);
        Invalidate();
    }
    bool HoldsPanel(const CRAZPRibbonPanel* pPanel) const
    {
        for (int i = 0; pPanel != NULL && m_pCategory != NULL && i < m_pCategory->GetPanelCount(); i++) {
            if (m_pCategory->GetPanel(i) == pPanel)
                return true;
        }
        return false;
    }
    CRAZPRibbonPanel* PanelAt(CPoint pt)
    {
        if (m_pCategory == NULL)
            return NULL;
        for (int i = 0; i < m_pCategory->GetPanelCount(); i++) {
            if (m_pCategory->GetPanel(i)->GetRect().PtInRect(pt))
                return m_pCategory->GetPanel(i);
        }
        return NULL;
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        switch (msg) {
        case WM_GETFONT:
            return (LRESULT)g_razpGlobalData.fontRegular.GetSafeHandle();
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            CPaintDC dc(this);
            CRect rect;
            GetClientRect(rect);
            dc.FillSolidRect(rect, g_razpGlobalData.clrBarFace);
            CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
            for (int i = 0; m_pCategory != NULL && i < m_pCategory->GetPanelCount(); i++)
                m_pCategory->GetPanel(i)->OnDraw(&dc);
            dc.SelectObject(pOld);
            return 0;
        }
        case WM_MOUSEMOVE: {
            CRAZPRibbonPanel* pOver = PanelAt(pt);
            // A test may have replaced the category since the last move.
            if (!HoldsPanel(m_pHot))
                m_pHot = NULL;
            if (m_pHot != NULL && m_pHot != pOver)
                m_pHot->Highlight(FALSE, pt);
            m_pHot = pOver;
            if (pOver != NULL)
                pOver->Highlight(TRUE, pt);
            return 0;
        }
        case WM_LBUTTONDOWN:
            SetCapture();
            m_pPressed = m_pHot;
            m_pPressedElem = m_pPressed != NULL ? m_pPressed->OnMouseDown(pt) : NULL;
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == this)
                ReleaseCapture();
            if (m_pPressed != NULL)
                m_pPressed->OnMouseUp(pt);
            // Released away from the element it went down on.
            if (m_pPressedElem != NULL && m_pPressedElem->IsPressed()) {
                m_pPressedElem->SetPressed(FALSE);
                m_pPressedElem->Redraw();
            }
            m_pPressed = NULL;
            m_pPressedElem = NULL;
            return 0;
        }
        return CRAZPRibbonBar::WindowProc(msg, wParam, lParam);
    }

    CRAZPRibbonCategory* m_pCategory = NULL;
    std::vector<int> m_widths;
    CRAZPRibbonPanel* m_pHot = NULL;
    CRAZPRibbonPanel* m_pPressed = NULL;
    CRAZPBaseRibbonElement* m_pPressedElem = NULL;
};

// A host window with a ribbon bar along its top, both destroyed with it.
struct HostWithBar {
    CHostWnd host;
    CTestRibbonBar bar;
    bool Create(CSize size = CSize(300, 200))
    {
        return host.CreateHost(CRect(0, 0, size.cx, size.cy)) &&
               bar.CreateBar(&host, CRect(0, 0, size.cx, size.cy / 2));
    }
    ~HostWithBar()
    {
        bar.DestroyWindow();
        host.DestroyWindow();
    }
};

// A memory DC with the toolkit's regular font selected.
class FontDC : public draw_test::DibDC
{
public:
    FontDC(int cx = 400, int cy = 200) : DibDC(cx, cy) { m_pOld = dc().SelectObject(&g_razpGlobalData.fontRegular); }
    ~FontDC() { dc().SelectObject(m_pOld); }

private:
    CFont* m_pOld;
};

// An image list of n solid images of the given size.
inline void FillImages(CRAZPToolBarImages& images, CSize size, int n, COLORREF clr)
{
    images.Clear();
    images.SetImageSize(size);
    CBitmap bitmap;
    bitmap.Attach(draw_test::MakeBitmap(size.cx * n, size.cy, [clr](int, int) { return clr; }));
    images.AddImage((HBITMAP)bitmap.GetSafeHandle());
}

}  // namespace ribbon_test
