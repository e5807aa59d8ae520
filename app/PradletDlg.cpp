/*
 * Runs a camera search from a dialog and lists the cameras that pass the model and brand rules.
 * Results arrive as WM_DEVICE_FOUND messages whose wParam carries a record that the dialog must
 * free, or zero for the end of the search. Records are taken in batches and copied into m_kept,
 * which owns the copies, and the posted originals are freed. m_bSearching decides whether arriving
 * records are listed and lets StopSearch be called repeatedly. Workers must be stopped before the
 * queue is drained, and rows removed before a new search frees the kept copies.
 */
#include "PradletDlg.h"

#include "resource.h"

#include <mmsystem.h>
#include <shellapi.h>
#include <vector>

namespace {

const COLORREF STATUS_MASK_COLOR = RGB(236, 233, 216);
const char NATIVE_FONT_CLASS[] = "NativeFontCtl";

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Stands in for the native font control when the common controls do not
// provide it: a window that draws nothing.
LRESULT CALLBACK NativeFontStandInProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        // The BeginPaint and EndPaint pair marks the window as painted; returning 0 without it
        // would keep WM_PAINT coming.
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CPradletDlg, CToolTipDialog)
    ON_BN_CLICKED(IDC_START_STOP, OnStartStop)
    ON_NOTIFY(NM_DBLCLK, IDC_DEVICE_LIST, OnListDblClk)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_DEVICE_FOUND, OnDeviceFound)
    ON_COMMAND(IDC_EXPORT, OnExport)
END_MESSAGE_MAP()

void CPradletDlg::RegisterNativeFontClass()
{
    WNDCLASSA wc;
    HINSTANCE hInst = GetModuleHandleA(NULL);
    if (GetClassInfoA(hInst, NATIVE_FONT_CLASS, &wc) || GetClassInfoA(NULL, NATIVE_FONT_CLASS, &wc))
        return;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_NATIVEFNTCTL_CLASS};
    InitCommonControlsEx(&icc);
    if (GetClassInfoA(hInst, NATIVE_FONT_CLASS, &wc) || GetClassInfoA(NULL, NATIVE_FONT_CLASS, &wc))
        return;
    WNDCLASSA standIn = {};
    standIn.style = CS_GLOBALCLASS;
    standIn.lpfnWndProc = NativeFontStandInProc;
    standIn.hInstance = hInst;
    standIn.hCursor = LoadCursor(NULL, IDC_ARROW);
    standIn.lpszClassName = NATIVE_FONT_CLASS;
    RegisterClassA(&standIn);
}

CPradletDlg::CPradletDlg(DWORD endOfSearchMs)
    : m_bSearching(FALSE), m_startTick(0), m_endTick(0), m_finder(endOfSearchMs), m_hIcon(NULL),
      m_bOwnKnown(FALSE)
{
    RegisterNativeFontClass();
    HINSTANCE hRes = AfxFindResourceHandle(MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON);
    m_hIcon = ::LoadIcon(hRes, MAKEINTRESOURCE(IDR_MAINFRAME));
}

CPradletDlg::~CPradletDlg()
{
    StopSearch();
    DeleteKeptRecords();
}

void CPradletDlg::DoDataExchange(CDataExchange* pDX)
{
    CToolTipDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATUS_TEXT, m_status);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_START_STOP, m_btnStartStop);
    DDX_Control(pDX, IDC_DEVICE_LIST, m_list);
}

BOOL CPradletDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    m_finder.SetNotifyWindow(m_hWnd);

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    HINSTANCE hRes = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_STATUS), RT_BITMAP);
    HBITMAP hStatus = ::LoadBitmap(hRes, MAKEINTRESOURCE(IDB_STATUS));
    if (m_statusImages.Create(22, 22, ILC_COLOR32 | ILC_MASK, 0, 0) && hStatus != NULL)
        ImageList_AddMasked(m_statusImages.GetSafeHandle(), hStatus, STATUS_MASK_COLOR);
    if (hStatus != NULL)
        ::DeleteObject(hStatus);
    // The dialog owns the image list; the list must not destroy it as well.
    m_list.ModifyStyle(0, LVS_SHAREIMAGELISTS);
    ::SendMessage(m_list.m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)m_statusImages.GetSafeHandle());
    ::SendMessage(m_list.m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT,
                  LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT);

    // Held in a named string because columns stores just a pointer to its text, which has to stay
    // valid through the insert loop.
    const CString model = LoadText(IDS_MODEL);
    // The positions matter elsewhere: WriteExportFile reads 0, 1, 2, 3 and 5, and OpenCameraPage
    // uses CUPnPDeviceList's column numbers. Columns of width 0 are not visible, but their text
    // can still be read through GetRowText.
    const struct
    {
        LPCSTR text;
        int format;
        int width;
    } columns[] = {
        {"Hidden", LVCFMT_LEFT, 0},   {"IP", LVCFMT_LEFT, 250},       {model, LVCFMT_LEFT, 150},
        {"MAC", LVCFMT_LEFT, 267},    {"Status", LVCFMT_CENTER, 40}, {"Status_hidden", LVCFMT_CENTER, 0},
    };
    for (int i = 0; i < (int)(sizeof(columns) / sizeof(columns[0])); ++i) {
        LVCOLUMNA col = {};
        col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        col.fmt = columns[i].format;
        col.cx = columns[i].width;
        col.pszText = const_cast<LPSTR>(columns[i].text);
        col.iSubItem = i;
        ::SendMessage(m_list.m_hWnd, LVM_INSERTCOLUMNA, i, (LPARAM)&col);
    }

    const int hiddenFirst[] = {IDC_TOTAL_TIME, IDC_EXPORT, IDCANCEL};
    for (int id : hiddenFirst)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);

    // The search starts from a timer message, which is handled after this method has returned, so
    // the brand and model lists below are loaded by then.
    SetTimer(TIMER_START, 1);
    SetTimer(TIMER_TICK, 1000);

    const int hiddenOptions[] = {IDC_OPTION_GROUP, IDC_CAMERA_NAME,       IDC_USER_NAME,     IDC_PASSWORD,
                                 IDC_CAMERA_NAME_LABEL, IDC_USER_NAME_LABEL, IDC_PASSWORD_LABEL};
    for (int id : hiddenOptions)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);

    // A list that stays empty is not reported here, but without brands IsBrandListed refuses every
    // camera and nothing gets listed.
    LoadIniList(m_brands, "%s\\SupportBrands.ini");
    LoadIniList(m_models, "%s\\SupportModels.ini");
    return TRUE;
}

int CPradletDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CToolTipDialog::OnCreate(lpCreateStruct);
}

void CPradletDlg::OnDestroy()
{
    // Records still queued for this window can only be taken while it exists.
    StopSearch();
    CToolTipDialog::OnDestroy();
}

void CPradletDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_START) {
        // OnStartStop toggles, so a second tick of this timer would stop the search that the first
        // one started.
        KillTimer(TIMER_START);
        OnStartStop();
    }
    CToolTipDialog::OnTimer(nIDEvent);
}

BOOL StartSearchWorkers(CNuThread& retriever, CNuThread& finder)
{
    // A worker whose stop timed out still runs its old search.
    if (retriever.HasThread() || finder.HasThread())
        return FALSE;
    // The end-of-search clock runs from before the first probe.
    if (!retriever.Start())
        return FALSE;
    if (!finder.Start()) {
        retriever.StopThread();
        return FALSE;
    }
    return TRUE;
}

BOOL CPradletDlg::StartWorkers()
{
    return StartSearchWorkers(m_finder.GetRetriever(), m_finder);
}

void CPradletDlg::StopWorkers()
{
    m_finder.Stop();
}

BOOL CPradletDlg::QueryOwnAddress(CString& own, CString& mask)
{
    return GetFirstAdapterAddress(own, mask);
}

void CPradletDlg::RefreshOwnAddress()
{
    // Cleared first because GetFirstAdapterAddress leaves both strings unchanged on failure, and
    // an address from an earlier search would stay behind.
    m_ownAddress.Empty();
    m_ownMask.Empty();
    m_bOwnKnown = QueryOwnAddress(m_ownAddress, m_ownMask);
}

void CPradletDlg::OnStartStop()
{
    if (m_bSearching) {
        SetDlgItemText(IDC_START_STOP, LoadText(IDS_START_SEARCH));
        SetDlgItemText(IDC_STATUS_TEXT, "");
        StopSearch();
        return;
    }
    if (m_list.m_hWnd != NULL) {
        ::SendMessage(m_list.m_hWnd, LVM_DELETEALLITEMS, 0, 0);
        // The new search lists its rows as they are found, unsorted.
        m_list.ResetSort();
    }
    DeleteKeptRecords();
    SetDlgItemText(IDC_START_STOP, LoadText(IDS_STOP_SEARCH));
    SetDlgItemText(IDC_STATUS_TEXT, LoadText(IDS_SEARCHING));
    m_bSearching = TRUE;
    m_startTick = timeGetTime();
    RefreshOwnAddress();
    if (!StartWorkers()) {
        // No end of the search would ever come: say so instead of searching.
        m_bSearching = FALSE;
        SetDlgItemText(IDC_START_STOP, LoadText(IDS_START_SEARCH));
        SetDlgItemText(IDC_STATUS_TEXT, LoadText(IDS_SEARCH_NOT_STARTED));
    }
}

int CPradletDlg::StopSearch()
{
    // OnOK, OnCancel, OnClose, OnDestroy and the destructor call this, often one after another;
    // the first call during a search does the work and later ones return here.
    if (!m_bSearching)
        return 1;
    // The discovery worker takes up to a turn of its loop to acknowledge
    // the stop: the end of the search is shown before the wait.
    ShowSearchEnded();
    StopWorkers();
    m_endTick = timeGetTime();
    if (m_hWnd != NULL) {
        CString total;
        DWORD cost = m_endTick > m_startTick ? m_endTick - m_startTick : m_startTick - m_endTick;
        total.Format("Total cost %d milliseconds", (int)cost);
        SetDlgItemText(IDC_TOTAL_TIME, total);
    }
    m_bSearching = FALSE;
    // Draining has to follow the stop, or a running worker could post more records behind it.
    DrainQueuedRecords();
    return 1;
}

void CPradletDlg::ShowSearchEnded()
{
    if (m_hWnd == NULL)
        return;
    SetDlgItemText(IDC_START_STOP, LoadText(IDS_START_SEARCH));
    SetDlgItemText(IDC_STATUS_TEXT, LoadText(IDS_COMPLETE));
    ::UpdateWindow(::GetDlgItem(m_hWnd, IDC_START_STOP));
    ::UpdateWindow(::GetDlgItem(m_hWnd, IDC_STATUS_TEXT));
}

void CPradletDlg::DrainQueuedRecords()
{
    // Without a window a NULL filter would take other windows' messages.
    if (m_hWnd == NULL)
        return;
    MSG msg;
    // Besides freeing records this discards a queued zero, which would otherwise reach
    // OnDeviceFound later and could stop the next search.
    while (::PeekMessage(&msg, m_hWnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE)) {
        if (msg.wParam != 0)
            DeleteDeviceInfo(reinterpret_cast<DeviceInfo*>(msg.wParam));
    }
}

void CPradletDlg::DeleteKeptRecords()
{
    while (!m_kept.IsEmpty())
        delete m_kept.RemoveTail();
}

void CPradletDlg::OnOK()
{
    StopSearch();
    // Rows must not point at freed records.
    if (m_list.m_hWnd != NULL)
        ::SendMessage(m_list.m_hWnd, LVM_DELETEALLITEMS, 0, 0);
    DeleteKeptRecords();
    CToolTipDialog::OnOK();
}

void CPradletDlg::OnCancel()
{
    StopSearch();
    CToolTipDialog::OnCancel();
}

void CPradletDlg::OnClose()
{
    // The default handling turns a close into the cancel command, so OnCancel calls StopSearch
    // once more; that call returns at once.
    StopSearch();
    CToolTipDialog::OnClose();
}

LRESULT CPradletDlg::OnDeviceFound(WPARAM wParam, LPARAM)
{
    if (wParam == 0) {
        StopSearch();
        return 0;
    }
    // The records queued behind this one are listed with it, in one pass.
    std::vector<DeviceInfo*> batch;
    batch.reserve(LIST_BATCH_MAX);
    batch.push_back(reinterpret_cast<DeviceInfo*>(wParam));
    const BOOL ended = TakeQueuedRecords(batch);
    // A record that arrives after its search has stopped is not listed.
    if (m_bSearching)
        AddDevices(batch.data(), (int)batch.size());
    // AddDevices works on copies, so the posted originals are freed whether they were listed or
    // not.
    for (DeviceInfo* posted : batch)
        DeleteDeviceInfo(posted);
    // Every record posted ahead of the end of the search is listed by now.
    if (ended)
        StopSearch();
    return 0;
}

BOOL CPradletDlg::TakeQueuedRecords(std::vector<DeviceInfo*>& batch)
{
    const DWORD start = ::GetTickCount();
    MSG msg;
    for (;;) {
        while ((int)batch.size() < LIST_BATCH_MAX &&
               ::PeekMessage(&msg, m_hWnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE)) {
            // The zero does not go into the batch: TRUE tells OnDeviceFound to stop the search
            // once the batch is listed.
            if (msg.wParam == 0)
                return TRUE;
            batch.push_back(reinterpret_cast<DeviceInfo*>(msg.wParam));
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        const DWORD elapsed = ::GetTickCount() - start;
        if ((int)batch.size() >= LIST_BATCH_MAX || elapsed >= LIST_BATCH_MS)
            return FALSE;
        // Records of a burst come close behind one another: wait a moment
        // for the next, so that one pass lists them all.
        const DWORD left = (DWORD)LIST_BATCH_MS - elapsed;
        const DWORD wait = left < (DWORD)LIST_GAP_MS ? left : (DWORD)LIST_GAP_MS;
        // Any posted message can end the wait, not just a record; the loop then looks again, and
        // the overall limit still holds because elapsed is measured from the start.
        if (::MsgWaitForMultipleObjects(0, NULL, FALSE, wait, QS_POSTMESSAGE) != WAIT_OBJECT_0)
            return FALSE;
    }
}

void CPradletDlg::AddDevice(const DeviceInfo& info)
{
    const DeviceInfo* record = &info;
    AddDevices(&record, 1);
}

void CPradletDlg::AddDevices(const DeviceInfo* const* records, int count)
{
    std::vector<CListedCamera*> admitted;
    for (int i = 0; i < count; ++i) {
        DeviceInfo record(*records[i]);
        // The rule rewrites the local copy, as the posted record is const. It runs before the
        // brand test, so a camera whose own vendor is not listed still passes if its model matches
        // and the brand list holds MODEL_RULE_BRAND.
        ApplyModelBrandRule(record, m_models);
        if (!IsBrandListed(record.vendor, m_brands))
            continue;
        CListedCamera* kept = new CListedCamera(record);
        m_kept.AddTail(kept);
        admitted.push_back(kept);
    }
    if (admitted.empty())
        return;

    CString text;
    // Counts the whole search, not this pass: 3 kept before and 2 admitted now give 5.
    text.Format(LoadText(IDS_CAMERAS_FOUND), (int)m_kept.GetCount());
    SetDlgItemText(IDC_COUNT_TEXT, text);

    // The adapter is asked once per search; until it has answered, once
    // per pass.
    if (!m_bOwnKnown)
        RefreshOwnAddress();
    // While the own address is unknown, each camera is marked as outside the subnet. The mark is
    // set before AddCameras receives the records.
    for (CListedCamera* kept : admitted)
        kept->sameSubnet = m_bOwnKnown && IsAddressInSubnet(m_ownAddress, m_ownMask, kept->address);
    m_list.AddCameras(admitted.data(), (int)admitted.size());
}

CString CPradletDlg::GetRowText(int row, int column) const
{
    // Zeroed so that the result is empty if the control copies nothing; text longer than 1023
    // characters is cut.
    char buffer[1024] = {0};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof(buffer);
    ::SendMessage(m_list.m_hWnd, LVM_GETITEMTEXTA, row, (LPARAM)&item);
    return CString(buffer);
}

void CPradletDlg::OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMITEMACTIVATE* activate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    // iItem is -1 for a double click beside the rows, which OpenCameraPage turns away.
    OpenCameraPage(activate->iItem);
    *pResult = 0;
}

void CPradletDlg::OpenCameraPage(int row)
{
    if (row < 0 || m_list.m_hWnd == NULL)
        return;
    const CString address = GetRowText(row, CUPnPDeviceList::COL_ADDRESS);
    if (address.IsEmpty())
        return;
    // Only a dotted-quad address and a port ever reach the command line.
    CString url, text;
    if (!BuildCameraUrl(address, url)) {
        text.Format(LoadText(IDS_BAD_CAMERA_ADDRESS), (LPCSTR)address);
        MessageBox(text, LoadText(IDS_WARNING), MB_ICONEXCLAMATION);
        return;
    }
    if (GetRowText(row, CUPnPDeviceList::COL_STATUS_HIDDEN) == "FALSE")
        MessageBox(LoadText(IDS_EXTRANET_WARNING), LoadText(IDS_WARNING), MB_ICONEXCLAMATION);
    HINSTANCE started = ::ShellExecuteA(NULL, "open", GetBrowserPath(), url, NULL, SW_SHOWDEFAULT);
    // ShellExecuteA reports failure by a value of 32 or less, not just by a null handle.
    if ((INT_PTR)started <= 32) {
        text.Format(LoadText(IDS_BROWSER_NOT_STARTED), (LPCSTR)url);
        MessageBox(text, LoadText(IDS_WARNING), MB_ICONEXCLAMATION);
    }
}

int CPradletDlg::WriteExportFile(LPCSTR path)
{
    const int count = m_list.m_hWnd != NULL ? (int)::SendMessage(m_list.m_hWnd, LVM_GETITEMCOUNT, 0, 0) : 0;
    std::vector<ExportRow> rows(count > 0 ? count : 0);
    const int columns[5] = {0, 1, 2, 3, 5};
    // The text is read back from the control, so the file has the rows in the order the list shows
    // them.
    for (int r = 0; r < count; ++r) {
        for (int k = 0; k < 5; ++k)
            rows[r].column[k] = GetRowText(r, columns[k]);
    }
    // With no rows the count is 0, so the null pointer is not read and a ".txt" file gets just the
    // header.
    return WriteExportRows(path, rows.empty() ? NULL : rows.data(), count);
}
