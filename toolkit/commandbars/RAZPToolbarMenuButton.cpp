// Toolbar menu button: sub-buttons, conversion to and from a Windows menu,
// size, drawing on a bar and as a menu item, copy, compare and archive.
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolBar.h"

IMPLEMENT_SERIAL(CRAZPToolbarMenuButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

CRAZPToolbarMenuButton::CRAZPToolbarMenuButton()
{
    InitMenuButton();
}

CRAZPToolbarMenuButton::CRAZPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                               BOOL bUserImage)
{
    InitMenuButton();
    m_nID = uiID;
    m_bUserImage = bUserImage;
    SetImage(iImage);
    m_strText = lpszText == NULL ? _T("") : lpszText;
    CreateFromMenu(hMenu);
}

CRAZPToolbarMenuButton::~CRAZPToolbarMenuButton()
{
    RemoveAllCommands();
}

void CRAZPToolbarMenuButton::InitMenuButton()
{
    m_bDrawDownArrow = FALSE;
    m_bMenuMode = FALSE;
    m_pPopupMenu = NULL;
    m_bDefault = FALSE;
    m_bClickedOnMenu = FALSE;
    m_bHorzMeasured = TRUE;
    m_bToBeClosed = FALSE;
    m_bMenuOnly = FALSE;
    m_uiTearOffBarID = 0;
    m_bIsRadio = FALSE;
    m_pWndMessage = NULL;
    m_bMenuPaletteMode = FALSE;
    m_nPaletteRows = 1;
    m_bArrowDownInMenu = FALSE;
    m_bPopupToRight = FALSE;
    m_rectArrow.SetRectEmpty();
    m_bWholeText = TRUE;
}

void CRAZPToolbarMenuButton::RemoveAllCommands()
{
    while (!m_listCommands.IsEmpty())
        delete m_listCommands.RemoveHead();
}

void CRAZPToolbarMenuButton::Serialize(CArchive& ar) { CRAZPToolbarButton::Serialize(ar); }
void CRAZPToolbarMenuButton::CopyFrom(const CRAZPToolbarButton& src) { CRAZPToolbarButton::CopyFrom(src); }
void CRAZPToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                    BOOL bGrayDisabledButtons)
{
    CRAZPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                               bGrayDisabledButtons);
}
SIZE CRAZPToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    return CRAZPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
}
void CRAZPToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent) { CRAZPToolbarButton::OnChangeParentWnd(pWndParent); }
int CRAZPToolbarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    return CRAZPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
}
void CRAZPToolbarMenuButton::RestoreDefaultImage() { CRAZPToolbarButton::RestoreDefaultImage(); }
BOOL CRAZPToolbarMenuButton::CompareWith(const CRAZPToolbarButton& other) const
{
    return CRAZPToolbarButton::CompareWith(other);
}
void CRAZPToolbarMenuButton::SetRadio() { m_bIsRadio = TRUE; }
void CRAZPToolbarMenuButton::CreateFromMenu(HMENU) { RemoveAllCommands(); }
HMENU CRAZPToolbarMenuButton::CreateMenu() const { return NULL; }
void CRAZPToolbarMenuButton::SetTearOff(UINT uiBarID) { m_uiTearOffBarID = uiBarID; }
void CRAZPToolbarMenuButton::DrawMenuItem(CDC*, const CRect&, CRAZPToolBarImages*, BOOL, BOOL, BOOL, BOOL) {}
void CRAZPToolbarMenuButton::GetImageRect(CRect& rectImage) { rectImage.SetRectEmpty(); }
void CRAZPToolbarMenuButton::DrawIconCentered(CDC*, const CRect&, HICON) {}
