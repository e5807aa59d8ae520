// Test helpers that read back what windows and list views show.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace orvisk_test {

// A window's text (up to 511 characters).
inline std::string WindowTextOf(HWND hwnd)
{
    char buf[512] = {0};
    ::GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

// The text of a list view cell (up to 511 characters; "" for none).
inline std::string ListItemText(HWND list, int row, int column)
{
    char buf[512] = {0};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    ::SendMessageA(list, LVM_GETITEMTEXTA, row, (LPARAM)&item);
    return buf;
}

// The image index of a list view cell.
inline int ListItemImage(HWND list, int row, int column)
{
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    ::SendMessageA(list, LVM_GETITEMA, 0, (LPARAM)&item);
    return item.iImage;
}

}  // namespace orvisk_test
