// Toolbar button: model, sizing, drawing, archive record and clipboard.
#include "RAZPToolbarButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolBar.h"
#include "RAZPCommandManager.h"
#include "RAZPMenuHash.h"
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPFrameList.h"
#include "RAZPDockingState.h"
#include "RAZPFrameWnd.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsLink.h"
#include "RAZPUserToolsManager.h"
#include <algorithm>

// The serial macro also gives the class its CreateObject, with which CreateCopy and
// CreateFromOleData build a button of the source's real type. A derived kind needs its own serial
// declaration, or its copies come back as the base class. Serialize does not ask for the schema
// number; HasVersionField decides whether the version-dependent field is present.
IMPLEMENT_SERIAL(CRAZPToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

BOOL g_bExtendedButtonRecords = FALSE;
BOOL CRAZPToolbarButton::m_bWrapText = TRUE;
BOOL CRAZPToolbarButton::m_bUpdateImages = TRUE;
// Stays 0 until GetClipboardFormat registers the format, so a name meant for
// m_strClipboardFormatName must be set before the first drag or drop asks for it.
CLIPFORMAT CRAZPToolbarButton::m_nClipboardFormat = 0;
CString CRAZPToolbarButton::m_strClipboardFormatName;
CList<UINT, UINT> CRAZPToolbarButton::m_lstNonEditableCommands;

BOOL RAZPIsStandardCommand(UINT uiCmd)
{
    return RAZPIsFrameworkCommand(uiCmd, 0xFFFFFFFF);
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

    if (m_nID != 0 && !m_bLocked) {
        CRAZPCommandManager* pManager = CRAZPCommandManager::GetCommandManager();
        // A reference to the index of the kind in use, chosen after SetImage, which may have
        // inverted m_bUserImage. If that kind still has no image, the manager is asked for one;
        // otherwise the index is registered for the command. Locked buttons and those with id 0 do
        // neither.
        int& iKindImage = m_bUserImage ? m_iUserImage : m_iImage;
        if (iKindImage == -1)
            iKindImage = pManager->GetCmdImage(m_nID, m_bUserImage);
        else
            pManager->SetCmdImage(m_nID, iKindImage, m_bUserImage);
    }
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


namespace {

// The version-dependent archive fields are present: forced, the menu hash
// archives the running program's own copy, or the workspace version says so.
BOOL HasVersionField(int nVersion)
{
    // Storing and loading both ask this and must get the same answer for the same record, since
    // the archive holds no mark that says whether the field was written.
    return g_bExtendedButtonRecords || g_menuHash.IsLocked() ||
           RAZPWorkspaceDataVersionAtLeast(nVersion);
}

// The text after the first '\n' of the command's string resource.
BOOL LoadCommandTip(UINT uiID, CString& strTip)
{
    TCHAR szFull[256] = {0};
    if (uiID == 0 || uiID == (UINT)-1 || ::LoadString(AfxGetResourceHandle(), uiID, szFull, 255) <= 0)
        return FALSE;
    return RAZPGetTextAfterNewline(szFull, strTip);
}

// Whether the strip of the kind holds the image: a record may name any index.
BOOL IsImageInStrip(int iImage, BOOL bUserImage)
{
    const CRAZPToolBarImages* pImages = bUserImage ? CRAZPToolBar::m_pUserImages : &CRAZPToolBar::m_Images;
    return iImage >= 0 && pImages != NULL && iImage < pImages->GetCount();
}

CRAZPToolBar* ParentToolBar(CWnd* pWnd)
{
    if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CRAZPToolBar)))
        return (CRAZPToolBar*)pWnd;
    return NULL;
}

}  // namespace

// Storing and loading must keep the same fields in the same order and width, as the archive
// carries no field names. Only the index of the image kind in use is written; the other index is
// not part of the record.
void CRAZPToolbarButton::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    const BOOL bVisibleField = HasVersionField(RAZP_DATA_VERSION_6_41);
    if (ar.IsStoring()) {
        ar << (DWORD)m_nID;
        ar << (DWORD)m_nStyle;
        ar << (int)(m_bUserImage ? m_iUserImage : m_iImage);
        ar << m_strText;
        ar << (int)m_bUserImage;
        ar << (DWORD)m_dwData;
        ar << (int)m_bShowText;
        ar << (int)m_bShowImage;
        if (bVisibleField)
            ar << (int)m_bVisible;
    } else {
        DWORD dwID = 0, dwStyle = 0, dwData = 0;
        int iImage = -1, bUser = 0, bText = 0, bImage = 0;
        ar >> dwID;
        ar >> dwStyle;
        ar >> iImage;
        ar >> m_strText;
        ar >> bUser;
        ar >> dwData;
        ar >> bText;
        ar >> bImage;
        // Id, style and image flag go in before the image, because SetImage takes a separator's
        // index as it is and files the others under command and kind. The show flags come before
        // it too, so that a button left without an image can still be switched to text.
        m_nID = dwID;
        m_nStyle = dwStyle;
        m_bUserImage = bUser;
        m_dwData = dwData;
        m_bShowText = bText;
        m_bShowImage = bImage;
        if (bVisibleField) {
            int bVisible = TRUE;
            ar >> bVisible;
            m_bVisible = bVisible;
        }
        // An image its strip does not hold is kept but not registered for the
        // command: the registration would outlive the load.
        if (iImage == -1 || (m_nStyle & TBBS_SEPARATOR) != 0 || IsImageInStrip(iImage, m_bUserImage))
            SetImage(iImage);
        else
            KeepUnregisteredImage(iImage);
        // SetImage inverts the flag of an imageless command: the record's holds.
        m_bUserImage = bUser;
    }
}

// Does what SetImage does with the index, except for telling the command manager. An index of 500
// for a strip of 40 is kept with the show flags as recorded, while a negative one other than -1
// switches the button to text.
void CRAZPToolbarButton::KeepUnregisteredImage(int iImage)
{
    if (m_bUserImage)
        m_iUserImage = iImage;
    else
        m_iImage = iImage;
    if (iImage < 0) {
        m_bShowImage = FALSE;
        m_bShowText = TRUE;
    }
}

// A button that cannot be stored adds nothing to the source and still answers TRUE. FALSE means
// that writing failed or that the button went while its Serialize ran.
BOOL CRAZPToolbarButton::PrepareDrag(COleDataSource& srcItem)
{
    if (!CanBeStored())
        return TRUE;
    try {
        CSharedFile globFile(GMEM_MOVEABLE, 4096);
        {
            // The block ends the archive before the memory is detached: CArchive buffers its
            // output, so a handle taken earlier could lack the last bytes.
            CArchive ar(&globFile, CArchive::store, 4096);
            ar.WriteClass(GetRuntimeClass());
            CRAZPSenderGuard guard(m_liveMark);
            const BOOL bLived = RAZPNotify(guard, [&] { Serialize(ar); });
            ar.Close();
            if (!bLived)
                return FALSE;
        }
        srcItem.CacheGlobalData(GetClipboardFormat(), globFile.Detach());
    } catch (COleException* pEx) {
        pEx->Delete();
        return FALSE;
    } catch (CArchiveException* pEx) {
        pEx->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CRAZPToolbarButton::CanBeDropped(CRAZPToolBar*) { return TRUE; }

CRAZPToolbarButton* CRAZPToolbarButton::CreateCopy(const CRAZPToolbarButton& button)
{
    CRAZPToolbarButton* pCopy = (CRAZPToolbarButton*)button.GetRuntimeClass()->CreateObject();
    // last act: the copy is this code's alone, in no bar: its hooks can free nothing touched after
    if (pCopy != NULL)
        pCopy->CopyFrom(button);
    return pCopy;
}

// The lock is copied before SetImage runs, so copying a locked button registers nothing. The show
// flags are copied after SetImage, which could have changed them. The parent bar, the rectangle
// and the hidden flag are not copied, and m_dwData is cleared, while m_dwdItemData goes along.
void CRAZPToolbarButton::CopyFrom(const CRAZPToolbarButton& src)
{
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserImage = src.m_bUserImage;
    m_nStyle = src.m_nStyle;
    SetImage(src.m_bUserImage ? src.m_iUserImage : src.m_iImage);
    m_strText = src.m_strText;
    m_bShowText = src.m_bShowText;
    m_bShowImage = src.m_bShowImage;
    m_bWrap = src.m_bWrap;
    m_strListText = src.m_strListText;
    m_bVisible = src.m_bVisible;
    m_dwdItemData = src.m_dwdItemData;
    m_dwData = 0;
}

// Strips the ampersand marks: a double one becomes a single character, the first lone one marks
// the mnemonic, and further lone ones or one at the very end are dropped. Save &As gives Save As
// with mnemonic index 5; R&&D gives R&D with index -1. The index counts characters of the result,
// not of strText.
CString CRAZPToolbarButton::GetDisplayText(const CString& strText, int* piMnemonic)
{
    CString strResult;
    int iMnemonic = -1;
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; i++) {
        const TCHAR ch = strText[i];
        if (ch == _T('&')) {
            if (i + 1 < nLength && strText[i + 1] == _T('&')) {
                strResult += _T('&');
                i++;
            } else if (i + 1 < nLength && iMnemonic < 0) {
                iMnemonic = strResult.GetLength();
            }
            continue;
        }
        strResult += ch;
    }
    if (piMnemonic != NULL)
        *piMnemonic = iMnemonic;
    return strResult;
}

TCHAR CRAZPToolbarButton::GetMnemonic(const CString& strText)
{
    int iMnemonic = -1;
    const CString strDisplay = GetDisplayText(strText, &iMnemonic);
    return iMnemonic >= 0 ? strDisplay[iMnemonic] : 0;
}

// Works out the length along the bar and the thickness across it. Take a default of 23 by 22 on a
// horizontal bar, with text 40 wide beside the image: the width is 23 + 40 + 6 = 69. Without an
// image or extra size the default width is dropped, giving 0 + 40 + 9 = 49. On a vertical bar the
// same sums go to the height. An invisible button takes no room at all.
SIZE CRAZPToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    CSize size = sizeDefault;
    if (!m_bVisible)
        return CSize(0, 0);

    // A separator uses m_iImage for its width on a horizontal bar: 12 gives 12, while 0 or -1
    // falls back to 8. On a vertical bar it is 8 high whatever the index.
    if (m_nStyle & TBBS_SEPARATOR) {
        if (bHorz)
            size.cx = m_iImage > 0 ? m_iImage : 8;
        else
            size.cy = 8;
        return size;
    }

    const BOOL bHasImage = m_bShowImage && (m_bUserImage ? m_iUserImage : m_iImage) >= 0;
    if (!bHasImage) {
        const int nExtra = m_bExtraSize ? (bHorz ? CRAZPVisualManager::GetInstance()->GetButtonExtraBorder().cx
                                                 : CRAZPVisualManager::GetInstance()->GetButtonExtraBorder().cy)
                                        : 0;
        if (bHorz)
            size.cx = nExtra;
        else
            size.cy = nExtra;
    }

    m_sizeTextBelow = CSize(0, 0);
    if (m_strText.IsEmpty())
        return size;

    if (m_bTextBelow && bHorz) {
        CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
        UINT uiFlags = DT_CALCRECT | DT_CENTER;
        if (m_bWrapText)
            uiFlags |= DT_WORDBREAK;
        pDC->DrawText(m_strText, rectText, uiFlags);
        // Text measured at 50 by 13 is kept as 56 by 13; a default of 23 by 22 then grows to 56 +
        // 12 = 68 wide and 22 + 13 + 1 = 36 high.
        m_sizeTextBelow.cx = rectText.Width() + 6;
        m_sizeTextBelow.cy = rectText.Height();
        size.cx = std::max<int>(size.cx, m_sizeTextBelow.cx) + 12;
        size.cy += m_sizeTextBelow.cy + 1;
    } else if (m_bShowText) {
        const int nTextWidth = pDC->GetTextExtent(GetDisplayText(m_strText)).cx + (bHasImage ? 6 : 9);
        if (bHorz)
            size.cx += nTextWidth;
        else
            size.cy += nTextWidth;
    }
    return size;
}

void CRAZPToolbarButton::FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight)
{
    if (m_bNoFill)
        return;
    // 0 is the plain look, 1 checked or pressed, 2 highlighted. Highlight wins over checked, and
    // while the customize window is open an unlocked button is drawn plain whatever its state,
    // unless g_bAltCustomizing is set.
    int state = 0;
    if (g_pToolbarCustomizeWnd != 0 && !m_bLocked && !g_bAltCustomizing)
        state = 0;
    else if (bHighlight)
        state = 2;
    else if (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED))
        state = 1;
    CRAZPVisualManager::GetInstance()->FillButtonInterior(pDC, this, rect, state);
}

// Draws in layers: interior, image, text, border. Interior and border take the full rectangle,
// while image and text keep to rectInternal, which is smaller by the extra border. Text below the
// image is placed by m_sizeTextBelow, so OnCalculateSize must have run for the present text first.
void CRAZPToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                BOOL bGrayDisabledButtons)
{
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    m_bHorz = bHorz;
    FillInterior(pDC, rect, bHighlight);

    CSize sizeImage = pImages == NULL ? CSize(0, 0) : pImages->GetImageSize();
    CRect rectInternal = rect;
    if (m_bExtraSize) {
        const CSize sizeExtra = pVM->GetButtonExtraBorder();
        rectInternal.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    }

    const int iImage = m_bUserImage ? m_iUserImage : m_iImage;
    // A user tool's button shows the tool's icon in place of a strip image.
    CRAZPUserTool* pTool = RAZPFindUserToolWithIcon(m_nID);
    if (pTool != NULL && pImages == NULL)
        sizeImage = CSize(g_razpGlobalData.cxSmallIcon, g_razpGlobalData.cySmallIcon);
    const BOOL bHasImage = m_bShowImage && (pTool != NULL || (pImages != NULL && iImage >= 0));
    const CString strText = GetDisplayText(m_strText);
    const BOOL bTextBelowHorz = m_bTextBelow && bHorz;
    int nTextSpace = 0;
    // Room kept for text beside the image, so that the image is centred in what is left. In a
    // horizontal button 80 wide with text 40 wide, an image 16 wide gets x = left + (40 - 16) / 2
    // - 3 = left + 9.
    if (m_bShowText && !strText.IsEmpty() && !bTextBelowHorz)
        nTextSpace = pDC->GetTextExtent(strText).cx + (bHasImage ? 0 : 3);

    CRect rectImageArea = rectInternal;
    if (bHorz && !m_bTextBelow)
        rectImageArea.right -= nTextSpace;
    else if (bHorz)
        rectImageArea.bottom = rectImageArea.top + sizeImage.cy + 6;
    else
        rectImageArea.bottom -= nTextSpace;

    int x = rectImageArea.left + (rectImageArea.Width() - sizeImage.cx) / 2;
    int y = rectImageArea.top + (rectImageArea.Height() - sizeImage.cy) / 2;
    CPoint ptText(3, 3);
    const BOOL bSideText = m_bShowText && !strText.IsEmpty() && !bTextBelowHorz;
    if (bSideText) {
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        if (bHorz) {
            x -= 3;
            ptText.y = (rectInternal.Height() - tm.tmHeight - 1) / 2;
        } else {
            y -= 3;
            ptText.x = (rectInternal.Width() - tm.tmHeight + 1) / 2;
        }
    }

    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    const BOOL bPressedOrChecked = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    // The hot shadow and the pressed offset below exclude each other: one needs m_bShadowHotImages
    // set, the other needs it clear.
    const BOOL bShadow = bHighlight && !bCustomizeMode && !IsDroppedDown() && pVM->m_bShadowHotImages &&
                         !g_razpGlobalData.IsHighContrastMode() && !bPressedOrChecked && !bDisabled;
    if (bPressedOrChecked && !bCustomizeMode && !pVM->m_bShadowHotImages &&
        pVM->IsPressedButtonContentOffset()) {
        x++;
        y++;
        if (bHorz)
            ptText.Offset(1, 1);
        else
            ptText.Offset(-1, 1);
    }
    const BOOL bFade = !bHighlight && pVM->m_bFadeIdleImages;

    if (bHasImage && pTool != NULL) {
        pTool->DrawToolIcon(pDC, CRect(CPoint(x, y), sizeImage));
    } else if (bHasImage) {
        // A disabled button is drawn like an enabled one while it is pressed or being customized;
        // only otherwise does it reach the gray or the plain drawing below.
        if ((m_nStyle & TBBS_PRESSED) || !bDisabled || bCustomizeMode) {
            if (bShadow) {
                // The shadow is drawn first, one pixel down and right, and the image then moves
                // one pixel up and left over it, so the two lie two pixels apart.
                pImages->Draw(pDC, x + 1, y + 1, iImage, FALSE, FALSE, FALSE, TRUE);
                x--;
                y--;
            }
            pImages->Draw(pDC, x, y, iImage, FALSE, FALSE, FALSE, FALSE, bFade, 255);
        } else if (bGrayDisabledButtons) {
            pImages->Draw(pDC, x, y, iImage, FALSE, TRUE, FALSE, FALSE, FALSE, 255);
        } else {
            pImages->Draw(pDC, x, y, iImage, FALSE, FALSE, FALSE, FALSE, FALSE, 255);
        }
    }

    if ((bTextBelowHorz || bSideText) && !strText.IsEmpty()) {
        const int state = bHighlight ? 2 : (bPressedOrChecked ? 1 : 0);
        const COLORREF clrText = pVM->GetToolbarButtonTextColor(this, state);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const BOOL bLarge = CRAZPToolBar::IsLargeIcons();
        if (bTextBelowHorz) {
            CRect rectText = rectInternal;
            rectText.top += sizeImage.cy + 6;
            rectText.left = rectInternal.left + (rectInternal.Width() - m_sizeTextBelow.cx) / 2 + 3;
            rectText.right = rectText.left + m_sizeTextBelow.cx;
            if (m_bExtraSize)
                rectText.OffsetRect(0, pVM->GetButtonExtraBorder().cy / 2);
            UINT uiFlags = DT_CENTER;
            if (m_bWrapText)
                uiFlags |= DT_WORDBREAK;
            // m_strText goes in with its marks, because DrawText itself turns a single ampersand
            // into an underline. The vertical branch has to strip them, as ExtTextOut would print
            // them.
            pDC->DrawText(m_strText, rectText, uiFlags);
        } else if (bHorz) {
            CRect rectText = rectInternal;
            rectText.left = bHasImage ? rectInternal.left + 6 + sizeImage.cx + (bLarge ? 6 : 0)
                                      : rectInternal.left + 4;
            rectText.top = rectInternal.top + ptText.y;
            pDC->DrawText(m_strText, rectText, DT_SINGLELINE);
        } else {
            DrawVerticalText(pDC, rectInternal, sizeImage, bHasImage, ptText.x, clrText);
        }
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }

    // The pressed or checked border is tested first, so a highlighted button that is also checked
    // keeps state 1. Highlight alone gives no border on a disabled or indeterminate button, and in
    // customize mode no border is drawn here.
    if (!bCustomizeMode && HasHotBorder() && bDrawBorder) {
        if (bPressedOrChecked)
            pVM->DrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight && !(m_nStyle & (TBBS_DISABLED | TBBS_CHECKED | TBBS_INDETERMINATE)))
            pVM->DrawButtonBorder(pDC, this, rect, 2);
    }
}

void CRAZPToolbarButton::DrawVerticalText(CDC* pDC, const CRect& rect, CSize sizeImage, BOOL bHasImage,
                                          int xText, COLORREF clrText)
{
    // Without the mnemonic marks; the mnemonic gets a line along the text.
    int iMnemonic = -1;
    const CString strDraw = GetDisplayText(m_strText, &iMnemonic);

    CFont* pOldFont = pDC->SelectObject(&g_razpGlobalData.fontVert);
    const int nTextLength = pDC->GetTextExtent(strDraw).cx;
    int yStart = rect.top + 3;
    if (bHasImage)
        yStart += sizeImage.cy + (CRAZPToolBar::IsLargeIcons() ? 12 : 6);
    // Text shorter than the room is centred in it: with 77 pixels of room and a text of 41, it
    // starts 18 further down. Longer text starts at the top of the room.
    const int nRoom = rect.bottom - yStart;
    if (nRoom > nTextLength)
        yStart += (nRoom - nTextLength) / 2;
    const int x = rect.left + xText;
    CRect rectText(x, yStart, rect.right, rect.bottom);
    // The vertical font runs its text downwards from the right edge of the cell.
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    pDC->ExtTextOut(x + tm.tmHeight, yStart, ETO_CLIPPED, NULL, strDraw, NULL);

    if (iMnemonic >= 0 && iMnemonic < strDraw.GetLength()) {
        // The line spans the mnemonic's own extent. For S&ave the index is 1, so it runs from the
        // end of S to the end of Sa. It stands at the left edge, which is the foot of text turned
        // to run downwards.
        const int y1 = yStart + pDC->GetTextExtent(strDraw.Left(iMnemonic)).cx;
        const int y2 = yStart + pDC->GetTextExtent(strDraw.Left(iMnemonic + 1)).cx;
        CPen pen(PS_SOLID, 1, clrText);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(x, y1);
        pDC->LineTo(x, y2);
        pDC->SelectObject(pOldPen);
    }
    pDC->SelectObject(pOldFont);
}

BOOL CRAZPToolbarButton::OnClick(CWnd*, BOOL) { return FALSE; }
BOOL CRAZPToolbarButton::OnClickUp() { return FALSE; }

void CRAZPToolbarButton::OnChangeParentWnd(CWnd* pWndParent)
{
    m_pParentBar = pWndParent;
    CRAZPToolBar* pBar = ParentToolBar(pWndParent);
    m_bExtraSize = pBar != NULL && pBar->IsButtonExtraSizeAvailable();
}

BOOL CRAZPToolbarButton::ExportToMenuButton(CRAZPToolbarMenuButton& menuButton) const
{
    if (m_strText.IsEmpty() && m_nID != 0) {
        CString strTip;
        if (LoadCommandTip(m_nID, strTip))
            menuButton.m_strText = strTip;
    }
    return TRUE;
}

void CRAZPToolbarButton::OnMove() {}
void CRAZPToolbarButton::OnSize(int) {}
// NULL says the button has no window of its own; EnableWindow then does nothing, and
// IsWindowVisible, IsOwnerOf and HasFocus answer FALSE.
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

BOOL CRAZPToolbarButton::IsEditable() const
{
    // A menu button (id -1) is a submenu, not a standard command.
    if (m_nID != (UINT)-1 && RAZPIsStandardCommand(m_nID))
        return FALSE;
    return m_lstNonEditableCommands.Find(m_nID) == NULL;
}

BOOL CRAZPToolbarButton::OnContextHelp(CWnd*) { return FALSE; }
BOOL CRAZPToolbarButton::OnCustomizeMenu(CMenu*) { return FALSE; }

// Draws the button as a row of the commands list: an image cell, then the caption. Returns the
// width used, cell plus caption, with the caption's share cut to the room in the rectangle.
// m_bShowText is off during the drawing and put back at the end, so a return added in between must
// restore it too.
int CRAZPToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    const BOOL bSaveText = m_bShowText;
    m_bShowText = FALSE;

    CRAZPToolBarImages* pImages = NULL;
    // The menu strip is used only when it has as many images as the standard one, since the same
    // index serves for both and could otherwise name a different picture.
    if (m_bUserImage)
        pImages = CRAZPToolBar::m_pUserImages;
    else if (CRAZPToolBar::m_MenuImages.GetCount() == CRAZPToolBar::m_Images.GetCount())
        pImages = &CRAZPToolBar::m_MenuImages;
    else
        pImages = &CRAZPToolBar::m_Images;
    const int iImage = m_bUserImage ? m_iUserImage : m_iImage;
    CRAZPUserTool* pTool = RAZPFindUserToolWithIcon(m_nID);
    const BOOL bHasImage = pTool != NULL || (pImages != NULL && iImage >= 0 && iImage < pImages->GetCount());

    const int nCellWidth = CRAZPToolBar::GetMenuImageSize().cx + 6;
    CRect rectCell = rect;
    rectCell.right = rectCell.left + nCellWidth;

    if (bSelected && bHasImage && !pVM->QueryMenuHighlightMode()) {
        FillInterior(pDC, rectCell, TRUE);
        pVM->DrawButtonBorder(pDC, this, rectCell, 2);
    }
    CRect rectRow = rect;
    if (bSelected && bHasImage && !pVM->QueryMenuHighlightMode())
        rectRow.left = rectCell.right;
    const COLORREF clrText = pVM->FillCommandsListItem(pDC, rectRow, bSelected);

    if (pTool != NULL) {
        pTool->DrawToolIcon(pDC, CRect(rectCell.TopLeft() + CPoint(3, 3), CRAZPToolBar::GetMenuImageSize()));
    } else if (bHasImage) {
        CRAZPImageDrawContext ctx;
        if (pImages->PrepareDrawImage(ctx, CRAZPToolBar::GetMenuImageSize())) {
            if (bSelected && pVM->m_bShadowHotImages && !g_razpGlobalData.IsHighContrastMode()) {
                pImages->Draw(pDC, rectCell.left + 4, rectCell.top + 4, iImage, FALSE, FALSE, FALSE, TRUE);
                pImages->Draw(pDC, rectCell.left + 2, rectCell.top + 2, iImage);
            } else {
                pImages->Draw(pDC, rectCell.left + 3, rectCell.top + 3, iImage);
            }
            pImages->EndDrawImage(ctx);
        }
    }

    // The caption: the commands list puts the text it shows (the list text
    // only where the plain text is ambiguous) into m_strText for the call.
    const CString strText = m_strText;
    CRect rectText = rect;
    rectText.left = rect.left + nCellWidth + 10;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);

    m_bShowText = bSaveText;
    const int nTextWidth = std::min<int>(pDC->GetTextExtent(GetDisplayText(strText)).cx, std::max<int>(0, rectText.Width()));
    return nCellWidth + nTextWidth;
}

BOOL CRAZPToolbarButton::IsDroppedDown() const { return FALSE; }
BOOL CRAZPToolbarButton::OnBeforeDrag() const { return TRUE; }
BOOL CRAZPToolbarButton::OnBeforeDrop(CRAZPToolBar*) { return TRUE; }

// The frame is looked for in order: an active in-place frame, the top-level frame of the given
// window, then the application's main window. The answer is 0 when no hooks are found for the
// frame.
INT_PTR CRAZPToolbarButton::OnToolHitTest(const CWnd* pWnd, TOOLINFO* pTI)
{
    CFrameWnd* pFrame = NULL;
    if (g_pActiveInPlaceFrame != NULL)
        pFrame = g_pActiveInPlaceFrame;
    else if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pFrame = RAZPGetTopLevelFrame(pWnd);
    else
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(pFrame);
    // last act: the frame's answer is the button's
    if (pHooks != NULL)
        return pHooks->OnMenuButtonToolHitTest(this, pTI);
    return 0;
}

void CRAZPToolbarButton::OnAfterDrop() {}
void CRAZPToolbarButton::Show(BOOL) {}
const CRect CRAZPToolbarButton::GetInvalidateRect() const { return m_rect; }
void CRAZPToolbarButton::SetStyle(UINT nStyle) { m_nStyle = nStyle; }

// Puts back the image the command has by default. Ids 0 and -1 are left out, being below 1 as
// signed values, and so is a button with a real user image. A command without a default image is
// switched from image to text, taking the tip of its string resource if the button has no text.
void CRAZPToolbarButton::RestoreDefaultImage()
{
    // The flag alone is no user image: SetImage sets it on any button whose
    // command has no standard image, the buttons of menus among them.
    if ((m_bUserImage && m_iUserImage >= 0) || (int)m_nID < 1)
        return;
    int iImage = -1;
    if (CRAZPToolBar::m_DefaultImages.Lookup(m_nID, iImage) && iImage >= 0) {
        m_bUserImage = FALSE;
        SetImage(iImage);
        return;
    }
    if (m_bShowImage) {
        m_bShowImage = FALSE;
        m_bShowText = TRUE;
        if (m_strText.IsEmpty()) {
            CString strTip;
            if (LoadCommandTip(m_nID, strTip))
                m_strText = strTip;
        }
    }
}

// Only the command ids count, so all separators with id 0 are equal. SmartUpdate therefore
// compares the counts and the order of its lists besides.
BOOL CRAZPToolbarButton::CompareWith(const CRAZPToolbarButton& other) const
{
    return m_nID == other.m_nID;
}

void CRAZPToolbarButton::EnableWindow(BOOL bEnable)
{
    HWND hwnd = GetHwnd();
    if (hwnd != NULL)
        ::EnableWindow(hwnd, bEnable);
}

BOOL CRAZPToolbarButton::IsWindowVisible()
{
    HWND hwnd = GetHwnd();
    // Tests the control's own style bit and not ::IsWindowVisible, so a control on a hidden bar
    // still counts as visible.
    return hwnd != NULL && (::GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CRAZPToolbarButton::IsOwnerOf(HWND hwnd)
{
    HWND hwndOwn = GetHwnd();
    return hwndOwn != NULL && hwnd != NULL && (hwnd == hwndOwn || ::IsChild(hwndOwn, hwnd));
}

BOOL CRAZPToolbarButton::HasFocus() const
{
    HWND hwnd = const_cast<CRAZPToolbarButton*>(this)->GetHwnd();
    HWND hwndFocus = ::GetFocus();
    return hwnd != NULL && hwndFocus != NULL && (hwndFocus == hwnd || ::IsChild(hwnd, hwndFocus));
}

BOOL CRAZPToolbarButton::OnGetCustomToolTipText(CString&) { return FALSE; }
BOOL CRAZPToolbarButton::OnUpdateToolTip(CWnd*, int, CToolTipCtrl&, CString&) { return FALSE; }

// Looks for the nearest visible button before this one. For A, a separator, a hidden B and C, the
// answer for C is TRUE, as B is passed over and the separator found. A neighbour with a window of
// its own, or one that ends its row, also makes this button the first. The chevron and a button
// outside a toolbar get FALSE.
BOOL CRAZPToolbarButton::IsFirstInGroup() const
{
    CRAZPToolBar* pBar = ParentToolBar(m_pParentBar);
    if (pBar == NULL || (const CRAZPToolbarButton*)pBar->m_pCustomizeBtn == this)
        return FALSE;
    const CRAZPToolbarButton* pPrevVisible = NULL;
    for (POSITION pos = pBar->m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)pBar->m_Buttons.GetNext(pos);
        if (pButton == this)
            break;
        if (pButton->m_bVisible)
            pPrevVisible = pButton;
    }
    if (pPrevVisible == NULL)
        return TRUE;
    return (pPrevVisible->m_nStyle & TBBS_SEPARATOR) ||
           const_cast<CRAZPToolbarButton*>(pPrevVisible)->GetHwnd() != NULL || pPrevVisible->m_bWrap;
}

BOOL CRAZPToolbarButton::IsLastInGroup() const
{
    CRAZPToolBar* pBar = ParentToolBar(m_pParentBar);
    if (pBar == NULL || (const CRAZPToolbarButton*)pBar->m_pCustomizeBtn == this)
        return FALSE;
    if (m_bWrap)
        return TRUE;
    const CRAZPToolbarButton* pNextVisible = NULL;
    POSITION pos = pBar->m_Buttons.GetTailPosition();
    // With a chevron present, the tail is taken to be the chevron and is stepped over, so it does
    // not count as a neighbour.
    if (pos != NULL && pBar->m_pCustomizeBtn != NULL)
        pBar->m_Buttons.GetPrev(pos);
    while (pos != NULL) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)pBar->m_Buttons.GetPrev(pos);
        if (pButton == this)
            break;
        if (pButton->m_bVisible)
            pNextVisible = pButton;
    }
    if (pNextVisible == NULL)
        return TRUE;
    return (pNextVisible->m_nStyle & TBBS_SEPARATOR) ||
           const_cast<CRAZPToolbarButton*>(pNextVisible)->GetHwnd() != NULL;
}

// Sets the index of the kind in use and keeps the command manager in step. An index other than -1
// is registered for the command, standard images only while m_bUpdateImages is set; -1 asks the
// manager for both kinds instead. Locked buttons and those with id 0 neither tell nor ask. When
// the kind in use ends without an image, the button shows its text.
void CRAZPToolbarButton::SetImage(int iImage)
{
    if (m_nStyle & TBBS_SEPARATOR) {
        m_iImage = iImage;
        return;
    }
    if (m_bUserImage)
        m_iUserImage = iImage;
    else
        m_iImage = iImage;

    if (!m_bLocked && m_nID != 0) {
        CRAZPCommandManager* pManager = CRAZPCommandManager::GetCommandManager();
        if (iImage != -1) {
            if (m_bUpdateImages || m_bUserImage)
                pManager->SetCmdImage(m_nID, iImage, m_bUserImage);
        } else {
            m_iImage = pManager->GetCmdImage(m_nID, FALSE);
            m_iUserImage = pManager->GetCmdImage(m_nID, TRUE);
            if (m_iImage == -1)
                m_bUserImage = !m_bUserImage;
        }
    }

    if ((m_bUserImage ? m_iUserImage : m_iImage) < 0) {
        m_bShowImage = FALSE;
        m_bShowText = TRUE;
    }
}

void CRAZPToolbarButton::SetRadio() {}

void CRAZPToolbarButton::SetRect(const CRect rect)
{
    if (m_rect != rect) {
        m_rect = rect;
        OnMove();
    }
}

// Registered once and then cached. PrepareDrag and CreateFromOleData both come through here, so
// the two sides use the same format. If registration fails, the 0 stays and the next call tries
// again.
CLIPFORMAT CRAZPToolbarButton::GetClipboardFormat()
{
    if (m_nClipboardFormat == 0) {
        CString strFormat = m_strClipboardFormatName;
        if (strFormat.IsEmpty())
            strFormat.Format(_T("RAZToolbarButton%lx"), (long)(LONG_PTR)AfxGetInstanceHandle());
        m_nClipboardFormat = (CLIPFORMAT)::RegisterClipboardFormat(strFormat);
    }
    return m_nClipboardFormat;
}

// The counterpart of PrepareDrag. The result is NULL when the data object lacks this format or its
// data cannot be read; otherwise the caller owns the new button, which is in no bar yet.
CRAZPToolbarButton* CRAZPToolbarButton::CreateFromOleData(COleDataObject* pDataObject)
{
    if (pDataObject == NULL)
        return NULL;
    HGLOBAL hGlobal = pDataObject->GetGlobalData(GetClipboardFormat());
    if (hGlobal == NULL)
        return NULL;
    CSharedFile file(GMEM_MOVEABLE, 4096);
    file.SetHandle(hGlobal, FALSE);
    CFile* pFile = &file;

    CRAZPToolbarButton* pButton = NULL;
    try {
        CArchive ar(pFile, CArchive::load, 4096);
        // Only a kind of button may be made from the data, whatever it names.
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CRAZPToolbarButton));
        if (pClass != NULL && pClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPToolbarButton)))
            pButton = (CRAZPToolbarButton*)pClass->CreateObject();
        // last act: the button is new and this code's alone: its hooks can free nothing touched after
        if (pButton != NULL)
            pButton->Serialize(ar);
        ar.Close();
    } catch (CException* pEx) {
        // Whatever the data held, nothing half-read stays.
        pEx->Delete();
        delete pButton;
        pButton = NULL;
    }
    file.Close();
    ::GlobalFree(hGlobal);
    return pButton;
}
