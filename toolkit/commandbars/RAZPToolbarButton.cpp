// Toolbar button: model, sizing, drawing, archive record and clipboard.
#include "RAZPToolbarButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolBar.h"

IMPLEMENT_SERIAL(CRAZPToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

BOOL g_bExtendedButtonRecords = FALSE;
BOOL CRAZPToolbarButton::m_bWrapText = TRUE;
BOOL CRAZPToolbarButton::m_bUpdateImages = TRUE;
CLIPFORMAT CRAZPToolbarButton::m_nClipboardFormat = 0;
CString CRAZPToolbarButton::m_strClipboardFormatName;
CList<UINT, UINT> CRAZPToolbarButton::m_lstNonEditableCommands;

BOOL RAZPIsStandardCommand(UINT uiCmd)
{
    return (uiCmd >= 0xE110 && uiCmd <= 0xE11F) || (uiCmd >= 0xF000 && uiCmd <= 0xF1EF) ||
           (uiCmd >= 0xE210 && uiCmd <= 0xE21F) || uiCmd >= 0xFF00;
}

CRAZPToolbarButton::CRAZPToolbarButton()
{
    Initialize();
}

CRAZPToolbarButton::CRAZPToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserImage,
                                       BOOL bLocked)
{
    Initialize();
    m_bLocked = bLocked;
    m_nID = uiID;
    m_bUserImage = bUserImage;
    SetImage(iImage);
    m_strText = lpszText == NULL ? _T("") : lpszText;
}

CRAZPToolbarButton::~CRAZPToolbarButton() {}

void CRAZPToolbarButton::Initialize()
{
    m_bUserImage = FALSE;
    m_nID = 0;
    m_nStyle = 0;
    m_bShowText = FALSE;
    m_bShowImage = TRUE;
    m_bWrap = FALSE;
    m_bTextBelow = FALSE;
    m_dwData = 0;
    m_rect.SetRectEmpty();
    m_iImage = -1;
    m_iUserImage = -1;
    m_bLocked = FALSE;
    m_bHidden = FALSE;
    m_sizeTextBelow = CSize(0, 0);
    m_bNoFill = FALSE;
    m_bExtraSize = FALSE;
    m_bHorz = TRUE;
    m_bVisible = TRUE;
    m_pParentBar = NULL;
    m_dwdItemData = 0;
}

void CRAZPToolbarButton::Serialize(CArchive& ar) { CObject::Serialize(ar); }
BOOL CRAZPToolbarButton::PrepareDrag(COleDataSource&) { return TRUE; }
BOOL CRAZPToolbarButton::CanBeDropped(CRAZPToolBar*) { return TRUE; }
void CRAZPToolbarButton::CopyFrom(const CRAZPToolbarButton&) {}
void CRAZPToolbarButton::OnDraw(CDC*, const CRect&, CRAZPToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {}
SIZE CRAZPToolbarButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) { return sizeDefault; }
BOOL CRAZPToolbarButton::OnClick(CWnd*, BOOL) { return FALSE; }
BOOL CRAZPToolbarButton::OnClickUp() { return FALSE; }
void CRAZPToolbarButton::OnChangeParentWnd(CWnd* pWndParent) { m_pParentBar = pWndParent; }
BOOL CRAZPToolbarButton::ExportToMenuButton(CRAZPToolbarMenuButton&) const { return TRUE; }
void CRAZPToolbarButton::OnMove() {}
void CRAZPToolbarButton::OnSize(int) {}
HWND CRAZPToolbarButton::GetHwnd() { return NULL; }
BOOL CRAZPToolbarButton::CanBeStretched() const { return FALSE; }
BOOL CRAZPToolbarButton::NotifyCommand(int) { return FALSE; }
void CRAZPToolbarButton::OnAddToCustomizePage() {}
HBRUSH CRAZPToolbarButton::OnCtlColor(CDC*, UINT) { return NULL; }
void CRAZPToolbarButton::OnDblClk(CWnd*) {}
BOOL CRAZPToolbarButton::CanBeStored() const { return TRUE; }
BOOL CRAZPToolbarButton::HasHotBorder() const { return TRUE; }
void CRAZPToolbarButton::OnCancelMode() {}
void CRAZPToolbarButton::OnGlobalFontsChanged() {}
BOOL CRAZPToolbarButton::IsEditable() const { return !RAZPIsStandardCommand(m_nID); }
BOOL CRAZPToolbarButton::OnContextHelp(CWnd*) { return FALSE; }
BOOL CRAZPToolbarButton::OnCustomizeMenu(CMenu*) { return FALSE; }
int CRAZPToolbarButton::OnDrawOnCustomizeList(CDC*, const CRect& rect, BOOL) { return rect.Width(); }
BOOL CRAZPToolbarButton::IsDroppedDown() const { return FALSE; }
BOOL CRAZPToolbarButton::OnBeforeDrag() const { return TRUE; }
BOOL CRAZPToolbarButton::OnBeforeDrop(CRAZPToolBar*) { return TRUE; }
INT_PTR CRAZPToolbarButton::OnToolHitTest(const CWnd*, TOOLINFO*) { return 0; }
void CRAZPToolbarButton::OnAfterDrop() {}
void CRAZPToolbarButton::Show(BOOL) {}
const CRect CRAZPToolbarButton::GetInvalidateRect() const { return m_rect; }
void CRAZPToolbarButton::SetStyle(UINT nStyle) { m_nStyle = nStyle; }
void CRAZPToolbarButton::RestoreDefaultImage() {}
BOOL CRAZPToolbarButton::CompareWith(const CRAZPToolbarButton& other) const { return m_nID == other.m_nID; }
void CRAZPToolbarButton::EnableWindow(BOOL) {}
BOOL CRAZPToolbarButton::IsWindowVisible() { return FALSE; }
BOOL CRAZPToolbarButton::IsOwnerOf(HWND) { return FALSE; }
BOOL CRAZPToolbarButton::HasFocus() const { return FALSE; }
BOOL CRAZPToolbarButton::OnGetCustomToolTipText(CString&) { return FALSE; }
BOOL CRAZPToolbarButton::OnUpdateToolTip(CWnd*, int, CToolTipCtrl&, CString&) { return FALSE; }
BOOL CRAZPToolbarButton::IsFirstInGroup() const { return FALSE; }
BOOL CRAZPToolbarButton::IsLastInGroup() const { return FALSE; }
void CRAZPToolbarButton::SetImage(int iImage)
{
    if (m_bUserImage)
        m_iUserImage = iImage;
    else
        m_iImage = iImage;
}
void CRAZPToolbarButton::SetRadio() {}

void CRAZPToolbarButton::SetRect(const CRect rect)
{
    if (m_rect != rect) {
        m_rect = rect;
        OnMove();
    }
}

void CRAZPToolbarButton::FillInterior(CDC*, const CRect&, BOOL) {}

CString CRAZPToolbarButton::GetDisplayText(const CString& strText)
{
    return strText;
}

CLIPFORMAT CRAZPToolbarButton::GetClipboardFormat()
{
    return m_nClipboardFormat;
}

CRAZPToolbarButton* CRAZPToolbarButton::CreateFromOleData(COleDataObject*)
{
    return NULL;
}
