// Common-control wrappers.
#include "afxcmn.h"
#include "win_reflect.h"
#include <unordered_map>

// Wraps the common controls by turning method calls into control messages, with loose arguments
// packed into the item structure that the message expects. Image lists are not windows, so they
// keep their own per-thread maps from handle to object, and the Create overloads end in Attach,
// which registers the owner. List and header controls offer messages reflected from the parent to
// CWnd first and to ReflectDrawItem only if it declines. Tooltip tools are named by a window and
// an id that FillInToolInfo translates, so a tool must be changed or removed with the same pair it
// was added with.
IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

// ---------------------------------------------------------------------------
// CImageList
// ---------------------------------------------------------------------------

namespace {
struct ImageListMaps
{
    // The perm map holds objects that own their handle through Attach; temp holds wrappers made by
    // FromHandle, which own only themselves. Lookups try perm first.
    std::unordered_map<HIMAGELIST, CImageList*> perm, temp;
};
ImageListMaps& ImageMaps()
{
    // Each thread has its own maps, so a handle attached on one thread is not found from another.
    // Holding them by raw pointer means no map destructor runs at thread exit, and a CImageList
    // destroyed late can still reach its entry.
    static thread_local ImageListMaps* s_maps = new ImageListMaps;
    return *s_maps;
}
}  // namespace

CImageList::~CImageList()
{
    // Destroys the native list too if one is still attached; call Detach first to keep the handle
    // alive.
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == NULL)
        return NULL;
    ImageListMaps& maps = ImageMaps();
    auto it = maps.perm.find(hImageList);
    if (it != maps.perm.end())
        return it->second;
    it = maps.temp.find(hImageList);
    if (it != maps.temp.end())
        return it->second;
    // The handle is stored directly instead of through Attach, which would register the wrapper as
    // the owner. The pointer returned is good only until DeleteTempMap runs, so callers must not
    // keep it.
    CImageList* p = new CImageList;
    p->m_hImageList = hImageList;
    maps.temp[hImageList] = p;
    return p;
}

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    ImageListMaps& maps = ImageMaps();
    auto it = maps.perm.find(hImageList);
    // Never creates a wrapper, so NULL means that no object on this thread has attached the
    // handle.
    return it != maps.perm.end() ? it->second : NULL;
}

void PASCAL CImageList::DeleteTempMap()
{
    ImageListMaps& maps = ImageMaps();
    std::unordered_map<HIMAGELIST, CImageList*> temps;
    // Swapping empties the shared map before the first delete, so the loop walks a private copy
    // that nothing else can change.
    temps.swap(maps.temp);
    for (auto& kv : temps)
    {
        // The wrapper does not own the list. Without this line its destructor would destroy an
        // image list that is still in use elsewhere.
        kv.second->m_hImageList = NULL;
        delete kv.second;
    }
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Refusing NULL lets the Create overloads pass on the result of a failed creation call
    // unchecked and get FALSE back.
    if (hImageList == NULL || m_hImageList != NULL)
        return FALSE;
    ImageListMaps& maps = ImageMaps();
    // A handle may have one permanent owner; with two, both destructors would destroy the same
    // list.
    if (maps.perm.count(hImageList) != 0)
        return FALSE;
    m_hImageList = hImageList;
    maps.perm[hImageList] = this;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList != NULL)
    {
        ImageListMaps& maps = ImageMaps();
        auto it = maps.perm.find(hImageList);
        // The owner check matters for temporary wrappers: detaching one must not unregister
        // another object that owns the same handle.
        if (it != maps.perm.end() && it->second == this)
            maps.perm.erase(it);
    }
    m_hImageList = NULL;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // Detach runs before the destroy call, so the map entry is gone by the time the system can
    // reuse the handle value for a new list.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    // The image count follows from the bitmap width: a bitmap 64 pixels wide with cx of 16 yields
    // four images. LR_CREATEDIBSECTION keeps the bitmap's own colours instead of converting them
    // to the display's format.
    return Attach(ImageList_LoadImage(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* pimldp)
{
    // The size and list handle in the caller's structure are overwritten; every other field must
    // already be filled in.
    pimldp->cbSize = sizeof(IMAGELISTDRAWPARAMS);
    pimldp->himl = m_hImageList;
    return ImageList_DrawIndirect(pimldp);
}

// ---------------------------------------------------------------------------
// CHeaderCtrl
// ---------------------------------------------------------------------------

CHeaderCtrl::~CHeaderCtrl() {}

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_HEADER, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount)
{
    // A negative count stands for all items, in which case piArray must have room for
    // GetItemCount() integers.
    if (iCount < 0)
        iCount = GetItemCount();
    return (BOOL)::SendMessage(m_hWnd, HDM_GETORDERARRAY, iCount, (LPARAM)piArray);
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return ReflectDrawItem(this, message, lParam, pResult);
}

// ---------------------------------------------------------------------------
// CListCtrl
// ---------------------------------------------------------------------------

CListCtrl::~CListCtrl() {}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // WS_CHILD is forced because nID is a control id only for a child window; otherwise that
    // argument would be taken as a menu handle.
    return CWnd::CreateEx(dwExStyle, WC_LISTVIEW, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
    UINT nStateMask, LPARAM lParam)
{
    LVITEM lvi = {};
    // The control reads only the fields that nMask names, which is why SetItemData can pass NULL
    // text and zeros without disturbing the rest of the item.
    lvi.mask = nMask;
    lvi.iItem = nItem;
    lvi.iSubItem = nSubItem;
    lvi.stateMask = nStateMask;
    lvi.state = nState;
    lvi.pszText = (LPTSTR)lpszItem;
    lvi.iImage = nImage;
    lvi.lParam = lParam;
    return (BOOL)::SendMessage(m_hWnd, LVM_SETITEM, 0, (LPARAM)&lvi);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // A POSITION here is the item index plus one, so that NULL can mean the end. With pos 1 and
    // items 0 and 4 selected, this returns 0 and sets pos to 5; the next call returns 4,
    // GetNextItem gives -1 and pos becomes NULL.
    int nOldPos = (int)(INT_PTR)pos - 1;
    pos = (POSITION)(INT_PTR)(1 + GetNextItem(nOldPos, LVNI_SELECTED));
    return nOldPos;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The message takes its area code from the left field, so lpRect is input as well as output
    // and its old content is lost.
    lpRect->left = (LONG)nCode;
    return (BOOL)::SendMessage(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref)
{
    RECT rect;
    // The request travels inside the rectangle: top carries the sub-item and left the area code. A
    // local copy is used so that ref stays unchanged on failure.
    rect.top = iSubItem;
    rect.left = nArea;
    BOOL bRet = (BOOL)::SendMessage(m_hWnd, LVM_GETSUBITEMRECT, iItem, (LPARAM)&rect);
    if (bRet)
        ref = rect;
    return bRet;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM lvi = {};
    // Only the bits set in nMask change. An nItem of -1 applies the change to every item.
    lvi.stateMask = nMask;
    lvi.state = nState;
    return (BOOL)::SendMessage(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)&lvi);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    CString str;
    // Grow the buffer until the text fits.
    int nLen = 128;
    int nRes;
    // A result that fills the buffer may be truncated, so the size doubles and the read is
    // repeated. Text of 300 characters gives 255 in the first pass with 256, then 300 with 512,
    // which ends the loop. Growth stops at 0x100000, so longer text comes back cut.
    do
    {
        nLen *= 2;
        lvi.cchTextMax = nLen;
        lvi.pszText = str.GetBufferSetLength(nLen);
        nRes = (int)::SendMessage(m_hWnd, LVM_GETITEMTEXT, (WPARAM)nItem, (LPARAM)&lvi);
    } while (nRes >= nLen - 1 && nLen < 0x100000);
    // Shrinks the string from the buffer size to the actual text by finding the terminator.
    str.ReleaseBuffer();
    return str;
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    lvi.cchTextMax = nLen;
    lvi.pszText = lpszText;
    return (int)::SendMessage(m_hWnd, LVM_GETITEMTEXT, (WPARAM)nItem, (LPARAM)&lvi);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM lvi = {};
    lvi.iSubItem = nSubItem;
    lvi.pszText = (LPTSTR)lpszText;
    return (BOOL)::SendMessage(m_hWnd, LVM_SETITEMTEXT, nItem, (LPARAM)&lvi);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, NULL, 0, 0, 0, (LPARAM)dwData);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM lvi = {};
    lvi.iItem = nItem;
    lvi.mask = LVIF_PARAM;
    // A failed read and a stored value of 0 look the same to the caller.
    if (!::SendMessage(m_hWnd, LVM_GETITEM, 0, (LPARAM)&lvi))
        return 0;
    return (DWORD_PTR)lvi.lParam;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam)
{
    LVITEM item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = (LPTSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    // The point is in client coordinates, and the result is -1 when no item lies there; the flags
    // then tell where the point fell.
    int nRes = (int)::SendMessage(m_hWnd, LVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags != NULL)
        *pFlags = hti.flags;
    return nRes;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = (LPTSTR)lpszColumnHeading;
    column.fmt = nFormat;
    // A width or sub-item of -1 is left out of the mask, so the control applies its own default
    // instead of receiving -1 as a value.
    if (nWidth != -1)
    {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1)
    {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return ReflectDrawItem(this, message, lParam, pResult);
}

// ---------------------------------------------------------------------------
// CTreeCtrl
// ---------------------------------------------------------------------------

CTreeCtrl::~CTreeCtrl() {}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *(HTREEITEM*)lpRect = hItem;
    // The message finds the item handle at the start of the rectangle, where the line above put
    // it. On FALSE, as for an item that is not visible, lpRect therefore holds no usable
    // coordinates.
    return (BOOL)::SendMessage(m_hWnd, TVM_GETITEMRECT, (WPARAM)bTextOnly, (LPARAM)lpRect);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    CString str;
    int nLen = 128;
    int nRes;
    do
    {
        nLen *= 2;
        // The pointer must be fetched again in each pass, since growing the string can move its
        // buffer.
        item.pszText = str.GetBufferSetLength(nLen);
        item.cchTextMax = nLen;
        // TVM_GETITEM reports no text length, so it is measured afterwards. The terminator set
        // here makes a failed read give an empty string instead of whatever the buffer held.
        item.pszText[0] = '\0';
        ::SendMessage(m_hWnd, TVM_GETITEM, 0, (LPARAM)&item);
        nRes = lstrlen(item.pszText);
    } while (nRes >= nLen - 1 && nLen < 0x100000);
    str.ReleaseBuffer();
    return str;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    item.pszText = (LPTSTR)lpszItem;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    BOOL bRes = GetItem(&item);
    // Both outputs keep their old values when the item cannot be read.
    if (bRes)
    {
        nImage = item.iImage;
        nSelectedImage = item.iSelectedImage;
    }
    return bRes;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_STATE;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    if (!GetItem(&item))
        return 0;
    return (DWORD_PTR)item.lParam;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    // The result is not checked because the structure starts zeroed: a failed read reports no
    // children.
    GetItem(&item);
    return item.cChildren;
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
    UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    // Image, state and lParam values count only if nMask names them; the shorter overloads rely on
    // this when they pass zeros.
    tvis.item.mask = nMask;
    tvis.item.pszText = (LPTSTR)lpszItem;
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti = {};
    hti.pt = pt;
    HTREEITEM h = (HTREEITEM)::SendMessage(m_hWnd, TVM_HITTEST, 0, (LPARAM)&hti);
    if (pFlags != NULL)
        *pFlags = hti.flags;
    return h;
}

// ---------------------------------------------------------------------------
// CToolTipCtrl
// ---------------------------------------------------------------------------

CToolTipCtrl::~CToolTipCtrl() {}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(pParentWnd, dwStyle, 0);
}

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    // The tooltip window class is registered by this call, so it has to come before CreateEx.
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_BAR_CLASSES };
    ::InitCommonControlsEx(&icc);
    BOOL bResult = CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASS, NULL, WS_POPUP | dwStyle,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), NULL, NULL);
    if (bResult)
        SetOwner(pParentWnd);
    return bResult;
}

void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = TTTOOLINFOA_V2_SIZE;  // understood by every comctl32 version
    HWND hWnd = pWnd->GetSafeHwnd();
    // An id of 0 makes the whole window the tool: it is named by its own handle and listed under
    // its parent. Any other id names an area inside pWnd, so id 5 in a view gives the view's
    // handle and 5. Neither case sets TTF_SUBCLASS, so mouse messages must be relayed to the
    // tooltip.
    if (nIDTool == 0)
    {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    }
    else
    {
        ti.hwnd = hWnd;
        ti.uFlags = 0;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The rectangle matters only for a tool with a non-zero id; for a whole-window tool the
    // control ignores it.
    if (lpRectTool != NULL)
        ti.rect = *lpRectTool;
    ti.lpszText = (LPTSTR)lpszText;
    return (BOOL)::SendMessage(m_hWnd, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool != NULL)
        ti.rect = *lpRectTool;
    // String resources are stored in blocks of 16, numbered from 1, and the search needs the block
    // number. Id 100 gives 6 + 1 = 7, the block that holds ids 96 to 111. The module is passed
    // along because the control loads the text itself.
    ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCE((nIDText >> 4) + 1), RT_STRING);
    ti.lpszText = MAKEINTRESOURCE(nIDText);
    return (BOOL)::SendMessage(m_hWnd, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    char szText[1024];
    // An unknown tool then yields an empty string; the terminator written after the call bounds
    // the text at 1023 characters.
    szText[0] = '\0';
    ti.lpszText = szText;
    ::SendMessage(m_hWnd, TTM_GETTEXT, sizeof(szText), (LPARAM)&ti);
    szText[sizeof(szText) - 1] = '\0';
    str = szText;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(ToolInfo, pWnd, nIDTool);
    // NULL asks for the tool's other fields without its text, as there is no buffer to receive it.
    ToolInfo.lpszText = NULL;
    return (BOOL)::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, (LPARAM)&ToolInfo);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // lpRect is required here, unlike in AddTool, where NULL leaves the area empty.
    ti.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    TTHITTESTINFO hti = {};
    hti.ti.cbSize = TTTOOLINFOA_V2_SIZE;
    hti.hwnd = pWnd->GetSafeHwnd();
    hti.pt = pt;
    if (::SendMessage(m_hWnd, TTM_HITTEST, 0, (LPARAM)&hti))
    {
        // Only the V2 part is copied, matching the size announced in cbSize; fields of a larger
        // TOOLINFO beyond it keep the caller's values.
        if (lpToolInfo != NULL)
            memcpy(lpToolInfo, &hti.ti, TTTOOLINFOA_V2_SIZE);
        return TRUE;
    }
    return FALSE;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = (LPTSTR)lpszText;
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString str;
    // Unlike AddTool, which hands the control a resource id, this loads the text first and passes
    // a plain string.
    str.LoadString(nIDText);
    UpdateTipText(str, pWnd, nIDTool);
}

// ---------------------------------------------------------------------------
// CSpinButtonCtrl
// ---------------------------------------------------------------------------

CSpinButtonCtrl::~CSpinButtonCtrl() {}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASS, NULL, dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD dw = GetRange();
    // The packed value has the upper limit in the low word and the lower limit in the high word.
    // The cast to short restores the sign: for -100 to 100 the value is 0xFF9C0064, and 0xFF9C
    // would read as 65436 without it.
    lower = (short)HIWORD(dw);
    upper = (short)LOWORD(dw);
}

// ---------------------------------------------------------------------------
// CTabCtrl
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

CTabCtrl::~CTabCtrl() {}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, NULL, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEM item = {};
    // Only the text is marked valid, so the new tab gets no image or item data; the result is its
    // index, or -1 on failure.
    item.mask = TCIF_TEXT;
    item.pszText = (LPTSTR)lpszItem;
    return InsertItem(nItem, &item);
}
