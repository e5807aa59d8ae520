// The ribbon test host: a toolkit frame with a view, an accelerator table
// and command handlers that record what reaches the frame, and a ribbon with
// a main category, three categories (one of a context), panels with large,
// small, split and drop-down buttons, sub-items, a launch button, labels,
// separators, a gallery and a bar-level button. The demo shows the same.
#pragma once
#include <afxwin.h>
#include <afxres.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "RAZPFrameWnd.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonGallery.h"
#include "RAZPRibbonColorButton.h"
#include "RAZPRibbonComboBox.h"
#include "RAZPColorMenuButton.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonPanelMenu.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPVisualManager.h"
#include "ribbon_bar_res.h"

namespace ribbon_host {

// The elements the tests reach for.
struct RibbonParts {
    // These stay null until BuildRibbon assigns them. The struct has no destructor, so it deletes
    // nothing it points to and can be copied freely.
    CRAZPRibbonCategory* pMain = nullptr;
    CRAZPRibbonCategory* pHome = nullptr;
    CRAZPRibbonCategory* pView = nullptr;
    CRAZPRibbonCategory* pDesign = nullptr;
    CRAZPRibbonPanel* pClipboard = nullptr;
    CRAZPRibbonPanel* pFont = nullptr;
    CRAZPRibbonPanel* pStyles = nullptr;
    CRAZPRibbonPanel* pEditing = nullptr;
    CRAZPRibbonButton* pPaste = nullptr;
    CRAZPRibbonButton* pCut = nullptr;
    CRAZPRibbonButton* pCopy = nullptr;
    CRAZPRibbonButton* pBold = nullptr;
    CRAZPRibbonButton* pSelect = nullptr;
    CRAZPRibbonButton* pFind = nullptr;
    CRAZPRibbonButton* pRuler = nullptr;
    CRAZPRibbonIconGallery* pGallery = nullptr;
    CRAZPRibbonButton* pHelp = nullptr;
    CRAZPRibbonButton* pExport = nullptr;
    CRAZPRibbonColorButton* pFontColor = nullptr;
    CRAZPRibbonComboBox* pFontSize = nullptr;
};

// A panel's icon (a collapsed panel shows it): small image nImage of the
// host's strip; made once and kept for the whole process.
inline HICON PanelIcon(int nImage)
{
    // The initialiser runs on the first call and its result is kept even when loading fails, so
    // later calls then return NULL. The strip is cut into images 16 pixels wide, and magenta
    // pixels become transparent.
    static HIMAGELIST s_hImages = ::ImageList_LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_RIBBON_SMALL), 16,
                                                        0, RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    static std::map<int, HICON> s_icons;
    // operator[] adds a NULL entry for an index seen for the first time. Because hIcon is a
    // reference, the assignment below writes straight into the cache, and an entry still NULL is
    // tried again on the next call.
    HICON& hIcon = s_icons[nImage];
    if (hIcon == NULL && s_hImages != NULL)
        hIcon = ::ImageList_GetIcon(s_hImages, nImage, ILD_TRANSPARENT);
    // The handle is shared: the File and Print panels both receive the icon of image 2. A caller
    // that destroyed it would leave a dead handle in the cache.
    return hIcon;
}

// Returns a raw new object, which the callers hand to Add, AddSubItem or AddToTabs. Leaving out
// nLarge passes -1 as the large image index, as Cut and Copy do, while Paste gives both.
inline CRAZPRibbonButton* Button(UINT nID, LPCTSTR lpszText, int nSmall, int nLarge = -1)
{
    return new CRAZPRibbonButton(nID, lpszText, nSmall, nLarge);
}

// Fills a ribbon bar with the host's categories and panels.
inline RibbonParts BuildRibbon(CRAZPRibbonBar& bar)
{
    RibbonParts parts;
    const CSize sizeSmall(16, 16), sizeLarge(32, 32);
    parts.pMain = bar.AddMainCategory(_T("File"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE, sizeSmall, sizeLarge);
    CRAZPRibbonPanel* pFile = parts.pMain->AddPanel(_T("File"), PanelIcon(2));
    // The order here is part of the tests: the application menu is expected to hold six elements,
    // with Open at 1, Save at 2, Export at 3 and the separator at 4.
    pFile->Add(Button(ID_RB_NEW, _T("New"), 0, 0));
    pFile->Add(Button(ID_RB_OPEN, _T("Open"), 1, 1));
    pFile->Add(Button(ID_RB_SAVE, _T("Save"), 2, 2));
    parts.pExport = Button(ID_RB_EXPORT, _T("Export"), 5, 5);
    parts.pExport->AddSubItem(Button(ID_RB_EXPORT_PNG, _T("Picture"), 6));
    parts.pExport->AddSubItem(Button(ID_RB_EXPORT_PDF, _T("Document"), 7));
    // Without a split, the button has no command part of its own. The sub-menu test turns the
    // split on before opening the main menu, since that menu works with a copy of this button.
    parts.pExport->SetSplit(FALSE);
    pFile->Add(parts.pExport);
    pFile->AddSeparator();
    pFile->Add(Button(ID_RB_EXIT, _T("Exit"), 3, 3));
    bar.GetMainButton().SetImageIndex(4, FALSE);

    parts.pHome = bar.AddCategory(_T("Home"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE, sizeSmall, sizeLarge);
    // The tests repeat the icon numbers of the four Home panels (0, 4, 5 and 9) to find each
    // icon's colour in the strip, so a number changed here must be changed there too.
    parts.pClipboard = parts.pHome->AddPanel(_T("Clipboard"), PanelIcon(0));
    parts.pPaste = Button(ID_RB_PASTE, _T("Paste"), 0, 0);
    // The first sub-item repeats the parent's command ID, so Count(ID_RB_PASTE) cannot tell the
    // two apart, and a search by this ID can find more than one element.
    parts.pPaste->AddSubItem(Button(ID_RB_PASTE, _T("Paste"), 0));
    parts.pPaste->AddSubItem(Button(ID_RB_PASTE_SPECIAL, _T("Paste Special..."), 1));
    parts.pClipboard->Add(parts.pPaste);
    parts.pCut = Button(ID_RB_CUT, _T("Cut"), 1);
    parts.pCopy = Button(ID_RB_COPY, _T("Copy"), 2);
    // Tests reach into copies of this panel by position: Cut must stay at index 1 and Copy at
    // index 2, after Paste.
    parts.pClipboard->Add(parts.pCut);
    parts.pClipboard->Add(parts.pCopy);
    parts.pClipboard->Add(Button(ID_RB_PAINTER, _T("Format Painter"), 3));

    parts.pFont = parts.pHome->AddPanel(_T("Font"), PanelIcon(4));
    parts.pBold = Button(ID_RB_BOLD, _T("Bold"), 4);
    parts.pFont->Add(parts.pBold);
    parts.pFont->Add(Button(ID_RB_ITALIC, _T("Italic"), 5));
    parts.pFont->Add(Button(ID_RB_UNDERLINE, _T("Underline"), 6));
    parts.pFont->Add(new CRAZPRibbonLabel(_T("Size:")));
    parts.pFont->Add(Button(ID_RB_GROW, _T("Grow Font"), 7));
    parts.pFont->Add(Button(ID_RB_SHRINK, _T("Shrink Font"), 8));
    parts.pFontColor = new CRAZPRibbonColorButton(ID_RB_FONT_COLOR, _T("Font Color"), 9, RGB(0, 0, 255));
    parts.pFontColor->EnableAutomaticButton(_T("Automatic"), RGB(255, 0, 0));
    parts.pFontColor->EnableOtherButton(_T("More Colors..."));
    parts.pFontColor->EnableDocumentColors(_T("Document Colors"));
    parts.pFont->Add(parts.pFontColor);
    parts.pFontSize = new CRAZPRibbonComboBox(ID_RB_FONT_SIZE, FALSE, 40);
    for (LPCTSTR psz : {_T("8"), _T("9"), _T("10"), _T("11"), _T("12"), _T("14"), _T("16")})
        parts.pFontSize->AddItem(psz);
    parts.pFontSize->SelectItem(2);
    parts.pFont->Add(parts.pFontSize);
    parts.pFont->GetLaunchButton().SetID(ID_RB_FONT_DIALOG);

    parts.pStyles = parts.pHome->AddPanel(_T("Styles"), PanelIcon(5));
    parts.pGallery = new CRAZPRibbonIconGallery(ID_RB_STYLES, _T("Styles"), IDB_RIBBON_GALLERY, 24, 3, 2, 5, 5);
    // The opened palette shows a label for each group and an entry for the sub-item. With twelve
    // icons the palette test expects 2 + 12 + 1 = 15 elements, so another group or sub-item
    // changes that number.
    parts.pGallery->AddGroup(0, _T("Warm"));
    parts.pGallery->AddGroup(8, _T("Dark"));
    parts.pGallery->AddSubItem(Button(ID_RB_STYLES_CLEAR, _T("Clear Formatting"), 9));
    parts.pStyles->Add(parts.pGallery);

    parts.pEditing = parts.pHome->AddPanel(_T("Editing"), PanelIcon(9));
    parts.pFind = Button(ID_RB_FIND, _T("Find"), 9, 9);
    parts.pEditing->Add(parts.pFind);
    parts.pEditing->Add(Button(ID_RB_REPLACE, _T("Replace"), 10));
    parts.pSelect = Button(ID_RB_SELECT, _T("Select"), 11);
    parts.pSelect->AddSubItem(Button(ID_RB_SELECT_ALL, _T("Select All"), 11));
    parts.pSelect->AddSubItem(Button(ID_RB_SELECT_NONE, _T("Select None"), 10));
    // A press anywhere on Select must open its menu and send no ID_RB_SELECT; the tests check that
    // this command's count stays 0.
    parts.pSelect->SetSplit(FALSE);
    parts.pEditing->Add(parts.pSelect);

    parts.pView = bar.AddCategory(_T("View"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE, sizeSmall, sizeLarge);
    CRAZPRibbonPanel* pShow = parts.pView->AddPanel(_T("Show"), PanelIcon(6));
    parts.pRuler = Button(ID_RB_RULER, _T("Ruler"), 6);
    pShow->Add(parts.pRuler);
    pShow->Add(Button(ID_RB_GRID, _T("Gridlines"), 7));
    CRAZPRibbonPanel* pZoom = parts.pView->AddPanel(_T("Zoom"), PanelIcon(8));
    pZoom->Add(Button(ID_RB_ZOOM, _T("Zoom"), 8, 8));
    pZoom->AddSeparator();
    pZoom->Add(Button(ID_RB_ZOOM100, _T("100%"), 9, 9));

    // The 1 is the context's ID, by which tests look up the caption, and the 3 is the index they
    // pass to GetRibbonContextColor for its expected colour.
    parts.pDesign = bar.AddContextCategory(_T("Design"), _T("Picture Tools"), 1, 3, IDB_RIBBON_SMALL,
                                           IDB_RIBBON_LARGE, sizeSmall, sizeLarge);
    CRAZPRibbonPanel* pAdjust = parts.pDesign->AddPanel(_T("Adjust"), PanelIcon(10));
    pAdjust->Add(Button(ID_RB_BRIGHTNESS, _T("Brightness"), 10, 10));
    pAdjust->Add(Button(ID_RB_CONTRAST, _T("Contrast"), 11, 11));

    parts.pHelp = Button(ID_RB_HELP, _T(""), 11);
    parts.pHelp->SetParentCategory(parts.pMain);
    bar.AddToTabs(parts.pHelp);
    parts.pHelp->SetParentCategory(parts.pMain);

    CList<UINT, UINT> lstQuickAccess;
    lstQuickAccess.AddTail(ID_RB_SAVE);
    lstQuickAccess.AddTail((UINT)0);
    lstQuickAccess.AddTail(ID_RB_CUT);
    lstQuickAccess.AddTail(ID_RB_COPY);
    bar.SetQuickAccessDefaultState(lstQuickAccess);
    return parts;
}

// The print-preview category (hidden until print preview): print, the
// page count (0xE301) and close.
inline CRAZPRibbonCategory* AddPrintPreviewCategory(CRAZPRibbonBar& bar)
{
    // CreateHostFrame does not call this, so a test that needs the category calls it on a bar that
    // already exists.
    CRAZPRibbonCategory* pCategory =
        bar.AddCategory(_T("Print Preview"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE, CSize(16, 16), CSize(32, 32));
    CRAZPRibbonPanel* pPrint = pCategory->AddPanel(_T("Print"), PanelIcon(2));
    pPrint->Add(Button(ID_PREVIEW_PRINT, _T("Print"), 2, 2));
    CRAZPRibbonPanel* pPreview = pCategory->AddPanel(_T("Preview"), PanelIcon(4));
    pPreview->Add(Button(ID_PREVIEW_NUMPAGE, _T("Pages"), 4, 4));
    pPreview->Add(Button(ID_PREVIEW_CLOSE, _T("Close Preview"), 3, 3));
    bar.SetPrintPreviewCategory(pCategory);
    return pCategory;
}

// The host's ribbon bar: tests read its tooltip control and its
// force-redraw flag.
class CHostRibbonBar : public CRAZPRibbonBar
{
public:
    using CRAZPRibbonBar::m_bForceRedraw;
    using CRAZPRibbonBar::m_pToolTip;
};

// The host frame: records the commands that reach it; its update handlers
// disable and check the commands listed in its two sets.
class CRibbonHostFrame : public CRAZPFrameWnd
{
public:
    CHostRibbonBar m_wndRibbon;
    CWnd m_wndView;
    RibbonParts parts;
    // Command IDs in order of arrival, repeats included. Nothing in the host clears the list, so
    // counts grow over the frame's life.
    std::vector<UINT> commands;
    // Read when an update request arrives, so a change to either set shows after the next update;
    // tests send WM_IDLEUPDATECMDUI to force one.
    std::set<UINT> disabled;
    std::set<UINT> checked;
    // The colours the frame gives for "RAZTOOLBAR__GETDOCUMENTCOLORS", and
    // how often it was asked.
    std::vector<COLORREF> documentColors{RGB(10, 20, 30), RGB(200, 100, 50)};
    int nDocumentColorRequests = 0;
    // Runs after the document colours were given: the request's handler.
    std::function<void()> onDocumentColors;
    // How often the frame was told of a keyboard reset.
    int nKeyboardResets = 0;
    // Runs after each command was recorded: the command's handler.
    std::function<void(UINT)> onCommand;

    int Count(UINT id) const
    {
        // Each comparison adds 0 or 1: for the recorded commands Cut, Copy, Cut, Count(ID_RB_CUT)
        // gives 2.
        int n = 0;
        for (UINT c : commands)
            n += c == id;
        return n;
    }
    BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        // Set before the base class runs, so that the global names the newest popup. A null popup
        // leaves the global as it was but is still passed on.
        if (pPopup != NULL)
            g_pActivePopupMenu = pPopup;
        return CRAZPFrameWnd::NotifyPopupMenuShowing(pPopup);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // This is a plain range test: it relies on the host's IDs lying between ID_RB_NEW and
        // ID_RB_HELP in the resource header. An ID outside that range is left to the base class.
        const BOOL bOurs = nID >= (UINT)ID_RB_NEW && nID <= (UINT)ID_RB_HELP;
        if (bOurs && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL) {
            CCmdUI* pCmdUI = (CCmdUI*)pExtra;
            // Called with TRUE or FALSE on every update, so taking an ID out of the set enables
            // its button again.
            pCmdUI->Enable(disabled.count(nID) == 0);
            if (checked.count(nID) != 0)
                pCmdUI->SetCheck(1);
            return TRUE;
        }
        // With a non-null pHandlerInfo, MFC asks whether a handler exists and does not run the
        // command. The host has no message map entries for its IDs, so it answers yes here;
        // otherwise they could count as unhandled.
        if (bOurs && nCode == CN_COMMAND && pHandlerInfo != NULL)
            return TRUE;
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZTOOLBAR__GETDOCUMENTCOLORS && lParam != 0) {
            // Counted first, then the list is filled, then the callback runs, so the callback sees
            // both the new count and the colours already delivered. The list belongs to the
            // sender.
            nDocumentColorRequests++;
            CList<COLORREF, COLORREF>* pList = (CList<COLORREF, COLORREF>*)lParam;
            for (COLORREF c : documentColors)
                pList->AddTail(c);
            if (onDocumentColors)
                onDocumentColors();
            return 0;
        }
        // Only counted: unlike the colour request, this message still goes on to the base class.
        if (message == RAZTOOLBAR_RESETKEYBAORD)
            nKeyboardResets++;
        return CRAZPFrameWnd::WindowProc(message, wParam, lParam);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // An lParam of 0 marks a command from a menu or an accelerator; a control's notification
        // carries its window handle and goes to the base class.
        if (lParam == 0) {
            // Recorded without looking at the disabled set. A count of 0 after a click on a
            // disabled button therefore shows that the ribbon itself held the command back.
            commands.push_back(LOWORD(wParam));
            if (onCommand)
                onCommand(LOWORD(wParam));
            // Returning TRUE ends the handling here, so the base class does not route a recorded
            // command any further.
            return TRUE;
        }
        return CRAZPFrameWnd::OnCommand(wParam, lParam);
    }
};

// Creates the host frame with its ribbon and view at a screen rectangle.
inline CRibbonHostFrame* CreateHostFrame(const CRect& rect, DWORD dwStyle = WS_POPUP | WS_BORDER | WS_VISIBLE)
{
    CRibbonHostFrame* pFrame = new CRibbonHostFrame;
    if (!pFrame->Create(NULL, _T("Ribbon host"), dwStyle, rect))
        return NULL;
    // The tooltip test depends on this table: the ribbon adds the key found in it to the text, as
    // in "Cut (Ctrl+X)".
    pFrame->m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_RIBBON_ACCEL));
    // The 10 by 10 size is temporary. AFX_IDW_PANE_FIRST marks the window that MFC's frame layout
    // gives the space left over by the control bars.
    pFrame->m_wndView.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW),
                                                                     (HBRUSH)::GetStockObject(WHITE_BRUSH)),
                               _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    if (!pFrame->m_wndRibbon.Create(pFrame))
        return NULL;
    // The bar's window must exist before it is filled, and the pointers are kept for the tests.
    pFrame->parts = BuildRibbon(pFrame->m_wndRibbon);
    pFrame->AddControlBar(&pFrame->m_wndRibbon);
    // The categories were added after the bar's window was created, so the bar computes its own
    // layout first; the frame then places it at the top and fits the view below.
    pFrame->m_wndRibbon.ForceRecalcLayout();
    pFrame->RecalcLayout();
    return pFrame;
}

}  // namespace ribbon_host
