// The main dialog: starts a camera search by itself when it opens, lists the
// cameras the brand and model lists admit, and opens a camera's page.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>
#include <vector>
#include "ToolTipDialog.h"
#include "RAZPButton.h"
#include "UPnPDeviceList.h"
#include "UPnPDeviceFinder.h"
#include "CameraRules.h"

// Starts a search's workers, the end-of-search worker first. FALSE, with
// neither started, when either still runs from an earlier search (its stop
// did not end it in time); FALSE, with both stopped again, when a thread
// cannot be created.
BOOL StartSearchWorkers(CNuThread& retriever, CNuThread& finder);

class CPradletDlg : public CToolTipDialog
{
public:
    enum { TIMER_START = 0, TIMER_TICK = 1 };
    // Records listed in one pass at most; how long a pass may go on taking
    // records, and how long it waits for the next one of a burst.
    enum { LIST_BATCH_MAX = 1024, LIST_BATCH_MS = 10, LIST_GAP_MS = 2 };

    // endOfSearchMs: how long a search runs before it ends by itself.
    explicit CPradletDlg(DWORD endOfSearchMs = CUPnPInfoRetriever::DEFAULT_SEARCH_TIME_MS);
    virtual ~CPradletDlg();

    virtual BOOL OnInitDialog();

    // Ends a running search: stops both workers, writes the total time,
    // resets the button and status, and deletes every record still queued.
    // Returns 1.
    int StopSearch();

    // Filters one posted record (the dialog owns the copy it keeps).
    void AddDevice(const DeviceInfo& info);
    // Filters records and lists the admitted ones in one pass: the list is
    // not redrawn until all are in, and the count text is set once.
    void AddDevices(const DeviceInfo* const* records, int count);

    // Writes the list's rows to an export file (see WriteExportRows).
    int WriteExportFile(LPCSTR path);

    // Opens the page of the camera in a row (the double-click action).
    void OpenCameraPage(int row);

    BOOL IsSearching() const { return m_bSearching; }
    int GetKeptCount() const { return (int)m_kept.GetCount(); }
    CUPnPDeviceList& GetList() { return m_list; }
    CStringList& GetBrandList() { return m_brands; }
    CStringList& GetModelList() { return m_models; }
    CUPnPDeviceFinder& GetFinder() { return m_finder; }

    // Makes sure the dialog template's NativeFontCtl control can be created.
    static void RegisterNativeFontClass();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    afx_msg void OnStartStop();
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDeviceFound(WPARAM wParam, LPARAM lParam);
    afx_msg void OnExport();
    DECLARE_MESSAGE_MAP()

    // Starts the end-of-search worker, then the discovery worker; FALSE when
    // the search cannot start (see StartSearchWorkers).
    virtual BOOL StartWorkers();
    // Stops both workers; returns once they have ended.
    virtual void StopWorkers();
    // The own address and mask of the subnet test.
    virtual BOOL QueryOwnAddress(CString& own, CString& mask);
    // Asks for the own address again (when a search starts).
    void RefreshOwnAddress();

    // The button and status texts of an ended search, painted at once.
    void ShowSearchEnded();
    void DeleteKeptRecords();
    void DrainQueuedRecords();
    // Takes the records queued behind the one being handled, and those
    // that follow within LIST_GAP_MS, up to the batch limits; TRUE when the
    // end of the search was taken among them (records behind it stay
    // queued).
    BOOL TakeQueuedRecords(std::vector<DeviceInfo*>& batch);
    CString GetRowText(int row, int column) const;

    CEdit m_editCameraName;
    CEdit m_editUserName;
    CEdit m_editPassword;
    CStatic m_status;
    CRAZPButton m_btnCancel;
    CRAZPButton m_btnOK;
    CRAZPButton m_btnStartStop;
    CUPnPDeviceList m_list;
    BOOL m_bSearching;
    DWORD m_startTick;
    DWORD m_endTick;
    CList<CListedCamera*, CListedCamera*> m_kept;
    CUPnPDeviceFinder m_finder;
    CImageList m_statusImages;
    CStringList m_brands;
    CStringList m_models;
    HICON m_hIcon;
    // The own address and mask of the subnet test, asked once per search.
    BOOL m_bOwnKnown;
    CString m_ownAddress;
    CString m_ownMask;
};
