// The colour menu button and the colour popup it drops down.
#include "RAZPColorMenuButton.h"

#include "RAZPFrameList.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuBar.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarCustomizeWnd.h"

// Keeps the palette, current colour and captions of a colour button and passes them to the colour
// popup it drops down. CreatePopupMenu first sends this registered message so that the frame can
// fill in the document colours, then builds a CColorPopup, whose OnCreate puts a colour bar
// inside. CreateTearOffBar copies that bar into a floating one. Buttons and colour bars are tied
// together by command ID: SetColor uses it to pass a colour on, and loading uses it to pick one
// up.
UINT RAZTOOLBAR__GETDOCUMENTCOLORS = ::RegisterWindowMessage(_T("RAZTOOLBAR__GETDOCUMENTCOLORS"));

namespace {

// Shared by the bar inside a popup and a torn-off bar; OnCreate takes WS_VISIBLE out of it for a
// popup that animates.
const DWORD kPopupBarStyle = 0x50402808;

}  // namespace

// ---------------------------------------------------------------------------
// CColorPopup
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorPopup, CRAZPPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color,
                         LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                         CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nHorzDockRows,
                         int nVertDockColumns, COLORREF colorAutomatic, UINT uiCommandID,
                         BOOL bStdColorDlg)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors,
                    nColumns, nHorzDockRows, nVertDockColumns, colorAutomatic, uiCommandID)
{
    // The bar's constructor has no parameter for the dialog choice, so it is set afterwards.
    m_wndColorBar.m_bStdColorDlg = bStdColorDlg;
}

CColorPopup::CColorPopup(CRAZPRibbonColorButton* pParentBtn, const CArray<COLORREF, COLORREF>& colors,
                         COLORREF color, LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor,
                         LPCTSTR lpszDocColors, CList<COLORREF, COLORREF>& lstDocColors, int nColumns,
                         COLORREF colorAutomatic, UINT uiCommandID)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors,
                    nColumns, colorAutomatic, uiCommandID, pParentBtn)
{
}

// The body runs before the members are destroyed, so the bar is still a whole object while its
// window goes down.
CColorPopup::~CColorPopup()
{
    if (m_wndColorBar.GetSafeHwnd() != NULL)
        m_wndColorBar.DestroyWindow();
}

// Calls CFrameWnd::OnCreate directly, passing over the CRAZPPopupMenu level, and makes the colour
// bar the popup's content itself. Returning -1 makes the creation of the popup window fail, which
// is also how a popup is refused in customize mode.
int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPToolBar::IsCustomizeMode())
        return -1;
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    const int nAnimation = GetAnimationType();
    // With an animation the bar starts out hidden; without one it is visible at once.
    DWORD dwStyle = nAnimation == 0 ? kPopupBarStyle : (kPopupBarStyle & ~WS_VISIBLE);
    dwStyle |= CBRS_TOOLTIPS | CBRS_FLYBY;
    if (!m_wndColorBar.CreatePaletteBar(this, dwStyle, 1, NULL, 0, 0, 0))
        return -1;

    m_wndColorBar.SetOwner(GetParent() != NULL ? GetParent() : GetOwner());
    m_wndColorBar.SetBarStyle(m_wndColorBar.GetBarStyle() | CBRS_TOOLTIPS);
    ActivatePopupMenu(GetOwnerFrame(), this);
    // Comes last because the layout needs the bar's window to exist.
    RecalcLayout();
    return 0;
}

CRAZPToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    // A popup that was not opened by a colour menu button, such as a ribbon one, cannot be torn
    // off and yields NULL.
    CRAZPColorMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPColorMenuButton, GetParentButton());
    if (pButton == NULL || pWndMain == NULL)
        return NULL;

    // The copy gets the button's command ID, not the popup's control ID 1. On success the caller
    // receives the new bar.
    CRAZPColorBar* pBar = new CRAZPColorBar(m_wndColorBar, pButton->m_nID);
    if (!pBar->CreatePaletteBar(pWndMain, kPopupBarStyle, uiID, NULL, 0, 0, 0))
    {
        // A failed creation may already have ended the bar object, so it is deleted only while it
        // is still known as live; otherwise it would be freed twice.
        if (CRAZPBaseControlBar::IsLiveBarObject(pBar))
            delete pBar;
        return NULL;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    return pBar;
}

// ---------------------------------------------------------------------------
// CRAZPColorMenuButton
// ---------------------------------------------------------------------------

IMPLEMENT_SERIAL(CRAZPColorMenuButton, CRAZPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CRAZPColorMenuButton::CRAZPColorMenuButton()
    : m_Color((COLORREF)-1), m_colorAutomatic(0), m_nColumns(-1), m_nVertDockColumns(-1),
      m_nHorzDockRows(-1), m_bIsAutomaticButton(FALSE), m_bIsOtherButton(FALSE),
      m_bIsDocumentColors(FALSE), m_bStdColorDlg(FALSE), m_rectColorStrip(0, 0, 0, 0)
{
}

CRAZPColorMenuButton::~CRAZPColorMenuButton() {}

// Changes only the stored settings, which CreatePopupMenu reads the next time the button drops
// down. A NULL label is stored as an empty one.
void CRAZPColorMenuButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_bIsAutomaticButton = bEnable;
    m_strAutomaticButtonLabel = lpszLabel == NULL ? _T("") : lpszLabel;
    m_colorAutomatic = colorAutomatic;
}

void CRAZPColorMenuButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_bIsOtherButton = bEnable;
    m_strOtherButtonLabel = lpszLabel == NULL ? _T("") : lpszLabel;
    // The flag is stored inverted: asking for the alternative dialog means not using the standard
    // one.
    m_bStdColorDlg = !bAltColorDlg;
}

void CRAZPColorMenuButton::EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable)
{
    m_bIsDocumentColors = bEnable;
    m_strDocumentColorsLabel = lpszLabel == NULL ? _T("") : lpszLabel;
}

// Calls the CRAZPToolbarButton version, passing over CRAZPToolbarMenuButton, and sets the arrow,
// text and menu mode here.
void CRAZPColorMenuButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    if (pWndParent == NULL)
    {
        // SetColor and CreatePopupMenu test this pointer, so a detached button neither repaints
        // nor asks a frame for document colours.
        m_pParentBar = NULL;
        m_bDrawDownArrow = TRUE;
        return;
    }
    if (DYNAMIC_DOWNCAST(CRAZPMenuBar, pWndParent) != NULL)
        m_bShowText = TRUE;
    m_bDrawDownArrow = TRUE;
    if (DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, pWndParent) != NULL)
    {
        // Menu mode also keeps the colour strip in OnDraw at 5 pixels when large icons are on.
        m_bMenuMode = TRUE;
        m_bShowText = TRUE;
    }
    else
        m_bMenuMode = FALSE;
}

void CRAZPColorMenuButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarMenuButton::CopyFrom(s);
    const CRAZPColorMenuButton* pSrc = DYNAMIC_DOWNCAST(CRAZPColorMenuButton, const_cast<CRAZPToolbarButton*>(&s));
    // A source of another type gives only its base part; the colour settings here stay as they
    // were.
    if (pSrc == NULL)
        return;
    m_Color = pSrc->m_Color;
    // CArray cannot be assigned, so the elements are copied explicitly.
    m_Colors.Copy(pSrc->m_Colors);
    m_bIsAutomaticButton = pSrc->m_bIsAutomaticButton;
    m_bIsOtherButton = pSrc->m_bIsOtherButton;
    m_bIsDocumentColors = pSrc->m_bIsDocumentColors;
    m_colorAutomatic = pSrc->m_colorAutomatic;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
    m_nColumns = pSrc->m_nColumns;
    m_nVertDockColumns = pSrc->m_nVertDockColumns;
    m_nHorzDockRows = pSrc->m_nHorzDockRows;
    m_bStdColorDlg = pSrc->m_bStdColorDlg;
}

// Sets the colour and repaints just this button at once. With bNotify the colour also goes to the
// other buttons and the colour bars of the same command.
void CRAZPColorMenuButton::SetColor(COLORREF clr, BOOL bNotify)
{
    m_Color = clr;
    if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL)
    {
        m_pParentBar->InvalidateRect(m_rect);
        m_pParentBar->UpdateWindow();
    }
    if (!bNotify)
        return;

    CObList listButtons;
    if (CRAZPToolBar::GetCommandButtons(m_nID, listButtons) > 0)
    {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;)
        {
            CRAZPColorMenuButton* pOther = DYNAMIC_DOWNCAST(CRAZPColorMenuButton, listButtons.GetNext(pos));
            // FALSE stops the passing on here; with TRUE the buttons would call each other without
            // end.
            if (pOther != NULL && pOther != this)
                pOther->SetColor(clr, FALSE);
        }
    }
    const CObList& lstToolbars = CRAZPToolBar::GetAllToolbars();
    for (POSITION pos = lstToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPColorBar* pBar = DYNAMIC_DOWNCAST(CRAZPColorBar, lstToolbars.GetNext(pos));
        // Reaches torn-off colour bars too, since they are toolbars carrying a command ID of their
        // own.
        if (pBar != NULL && pBar->m_nCommandID == m_nID)
            pBar->SetColor(clr);
    }
}

BOOL CRAZPColorMenuButton::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes)
{
    return RAZPRunColorDialog(m_bStdColorDlg, colorDefault, colorRes);
}

CRAZPPopupMenu* CRAZPColorMenuButton::CreatePopupMenu()
{
    // The 10 is the block size in which the list allocates, not a number of entries; the list
    // starts empty.
    CList<COLORREF, COLORREF> lstDocColors(10);
    if (m_bIsDocumentColors && m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL)
    {
        // During in-place activation the in-place frame is asked, not the top-level frame of the
        // bar.
        CFrameWnd* pFrame = g_pActiveInPlaceFrame != NULL ? g_pActiveInPlaceFrame
                                                          : m_pParentBar->GetTopLevelFrame();
        // The frame's handler may take this button off its bar or destroy
        // the bar: then no popup is made.
        CRAZPSenderGuard guard(m_pParentBar, m_liveMark);
        // The message is sent, not posted, because the handler fills a list on this stack frame.
        // On failure the method returns without touching a member, as the button may be gone.
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL &&
            !RAZPSendNotice(guard, pFrame, RAZTOOLBAR__GETDOCUMENTCOLORS, (WPARAM)m_nID, (LPARAM)&lstDocColors))
            return NULL;
    }
    // A disabled option passes NULL in place of its stored label, so the label survives in the
    // button until the option is enabled again.
    return new CColorPopup(m_Colors, m_Color,
                           m_bIsAutomaticButton ? (LPCTSTR)m_strAutomaticButtonLabel : NULL,
                           m_bIsOtherButton ? (LPCTSTR)m_strOtherButtonLabel : NULL,
                           m_bIsDocumentColors ? (LPCTSTR)m_strDocumentColorsLabel : NULL,
                           lstDocColors, m_nColumns, m_nHorzDockRows, m_nVertDockColumns,
                           m_colorAutomatic, m_nID, m_bStdColorDlg);
}

void CRAZPColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz,
                                  BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                  BOOL bGrayDisabledButtons)
{
    // Cleared first, so that a button drawn without an image does not keep the strip of an earlier
    // drawing.
    m_rectColorStrip.SetRectEmpty();
    CRAZPToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);

    const int iImage = m_bUserImage ? m_iUserImage : m_iImage;
    if (!m_bShowImage || iImage < 0 || pImages == NULL)
        return;

    CPalette* pOldPalette = NULL;
    // Only 256-colour displays need a palette. It is built at the first drawing and dropped as
    // soon as the display has another depth.
    if (g_razpGlobalData.nBitsPerPixel == 8)
    {
        if (m_Palette.GetSafeHandle() == NULL)
            CRAZPColorBar::CreatePalette(m_Colors, m_Palette);
        if (m_Palette.GetSafeHandle() != NULL)
        {
            pOldPalette = pDC->SelectPalette(&m_Palette, FALSE);
            pDC->RealizePalette();
        }
    }
    else
        m_Palette.DeleteObject();

    // Must follow the base drawing, which places the image that the strip covers.
    const CRect rectImage = pImages->GetLastImageRect();
    const int nHeight = CRAZPToolBar::IsLargeIcons() && !m_bMenuMode ? 10 : 5;
    CRect rectColor(rectImage.left, rectImage.bottom - nHeight, rectImage.right, rectImage.bottom);
    // Moves the strip a pixel below the image: with an image bottom of 20 and a height of 5 it
    // runs from 16 to 21.
    rectColor.OffsetRect(0, 1);
    m_rectColorStrip = rectColor;

    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    // A colour of -1 stands for automatic and is shown as the automatic colour; a disabled button
    // shows the shadow colour whatever its own is.
    const COLORREF clr = bDisabled ? g_razpGlobalData.clrBarShadow
                                   : (m_Color == (COLORREF)-1 ? m_colorAutomatic : m_Color);
    CBrush br(PALETTERGB(GetRValue(clr), GetGValue(clr), GetBValue(clr)));
    pDC->FillRect(rectColor, &br);
    pDC->Draw3dRect(rectColor, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarLight);

    // The old palette has to go back, because m_Palette must not be deleted while a device context
    // still holds it.
    if (pOldPalette != NULL)
        pDC->SelectPalette(pOldPalette, FALSE);
}

// The base draws the entry while the command ID is 0. The ID has to be restored afterwards, since
// the lookups in SetColor and Serialize depend on it.
int CRAZPColorMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const UINT nID = m_nID;
    m_nID = 0;
    const int nResult = CRAZPToolbarMenuButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_nID = nID;
    return nResult;
}

void CRAZPColorMenuButton::Serialize(CArchive& ar)
{
    CRAZPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring())
    {
        // The order and the integer widths are the stored format, so the loading part below has to
        // read in exactly this sequence. The current colour is not written.
        ar << (int)m_Colors.GetSize();
        for (INT_PTR i = 0; i < m_Colors.GetSize(); i++)
            ar << (DWORD)m_Colors[i];
        ar << (int)m_nColumns;
        ar << (int)m_nVertDockColumns;
        ar << (int)m_nHorzDockRows;
        ar << (int)m_bIsAutomaticButton;
        ar << (int)m_bIsOtherButton;
        ar << (int)m_bIsDocumentColors;
        ar << m_strAutomaticButtonLabel;
        ar << m_strOtherButtonLabel;
        ar << m_strDocumentColorsLabel;
        ar << (DWORD)m_colorAutomatic;
        ar << (int)m_bStdColorDlg;
        return;
    }

    // Everything is read into locals first. If the archive throws halfway, for instance on a
    // column count of 2000, the colour settings of this class keep their old values.
    CArray<COLORREF, COLORREF> colors;
    RAZPReadColorArray(ar, colors);
    int bAuto = 0, bOther = 0, bDoc = 0, bStd = 0;
    CString strAuto, strOther, strDoc;
    DWORD dwAuto = 0;
    const int nColumns = RAZPReadColorBarExtent(ar);
    const int nVertDockColumns = RAZPReadColorBarExtent(ar);
    const int nHorzDockRows = RAZPReadColorBarExtent(ar);
    ar >> bAuto;
    ar >> bOther;
    ar >> bDoc;
    ar >> strAuto;
    ar >> strOther;
    ar >> strDoc;
    ar >> dwAuto;
    ar >> bStd;

    m_Colors.Copy(colors);
    // Dropped so that OnDraw builds a new palette from the colours just loaded.
    m_Palette.DeleteObject();
    m_nColumns = nColumns;
    m_nVertDockColumns = nVertDockColumns;
    m_nHorzDockRows = nHorzDockRows;
    m_bIsAutomaticButton = bAuto;
    m_bIsOtherButton = bOther;
    m_bIsDocumentColors = bDoc;
    m_strAutomaticButtonLabel = strAuto;
    m_strOtherButtonLabel = strOther;
    m_strDocumentColorsLabel = strDoc;
    m_colorAutomatic = dwAuto;
    m_bStdColorDlg = bStd;

    // As the current colour is not stored, it is taken from buttons of the same command. Those at
    // -1 are skipped, the last one with a colour wins, and without one m_Color stays as it is.
    CObList listButtons;
    if (CRAZPToolBar::GetCommandButtons(m_nID, listButtons) > 0)
    {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != NULL;)
        {
            CRAZPColorMenuButton* pOther = DYNAMIC_DOWNCAST(CRAZPColorMenuButton, listButtons.GetNext(pos));
            if (pOther != NULL && pOther != this && pOther->m_Color != (COLORREF)-1)
                m_Color = pOther->m_Color;
        }
    }
}
