// Ribbon combo box: items, selection kept in step across one command, size,
// drawing and the drop-down list.
#include "RAZPRibbonComboBox.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonPanelMenu.h"
#include "../commandbars/RAZPToolbarComboBoxButton.h"
#include "../commandbars/RAZPToolbarMenuButton.h"
#include "../core/RAZPActivePopupMenu.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPMenuGlyphs.h"
#include "../core/RAZPVisualManager.h"

IMPLEMENT_DYNCREATE(CRAZPRibbonComboBox, CRAZPRibbonButton)

// ---------------------------------------------------------------------------
// Drop-down list

CRAZPDropDownList::CRAZPDropDownList(CRAZPRibbonComboBox* pRibbonCombo)
    : m_nCurSel(-1), m_pWndEditOwner(NULL), m_pRibbonCombo(pRibbonCombo)
{
    m_menu.CreatePopupMenu();
    m_bShowScrollBar = TRUE;
    m_bAutoDestroy = FALSE;
    m_nMaxHeight = -1;
}

CRAZPDropDownList::~CRAZPDropDownList()
{
    m_menu.DestroyMenu();
}

void CRAZPDropDownList::OnChooseItem(UINT uiCommandID)
{
    if (m_pRibbonCombo != NULL)
        m_pRibbonCombo->OnSelectItem(RAZPComboItemIndex(uiCommandID));
}

BOOL CRAZPDropDownList::OnDrawListItem(CDC* pDC, CRAZPToolbarMenuButton* pItem, BOOL bHighlight)
{
    if (pItem == NULL)
        return FALSE;
    const int nIndex = RAZPComboItemIndex(pItem->m_nID);
    if (m_pRibbonCombo != NULL && m_pRibbonCombo->OnDrawDropListItem(pDC, nIndex, pItem, bHighlight))
        return TRUE;
    CRect rect = pItem->m_rect;
    rect.DeflateRect(6, 0);
    CString strText = pItem->m_strText;
    pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER);
    return TRUE;
}

CSize CRAZPDropDownList::OnGetListItemSize(CDC* pDC, CRAZPToolbarMenuButton* pItem, CSize sizeDefault)
{
    if (m_pRibbonCombo == NULL || pItem == NULL)
        return sizeDefault;
    const CSize size = m_pRibbonCombo->OnMeasureDropListItem(pDC, RAZPComboItemIndex(pItem->m_nID), pItem, sizeDefault);
    return size == CSize(0, 0) ? sizeDefault : size;
}

void CRAZPDropDownList::AddString(LPCTSTR lpszText)
{
    const int n = m_menu.GetMenuItemCount();
    m_menu.AppendMenu(MF_STRING, RAZPComboItemID(n), lpszText);
}

int CRAZPDropDownList::GetCurSel()
{
    if (GetSafeHwnd() == NULL)
        return m_nCurSel;
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    int nIndex = 0;
    m_nCurSel = -1;
    for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++) {
        CRAZPToolbarButton* pButton = pBar->GetButton(i);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        if (i == pBar->m_iHighlighted) {
            m_nCurSel = nIndex;
            break;
        }
        nIndex++;
    }
    return m_nCurSel;
}

int CRAZPDropDownList::SetCurSel(int nIndex)
{
    const int nPrev = m_nCurSel;
    if (GetSafeHwnd() == NULL) {
        m_nCurSel = nIndex;
        return nPrev;
    }
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    int n = 0;
    for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++) {
        CRAZPToolbarButton* pButton = pBar->GetButton(i);
        if ((pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        if (n == nIndex) {
            pBar->m_iHighlighted = i;
            pBar->SetFirstVisibleRow(std::max(0, nIndex));
            pBar->InvalidateButton(i);
            m_nCurSel = nIndex;
            return nPrev;
        }
        n++;
    }
    return -1;
}

BOOL CRAZPDropDownList::Track(int x, int y, CWnd* pWndParent)
{
    if (!Create(pWndParent, x, y, m_menu.GetSafeHmenu(), FALSE, TRUE))
        return FALSE;
    const int nSel = m_nCurSel;
    m_nCurSel = -1;
    SetCurSel(nSel);
    UpdateShadow();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Combo box

CRAZPRibbonComboBox::CRAZPRibbonComboBox()
    : m_bEditFocused(FALSE), m_pWndEdit(NULL), m_lstItems(10), m_lstItemData(10), m_nCurSel(-1), m_nWidth(120),
      m_bHasEditBox(FALSE), m_nDropDownHeight(150)
{
    m_bComboLook = TRUE;
}

CRAZPRibbonComboBox::CRAZPRibbonComboBox(UINT nID, BOOL bHasEditBox, int nWidth, LPCTSTR lpszLabel, int nImage)
    : CRAZPRibbonButton(nID, lpszLabel, nImage), m_bEditFocused(FALSE), m_pWndEdit(NULL), m_lstItems(10),
      m_lstItemData(10), m_nCurSel(-1), m_nWidth(nWidth < 0 ? 120 : nWidth), m_bHasEditBox(bHasEditBox),
      m_nDropDownHeight(150)
{
    m_bComboLook = TRUE;
}

CRAZPRibbonComboBox::~CRAZPRibbonComboBox() {}

int CRAZPRibbonComboBox::FindItem(LPCTSTR lpszText) const
{
    int nIndex = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL; nIndex++) {
        if (m_lstItems.GetNext(pos).CompareNoCase(lpszText != NULL ? lpszText : _T("")) == 0)
            return nIndex;
    }
    return -1;
}

int CRAZPRibbonComboBox::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    // A text already listed (ignoring case) answers its own index.
    const int nFound = FindItem(lpszItem);
    if (nFound >= 0)
        return nFound;
    m_lstItems.AddTail(lpszItem != NULL ? lpszItem : _T(""));
    m_lstItemData.AddTail(dwData);
    return (int)m_lstItems.GetCount() - 1;
}

LPCTSTR CRAZPRibbonComboBox::GetItem(int nIndex) const
{
    if (nIndex == -1)
        nIndex = m_nCurSel;
    if (nIndex < 0 || nIndex >= GetCount())
        return NULL;
    POSITION pos = m_lstItems.FindIndex(nIndex);
    return pos != NULL ? (LPCTSTR)m_lstItems.GetAt(pos) : NULL;
}

DWORD_PTR CRAZPRibbonComboBox::GetItemData(int nIndex) const
{
    if (nIndex == -1)
        nIndex = m_nCurSel;
    POSITION pos = nIndex >= 0 ? m_lstItemData.FindIndex(nIndex) : NULL;
    return pos != NULL ? m_lstItemData.GetAt(pos) : 0;
}

BOOL CRAZPRibbonComboBox::SelectItem(int nIndex)
{
    if (nIndex >= GetCount())
        return FALSE;
    m_nCurSel = std::max(-1, nIndex);
    LPCTSTR lpszText = GetItem(m_nCurSel);
    m_strEdit = m_nCurSel >= 0 && lpszText != NULL ? lpszText : _T("");
    if (m_pWndEdit != NULL && m_pWndEdit->GetSafeHwnd() != NULL)
        m_pWndEdit->SetWindowText(m_strEdit);
    if (!m_bSyncLock) {
        CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
        if (pBar != NULL) {
            CRAZPRibbonElementArray arTwins;
            pBar->GetElementsByID(m_nID, arTwins);
            for (INT_PTR i = 0; i < arTwins.GetSize(); i++) {
                CRAZPRibbonComboBox* pTwin = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, arTwins[i]);
                if (pTwin == NULL || pTwin == this)
                    continue;
                pTwin->m_bSyncLock = TRUE;
                pTwin->SelectItem(nIndex);
                pTwin->m_bSyncLock = FALSE;
            }
        }
    }
    Redraw();
    return TRUE;
}

void CRAZPRibbonComboBox::OnSelectItem(int nItem)
{
    SelectItem(nItem);
    NotifyCommand(TRUE);
    if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL) {
        CFrameWnd* pFrame = RAZPGetParentFrame(m_pParentMenuBar);
        if (pFrame != NULL)
            pFrame->PostMessage(WM_CLOSE);
        return;
    }
    Redraw();
}

CSize CRAZPRibbonComboBox::GetRegularSize(CDC* pDC)
{
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    return CSize(m_nWidth + 2 * m_nMenuArrowMargin + CRAZPMenuGlyphs::Size().cx, tm.tmHeight + 3 * m_szMargin.cy + 1);
}

void CRAZPRibbonComboBox::OnAfterChangeRect(CDC* pDC)
{
    CRAZPRibbonButton::OnAfterChangeRect(pDC);
    if (m_rect.IsRectEmpty()) {
        m_rectMenu.SetRectEmpty();
        m_rectCommand.SetRectEmpty();
        return;
    }
    m_rectMenu = m_rect;
    m_rectMenu.left = m_rect.right - 2 * m_nMenuArrowMargin - CRAZPMenuGlyphs::Size().cx;
    m_rectCommand = m_rect;
    m_rectCommand.right = m_rectMenu.left;
    m_rectMenu.DeflateRect(1, 1);
    m_bMenuOnBottom = FALSE;
}

void CRAZPRibbonComboBox::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    const BOOL bWasHighlighted = m_bHighlighted;
    if (m_bEditFocused)
        m_bHighlighted = TRUE;
    if (IsDisabled())
        m_bHighlighted = FALSE;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    pVM->FillRibbonButton(pDC, this);
    CRect rectText = m_rectCommand;
    rectText.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    CString strText = m_strEdit;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pVM->DrawRibbonButtonBorder(pDC, this);
    CRAZPToolbarComboBoxButton buttonDummy;
    pVM->DrawComboDropButton(pDC, m_rectMenu, IsDisabled(), IsDroppedDown(),
                             IsMenuAreaHighlighted() || m_bEditFocused || (bWasHighlighted && !m_bHasEditBox),
                             &buttonDummy);
    m_bHighlighted = bWasHighlighted;
}

void CRAZPRibbonComboBox::OnLButtonDown(CPoint point)
{
    CRAZPBaseRibbonElement::OnLButtonDown(point);
    if ((m_rectMenu.PtInRect(point) || !m_bHasEditBox) && !IsDroppedDown())
        DropDownList();
}

void CRAZPRibbonComboBox::DropDownList()
{
    if (IsDisabled())
        return;
    if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()) &&
        (m_pParentMenuBar == NULL || g_pActivePopupMenu->GetMenuBar() != m_pParentMenuBar)) {
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
        return;
    }
    CWnd* pWnd = GetParentWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    CRAZPDropDownList* pList = new CRAZPDropDownList(this);
    pList->SetParentRibbonElement(this);
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != NULL;)
        pList->AddString(m_lstItems.GetNext(pos));
    pList->SetCurSel(m_nCurSel);
    pList->m_nMaxHeight = m_nDropDownHeight;
    SetDroppedDown(pList);
    if (m_pParentCategory != NULL)
        m_pParentCategory->HighlightPanel(NULL, CPoint(-1, -1));
    CRect rectScreen = m_rect;
    pWnd->ClientToScreen(rectScreen);
    CWnd* pOwner = pWnd->GetOwner() != NULL ? pWnd->GetOwner() : pWnd->GetParent();
    if (!pList->Track(rectScreen.left, rectScreen.bottom, pOwner))
        SetDroppedDown(NULL);
}

void CRAZPRibbonComboBox::CopyFrom(const CRAZPBaseRibbonElement& s)
{
    CRAZPRibbonButton::CopyFrom(s);
    const CRAZPRibbonComboBox* pSrc = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, const_cast<CRAZPBaseRibbonElement*>(&s));
    if (pSrc == NULL)
        return;
    m_strEdit = pSrc->m_strEdit;
    m_bHasEditBox = pSrc->m_bHasEditBox;
    m_lstItems.RemoveAll();
    m_lstItems.AddTail(const_cast<CStringList*>(&pSrc->m_lstItems));
    m_lstItemData.RemoveAll();
    m_lstItemData.AddTail(const_cast<CList<DWORD_PTR, DWORD_PTR>*>(&pSrc->m_lstItemData));
    m_nCurSel = pSrc->m_nCurSel;
    m_nDropDownHeight = pSrc->m_nDropDownHeight;
    m_nWidth = pSrc->m_nWidth;
}
