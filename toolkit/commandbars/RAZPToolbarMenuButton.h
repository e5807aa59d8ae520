// A toolbar button that owns a popup menu: a list of sub-buttons that turns
// into a Windows menu and back. In a popup menu bar it is a menu item and
// draws itself as one; on a toolbar it is a menu or split button.
#pragma once
#include "RAZPToolbarButton.h"

class CRAZPPopupMenu;
class CRAZPPopupMenuBar;
class CRAZPDropDownList;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPToolbarMenuButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CRAZPToolbarMenuButton)

public:
    CRAZPToolbarMenuButton();
    CRAZPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = NULL,
                           BOOL bUserImage = FALSE);
    virtual ~CRAZPToolbarMenuButton();

    // Overrides, in slot order.
    virtual void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    virtual void OnChangeParentWnd(CWnd* pWndParent) override;
    virtual BOOL HasHotBorder() const override { return FALSE; }
    virtual void OnCancelMode() override;
    virtual BOOL OnContextHelp(CWnd* pWnd) override;
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    virtual BOOL IsDroppedDown() const override;
    virtual BOOL OnBeforeDrag() const override;
    virtual void OnAfterDrop() override;
    virtual void RestoreDefaultImage() override;
    virtual BOOL CompareWith(const CRAZPToolbarButton& other) const override;
    virtual void SetRadio() override;

    // New virtual operations, in slot order.
    virtual BOOL OpenPopupMenu(CWnd* pWnd = NULL);
    virtual void CreateFromMenu(HMENU hMenu);
    virtual HMENU CreateMenu() const;
    virtual CRAZPPopupMenu* CreatePopupMenu();
    virtual BOOL IsEmptyMenuAllowed() const { return FALSE; }
    virtual BOOL QueryDefaultTrue() const { return TRUE; }
    virtual BOOL OnClickMenuItem() { return FALSE; }
    virtual BOOL IsExclusive() const { return FALSE; }
    virtual BOOL IsTearOffMenu() const { return m_uiTearOffBarID != 0; }
    virtual void SetTearOff(UINT uiBarID);
    // A command was chosen in this button's popup (it is posted next):
    // iIndex is the chosen item's position in the popup's bar, -1 when the
    // command came from no item of the bar.
    virtual void OnMenuItemChosen(int iIndex) { (void)iIndex; }

    // Draws the button as a menu item of a popup menu bar.
    virtual void DrawMenuItem(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons,
                              BOOL bContentOnly = FALSE);
    // Lets the frame that owns the menu draw the image of an item without
    // one (a ribbon frame draws the ribbon's image); FALSE when it did not.
    BOOL DrawOwnerFrameImage(CDC* pDC, const CRect& rectImage) const;
    // The frame that owns the item's menu: the popup's owner frame, else the
    // bar's top-level frame.
    CFrameWnd* GetOwnerFrame() const;
    // The drop-down list whose list-mode bar holds the item, or NULL.
    CRAZPDropDownList* GetListPopup() const;
    // With a keyboard manager, the text is cut at its tab and the command's
    // shortcut keys follow after a tab.
    void AppendShortcutText(CString& strText) const;

    void GetImageRect(CRect& rectImage);
    void DrawIconCentered(CDC* pDC, const CRect& rect, HICON hIcon);
    const CObList& GetCommands() const { return m_listCommands; }
    CRAZPPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    UINT GetTearOffBarID() const { return m_uiTearOffBarID; }
    void SetMenuOnly(BOOL bMenuOnly) { m_bMenuOnly = bMenuOnly; }
    BOOL IsMenuOnly() const { return m_bMenuOnly; }
    void SetMessageWnd(CWnd* pWndMessage) { m_pWndMessage = pWndMessage; }
    void SetMenuPaletteMode(BOOL bMenuPaletteMode = TRUE, int nPaletteRows = 1)
    {
        m_bMenuPaletteMode = bMenuPaletteMode;
        m_nPaletteRows = nPaletteRows;
    }
    BOOL IsMenuPaletteMode() const { return m_bMenuPaletteMode; }
    // Deletes the sub-buttons.
    void RemoveAllCommands();

    // Fields, in order.
    CObList m_listCommands;          // the sub-buttons, owned
    BOOL m_bDrawDownArrow;           // draws the menu arrow
    BOOL m_bMenuMode;                // lies in a popup menu bar
    // The open popup, not owned. kept: the popup's OnDestroy clears it (its m_pParentBtn)
    CRAZPPopupMenu* m_pPopupMenu;
    BOOL m_bDefault;                 // the default item of its menu
    BOOL m_bClickedOnMenu;           // the last press hit the arrow part
    BOOL m_bHorzMeasured;            // orientation of the last measure
    BOOL m_bToBeClosed;              // its submenu waits for the delayed close
    BOOL m_bMenuOnly;                // only opens its menu
    UINT m_uiTearOffBarID;           // tear-off id; 0 = none
    BOOL m_bIsRadio;                 // a checked item shows a radio mark
    // Receives the popup's commands. kept: the window that made the button (a task pane, an
    // outlook bar, a bar's owner), which outlives it; the popup re-finds it by handle
    CWnd* m_pWndMessage;
    BOOL m_bMenuPaletteMode;         // the popup is a palette
    int m_nPaletteRows;              // rows of that palette
    BOOL m_bArrowDownInMenu;         // as a menu item, the arrow points down
    BOOL m_bPopupToRight;            // opens to the right on a horizontal bar
    CRect m_rectArrow;               // the arrow part of the last draw
    BOOL m_bWholeText;               // the caption fits (set by the popup menu bar)

protected:
    void InitMenuButton();
};

#pragma GCC diagnostic pop
