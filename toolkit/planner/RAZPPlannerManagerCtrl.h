// CRAZPPlannerManagerCtrl: the planner window. It owns the appointment
// storage and the four views, keeps the query of the current view's range,
// routes input to the current view, transfers appointments through the
// clipboard and drag and drop, and reports every change to its parent through
// the RAZP_PLANNER_* registered messages.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include "RAZPControlLink.h"
#include "RAZPPlannerView.h"
#include "RAZPPlannerClockIcons.h"

class CRAZPPlannerDropTarget;
class CRAZPPlannerDropSource;
class CRAZPPlannerPrint;
class CRAZPCalendar;
class CPrintInfo;

extern UINT RAZP_PLANNER_ADD_APPOINTMENT;
extern UINT RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT;
extern UINT RAZP_PLANNER_UPDATE_APPOINTMENT;
extern UINT RAZP_PLANNER_REMOVE_APPOINTMENT;
extern UINT RAZP_PLANNER_REMOVE_ALL_APPOINTMENTS;
extern UINT RAZP_PLANNER_TYPE_CHANGED;
extern UINT RAZP_PLANNER_DATE_CHANGED;
extern UINT RAZP_PLANNER_LBUTTONDBLCLK;
extern UINT RAZP_PLANNER_KEYDOWN;
extern UINT RAZP_PLANNER_ICONUPDOWN_CLICK;
extern UINT RAZP_PLANNER_DROP_APPOINTMENTS;
extern UINT RAZP_PLANNER_DRAG_APPOINTMENTS;
extern UINT RAZP_PLANNER_BEGIN_CHANGE_OPERATION;
extern UINT RAZP_PLANNER_END_CHANGE_OPERATION;

class CRAZPPlannerManagerCtrl : public CWnd
{
    DECLARE_DYNCREATE(CRAZPPlannerManagerCtrl)

public:
    enum RAZP_PLANNER_TYPE
    {
        RAZP_PLANNER_TYPE_DAY = 0,
        RAZP_PLANNER_TYPE_WORK_WEEK = 1,
        RAZP_PLANNER_TYPE_WEEK = 2,
        RAZP_PLANNER_TYPE_MONTH = 3
    };
    enum RAZP_PLANNER_CHANGE_OPERATION
    {
        RAZP_PLANNER_CHANGE_OPERATION_NONE = 0,
        RAZP_PLANNER_CHANGE_OPERATION_CUT = 1,
        RAZP_PLANNER_CHANGE_OPERATION_PASTE = 2,
        RAZP_PLANNER_CHANGE_OPERATION_DRAG = 3,
        RAZP_PLANNER_CHANGE_OPERATION_DROP = 4
    };
    enum { RAZP_PLANNER_DRAW_GRADIENT = 1, RAZP_PLANNER_DRAW_ROUNDED = 2, RAZP_PLANNER_DRAW_PLAIN_SELECTION = 4 };

    explicit CRAZPPlannerManagerCtrl(CRuntimeClass* pStorageClass = NULL, CRuntimeClass* pClockIconsClass = NULL);
    virtual ~CRAZPPlannerManagerCtrl();

    virtual BOOL Cut();
    virtual BOOL IsCutEnabled() const;
    virtual BOOL Copy();
    virtual BOOL IsCopyEnabled() const;
    virtual BOOL Paste(const CDateTime& date = CDateTime());
    virtual BOOL IsPasteEnabled() const;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual void AdjustLayout(BOOL bRedraw = TRUE);
    virtual void QueryStorage(XRAZPAppointmentArray& arQuery, const CDateTime& dtFrom, const CDateTime& dtTo);
    virtual void QueryAppointments();
    // Runs QueryAppointments: FALSE when its hooks destroyed this control.
    BOOL Requery();
    virtual void ClearQuery();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    // Printing through one print object chosen by the view type (or the class given).
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual BOOL CreatePrinter(CPrintInfo* pInfo, CRuntimeClass* pPrinterClass = NULL);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRuntimeClass* pPrinterClass = NULL);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    CRAZPPlannerPrint* GetPrinter() const { return m_pPrinter; }
    virtual void OnSelectTimeInterval(CDateTime dtStart, CDateTime dtFinish);
    virtual BOOL OnDropAtDate(COleDataObject* pDataObject, DROPEFFECT dropEffect, const CDateTime& date);
    virtual void OnDateChanged();
    virtual CRect GetDragScrollRect() const;
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
    virtual void OnDraw(CDC* pDC);
    virtual void UpdateToolTips();
    virtual void AddToolTip(CRAZPAppointment* pApp);
    virtual void ClearToolTips();

    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // The new storage; NULL when the handlers of the relayout or of the
    // calendar's query destroyed this control.
    CObject* CreateStorage(CRuntimeClass* pClass);
    CObject* CreateClockIcons(CRuntimeClass* pClass);
    // FALSE, nothing changed, for a type outside 0..3; FALSE too when the
    // parent's handler of a notice on the way (an open in-place edit ending,
    // the change) destroyed this control: touch nothing of it then.
    BOOL SetType(int nType, BOOL bRedraw = TRUE);
    int GetType() const { return m_Type; }
    // FALSE when the parent's handler of a notice on the way destroyed this control.
    BOOL SetDate(const CDateTime& date, BOOL bRedraw = TRUE);
    CRAZPPlannerView* GetView(int nType) const;
    CRAZPPlannerView* GetCurrentView() const { return m_pCurrentView; }
    const CDateTime& GetDate() const { return m_pCurrentView->GetDate(); }
    const CDateTime& GetDateStart() const { return m_pCurrentView->GetDateStart(); }
    const CDateTime& GetDateEnd() const { return m_pCurrentView->GetDateEnd(); }
    CDateTime GetSelectionStart() const { return m_pCurrentView->GetSelectionStart(); }
    CDateTime GetSelectionEnd() const { return m_pCurrentView->GetSelectionEnd(); }
    int GetViewDuration() const { return m_pCurrentView->GetViewDuration(); }
    BOOL IsCompressWeekend() const { return m_pCurrentView->IsCompressWeekend(); }
    CRAZPAppointment* GetAppointmentFromPoint(const CPoint& point) { return m_pCurrentView->GetAppointmentFromPoint(point); }

    BOOL AddAppointment(CRAZPAppointment* pApp, BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    // AddAppointment telling who refused: RAZP_ADD_TAKEN, RAZP_ADD_REFUSED_BY_PARENT
    // (the caller still owns the object), RAZP_ADD_REFUSED_BY_STORAGE, or
    // RAZP_ADD_CONTROL_GONE (the parent's handler destroyed this control;
    // the caller still owns the object and touches the control no more).
    enum
    {
        RAZP_ADD_TAKEN = 1,
        RAZP_ADD_REFUSED_BY_PARENT = 0,
        RAZP_ADD_REFUSED_BY_STORAGE = -1,
        RAZP_ADD_CONTROL_GONE = -2
    };
    int AddAppointmentEx(CRAZPAppointment* pApp, BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    BOOL UpdateAppointment(CRAZPAppointment* pApp, const CDateTime& dtFiled, BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    void RemoveSelectedAppointments(BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    BOOL RemoveAllAppointments(BOOL bRedraw = TRUE);
    BOOL SendChangeOperation(int nOperation, BOOL bResult = FALSE);
    int GetPendingChangeOperation() const { return m_ChangeOperation; }
    // FALSE when the query's hook destroyed this control.
    BOOL UpdateCalendarsState(CRAZPCalendar* pCalendar = NULL);
    void UpdateCalendarsSelection(CRAZPCalendar* pCalendar = NULL);
    // Attaches the calendar kept showing the view's days and the days with
    // appointments (NULL detaches); brought in step at once when both windows
    // exist. The link reads NULL once the calendar's window has gone.
    void SetCalendar(CRAZPCalendar* pCalendar);
    CRAZPCalendar* GetCalendar() const { return m_calendar.Get(); }
    // Cleared when the window goes: a calendar linked to this control forgets it.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }
    HICON GetUpDownIcon(int nIndex);
    CSize GetUpDownIconSize() const { return m_szUpDown; }
    DWORD GetDrawFlags() const;

    // Selection of appointments.
    void SelectAppointment(CRAZPAppointment* pApp, BOOL bSelect, BOOL bRedraw = TRUE);
    void ClearAppointmentSelection(BOOL bRedraw = TRUE);
    void RestoreAppointmentSelection(const CList<CRAZPAppointment*, CRAZPAppointment*>& lst, BOOL bRedraw = TRUE);
    const CList<CRAZPAppointment*, CRAZPAppointment*>& GetSelectedAppointments() const { return m_lsSelectedApps; }
    int GetSelectedAppointmentsCount() const { return (int)m_lsSelectedApps.GetCount(); }
    XRAZPAppointmentArray& GetQueriedAppointments() { return m_arQueryApps; }
    CRAZPAppointmentBaseStorage* GetStorage() const { return m_pAppsStorage; }
    CRAZPPlannerClockIcons* GetClockIcons() const { return m_pClockIcons; }

    // Transfer data.
    static BOOL WriteAppointments(CArchive& ar, const XRAZPAppointmentArray& arApps);
    static BOOL WriteAppointmentsToFile(CFile* pFile, const XRAZPAppointmentArray& arApps);
    BOOL CopySelectedToFile(CFile* pFile);
    static BOOL LoadAppointmentsFromArchive(CArchive& ar, XRAZPAppointmentArray& arApps, int nType,
                                            const CDateTime& dtTarget);
    static BOOL ReadAppointmentsFromFile(CFile* pFile, XRAZPAppointmentArray& arApps, int nType,
                                         const CDateTime& dtTarget);
    static void ShiftAppointments(XRAZPAppointmentArray& arApps, const CDateTimeSpan& span, BOOL bForward);
    BOOL PasteFromFile(CFile* pFile, const CDateTime& dtTarget);
    static BOOL IsAppointmentDataAvailable(COleDataObject* pDataObject);
    // The private-format data of a drag as a file (NULL when it has none); the caller deletes it.
    static CFile* GetAppointmentFile(COleDataObject* pDataObject);

    static UINT GetClipboardFormat() { return s_ClpFormat; }
    static LPCTSTR GetClipboardFormatName() { return _T("RAZPPlannerManagerClpFmt"); }
    static int GetFirstDayOfWeek() { return s_nFirstDayOfWeek; }
    // Every constructor takes it from the locale again; for hosts that want another.
    static void SetFirstDayOfWeek(int nDay) { s_nFirstDayOfWeek = nDay >= 0 && nDay <= 6 ? nDay : 0; }
    static void RegisterRule(CRuntimeClass* pClass);
    static void SetImages(LPCTSTR lpszResource, int nWidth);
    static void SetImages(UINT nResID, int nWidth) { SetImages(MAKEINTRESOURCE(nResID), nWidth); }
    static BOOL InitImages();
    static void DrawImage(CDC* pDC, const CPoint& point, int nIndex);
    static CSize GetImageSize() { return s_ImageSize; }
    static int GetImageCount();

    // Configuration.
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL bReadOnly) { m_bReadOnly = bReadOnly; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    double GetFirstWorkingHour() const { return m_dFirstWorkingHour; }
    double GetLastWorkingHour() const { return m_dLastWorkingHour; }
    int GetFirstWorkingMinute() const;
    int GetLastWorkingMinute() const;
    void SetWorkingHourInterval(double dFirst, double dLast);
    int GetTimeScale() const { return m_TimeScale; }
    void SetTimeScale(int nScale);
    BOOL IsNotifyParent() const { return m_bNotifyParent; }
    void SetNotifyParent(BOOL bNotify) { m_bNotifyParent = bNotify; }
    void SetShowToolTips(BOOL bShow, BOOL bAll = FALSE);
    int GetToolTipCount() const { return m_nTooltipCount; }
    // The tips follow a new layout once its painting is done: their hooks
    // may destroy the control, which painting (run by many callers that go
    // on) must not meet.
    void PostUpdateToolTips();
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    void SetDrawFlags(DWORD dwFlags, BOOL bUseVisualManager = FALSE);

    // Drag state.
    BOOL IsDragging() const { return m_bDragging; }
    DROPEFFECT GetDropEffect() const { return m_dragEffect; }
    BOOL IsCaptured() const { return m_bCaptured; }
    CRAZPPlannerDropSource* GetDropSource() const { return m_pDropSource; }
    CRAZPPlannerDropTarget* GetDropTarget() const { return m_pDropTarget; }

protected:
    // Captures the mouse for a press at a client point.
    void StartCapture(CPoint point);
    void StopCapture();
    BOOL IsDragStart() const;
    // The drag distance around the press point, in client coordinates.
    CRect GetDragStartRect() const;
    void StartDragDrop();
    void StopDragDrop();
    // Sends a notice to the parent when notifying (the reply, 0 without one,
    // goes to *pResult); FALSE when what the guard watches is gone.
    BOOL NotifyParent(const CRAZPSenderGuard& guard, UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult = NULL,
                      const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE()) const;
    // OnDateChanged under a guard: FALSE when its handlers destroyed this control.
    BOOL NotifyDateChanged();
    // The first working time of a date's day.
    CDateTime GetFirstWorkingTime(const CDateTime& date) const;
    HWND GetClipboardOwner() const;
    BOOL HasInPlaceEdit() const { return m_hWnd != NULL && ::GetDlgItem(m_hWnd, RAZP_PLANNER_EDIT_ID) != NULL; }
    // Owns appointments that were read but not taken by the storage.
    static void DeleteAppointments(XRAZPAppointmentArray& arApps);
    // Adds an appointment read from transfer data (no query, no redraw); a
    // refused one is deleted unless the storage holds it. The result of
    // AddAppointmentEx (RAZP_ADD_CONTROL_GONE: touch nothing of this control).
    int AddTransferred(CRAZPAppointment* pApp);
    BOOL DropAppointments(COleDataObject* pDataObject, DROPEFFECT dropEffect, const CDateTime& dtDrop,
                          const CPoint* pPoint);
    // The steps of a drop: the parent's consent, reading the data, the
    // sources of an own drag, taking the appointments, the selection after.
    BOOL BeginDrop(BOOL bOwnDrag, const CPoint* pPoint);
    BOOL ReadDroppedAppointments(COleDataObject* pDataObject, BOOL bOwnDrag, const CPoint* pPoint,
                                 XRAZPAppointmentArray& arApps);
    void RemoveDragSources(DROPEFFECT dropEffect);
    // Gives the storage each appointment (the array lets go of it); with
    // bFitArea a long one dropped on the time grid becomes timed and a timed
    // one dropped on the all-day area all-day. Returns how many it took.
    int TakeDroppedAppointments(XRAZPAppointmentArray& arApps, BOOL bClearRecurrence, BOOL bFitArea,
                                BOOL bAllDayDrop, BOOL bNotifyUpdates);
    void SelectAfterDrop(CDateTime selStart, CDateTime selEnd, BOOL bDayType);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnTimeChange(WPARAM, LPARAM);
    void OnCancelMode();
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    BOOL OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateToolTipsAfterPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bReadOnly;
    CScrollBar m_wndScrollVert;
    COLORREF m_clrBackground;
    double m_dFirstWorkingHour;  // hour, minutes as hundredths (9.30 = 9:30)
    double m_dLastWorkingHour;
    int m_Type;
    int m_ChangeOperation;
    XRAZPAppointmentArray m_arQueryApps;
    CList<CRAZPAppointment*, CRAZPAppointment*> m_lsSelectedApps;
    int m_TimeScale;
    CImageList m_ilUpDown;
    CSize m_szUpDown;
    CRAZPPlannerView* m_pViews[4];  // owned, kept until the destructor
    CRAZPPlannerView* m_pCurrentView;  // kept: one of m_pViews, which only ~CRAZPPlannerManagerCtrl deletes
    CRAZPPlannerDropTarget* m_pDropTarget;  // owned; owned: handed to DeleteForOwner by ~CRAZPPlannerManagerCtrl
    CRAZPPlannerDropSource* m_pDropSource;  // owned; owned: handed to DeleteForOwner by ~CRAZPPlannerManagerCtrl
    BOOL m_bCaptured;
    HWND m_hWndPrevCapture;
    CPoint m_ptCaptureStart;
    CPoint m_ptCaptureCurrent;
    BOOL m_bDragging;
    DROPEFFECT m_dragEffect;
    CDateTime m_dtDrop;
    BOOL m_bRedrawAfterDrop;
    BOOL m_bNotifyParent;
    CDateTime m_dateFirst;  // the attached calendar's shown range at the last synchronisation
    CDateTime m_dateLast;
    CRAZPAppointmentBaseStorage* m_pAppsStorage;  // owned; owned: deleted by CreateStorage (replaced) and ~CRAZPPlannerManagerCtrl
    CRAZPPlannerClockIcons* m_pClockIcons;  // owned; owned: deleted by CreateClockIcons (replaced) and ~CRAZPPlannerManagerCtrl
    CRAZPPlannerPrint* m_pPrinter;  // owned: deleted when printing ends, when replaced and by ~CRAZPPlannerManagerCtrl
    CRAZPControlLink<CRAZPCalendar> m_calendar;
    CRAZPLiveMark m_liveMark;
    CToolTipCtrl* m_pToolTip;  // owned: made in OnCreate, deleted in OnDestroy (CRAZPToolTipFactory)
    int m_nTooltipCount;
    BOOL m_bShowToolTip;
    BOOL m_bToolTipShowFullDescription;
    BOOL m_bDefaultDrawFlags;
    DWORD m_dwDrawFlags;

    static UINT s_ClpFormat;
    static int s_nFirstDayOfWeek;
    static CImageList s_ImageList;
    static CSize s_ImageSize;
};
