// Test hosts of the colour bar tests: a frame with colour menu buttons on two
// toolbars and a free-standing colour bar of the same command, a dialog with
// a colour bar control, and helpers for real mouse input and pixels.
#pragma once
#include <afxwin.h>
#include <afxres.h>

#include <functional>
#include <vector>

#include "RAZPActivePopupMenu.h"
#include "RAZPColorBar.h"
#include "RAZPColorMenuButton.h"
#include "RAZPFrameWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolBar.h"
#include "color_test_res.h"
#include "input_helpers.h"
#include "screenshot.h"
#include "toolbar_images.h"
#include "window_helpers.h"

namespace color_test {

using orvisk_test::PumpMessages;

enum
{
    ID_TEXT_COLOR = 4001,
    ID_FILL_COLOR = 4002,
    ID_MENU_COLOR = 4003,
    ID_MENU_PLAIN = 4004,
};

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kDocColor1 = RGB(10, 200, 30);
const COLORREF kDocColor2 = RGB(250, 100, 5);

inline CArray<COLORREF, COLORREF>& StandardColors()
{
    static CArray<COLORREF, COLORREF> colors;
    if (colors.GetSize() == 0)
        CRAZPColorBar::InitColors(NULL, colors);
    return colors;
}

inline CRAZPColorMenuButton* MakeColorButton(UINT nID)
{
    CRAZPColorMenuButton* pButton = new CRAZPColorMenuButton;
    pButton->m_nID = nID;
    pButton->m_iImage = 0;
    pButton->SetColors(StandardColors());
    pButton->EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 0));
    pButton->EnableOtherButton(_T("More Colors..."));
    pButton->EnableDocumentColors(_T("Document's Colors"));
    return pButton;
}

// The test frame: answers the document-colours message (switchable off),
// records WM_COMMAND, and enables ID_TEXT_COLOR as bEnableText says.
class CColorTestFrame : public CRAZPFrameWnd
{
public:
    std::vector<UINT> commands;
    BOOL bDocColors = TRUE;
    int nDocColorRequests = 0;
    std::function<void()> onDocColors;  // runs in the document-colours handler
    BOOL bEnableText = TRUE;
    // Popups whose item ID_MENU_COLOR the frame turns into a colour menu button.
    BOOL bColorItemInMenus = FALSE;
    CRAZPToolBar m_wndToolBar1;
    CRAZPToolBar m_wndToolBar2;
    CRAZPColorBar m_wndColorBar;

    int Count(UINT id) const
    {
        int n = 0;
        for (UINT c : commands)
            n += c == id;
        return n;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        const BOOL bOurs =
            nID == ID_TEXT_COLOR || nID == ID_FILL_COLOR || nID == ID_MENU_COLOR || nID == ID_MENU_PLAIN;
        if (bOurs && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
        {
            ((CCmdUI*)pExtra)->Enable(nID != ID_TEXT_COLOR || bEnableText);
            return TRUE;
        }
        if (bOurs && nCode == CN_COMMAND && pHandlerInfo != NULL)
            return TRUE;
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        // What the frame's preparation does: the popup becomes the active one.
        if (pPopup != NULL)
            g_pActivePopupMenu = pPopup;
        return CRAZPFrameWnd::NotifyPopupMenuShowing(pPopup);
    }

    BOOL OnPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        // As an application puts a colour picker into a menu: the item of
        // the command is replaced by a colour menu button of it.
        CRAZPPopupMenuBar* pMenuBar = pPopup != NULL ? pPopup->GetMenuBar() : NULL;
        if (bColorItemInMenus && pMenuBar != NULL && !pMenuBar->IsKindOf(RUNTIME_CLASS(CRAZPColorBar)))
        {
            const int iIndex = pMenuBar->CommandToIndex(ID_MENU_COLOR);
            if (iIndex >= 0 && !pMenuBar->GetButton(iIndex)->IsKindOf(RUNTIME_CLASS(CRAZPColorMenuButton)))
            {
                CRAZPColorMenuButton* pColor = MakeColorButton(ID_MENU_COLOR);
                pColor->m_strText = _T("&Colour");
                pMenuBar->RemoveButton(iIndex);
                pMenuBar->InsertButton(*pColor, iIndex);
            }
        }
        return CRAZPFrameWnd::OnPopupMenuShowing(pPopup);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
        {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CRAZPFrameWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZTOOLBAR__GETDOCUMENTCOLORS)
        {
            nDocColorRequests++;
            if (onDocColors)
                onDocColors();
            if (!bDocColors)
                return 0;
            CList<COLORREF, COLORREF>* pList = (CList<COLORREF, COLORREF>*)lParam;
            pList->AddTail(kDocColor1);
            pList->AddTail(kDocColor2);
            return 1;
        }
        return CRAZPFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The frame with: toolbar 1 holding two colour buttons of ID_TEXT_COLOR and
// one of ID_FILL_COLOR; toolbar 2 a third of ID_TEXT_COLOR; a free-standing
// colour bar of ID_TEXT_COLOR made by CreatePaletteBar.
inline CColorTestFrame* CreateColorFrame(const CRect& rect = CRect(40, 40, 760, 560))
{
    CColorTestFrame* pFrame = new CColorTestFrame;
    if (!pFrame->Create(NULL, _T("Colour host"), WS_POPUP | WS_BORDER | WS_VISIBLE, rect))
        return NULL;
    pFrame->EnableDocking(CBRS_ALIGN_ANY);

    CRAZPToolBar::m_Images.SetImageSize(CSize(16, 15));
    if (CRAZPToolBar::m_Images.GetCount() == 0)
    {
        // One plain image, so the buttons draw an image and the colour strip.
        orvisk_test::AddSquareImages(CRAZPToolBar::m_Images, {RGB(0, 0, 128)}, CRect(4, 2, 12, 8), RGB(192, 192, 192));
    }

    CRAZPToolBar& bar1 = pFrame->m_wndToolBar1;
    CRAZPToolBar& bar2 = pFrame->m_wndToolBar2;
    if (!bar1.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801) ||
        !bar2.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE802))
        return NULL;
    bar1.InsertButton(*MakeColorButton(ID_TEXT_COLOR));
    bar1.InsertButton(*MakeColorButton(ID_TEXT_COLOR));
    bar1.InsertButton(*MakeColorButton(ID_FILL_COLOR));
    bar2.InsertButton(*MakeColorButton(ID_TEXT_COLOR));
    for (CRAZPToolBar* pBar : { &bar1, &bar2 })
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar1, AFX_IDW_DOCKBAR_TOP);
    pFrame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_BOTTOM);

    CRAZPColorBar& colorBar = pFrame->m_wndColorBar;
    colorBar.SetCommandID(ID_TEXT_COLOR);
    if (!colorBar.CreatePaletteBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, 0xE803))
        return NULL;
    colorBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&colorBar, AFX_IDW_DOCKBAR_LEFT);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    PumpMessages(50);
    return pFrame;
}

inline CRAZPColorMenuButton* ColorButton(CRAZPToolBar& bar, int i)
{
    return DYNAMIC_DOWNCAST(CRAZPColorMenuButton, bar.GetButton(i));
}

// Moves the cursor; the windows have handled the move and dwSettle ms more
// have passed on return.
inline void MoveTo(CPoint pt, DWORD dwSettle = 30)
{
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::PumpInput(dwSettle);
}

// Clicks; the windows have handled the press and the release on return.
inline void ClickAt(CPoint pt)
{
    MoveTo(pt);
    orvisk_test::ClickHere();
    orvisk_test::PumpInput(80);
}

inline CPoint ButtonPoint(CRAZPToolBar* pBar, int iIndex)
{
    CRect rect = pBar->GetButton(iIndex)->m_rect;
    pBar->ClientToScreen(rect);
    return rect.CenterPoint();
}

// Index of the colour cell of a colour in a bar (not the other-colour cell).
inline int CellIndex(CRAZPColorBar* pBar, COLORREF clr, BOOL bDocument = FALSE)
{
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CColorButton* p = DYNAMIC_DOWNCAST(CColorButton, pBar->GetButton(i));
        if (p != NULL && !p->IsTextButton() && !p->m_bIsOtherColor && p->m_bIsDocument == bDocument &&
            p->m_Color == clr)
            return i;
    }
    return -1;
}

inline int FindButton(CRAZPColorBar* pBar, BOOL (*pred)(const CColorButton*))
{
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CColorButton* p = DYNAMIC_DOWNCAST(CColorButton, pBar->GetButton(i));
        if (p != NULL && pred(p))
            return i;
    }
    return -1;
}

using orvisk_test::ScreenPixel;

// The open colour popup, NULL when none.
inline CColorPopup* OpenColorPopup()
{
    return dynamic_cast<CColorPopup*>(g_pActivePopupMenu);
}

// An object's archive record, and loading one (FALSE on an archive exception).
inline std::vector<BYTE> Store(CObject& obj)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        obj.Serialize(ar);
        ar.Close();
    }
    const ULONGLONG n = file.GetLength();
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    free(p);
    return bytes;
}

inline BOOL Load(CObject& obj, const std::vector<BYTE>& bytes)
{
    CMemFile file((BYTE*)bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        obj.Serialize(ar);
        return TRUE;
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return FALSE;
    }
}

inline void CloseAllPopups()
{
    for (int i = 0; i < 10 && g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()); i++)
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    PumpMessages(30);
    g_pActivePopupMenu = NULL;
}

}  // namespace color_test
