// The item of every toolbar, menu bar, popup menu bar and customization list:
// a command id with style bits, a caption and an image index into the shared
// or user image strips. It measures and draws itself, writes its archive
// record and travels through the OLE clipboard while bars are customized.
#pragma once
#include <afxwin.h>
#include <afxole.h>
#include <afxcoll.h>

#include "RAZPNotify.h"

class CRAZPToolBarImages;
class CRAZPToolBar;
class CRAZPToolbarMenuButton;

// Toolbar button style bits (shared with the common toolbar control).
#ifndef TBBS_BUTTON
#define TBBS_BUTTON 0x0000
#endif
#ifndef TBBS_SEPARATOR
#define TBBS_SEPARATOR 0x0001
#endif
#ifndef TBBS_CHECKBOX
#define TBBS_CHECKBOX 0x0002
#endif
#ifndef TBBS_CHECKED
#define TBBS_CHECKED 0x10000
#endif
#ifndef TBBS_PRESSED
#define TBBS_PRESSED 0x20000
#endif
#ifndef TBBS_DISABLED
#define TBBS_DISABLED 0x40000
#endif
#ifndef TBBS_INDETERMINATE
#define TBBS_INDETERMINATE 0x100000
#endif
// A menu break before the item.
#define RAZP_TBBS_BREAK 0x20000000

// TRUE for the commands that are never edited, counted or hidden: the MDI
// window list, the system commands, the recent-file list and 0xFF00 up.
BOOL RAZPIsStandardCommand(UINT uiCmd);

// Forces the button archive fields that depend on the workspace data version.
extern BOOL g_bExtendedButtonRecords;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPToolbarButton : public CObject
{
    DECLARE_SERIAL(CRAZPToolbarButton)

public:
    CRAZPToolbarButton();
    CRAZPToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = NULL, BOOL bUserImage = FALSE,
                       BOOL bLocked = FALSE);
    virtual ~CRAZPToolbarButton();

    virtual void Serialize(CArchive& ar) override;

    // Virtual operations, in slot order.
    virtual BOOL PrepareDrag(COleDataSource& srcItem);
    virtual BOOL CanBeDropped(CRAZPToolBar* pToolbar);
    virtual void CopyFrom(const CRAZPToolbarButton& src);
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE);
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE);
    virtual BOOL OnClickUp();
    virtual void OnChangeParentWnd(CWnd* pWndParent);
    virtual BOOL ExportToMenuButton(CRAZPToolbarMenuButton& menuButton) const;
    virtual void OnMove();
    virtual void OnSize(int iSize);
    virtual HWND GetHwnd();
    virtual BOOL CanBeStretched() const;
    virtual BOOL NotifyCommand(int iNotifyCode);
    virtual void OnAddToCustomizePage();
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor);
    virtual void OnDblClk(CWnd* pWnd);
    virtual BOOL CanBeStored() const;
    virtual BOOL HasHotBorder() const;
    virtual void OnCancelMode();
    virtual void OnGlobalFontsChanged();
    virtual BOOL IsEditable() const;
    virtual BOOL OnContextHelp(CWnd* pWnd);
    virtual BOOL OnCustomizeMenu(CMenu* pMenu);
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected);
    virtual BOOL IsDroppedDown() const;
    virtual BOOL OnBeforeDrag() const;
    virtual BOOL OnBeforeDrop(CRAZPToolBar* pTarget);
    virtual INT_PTR OnToolHitTest(const CWnd* pWnd, TOOLINFO* pTI);
    virtual void OnAfterDrop();
    virtual void Show(BOOL bShow);
    virtual const CRect GetInvalidateRect() const;
    virtual void SetStyle(UINT nStyle);
    virtual void RestoreDefaultImage();
    virtual BOOL CompareWith(const CRAZPToolbarButton& other) const;
    virtual void EnableWindow(BOOL bEnable = TRUE);
    virtual BOOL IsWindowVisible();
    virtual BOOL IsOwnerOf(HWND hwnd);
    virtual BOOL HasFocus() const;
    virtual BOOL OnGetCustomToolTipText(CString& strToolTip);
    virtual BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip,
                                 CString& str);
    virtual BOOL IsFirstInGroup() const;
    virtual BOOL IsLastInGroup() const;
    virtual void SetImage(int iImage);
    virtual void SetRadio();
    virtual BOOL IsExtraSize() const { return m_bExtraSize; }

    // Non-virtual operations.
    void SetRect(const CRect rect);
    const CRect& Rect() const { return m_rect; }
    void FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight);
    int GetImage() const { return m_bUserImage ? m_iUserImage : m_iImage; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bShow = TRUE) { m_bVisible = bShow; }
    BOOL IsHidden() const { return m_bHidden; }
    BOOL IsLocked() const { return m_bLocked; }
    CWnd* GetParentWnd() const { return m_pParentBar; }
    // Cleared when a bar takes the button off or it is deleted: a guard
    // across a notice watches it beside its bar.
    CRAZPLiveMark& LiveMark() { return m_liveMark; }
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }
    // The caption as drawn: "&&" gives one '&', other '&' marks are dropped.
    // piMnemonic receives the index in the result of the character that the
    // first mark underlines, -1 when none.
    static CString GetDisplayText(const CString& strText, int* piMnemonic = NULL);
    // The character a caption's mnemonic mark stands before (a "&&" is a
    // literal '&', a trailing '&' marks nothing); 0 when there is none.
    static TCHAR GetMnemonic(const CString& strText);

    static CLIPFORMAT GetClipboardFormat();
    // A new button of the same class with the same contents, in no bar
    // (NULL when the class cannot be made).
    static CRAZPToolbarButton* CreateCopy(const CRAZPToolbarButton& button);
    static CRAZPToolbarButton* CreateFromOleData(COleDataObject* pDataObject);

    // Fields, in order.
    BOOL m_bUserImage;         // the image indexes the user strip
    UINT m_nID;                // command id; 0 for separators
    UINT m_nStyle;             // TBBS_* bits
    CString m_strText;         // caption with '&' mnemonics
    BOOL m_bShowText;          // show the caption
    BOOL m_bShowImage;         // show the image
    BOOL m_bWrap;              // the row ends after this button
    BOOL m_bTextBelow;         // the caption is a label under the image
    CString m_strListText;     // name in the customization lists; empty = m_strText
    DWORD m_dwData;            // user data, archived, not copied
    CRect m_rect;              // in the bar's client area, set by its layout
    int m_iImage;              // toolbar strip index; a separator's width
    int m_iUserImage;          // user strip index
    BOOL m_bLocked;            // never registers or fetches command images
    BOOL m_bHidden;            // moved behind the chevron by the layout
    CSize m_sizeTextBelow;     // label size of the last text-below measure
    BOOL m_bNoFill;            // skip the interior fill
    BOOL m_bExtraSize;         // the visual manager's extra border applies
    BOOL m_bHorz;              // orientation of the last draw
    BOOL m_bVisible;           // takes part in layout and drawing
    // The bar that holds the button, not owned. kept: set by OnChangeParentWnd; the
    // button leaves the bar's list (or ends with it) before the bar ends
    CWnd* m_pParentBar;
    DWORD_PTR m_dwdItemData;   // the menu item's data, copied, not archived

    // Class-wide settings.
    static BOOL m_bWrapText;
    static BOOL m_bUpdateImages;
    static CLIPFORMAT m_nClipboardFormat;
    static CString m_strClipboardFormatName;
    static CList<UINT, UINT> m_lstNonEditableCommands;

protected:
    CRAZPLiveMark m_liveMark;

    void Initialize();
    // Stores an image index read from a record without registering it.
    void KeepUnregisteredImage(int iImage);
    // A vertical bar's caption with its mnemonic line.
    void DrawVerticalText(CDC* pDC, const CRect& rect, CSize sizeImage, BOOL bHasImage, int xText,
                          COLORREF clrText);
};

#pragma GCC diagnostic pop
