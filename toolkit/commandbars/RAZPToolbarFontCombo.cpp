// Font and font-size combo buttons, the shared font list and the owner-drawn
// font combo control.
#include "RAZPToolbarFontCombo.h"

#include <algorithm>

#include <afxcmn.h>

#include "RAZPGlobalData.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarControlHelpers.h"

// The nodes hold CRAZPFontDesc objects that the list owns. Button items keep plain pointers to
// them as item data, so an entry must not be deleted while a font combo button still shows it.
CObList CRAZPToolbarFontCombo::m_lstFonts(10);
int CRAZPToolbarFontCombo::m_nCount = 0;

IMPLEMENT_SERIAL(CRAZPToolbarFontCombo, CRAZPToolbarComboBoxButton, 1)
IMPLEMENT_SERIAL(CRAZPToolbarFontSizeCombo, CRAZPToolbarComboBoxButton, 1)

namespace {

// CBS_HASSTRINGS makes the control keep the item texts itself, which leaves the item data free for
// the description pointer and lets DrawItem read the name with GetLBText.
const DWORD kOwnerDrawStyle = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

}  // namespace

// ---------------------------------------------------------------------------
// CRAZPToolbarFontCombo
// ---------------------------------------------------------------------------

CRAZPToolbarFontCombo::CRAZPToolbarFontCombo()
    : m_nFontType(DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE), m_nCharSet(DEFAULT_CHARSET),
      m_nPitchAndFamily(DEFAULT_PITCH)
{
    // This constructor only counts the button and leaves its item list unfilled; Serialize
    // enumerates if the shared list is still empty and then adds the items.
    m_nCount++;
}

CRAZPToolbarFontCombo::CRAZPToolbarFontCombo(UINT uiID, int iImage, int nFontType, BYTE nCharSet,
                                             DWORD dwStyle, int iWidth, BYTE nPitchAndFamily)
    : CRAZPToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth), m_nFontType(nFontType),
      m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily)
{
    // The test sees the count before the increment, so only a construction that takes it from 0 to
    // 1 enumerates the fonts. FillFontsList must follow, as it only reads the shared list.
    if (m_nCount++ == 0)
        RebuildFonts();
    FillFontsList();
}

CRAZPToolbarFontCombo::~CRAZPToolbarFontCombo()
{
    // Both constructors add one to the count, so it reaches 0 here with the last button, and only
    // then are the shared descriptions freed.
    if (--m_nCount == 0)
        ClearFonts();
}

void CRAZPToolbarFontCombo::ClearFonts()
{
    while (!m_lstFonts.IsEmpty())
        delete (CRAZPFontDesc*)m_lstFonts.RemoveHead();
}

int CALLBACK CRAZPToolbarFontCombo::EnumFamScreenCallBackEx(const LOGFONT* plf, const TEXTMETRIC*,
                                                            DWORD FontType, LPARAM lParam)
{
    // The enumeration hands over an ENUMLOGFONTEX.
    const ENUMLOGFONTEX* pelf = reinterpret_cast<const ENUMLOGFONTEX*>(plf);
    CRAZPToolbarFontCombo* pCombo = reinterpret_cast<CRAZPToolbarFontCombo*>(lParam);
    // ENUMLOGFONTEX starts with the same members as ENUMLOGFONT, so the cast is valid; the script
    // name exists only in the larger structure and is passed separately.
    pCombo->AddFont(const_cast<ENUMLOGFONT*>(reinterpret_cast<const ENUMLOGFONT*>(pelf)), (int)FontType,
                    (LPCTSTR)pelf->elfScript);
    // A nonzero result keeps the enumeration going. AddFont's result is ignored on purpose here: a
    // refused font must not end the pass.
    return 1;
}

// Adds the screen fonts first and then those of the default printer. It does not empty the list;
// AddFont drops names already there, so a face known to both devices keeps its screen description.
void CRAZPToolbarFontCombo::RebuildFonts()
{
    LOGFONT lf;
    memset(&lf, 0, sizeof(lf));
    lf.lfCharSet = m_nCharSet;

    HWND hwndDesktop = ::GetDesktopWindow();
    HDC hDC = ::GetWindowDC(hwndDesktop);
    if (hDC != NULL)
    {
        ::EnumFontFamiliesEx(hDC, &lf, EnumFamScreenCallBackEx, (LPARAM)this, 0);
        ::ReleaseDC(hwndDesktop, hDC);
    }

    CWinApp* pApp = AfxGetApp();
    PRINTDLG pd;
    memset(&pd, 0, sizeof(pd));
    pd.lStructSize = sizeof(pd);
    // Without an application object or a default printer the list simply holds the screen fonts.
    // The handles stay the application's property, so they are locked and unlocked here but not
    // freed.
    if (pApp != NULL && pApp->GetPrinterDeviceDefaults(&pd) && pd.hDevNames != NULL)
    {
        LPDEVNAMES pNames = (LPDEVNAMES)::GlobalLock(pd.hDevNames);
        LPDEVMODE pMode = pd.hDevMode != NULL ? (LPDEVMODE)::GlobalLock(pd.hDevMode) : NULL;
        HDC hPrinterDC = NULL;
        if (pNames != NULL)
        {
            // The DEVNAMES offsets count characters from the start of the block, hence the cast to
            // LPCTSTR before adding. The strings lie inside the block, so it must stay locked
            // until CreateDC returns. A NULL pMode selects the driver's defaults.
            hPrinterDC = ::CreateDC((LPCTSTR)pNames + pNames->wDriverOffset,
                                    (LPCTSTR)pNames + pNames->wDeviceOffset,
                                    (LPCTSTR)pNames + pNames->wOutputOffset, pMode);
        }
        if (pMode != NULL)
            ::GlobalUnlock(pd.hDevMode);
        if (pNames != NULL)
            ::GlobalUnlock(pd.hDevNames);
        if (hPrinterDC != NULL)
        {
            ::EnumFontFamiliesEx(hPrinterDC, &lf, EnumFamScreenCallBackEx, (LPARAM)this, 0);
            ::DeleteDC(hPrinterDC);
        }
    }
}

// Returns TRUE only when a new description went into the list, which then owns it. All refusals
// come before the allocation, so nothing has to be freed on those paths.
BOOL CRAZPToolbarFontCombo::AddFont(ENUMLOGFONT* pelf, int nType, LPCTSTR lpszScript)
{
    if (pelf == NULL)
        return FALSE;
    const LOGFONT& lf = pelf->elfLogFont;
    if (lf.lfCharSet == MAC_CHARSET)
        return FALSE;
    // A filter of 0 (DEFAULT_PITCH) accepts every font; otherwise one common bit is enough. With
    // FIXED_PITCH (1), a font reporting 0x31 passes, while one reporting 0x22 gives 0 and is
    // refused.
    if (m_nPitchAndFamily != 0 && (m_nPitchAndFamily & lf.lfPitchAndFamily) == 0)
        return FALSE;

    const CString strName = lf.lfFaceName;
    for (POSITION pos = m_lstFonts.GetHeadPosition(); pos != NULL;)
    {
        const CRAZPFontDesc* pDesc = (const CRAZPFontDesc*)m_lstFonts.GetNext(pos);
        if (pDesc->m_strName == strName)
            return FALSE;
    }
    // A leading @ marks the vertical-writing variant of an East Asian font; such faces are left
    // out on double-byte systems.
    if (::GetSystemMetrics(SM_DBCSENABLED) && !strName.IsEmpty() && strName[0] == _T('@'))
        return FALSE;

    CRAZPFontDesc* pDesc = new CRAZPFontDesc(strName, lpszScript, lf.lfCharSet, lf.lfPitchAndFamily, nType);
    const CString strFull = pDesc->GetFullName();
    for (POSITION pos = m_lstFonts.GetHeadPosition(); pos != NULL;)
    {
        // GetNext moves pos on, so the current position is saved for InsertBefore.
        const POSITION posCur = pos;
        const CRAZPFontDesc* pOther = (const CRAZPFontDesc*)m_lstFonts.GetNext(pos);
        // Keeps the list sorted by full name, case-sensitively. With Arial and Tahoma present,
        // Courier passes Arial, stops at Tahoma and goes in before it; a name greater than all
        // others falls through to AddTail.
        if (pOther->GetFullName().Compare(strFull) >= 0)
        {
            m_lstFonts.InsertBefore(posCur, pDesc);
            return TRUE;
        }
    }
    m_lstFonts.AddTail(pDesc);
    return TRUE;
}

void CRAZPToolbarFontCombo::FillFontsList()
{
    for (POSITION pos = m_lstFonts.GetHeadPosition(); pos != NULL;)
    {
        CRAZPFontDesc* pDesc = (CRAZPFontDesc*)m_lstFonts.GetNext(pos);
        // Both values are bit masks: one shared type bit lets the font in, and a type of 0 never
        // passes.
        if ((pDesc->m_nType & m_nFontType) == 0)
            continue;
        int nSameName = 0;
        for (POSITION pos2 = m_lstFonts.GetHeadPosition(); pos2 != NULL;)
        {
            if (((CRAZPFontDesc*)m_lstFonts.GetNext(pos2))->m_strName == pDesc->m_strName)
                nSameName++;
        }
        AddItem(nSameName > 1 ? pDesc->GetFullName() : pDesc->m_strName, (DWORD_PTR)pDesc);
    }
}

void CRAZPToolbarFontCombo::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPSenderGuard guard(m_liveMark);
    // The fields below are touched only if RAZPNotify reports success; otherwise the method leaves
    // without using the button again.
    if (!RAZPNotify(guard, [&] { CRAZPToolbarComboBoxButton::CopyFrom(s); }))
        return;
    // A source of another button class yields NULL, and then only the base part is copied. The
    // const_cast serves the macro; the source is only read.
    const CRAZPToolbarFontCombo* pSrc = DYNAMIC_DOWNCAST(CRAZPToolbarFontCombo, const_cast<CRAZPToolbarButton*>(&s));
    if (pSrc == NULL)
        return;
    m_nCharSet = pSrc->m_nCharSet;
    m_nFontType = pSrc->m_nFontType;
    m_nPitchAndFamily = pSrc->m_nPitchAndFamily;
}

CComboBox* CRAZPToolbarFontCombo::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    CRAZPFontComboBox* pCombo = new CRAZPFontComboBox;
    if (!pCombo->Create(m_dwStyle | kOwnerDrawStyle, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return NULL;
    }
    // This must come after Create: WM_CREATE runs Init, which clears the flag on a toolbar, and
    // GetItemFontDesc would then return NULL for every item.
    pCombo->m_bHasDescriptions = TRUE;
    return pCombo;
}

void CRAZPToolbarFontCombo::Serialize(CArchive& ar)
{
    // Calls CRAZPToolbarButton directly and so bypasses the combo button class. The record holds
    // no item list, because loading rebuilds it from the installed fonts. The two branches must
    // keep the same field order and widths.
    CRAZPToolbarButton::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (int)m_iWidth;
        ar << (DWORD)m_dwStyle;
        ar << (int)m_iSelIndex;
        ar << m_strEdit;
        ar << (int)m_nDropDownHeight;
        ar << (int)m_nFontType;
        ar << (BYTE)m_nCharSet;
        return;
    }

    // Everything is read into locals first, so an archive exception partway through leaves the
    // fields assigned below unchanged.
    int iWidth = 0, iSelIndex = -1, nDropDownHeight = 0, nFontType = 0;
    DWORD dwStyle = 0;
    BYTE nCharSet = 0;
    CString strEdit;
    ar >> iWidth;
    ar >> dwStyle;
    ar >> iSelIndex;
    ar >> strEdit;
    ar >> nDropDownHeight;
    ar >> nFontType;
    ar >> nCharSet;

    // The combo is made from the record: a child of the bar, no wider or taller than a bar shows.
    m_iWidth = RAZPBoundControlExtent(iWidth);
    m_rect.right = m_rect.left + m_iWidth;
    m_dwStyle = RAZPBoundControlStyle(dwStyle);
    m_strEdit = strEdit;
    m_nDropDownHeight = RAZPBoundControlExtent(nDropDownHeight);
    m_nFontType = nFontType;
    m_nCharSet = nCharSet;

    if (m_lstFonts.IsEmpty())
        RebuildFonts();
    // The items must exist before SelectItem, since the stored selection is an index into them.
    FillFontsList();
    SelectItem(iSelIndex);
}

// ---------------------------------------------------------------------------
// CRAZPToolbarFontSizeCombo
// ---------------------------------------------------------------------------

CComboBox* CRAZPToolbarFontSizeCombo::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    // The same control without the owner-draw styles. The description flag is left alone, so on a
    // toolbar the item data of sizes are not taken for font descriptions.
    CRAZPFontComboBox* pCombo = new CRAZPFontComboBox;
    if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID))
    {
        delete pCombo;
        return NULL;
    }
    return pCombo;
}

// ---------------------------------------------------------------------------
// CRAZPFontComboBox
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPFontComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRAZPFontComboBox::CRAZPFontComboBox() : m_bToolBarMode(FALSE), m_bHasDescriptions(FALSE) {}

CRAZPFontComboBox::~CRAZPFontComboBox() {}

// Decides who owns the items. On a CRAZPToolBar the button supplies them and their descriptions;
// under any other parent the control fills itself through Setup and owns copies.
void CRAZPFontComboBox::Init()
{
    CWnd* pParent = GetParent();
    m_bToolBarMode = pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPToolBar));
    if (m_bToolBarMode)
        m_bHasDescriptions = FALSE;  // the font combo button says so after creation
    else
        Setup();
}

void CRAZPFontComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // A window made by Create gets its initialisation from WM_CREATE.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // While Create is running, m_pWndInit is this object and the control cannot take items yet. A
    // subclassed dialog control gets no WM_CREATE, so it is initialised here.
    if (pState == NULL || pState->m_pWndInit != this)
        Init();
}

int CRAZPFontComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    Init();
    return 0;
}

void CRAZPFontComboBox::OnDestroy()
{
    // Cleanup reads the descriptions out of the items, so it has to run while the window still
    // exists.
    Cleanup();
    CComboBox::OnDestroy();
}

BOOL CRAZPFontComboBox::Setup(int nFontType, BYTE nCharSet, BYTE nPitchAndFamily)
{
    if (m_bToolBarMode)
        return FALSE;
    Cleanup();

    // This temporary button supplies the filtered font list. If it is the only font combo button,
    // its destructor also frees the shared descriptions, which is why each item below gets its own
    // copy.
    CRAZPToolbarFontCombo combo(0, -1, nFontType, nCharSet, CBS_DROPDOWN, 0, nPitchAndFamily);
    for (int i = 0; i < combo.GetCount(); i++)
    {
        const CString strText = combo.GetItem(i);
        if (FindStringExact(-1, strText) != CB_ERR)
            continue;
        const CRAZPFontDesc* pDesc = combo.GetFontDesc(i);
        if (pDesc == NULL)
            continue;
        const int iIndex = AddString(strText);
        // AddString returns a negative code on failure, so no copy is allocated that Cleanup could
        // not find. In a sorted combo the returned index can differ from i.
        if (iIndex >= 0)
            SetItemDataPtr(iIndex, new CRAZPFontDesc(*pDesc));
    }
    m_bHasDescriptions = TRUE;
    return TRUE;
}

void CRAZPFontComboBox::Cleanup()
{
    // On a toolbar the item data point into the shared list, so deleting them here would break the
    // other buttons.
    if (m_bToolBarMode || GetSafeHwnd() == NULL)
        return;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; i++)
    {
        CRAZPFontDesc* pDesc = (CRAZPFontDesc*)GetItemDataPtr(i);
        if (pDesc != NULL && pDesc != (CRAZPFontDesc*)-1)
            delete pDesc;
        // Cleared at once, so that no item refers to a deleted description while ResetContent
        // runs.
        SetItemDataPtr(i, NULL);
    }
    ResetContent();
}

const CRAZPFontDesc* CRAZPFontComboBox::GetItemFontDesc(int iItem) const
{
    if (!m_bHasDescriptions || GetSafeHwnd() == NULL || iItem < 0 || iItem >= GetCount())
        return NULL;
    const DWORD_PTR dwData = (DWORD_PTR)::SendMessage(m_hWnd, CB_GETITEMDATA, (WPARAM)iItem, 0);
    if (dwData == 0 || dwData == (DWORD_PTR)CB_ERR)
        return NULL;
    return reinterpret_cast<const CRAZPFontDesc*>(dwData);
}

void CRAZPFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The images are loaded at the first draw and kept. If loading fails, items are drawn without
    // an image and the next draw tries again.
    if (m_Images.GetSafeHandle() == NULL)
    {
        CBitmap bmp;
        if (bmp.LoadBitmap(IDB_RAZP_FONT_TYPES))
        {
            BITMAP bm = {};
            bmp.GetBitmap(&bm);
            m_Images.Create(16, bm.bmHeight, ILC_MASK | ILC_COLOR24, 0, 0);
            m_Images.Add(&bmp, RGB(255, 255, 255));
        }
    }

    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc = lpDIS->rcItem;
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(rc);
    const int nSaved = pDC->SaveDC();

    if (lpDIS->itemState & ODS_SELECTED)
    {
        pDC->FillSolidRect(rc, g_razpGlobalData.clrHighlight);
        pDC->SetTextColor(g_razpGlobalData.clrHighlightText);
    }
    else
        pDC->FillSolidRect(rc, pDC->GetBkColor());
    pDC->SetBkMode(TRANSPARENT);

    const int iItem = (int)lpDIS->itemID;
    // An empty combo can ask for item -1; then only the background is painted.
    if (iItem >= 0 && iItem < GetCount())
    {
        const CRAZPFontDesc* pDesc = GetItemFontDesc(iItem);
        if (pDesc != NULL && (pDesc->m_nType & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) &&
            m_Images.GetSafeHandle() != NULL)
        {
            // The device bit takes precedence: a font with both bits gets image 0, a purely
            // TrueType one image 1. Raster-only fonts get none.
            const int iImage = (pDesc->m_nType & DEVICE_FONTTYPE) ? 0 : 1;
            // Centres the 16-pixel image: a row 20 high puts it 2 pixels below the top.
            const CPoint pt(rc.left, rc.top + (rc.Height() - 16) / 2);
            m_Images.Draw(pDC, iImage, pt, ILD_NORMAL);
        }
        CString strText;
        GetLBText(iItem, strText);
        CRect rectText = rc;
        // 16 pixels for the image plus a gap of 6, kept even without an image so that the names
        // line up.
        rectText.left += 22;
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER);
    }
    pDC->RestoreDC(nSaved);
}

void CRAZPFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CRect rect;
    if (GetSafeHwnd() != NULL)
    {
        GetWindowRect(rect);
        lpMIS->itemWidth = (UINT)rect.Width();
    }
    // At least 16, so the type image fits: a text height of 13 gives 16, while 20 stays 20.
    lpMIS->itemHeight = (UINT)std::max(g_razpGlobalData.nTextHeightHorz, 16);
}

int CRAZPFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    CString str1, str2;
    // An ID of -1 names no stored row, so its string stays empty for the comparison.
    if (lpCIS->itemID1 != (UINT)-1)
        GetLBText((int)lpCIS->itemID1, str1);
    if (lpCIS->itemID2 != (UINT)-1)
        GetLBText((int)lpCIS->itemID2, str2);
    return str1.Collate(str2);
}
