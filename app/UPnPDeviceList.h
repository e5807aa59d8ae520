// The camera list: the toolkit's list control, sorted by the camera record
// kept in each row's item data, with two hidden columns (0 and 5) that
// cannot be widened.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include "RAZPListCtrl.h"
#include "DeviceInfo.h"

// The record behind one row: the kept copy of the camera and its subnet
// state. Rows keep a pointer to it in their item data.
struct CListedCamera : public DeviceInfo
{
    explicit CListedCamera(const DeviceInfo& info) : DeviceInfo(info), sameSubnet(FALSE) {}
    BOOL sameSubnet;
};

class CUPnPDeviceList : public CRAZPListCtrl
{
public:
    enum Column
    {
        COL_HIDDEN = 0,
        COL_ADDRESS = 1,
        COL_MODEL = 2,
        COL_MAC = 3,
        COL_STATUS = 4,
        COL_STATUS_HIDDEN = 5
    };

    CUPnPDeviceList();

    virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);

    // Compares two rows by their records (the item data): the text of the
    // column, for column 4 the status image index; case is ignored. The base
    // negates the result when sorting descending.
    virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);

    // The sort key of a row's record in one column.
    static CString GetSortKey(const CListedCamera* camera, int column);

    // Appends a row for a kept record; returns its index or -1.
    int AddCamera(CListedCamera* camera);
    // Appends rows for kept records with the list's redraw off, then
    // redraws it once.
    void AddCameras(CListedCamera* const* cameras, int count);

protected:
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
