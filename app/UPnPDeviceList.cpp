/*
 * Fills the camera list and orders its rows by the record behind them. AddCameras suspends
 * painting and calls AddCamera per record, which stores the record's pointer in the row.
 * OnCompareItems gets two such pointers back and compares the texts GetSortKey derives from them.
 * Rows hold no copy of the record, so a record has to outlive its row.
 */
#include "UPnPDeviceList.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(CUPnPDeviceList, CRAZPListCtrl)
END_MESSAGE_MAP()

CUPnPDeviceList::CUPnPDeviceList()
{
}

BOOL CUPnPDeviceList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The header may send the ANSI or the Unicode code; iItem lies at the same place in both
    // structures, so one cast serves both.
    if (hdr != NULL && (hdr->code == HDN_BEGINTRACKA || hdr->code == HDN_BEGINTRACKW)) {
        const NMHEADERA* header = reinterpret_cast<const NMHEADERA*>(lParam);
        if (header->iItem == COL_HIDDEN || header->iItem == COL_STATUS_HIDDEN) {
            *pResult = TRUE;  // refuse: the hidden columns keep their zero width
            return TRUE;
        }
    }
    return CRAZPListCtrl::OnNotify(wParam, lParam, pResult);
}

// A null record or unknown column yields an empty key, which sorts before any text.
CString CUPnPDeviceList::GetSortKey(const CListedCamera* camera, int column)
{
    if (camera == NULL)
        return CString();
    switch (column) {
    case COL_HIDDEN:
        return CString("Hidden");
    case COL_ADDRESS:
        return camera->address;
    case COL_MODEL:
        return camera->model;
    case COL_MAC:
        return camera->mac;
    case COL_STATUS: {
        CString key;
        key.Format("%d", camera->sameSubnet ? STATUS_IMAGE_BLUE_GLOW : STATUS_IMAGE_RED_GLOW);
        return key;
    }
    case COL_STATUS_HIDDEN:
        return CString(camera->sameSubnet ? "TRUE" : "FALSE");
    default:
        return CString();
    }
}

int CUPnPDeviceList::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn)
{
    CString key1 = GetSortKey(reinterpret_cast<const CListedCamera*>(lParam1), iColumn);
    CString key2 = GetSortKey(reinterpret_cast<const CListedCamera*>(lParam2), iColumn);
    return key1.CompareNoCase(key2);
}

void CUPnPDeviceList::Sort(int iColumn, BOOL bAscending, BOOL bAdd)
{
    CWaitCursor wait;
    CRAZPListCtrl::Sort(iColumn, bAscending, bAdd);
}

int CUPnPDeviceList::AddCamera(CListedCamera* camera)
{
    if (m_hWnd == NULL || camera == NULL)
        return -1;
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The current row count is the index just after the last row.
    item.iItem = (int)::SendMessage(m_hWnd, LVM_GETITEMCOUNT, 0, 0);
    item.pszText = const_cast<LPSTR>("Hidden");
    item.lParam = (LPARAM)camera;
    int row = (int)::SendMessage(m_hWnd, LVM_INSERTITEMA, 0, (LPARAM)&item);
    if (row < 0)
        return -1;

    const struct
    {
        int column;
        LPCSTR text;
    } texts[] = {
        {COL_ADDRESS, camera->address},
        {COL_MODEL, camera->model},
        {COL_MAC, camera->mac},
        {COL_STATUS_HIDDEN, camera->sameSubnet ? "TRUE" : "FALSE"},
    };
    // The insert sets column 0; the other columns need a message apiece, addressed by the row
    // index it returned.
    for (const auto& t : texts) {
        LVITEMA sub = {};
        sub.mask = LVIF_TEXT;
        sub.iItem = row;
        sub.iSubItem = t.column;
        sub.pszText = const_cast<LPSTR>(t.text);
        ::SendMessage(m_hWnd, LVM_SETITEMA, 0, (LPARAM)&sub);
    }
    LVITEMA image = {};
    image.mask = LVIF_IMAGE;
    image.iItem = row;
    image.iSubItem = COL_STATUS;
    image.iImage = camera->sameSubnet ? STATUS_IMAGE_BLUE_GLOW : STATUS_IMAGE_RED_GLOW;
    ::SendMessage(m_hWnd, LVM_SETITEMA, 0, (LPARAM)&image);
    return row;
}

void CUPnPDeviceList::AddCameras(CListedCamera* const* cameras, int count)
{
    if (m_hWnd == NULL || count <= 0)
        return;
    ::SendMessage(m_hWnd, WM_SETREDRAW, FALSE, 0);
    // AddCamera refuses a null record without adding a row, and the rest still go in.
    for (int i = 0; i < count; ++i)
        AddCamera(cameras[i]);
    ::SendMessage(m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_hWnd, NULL, TRUE);
}
