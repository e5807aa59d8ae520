// The chevron of a toolbar: fields, size, drawing, copy and parent change.
#include "RAZPCustomizeButton.h"
#include "RAZPToolBar.h"

IMPLEMENT_SERIAL(CCustomizeButton, CRAZPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CCustomizeButton::CCustomizeButton()
{
    Initialize();
}

CCustomizeButton::CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText)
{
    Initialize();
    m_iCustomizeCmdId = uiCustomizeCmdId;
    m_strCustomizeText = strCustomizeText;
}

CCustomizeButton::~CCustomizeButton() {}

void CCustomizeButton::Initialize()
{
    m_iCustomizeCmdId = 0;
    m_strCustomizeText.Empty();
    m_pWndParentToolbar = NULL;
    m_bIsPipeStyle = FALSE;
    m_bDefaultDraw = TRUE;
    m_sizeExtra = CSize(0, 0);
    m_bIsExtraSize = TRUE;
    m_bOnRebar = FALSE;
    m_bMenuRightAlign = TRUE;
}

void CCustomizeButton::CopyFrom(const CRAZPToolbarButton& src) { CRAZPToolbarMenuButton::CopyFrom(src); }
void CCustomizeButton::OnDraw(CDC*, const CRect&, CRAZPToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {}
SIZE CCustomizeButton::OnCalculateSize(CDC*, const CSize&, BOOL) { return CSize(0, 0); }
void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent) { CRAZPToolbarButton::OnChangeParentWnd(pWndParent); }
void CCustomizeButton::OnCancelMode() { CRAZPToolbarMenuButton::OnCancelMode(); }
CRAZPPopupMenu* CCustomizeButton::CreatePopupMenu() { return NULL; }
BOOL CCustomizeButton::InvokeCommand(CRAZPPopupMenuBar*, const CRAZPToolbarButton*) { return FALSE; }
