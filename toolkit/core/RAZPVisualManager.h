// The single drawing skin of the toolkit: every toolkit element asks the one
// process-wide manager to fill, frame and colour its parts. The operations are
// declared in their slot order; their families live in these units:
//   RAZPVisualManager.cpp          instance, colours, header control, check
//                                  boxes, buttons, calculator, edit browse
//                                  button, spin buttons, app bar, tooltips
//   RAZPVisualManagerToolbar.cpp   bars, buttons, menus, caption bar, status bar
//   RAZPVisualManagerDocking.cpp   bar background, docking captions, mini
//                                  frames, slider, auto-hide, smart docking
//   RAZPVisualManagerTabs.cpp      tab windows
//   RAZPVisualManagerOutlook.cpp   outlook bar and window
//   RAZPVisualManagerTasksPane.cpp tasks pane and toolbox
//   RAZPVisualManagerPanes.cpp     control faces and frames, report control
//   RAZPVisualManagerPlanner.cpp   calendar and planner
//   RAZPVisualManagerFrames.cpp    frame region and non-client area
//   RAZPVisualManagerRibbon.cpp    ribbon elements
#pragma once
#include "RAZPWinXPThemeManager.h"

// Forward declarations suffice because the operations take these types by pointer or reference. A
// unit that looks inside one includes its header, as RAZPVisualManager.cpp does for the header
// control and the tooltip parameters.
class CRAZPToolBar;
class CRAZPBaseTabWnd;
class CRAZPHeaderCtrl;
class CRAZPEdit;
class CRAZPCalculator;
class CRAZPAppBarWnd;
class CRAZPToolTipParams;
class CRAZPPopupMenu;
class CRAZPBaseControlBar;
class CRAZPDockingControlBar;
class CRAZPCaptionButton;
class CRAZPAutoHideButton;
class CRAZPSlider;
class CRAZPMiniFrameWnd;
class CRAZPPlannerView;
class CRAZPCalendar;
class CRAZPBaseRibbonElement;
class CRAZPRibbonButton;
class CRAZPRibbonDefaultPanelButton;
class CRAZPRibbonPanel;
class CRAZPRibbonCategory;
class CRAZPRibbonBar;
class CRAZPRibbonPanelMenuBar;
struct RAZP_CALENDAR_COLORS;
class CRAZPCaptionBar;
class CRAZPTasksPaneGroup;
class CRAZPTasksPaneTask;
class CImageList;

// A control drawn through the manager's small-control operations: it may ask
// for bar colours in place of button colours.
struct CRAZPControlColorOwner
{
    // FALSE, the default, keeps the button colours, the same choice a NULL owner gets.
    BOOL m_bBarColors = FALSE;
};

// A report-style control drawn through the manager's report operations.
struct CRAZPReportColorOwner : public CRAZPControlColorOwner
{
    BOOL m_bHighlight = FALSE;              // selection in the highlight colours
    BOOL m_bDimmed = FALSE;                 // items drawn dimmed
    COLORREF m_clrItem = (COLORREF)-1;      // item background, -1 none
    COLORREF m_clrSortColumn = (COLORREF)-1;  // sort column background, -1 window
};
class CRAZPToolbarButton;
class CRAZPToolbarMenuButton;
class CRAZPControlBar;
class CRAZPStatusBar;
struct CRAZPStatusBarPaneInfo;
class CRAZPToolbarComboBoxButton;
class CRAZPToolbarEditBoxButton;

// Registered message that makes frames re-apply the look.
extern UINT RAZM_CHANGEVISUALMANAGER;

// A skin derives from this class and overrides the operations it wants to draw differently; the
// rest keep the base look. Virtual functions take their slots in declaration order, so inserting,
// removing or moving one shifts the slots after it and calls for a rebuild of every unit that uses
// the class. The public fields are set by the constructor; a derived constructor runs later and
// may replace their values.
class CRAZPVisualManager : public CRAZPWinXPThemeManager
{
    // Lets GetInstance create a skin from its CRuntimeClass alone; a derived skin needs the macro
    // pair too, and a constructor callable without arguments.
    DECLARE_DYNCREATE(CRAZPVisualManager)

public:
    // Pass TRUE for an object that is only drawn with: it neither becomes the instance nor changes
    // the process-wide switches and colours. The keyword explicit stops a number from silently
    // turning into a manager.
    explicit CRAZPVisualManager(BOOL bIsTemporary = FALSE);
    // Virtual so that a skin can be deleted through a base pointer. Once the registered instance
    // is gone, the next GetInstance call creates a new one.
    virtual ~CRAZPVisualManager();

    // Ask for the manager at each use instead of keeping the pointer, because the instance can be
    // destroyed and replaced between two calls.
    static CRAZPVisualManager* GetInstance();
    // Repaints on every call, even when the value does not change, so compare with IsFlatLook
    // first where the flicker or the time matters.
    void SetFlatLook(BOOL bFlat = TRUE);
    BOOL IsFlatLook() const { return m_bFlatSkin; }
    // Static, so it works without creating a manager. Painting happens before it returns, which
    // means paint handlers run inside this call.
    static void RedrawAll();

    // The manager's own operations, in slot order after the theme layer's.
    virtual BOOL QueryDefaultFalse() { return FALSE; }
    // An override is not called during base construction. A manager that the program creates
    // itself, without GetInstance, must get this call from elsewhere if its skin computes colours
    // here.
    virtual void OnUpdateSystemColors();

    // Bars, popup menus and captions (Docking, Toolbar)
    virtual void FillBarBackground(CDC* pDC, CRAZPBaseControlBar* pBar, CRect rectClient,
                                   CRect rectClip, BOOL bNCArea = FALSE);
    // The rectangle is passed by reference, so an implementation can hand a changed one back to
    // the caller; operations that take a CRect by value cannot.
    virtual void DrawBarBorder(CDC* pDC, CRAZPBaseControlBar* pBar, CRect& rect);
    virtual void DrawPopupMenuBorder(CDC* pDC, CRAZPPopupMenu* pMenu, CRect rect);
    virtual BOOL DrawMenuShadow(CDC* pDC, const CRect* pRect, const CRect* pRect2, int nDepth,
                                int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                                CBitmap* pBmpSaveRight, BOOL bRTL);
    virtual void DrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CRAZPBaseControlBar* pBar);
    virtual void DrawSeparator(CDC* pDC, CRAZPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual COLORREF DrawDockingBarCaption(CDC* pDC, CRAZPDockingControlBar* pBar, BOOL bActive,
                                           CRect rectCaption, CRect rectButtons);
    // Default arguments are chosen by the static type of the pointer and not by the override that
    // runs, so a skin that redeclares this should repeat -1.
    virtual void DrawCaptionButton(CDC* pDC, CRAZPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                   BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual void DrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                      BOOL bHighlight);
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CRAZPStatusBar* pBar, CRect rectPane, UINT uiID,
                                         UINT nStyle);
    virtual COLORREF GetStatusBarPaneTextColor(CRAZPStatusBar* pStatusBar,
                                               CRAZPStatusBarPaneInfo* pPane);
    virtual void DrawStatusBarProgress(CDC* pDC, CRAZPStatusBar* pStatusBar, CRect rectProgress,
                                       int nProgressTotal, int nProgressCurr, COLORREF clrBar,
                                       COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                       BOOL bProgressText);
    virtual void DrawStatusBarSizeGrip(CDC* pDC, CRAZPStatusBar* pStatBar, CRect rectSizeGrip);

    // Toolbar combo and edit boxes, buttons and menu items (Toolbar)
    // The theme layer's operations of the same names stay reachable beside these.
    using CRAZPWinXPThemeManager::DrawComboDropButton;
    using CRAZPWinXPThemeManager::DrawComboBorder;
    // The parameter list sets this overload apart from the theme layer's; an override with even
    // slightly different types would declare a new function and never be called from here.
    virtual COLORREF DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                         BOOL bIsHighlighted, CRAZPToolbarComboBoxButton* pButton);
    virtual void DrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                 BOOL bIsHighlighted, CRAZPToolbarComboBoxButton* pButton);
    virtual void DrawEditBorder(CDC* pDC, CRect rect, UINT_PTR uiUnused, BOOL bIsHighlighted,
                                CRAZPToolbarEditBoxButton* pButton);
    virtual void DrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void FillButtonInterior(CDC* pDC, CRAZPToolbarButton* pButton, CRect rect, int state);
    virtual void DrawButtonBorder(CDC* pDC, CRAZPToolbarButton* pButton, CRect rect, int state);
    virtual void DrawMenuButtonBorder(CDC* pDC, CRAZPToolbarMenuButton* pButton, CRect rect,
                                      int state, UINT_PTR uiUnused = 0);
    virtual void FillHighlightedMenuItem(CDC* pDC, CRAZPToolbarMenuButton* pButton, CRect rect,
                                         CRect* pRectUnused = NULL);
    virtual COLORREF GetHighlightedMenuItemTextColor(CRAZPToolbarMenuButton* pButton);
    // A constant answer without any state: a skin changes the mode by overriding the query, since
    // there is no field to set.
    virtual BOOL QueryMenuHighlightMode() { return FALSE; }
    virtual COLORREF GetMenuItemTextColor(CRAZPToolbarMenuButton* pButton, BOOL bHighlighted,
                                          BOOL bDisabled);
    virtual void DrawRarelyUsedMenuBand(CDC* pDC, CRect rect);
    virtual void DrawMenuCheckMark(CDC* pDC, CRAZPToolbarMenuButton* pButton, CRect rect,
                                   BOOL bHighlight, BOOL bIsRadio);
    virtual BOOL QueryCheckedMenuImageMode() { return FALSE; }
    virtual COLORREF GetToolbarButtonTextColor(CRAZPToolbarButton* pButton, int state);
    // The value -1 is 0xFFFFFFFF, while RGB never exceeds 0x00FFFFFF, so a caller can tell "no
    // colour" from every real one, black included.
    virtual COLORREF GetImageShadowColor() { return (COLORREF)-1; }
    // NULL stands for no special shape. An override should return a newly created region on each
    // call if the result ends up in SetWindowRgn, because the system then owns that handle.
    virtual HRGN GetToolbarWindowRegion(CRAZPToolBar*) { return NULL; }
    // Returns the colour as last stored in the global data, so it follows a system colour change
    // only after UpdateSysColors has run.
    virtual COLORREF GetToolbarFaceColor();
    // Zero adds nothing to the caption; a skin with a taller one returns the extra height alone,
    // not the total.
    virtual int GetDockingBarCaptionExtraHeight() { return 0; }
    virtual COLORREF GetCaptionBarTextColor(CRAZPCaptionBar* pBar);
    virtual void DrawCaptionBarBorder(CDC* pDC, CRAZPCaptionBar* pBar, CRect rect,
                                      COLORREF clrBarBorder, BOOL bFlatBorder);

    // Outlook bar and outlook window (Outlook)
    virtual void FillOutlookBarButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                      COLORREF& clrText);
    virtual void DrawOutlookBarButtonBorder(CDC* pDC, CRect& rect, BOOL bFirst, BOOL bSecond);
    virtual void FillOutlookWndBar(CDC* pDC, CRect rect);
    virtual void FillOutlookWndCaption(CDC* pDC, CRect rect, COLORREF& clrText);

    // Tab windows (Tabs)
    virtual void FillTabWndBackground(CDC* pDC, CRect rect);
    virtual void DrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                         CRAZPBaseTabWnd* pTabWnd);
    virtual void FillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                         CRAZPBaseTabWnd* pTabWnd);
    virtual void DrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                CRAZPBaseTabWnd* pTabWnd, COLORREF clrText);
    // The class keyword inside the parameter list declares CRAZTabButton in the enclosing
    // namespace, which is why the list of forward declarations above does without it.
    virtual void FillTabButton(CDC* pDC, CRect rect, class CRAZTabButton* pButton,
                               CRAZPBaseTabWnd* pTabWnd);
    virtual void DrawTabButtonBorder(CDC* pDC, CRect& rect, class CRAZTabButton* pButton,
                                     UINT uiState, CRAZPBaseTabWnd* pTabWnd);
    // Results come back only through the references; the two brushes are returned as pointers to
    // existing objects, so the caller supplies pointer variables and no brushes.
    virtual void GetTabFrameColors(CRAZPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                   COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                   COLORREF& clrDarkShadow, COLORREF& clrLight,
                                   CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual BOOL FillTabFrameWithTabColor(CDC* pDC, CRect rect, CRAZPBaseTabWnd* pTabWnd);
    virtual BOOL HotTrackNotebookTabs() { return FALSE; }
    virtual BOOL AlwaysHotTrackTabs() { return FALSE; }
    // The base ignores the tab and its state and answers -1, which is no RGB value, so it states
    // no text colour of its own.
    virtual COLORREF GetTabTextColor(CRAZPBaseTabWnd*, int, BOOL) { return (COLORREF)-1; }
    // A border may be 0 wide, so -1 is used to say that the skin sets no size; the docking tabs
    // query below follows the same convention.
    virtual int GetMDITabsBorderSize() { return -1; }
    virtual int GetDockingTabsBorderSize() { return -1; }
    virtual BOOL QueryDefaultTrue() { return TRUE; }

    // Customize commands list (Toolbar)
    virtual COLORREF FillCommandsListItem(CDC* pDC, CRect rect, BOOL bIsSelected);
    virtual void DrawCommandsListMenuArrow(CDC* pDC, CRect rect, BOOL bIsSelected);
    // Zero in both directions, so adding the result to a button size changes nothing until a skin
    // overrides it.
    virtual CSize GetButtonExtraBorder() { return CSize(0, 0); }
    virtual CSize GetCaptionButtonExtraBorder() { return CSize(0, 0); }

    // Mini frames (Docking)
    virtual COLORREF FillMiniFrameCaption(CDC* pDC, CRect rectCaption, CRAZPMiniFrameWnd* pFrame,
                                          BOOL bActive);
    virtual void DrawMiniFrameBorder(CDC* pDC, CRAZPMiniFrameWnd* pFrame, CRect rectBorder,
                                     CRect rectBorderSize);
    virtual void DrawFloatingToolbarBorder(CDC* pDC, CRAZPMiniFrameWnd* pFrame, CRect rectBorder,
                                           CRect rectBorderSize);

    // Header control (core)
    virtual void FillHeaderCtrlBackground(CRAZPHeaderCtrl* pCtrl, CDC* pDC, CRect rect);
    // The base adjusts the rectangle only for a pressed item. It ignores bIsHighlighted, so a hot
    // item looks like a normal one unless a skin overrides this.
    virtual void DrawHeaderCtrlBorder(CRAZPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect,
                                      BOOL bIsPressed, BOOL bIsHighlighted);
    // The triangle spans the given rectangle, so the caller decides the size of the arrow. The
    // base leaves the rectangle as it was, although it could change it.
    virtual void DrawHeaderSortArrow(CRAZPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp);

    // Tasks pane and toolbox (TasksPane)
    virtual void FillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
    virtual void DrawTasksPaneGroupCaption(CDC* pDC, CRAZPTasksPaneGroup* pGroup, BOOL bIsHighlighted = FALSE,
                                           BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
    virtual void DrawTasksPaneGroupIcon(CDC* pDC, CRAZPTasksPaneGroup* pGroup, int nIconHOffset = 5,
                                        BOOL bIsHighlighted = FALSE, BOOL bIsSelected = FALSE,
                                        BOOL bCanCollapse = FALSE);
    virtual void FillTasksPaneGroupBackground(CDC* pDC, CRect rectGroup, CRAZPTasksPaneGroup* pGroup);
    virtual void DrawTasksPaneGroupBorder(CDC* pDC, CRect rectGroup, BOOL bSpecial = FALSE,
                                          BOOL bNoTitle = FALSE);
    virtual void DrawTasksPaneTask(CDC* pDC, CRAZPTasksPaneTask* pTask, CImageList* pIcons,
                                   BOOL bIsHighlighted = FALSE, BOOL bIsSelected = FALSE);
    virtual void DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nTopExtension, int nGlyph,
                                           BOOL bHighlighted);
    virtual void DrawTasksPaneBorder(CDC* pDC, CRect& rect);

    // Slider, expand box, control faces and frames, captions (Docking, core, Panes)
    virtual void DrawSlider(CDC* pDC, CRAZPSlider* pSlider, CRect rect, BOOL bAutoHideMode);
    // The colorBox argument colours only the outer frame; the plus or minus inside takes the bar
    // text colour from the global data.
    virtual void DrawExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    // A NULL owner takes button colours.
    virtual COLORREF GetControlFaceColor(const CRAZPControlColorOwner* pOwner);
    virtual COLORREF GetControlDarkShadowColor(const CRAZPControlColorOwner* pOwner);
    virtual void DrawControlSunkenFrame(CDC* pDC, const CRAZPControlColorOwner* pOwner, CRect rect);
    // Takes the rectangle by reference, unlike the sunken frame above, so do not assume that it is
    // unchanged after the call.
    virtual void DrawControlFlatFrame(CDC* pDC, const CRAZPControlColorOwner* pOwner, CRect& rect);
    virtual void FillControlFace(CDC* pDC, const CRAZPControlColorOwner* pOwner, CRect rect);
    // Returns the text colour that goes with the fill, so the caller can draw the caption text
    // without knowing the skin. FillActiveCaptionArea works the same way.
    virtual COLORREF FillInactiveCaptionArea(CDC* pDC, CRect rect);

    // Calendar and check boxes (Planner, core)
    virtual void GetCalendarColors(const CRAZPCalendar* pCalendar, RAZP_CALENDAR_COLORS& colors);
    // The two-state form. It forwards to the three-state operation declared below, so a skin that
    // overrides that one changes both.
    virtual void DrawCheckBoxDefault(CDC* pDC, CRect rect, BOOL bFocused, BOOL bChecked,
                                     BOOL bEnabled);
    // The manager's own check box. The theme layer's DrawCheckBox takes the
    // same arguments, so one name for both would make every call ambiguous:
    // it is reached through a CRAZPWinXPThemeManager pointer or reference
    // (virtually, so a skin's override of it is called).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    virtual void DrawCheckBox(CDC* pDC, const CRect& rect, int nState, BOOL bFocused,
                              BOOL bHighlighted, BOOL bEnabled);
#pragma GCC diagnostic pop
    virtual void DrawCalendarBorder(CRAZPCalendar* pCalendar);

    // Auto-hide buttons (Docking)
    virtual BOOL QueryAutoHideButtonStyle() { return FALSE; }
    virtual void FillAutoHideButton(CDC* pDC, CRect rect, CRAZPAutoHideButton* pButton);
    virtual void DrawAutoHideButtonBorder(CDC* pDC, CRect rect, int nLeft, int nTop, int nRight,
                                          int nBottom, CRAZPAutoHideButton* pButton);
    virtual COLORREF GetAutoHideButtonTextColor(CRAZPAutoHideButton* pButton);

    // Calculator, edit browse button, spin buttons and app bar (core)
    virtual BOOL DrawCalculatorButton(CDC* pDC, CRect rect, UINT uiUnused, int nState,
                                      UINT uiUnused2, CRAZPCalculator* pCalculator);
    // The base fills with the window brush, adds a sunken frame and returns TRUE; the three UINT
    // arguments have no effect on it.
    virtual BOOL DrawCalculatorDisplay(CDC* pDC, CRect rect, UINT uiUnused1, UINT uiUnused2,
                                       UINT uiUnused3);
    // The base never writes clrText, so the caller must set it to a usable colour before the call.
    virtual BOOL DrawEditBrowseButton(CDC* pDC, CRect rect, CRAZPEdit* pEdit, int nState,
                                      COLORREF& clrText);
    // With bOrientation TRUE the two halves lie side by side, with FALSE one above the other. The
    // base does not use pOwner, so NULL is fine there.
    virtual void DrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                 CWnd* pOwner);
    // rectBorderSize is not a position: its four members hold the border widths of the left, top,
    // right and bottom sides.
    virtual void DrawAppBarFrame(CDC* pDC, CRAZPAppBarWnd* pAppBarWnd, CRect rectWindow,
                                 CRect rectBorderSize);
    virtual void DrawAppBarCaption(CDC* pDC, CRAZPAppBarWnd* pAppBarWnd, CRect rectCaption,
                                   CString strCaption);

    // Buttons and smart-docking markers (core, Docking)
    virtual BOOL DrawPushButtonFace(CDC*, const CRect&, CRAZPButton*, UINT) { return FALSE; }
    // FALSE reports that nothing was drawn. UINT_PTR is wide enough for an integer or a pointer,
    // so the eight arguments can carry either; the base reads none of them.
    virtual BOOL DrawButtonExtraFace(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR,
                                     UINT_PTR, UINT_PTR)
    {
        return FALSE;
    }
    // The counterpart of DrawButtonExtraFace for the frame, with the same empty base behaviour.
    virtual BOOL DrawButtonExtraFrame(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR,
                                      UINT_PTR, UINT_PTR)
    {
        return FALSE;
    }
    // Returns TRUE even when the button is missing or unchecked and nothing was painted, so the
    // result does not tell whether the area was filled.
    virtual BOOL FillCheckedButtonArea(CDC* pDC, CRect rect, CRAZPButton* pButton);
    // The base leaves the caller's rectangle as it is and accepts a NULL button, for which it
    // draws nothing.
    virtual BOOL DrawToggleButtonBorder(CDC* pDC, CRect& rect, CRAZPButton* pButton, UINT uiState);
    // Fill and frame of the central group and of the default markers, and
    // the recolouring target.
    virtual void GetSmartDockingFrameColors(COLORREF& clrBase, COLORREF& clrFrame);
    virtual COLORREF GetSmartDockingHighlightColor();
    // Transparent buttons paint their background through this operation, so a skin with its own
    // dialog background needs to override only this one to keep them matching.
    virtual void FillParentBackground(CDC* pDC, CRect rect);
    // Draws two nested one-pixel rings, so the content of a button has to start at least two
    // pixels inside the rectangle.
    virtual void DrawButtonRaisedFrame(CDC* pDC, CRect rect);
    virtual COLORREF FillActiveCaptionArea(CDC* pDC, CRect rect, UINT uiUnused = 0);
    // A transparent button must have a parent window to take its background from; otherwise the
    // button face is filled over rect.
    virtual void FillButtonTransparentBackground(CDC* pDC, CRect rect, CRAZPButton* pButton);
    // In spite of the name it also draws the raised state: the sunken rings appear only for a
    // button that is both pushed and highlighted.
    virtual void DrawButtonPushedFrame(CDC* pDC, CRect rect, CRAZPButton* pButton);
    virtual BOOL QueryButtonStyleFalse(UINT_PTR) { return FALSE; }

    // Planner views (Planner)
    virtual COLORREF DrawPlannerAppointment(CDC* pDC, CRAZPPlannerView* pView, CRect rect, BOOL bFirst,
                                            BOOL bSelected, BOOL bNoLine);
    virtual COLORREF DrawPlannerCaption(CDC* pDC, CRAZPPlannerView* pView, CRect rect, const CString& strText,
                                        COLORREF clrText, int nAlign, BOOL bHighlight);
    virtual void FillPlannerTimeArea(CDC* pDC, CRAZPPlannerView* pView, CRect rect, BOOL bWorkTime);
    virtual COLORREF GetPlannerAppointmentColors(CRAZPPlannerView* pView, BOOL bSelected, BOOL bSimple,
                                                 DWORD dwDrawFlags, COLORREF& clrBack1, COLORREF& clrBack2,
                                                 COLORREF& clrFrame1, COLORREF& clrFrame2, COLORREF& clrText);
    virtual COLORREF GetPlannerSeparatorColor(CRAZPPlannerView* pView, BOOL bWorkingHours, BOOL bHour);
    virtual COLORREF FillPlannerTimeBar(CDC* pDC, CRAZPPlannerView* pView, const CRect& rect, COLORREF& clrLine);
    virtual void DrawPlannerTimeBarLine(CDC* pDC, CRAZPPlannerView* pView, const CRect& rect);
    virtual int GetPlannerDefaultStyle() { return 0; }
    // Yellow, RGB(255, 255, 0), unless an override of OnUpdateSystemColors stores another value
    // after the base has set its own.
    virtual COLORREF GetPlannerDefaultAppointmentColor() { return m_clrPlannerDefault; }
    virtual void DrawPlannerDayHeader(CDC* pDC, CRAZPPlannerView* pView, const CRect& rect);
    virtual void DrawPlannerDayHeaderBorder(CDC* pDC, CRAZPPlannerView* pView, const CRect& rect);
    virtual void FillPlannerNonWorkArea(CDC* pDC, CRAZPPlannerView* pView, const CRect& rect);
    virtual void FillPlannerSelectedDay(CDC* pDC, CRAZPPlannerView* pView, const CRect& rect, BOOL bToday,
                                        BOOL bFill);
    virtual COLORREF GetPlannerHighlightColor(CRAZPPlannerView* pView);
    virtual COLORREF GetPlannerGridColor(CRAZPPlannerView* pView);
    // Clears the first two planner words and leaves the third, so a value given to
    // SetPlannerDrawFlag survives the reset. The base ignores both arguments, and its result is
    // always 0.
    virtual int ResetPlannerDrawState(BOOL, BOOL)
    {
        m_nPlannerWord1 = m_nPlannerWord2 = 0;
        return 0;
    }
    // Keeps the number unchecked and triggers no repaint.
    virtual void SetPlannerDrawFlag(int nValue) { m_nPlannerWord3 = nValue; }

    // Report control (Panes)
    virtual void FillReportBackground(CDC* pDC, CRect rect);
    virtual void DrawReportExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void FillReportHeaderArea(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect);
    virtual BOOL DrawReportHeaderBorder(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect, UINT uiUnused);
    virtual void DrawReportSortArrow(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect, BOOL bIsUp);
    virtual COLORREF FillReportGroupArea(CDC* pDC, CRect rect);
    virtual COLORREF GetReportGroupTextColor();
    virtual void DrawReportRowHeader(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect);
    virtual COLORREF GetReportGroupBackColor(const CRAZPReportColorOwner* pOwner);
    virtual COLORREF GetReportSortColumnColor(const CRAZPReportColorOwner* pOwner);
    virtual void FillReportEmptyArea(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect);
    virtual COLORREF FillReportLeftColumn(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect);
    virtual COLORREF FillReportItem(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect, BOOL bItem);
    virtual COLORREF FillReportSelectedItem(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect,
                                            BOOL bSelected, BOOL bSecond, BOOL bItemColor);
    virtual COLORREF GetReportGridLineColor();
    virtual COLORREF FillReportFocusedItem(const CRAZPReportColorOwner* pOwner, CDC* pDC, CRect rect,
                                           BOOL bFocused, BOOL bSecond);

    // Frames (Frames)
    virtual BOOL IsOwnerDrawFrameCaption() { return FALSE; }
    virtual BOOL GetFrameWindowRegion(CWnd* pFrame, int nWidth, int nHeight);
    // An empty hook: a skin that draws its own frames can react here when the application gains or
    // loses activation, and the base needs no call from the override.
    virtual void OnFrameActivateApp(CWnd*, BOOL) {}
    virtual BOOL DrawFrameNcArea(CWnd* pFrame, const CObList& lstCaptionButtons, const CRect& rectRedraw);
    // FALSE says that the skin did not handle the activation change; an override that handles it
    // returns TRUE.
    virtual BOOL OnFrameNcActivate(CWnd*, BOOL) { return FALSE; }
    // No additional non-client space; the base answer is the same for every frame, including NULL.
    virtual CSize GetFrameNcExtraSize(CWnd*) { return CSize(0, 0); }

    // Ribbon (Ribbon)
    virtual COLORREF DrawRibbonHorizontalLine(CDC* pDC, CRAZPBaseRibbonElement* pElem, CRect rect);
    virtual void DrawRibbonMainButton(CDC* pDC, CRAZPBaseRibbonElement* pButton);
    virtual void DrawRibbonPanelInMenu(CDC* pDC, CRAZPRibbonCategory* pCategory, CRect rect);
    virtual COLORREF DrawRibbonCategoryTab(CDC* pDC, CRAZPBaseRibbonElement* pTab, BOOL bIsActive);
    virtual COLORREF FillRibbonPanel(CDC* pDC, CRAZPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption);
    virtual void DrawRibbonPanelCaption(CDC* pDC, CRAZPRibbonPanel* pPanel, CRect rectCaption);
    virtual void DrawRibbonLaunchButton(CDC* pDC, CRAZPRibbonButton* pButton, CRAZPRibbonPanel* pPanel);
    virtual void DrawRibbonDefaultPanelButton(CDC* pDC, CRAZPRibbonDefaultPanelButton* pButton);
    virtual void DrawRibbonDefaultPanelButtonFrame(CDC* pDC, CRAZPRibbonDefaultPanelButton* pButton, CRect rect,
                                                   BOOL bIsSelected, BOOL bHighlighted);
    virtual COLORREF FillRibbonButton(CDC* pDC, CRAZPRibbonButton* pButton);
    // Only this overload is virtual. A skin that overrides it hides the combo box overload below
    // for calls made through the skin's own type, unless it adds a using declaration.
    virtual void FillRibbonMenuItem(CDC* pDC, CRAZPBaseRibbonElement* pElem, CRect rect);
    // The edit part of a ribbon combo box: fills it and sets the text and
    // selection colours (preset by the caller to the system defaults).
    void FillRibbonMenuItem(CDC* pDC, CWnd* pWndEdit, CRect rect, BOOL bHighlighted, BOOL bPanelHighlighted,
                            BOOL bDisabled, COLORREF& clrText, COLORREF& clrSelBack, COLORREF& clrSelText);
    virtual void DrawRibbonButtonBorder(CDC* pDC, CRAZPRibbonButton* pButton);
    // Calls FillRibbonButton virtually, so a skin that overrides only that one gets matching menu
    // buttons; override this as well only when the two should differ.
    virtual COLORREF FillRibbonMenuButton(CDC* pDC, CRAZPRibbonButton* pButton)
    {
        return FillRibbonButton(pDC, pButton);
    }
    // Follows the border of ordinary ribbon buttons in the same way.
    virtual void DrawRibbonMenuButtonBorder(CDC* pDC, CRAZPRibbonButton* pButton)
    {
        DrawRibbonButtonBorder(pDC, pButton);
    }
    virtual void DrawRibbonBarCaption(CDC* pDC, CRAZPRibbonBar* pBar, CRect rectCaption, CRect rectText);
    virtual BOOL QueryRibbonDefaultFalse() { return FALSE; }
    virtual BOOL QueryRibbonCaptionFalse() { return FALSE; }
    virtual void DrawRibbonCaptionButton(CDC* pDC, CRAZPRibbonButton* pButton);
    virtual COLORREF GetRibbonDefaultColor() { return (COLORREF)-1; }
    virtual void DrawRibbonDefaultImage(CDC* pDC, CRect rect, BOOL bIsDisabled = FALSE, BOOL = FALSE);
    virtual void DrawRibbonDoubleFrame(CDC* pDC, CRect rect);
    virtual void FillRibbonWindowArea(CDC* pDC, CRect rect);
    virtual void DrawRibbonSeparatorBar(CDC* pDC, CRect rect);
    virtual void DrawRibbonLabel(CDC* pDC, CRAZPBaseRibbonElement* pLabel, CRect rect);
    virtual void DrawRibbonPaletteIcon(CDC* pDC, CRAZPRibbonButton* pIcon);
    virtual void DrawRibbonPaletteBorder(CDC* pDC, CRAZPBaseRibbonElement* pElem, CRect rect);
    virtual COLORREF GetRibbonContextColor(int nContextColor);
    virtual COLORREF DrawRibbonContextCaption(CDC* pDC, CRAZPBaseRibbonElement* pCaption);
    virtual COLORREF DrawRibbonPressedFrame(CDC* pDC, CRect rect, CRAZPBaseRibbonElement* pElem);
    virtual void GetRibbonSliderColors(CRAZPBaseRibbonElement* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                       BOOL bIsDisabled, COLORREF& clrPen, COLORREF& clrBrush);
    virtual void DrawRibbonSliderZoomButton(CDC* pDC, CRAZPBaseRibbonElement* pSlider, CRect rect, BOOL bIsZoomOut,
                                            BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void DrawRibbonSliderChannel(CDC* pDC, CRAZPBaseRibbonElement* pSlider, CRect rect);
    virtual void DrawRibbonSliderThumb(CDC* pDC, CRAZPBaseRibbonElement* pSlider, CRect rect, BOOL bIsHighlighted,
                                       BOOL bIsPressed, BOOL bIsDisabled);
    virtual void DrawRibbonProgressBar(CDC* pDC, CRAZPBaseRibbonElement* pProgress, CRect rectProgress,
                                       CRect rectChunk, BOOL bInfiniteMode);
    virtual void FillRibbonPanelMenuBar(CDC* pDC, CRAZPRibbonPanelMenuBar* pBar, CRect rect);
    // Reads the same field as GetPopupMenuBorderSize, so setting m_nMenuBorderWidth changes both
    // menus together. Overriding one of the two queries separates them. The menu argument is
    // ignored and may be NULL.
    virtual int GetRibbonPanelMenuBorderSize(CRAZPPopupMenu* = NULL) { return m_nMenuBorderWidth; }

    // MDI client area, tooltips and menus (Outlook, core, Toolbar)
    virtual BOOL EraseClientAreaBackground(CDC* pDC, CRect rectClient)
    {
        (void)pDC;
        (void)rectClient;
        // Nothing was painted, so FALSE leaves the erasing to the caller; the casts above only
        // silence warnings about unused parameters.
        return FALSE;
    }
    // The base sets all thirteen members, so the record may come in with any content. It ignores
    // nType, giving every tooltip type the same look; the default (UINT)-1 is not one of the ten
    // type bits.
    virtual BOOL GetToolTipParams(CRAZPToolTipParams& params, UINT nType = (UINT)-1);
    virtual int GetMenuImageMargin() { return 2; }
    virtual int GetPopupMenuGap() { return 1; }
    virtual BOOL IsCustomizeOptionAvailable() { return TRUE; }
    virtual int GetCustomizeButtonMargin() { return 2; }
    virtual BOOL IsPressedButtonContentOffset() { return TRUE; }
    // Answers from m_bJoinedMenus, which starts as FALSE, so a skin can join its menus by setting
    // the field without an override.
    virtual BOOL IsMenuJoinedToParent() { return m_bJoinedMenus; }
    virtual int GetPopupMenuBorderSize() { return m_nMenuBorderWidth; }
    virtual int GetShowAllItemHeight(CDC* pDC, const CSize& sizeDefault);
    // uiState: 2 highlighted, 1 pressed or checked, 0 normal; the base look does not vary with it.
    virtual BOOL DrawShowAllItem(CDC* pDC, CRect rect, UINT_PTR uiState = 0);

    // A section's caption: the bar face with the text in the bold font.
    virtual void DrawSectionCaption(CDC* pDC, CWnd* pWnd, CRect rectCaption, CString strCaption);
    // The sort-arrow triangle of headers and reports: light pen first, dark pen last.
    static void DrawSortTriangle(CDC* pDC, const CRect& rect, BOOL bIsUp, COLORREF clrLight,
                                 COLORREF clrDark);
    // A bar made under a dialog takes the button colours instead of the bar colours.
    static BOOL BarUsesButtonColors(const CRAZPBaseControlBar* pBar);

    // Fields
    BOOL m_bFlatSkin;
    // Starts at 6; like the other look fields it takes effect at the next painting, since
    // assigning a field repaints nothing.
    int m_nPopupShadowSize;
    BOOL m_bAltButtonStyle;
    BOOL m_bShadowHotImages;
    BOOL m_bRaisedDisabledImages;
    BOOL m_bFadeIdleImages;
    BOOL m_bDitherCheckedButtons;
    BOOL m_bFlagCheckedHighlight;
    // TRUE for a temporary manager. The destructor then leaves g_pVisualManager alone, even if the
    // pointer refers to this object.
    BOOL m_bScratch;
    // This and the following spacing fields are plain numbers without range checks, preset by the
    // constructor: pane margins 12 and 12, group spacing 15, title height 25. A skin changes them
    // in its own constructor.
    int m_nPaneMarginY;
    int m_nPaneMarginX;
    int m_nGroupSpacing;
    int m_nGroupTitleHeight;
    int m_nGroupTitleIndentX;
    int m_nGroupTitleIndentY;
    int m_nTaskIndentX;
    int m_nTaskIconGap;
    int m_nTaskSpacing;
    BOOL m_bJoinedMenus;
    // Shared by popup menus and ribbon panel menus through their two size queries; 2 by default.
    int m_nMenuBorderWidth;
    BOOL m_bFillUncoloredTabs;
    BOOL m_bTabBevelEdges;
    // Starts as -1, which no RGB value equals, so it marks a colour that has not been set.
    COLORREF m_clrPanelMenuShadow;
    // Written by OnUpdateSystemColors together with m_clrPlannerRule, so a value assigned directly
    // is lost when that hook runs again.
    COLORREF m_clrPlannerDefault;
    COLORREF m_clrPlannerRule;
    // Has no handle after construction; code that draws with it has to create the brush first, and
    // the destructor releases it.
    CBrush m_brPlannerChecker;
    // The first two words are zeroed by ResetPlannerDrawState and the third is set by
    // SetPlannerDrawFlag; the constructor starts all three at 0.
    int m_nPlannerWord1;
    int m_nPlannerWord2;
    int m_nPlannerWord3;
    // TRUE only for a manager that GetInstance created; one constructed by the program keeps
    // FALSE. This tells the two origins apart when somebody has to decide who deletes the object.
    BOOL m_bOwnedByToolkit;

protected:
    // Frame A/B: colour A on the top and left edges, B on the bottom and right.
    static void Frame(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Highlight on top and left, shadow on bottom and right, both from the bar colours; Sunken
    // swaps the two. Only the one-pixel edge is drawn, so fill the interior separately.
    static void Raised(CDC* pDC, const CRect& rect);
    static void Sunken(CDC* pDC, const CRect& rect);
    // Fills with a solid brush of the colour (CDC::FillSolidRect fills with
    // the background colour instead).
    static void FillWithColor(CDC* pDC, const CRect& rect, COLORREF clr);
};

// Reading this directly never creates a manager, unlike GetInstance, so it may be NULL and has to
// be tested.
extern CRAZPVisualManager* g_pVisualManager;  // kept: cleared by ~CRAZPVisualManager of the instance
// Set it before the first GetInstance call. NULL selects the base class.
extern CRuntimeClass* g_pVisualManagerClass;
