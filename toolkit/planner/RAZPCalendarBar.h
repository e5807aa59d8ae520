// The calendar in the command-bar world: a popup menu bar holding one
// calendar, the popup menu that opens it from a menu button, the menu button
// that keeps a date per command, and the process-wide date-by-command map.
#pragma once
#include "RAZPCalendar.h"
#include "RAZPDateTime.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

// The date last chosen for a command; FALSE when none was.
BOOL RAZPGetCalendarDateByCommand(UINT uiCmdID, CDateTime& date);
void RAZPSetCalendarDateByCommand(UINT uiCmdID, const CDateTime& date);

// Declared ahead because FindPopupButton below returns a pointer to this class before its
// definition is reached.
class CRAZPCalendarMenuButton;

class CRAZPCalendarBar : public CRAZPPopupMenuBar
{
    // Loading from an archive creates the object through the constructor without arguments, so
    // that constructor has to stay even if no code calls it directly.
    DECLARE_SERIAL(CRAZPCalendarBar)

public:
    // StyleDefault is 0x10 + 0x08 + 0x02 + 0x01, so it contains StyleWeekNumbers but not
    // StyleMultipleSelection. The other three bits have no name in this enum.
    enum { StyleWeekNumbers = 0x2, StyleMultipleSelection = 0x4, StyleDefault = 0x1B };

    CRAZPCalendarBar();
    CRAZPCalendarBar(const CDateTime& date, UINT uiCommandID);
    CRAZPCalendarBar(const CRAZPCalendarBar& src, UINT uiCommandID, BOOL bMultipleSelection);
    virtual ~CRAZPCalendarBar();

    void Serialize(CArchive& ar) override;
    CSize CalcSize(BOOL bVertDock) override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    using CRAZPToolBar::Create;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection);
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection = FALSE,
                               DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    virtual void OnSelectionChanged();
    virtual void OnMonthChanged();
    // CRAZPCalendar::OnLButtonUp calls this as its last act with the day clicked. The call may
    // close the popup and destroy this bar with its calendar, so a caller must not touch either
    // afterwards.
    virtual BOOL OnDateSelected(const CDateTime& date);

    void SetState(UINT uiStyle, UINT uiMask);
    UINT GetState() const { return m_uiStyle; }
    // The reference is to a member of the bar and is valid only as long as the bar lives.
    CRAZPCalendar& GetCalendar() { return m_wndCalendar; }
    UINT GetCommandID() const { return m_uiCommandID; }
    void SetCommandID(UINT uiCmdID) { m_uiCommandID = uiCmdID; }
    BOOL IsNotifyOwner() const { return m_bNotifyOwner; }

protected:
    // Held by value, so the calendar object dies with the bar. The calendar finds the bar through
    // its parent window, so it has to be a direct child of the bar for day clicks to arrive.
    CRAZPCalendar m_wndCalendar;
    UINT m_uiCommandID;
    BOOL m_bNotifyOwner;
    UINT m_uiStyle;
    BOOL m_bIsCtrl;  // a dialog control (CreateControl)

    void CommonInit();
    static CRAZPCalendarMenuButton* FindPopupButton(const CRAZPPopupMenu* pPopup, HWND hwndBar, UINT uiCmdID);
    // The owner, else the parent: receives the bar's notifications and commands.
    CWnd* GetNotifyTarget() const;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

class CCalendarPopup : public CRAZPPopupMenu
{
    // Gives run-time type information only. The popup is not created from an archive and so needs
    // no constructor without arguments.
    DECLARE_DYNAMIC(CCalendarPopup)

public:
    CCalendarPopup(const CDateTime& date, UINT uiCommandID);
    virtual ~CCalendarPopup();
    // Hands out the embedded bar. The popup keeps ownership, so the pointer must not be deleted or
    // kept longer than the popup.
    CRAZPPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                BOOL bOwnMessage = FALSE) override;
    virtual CRAZPCalendarBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName);

protected:
    // Popup, bar and calendar are nested by value and share one lifetime: destroying the popup
    // ends all three.
    CRAZPCalendarBar m_wndCalendarBar;
    BOOL m_bEnabledInCustomizeMode;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

class CRAZPCalendarMenuButton : public CRAZPToolbarMenuButton
{
    DECLARE_SERIAL(CRAZPCalendarMenuButton)

public:
    CRAZPCalendarMenuButton();
    CRAZPCalendarMenuButton(UINT uiCmdID, LPCTSTR lpszText);
    virtual ~CRAZPCalendarMenuButton();

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CRAZPToolbarButton& src) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    CRAZPPopupMenu* CreatePopupMenu() override;
    // The popup shows a calendar rather than menu items, so a menu without items must not keep it
    // from opening.
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    virtual void SetDate(const CDateTime& date, BOOL bNotify = TRUE);

    // Refers to the button's own member; copy the date if the button may go away or change
    // meanwhile.
    const CDateTime& GetDate() const { return m_Date; }

protected:
    CDateTime m_Date;
    int m_nKept[4];  // copied and stored with the button, read by nothing else
};

#pragma GCC diagnostic pop
