// Windows, menus and the per-thread window state. Included by afxwin.h.
#pragma once

// Pointers are all this header needs of these classes before CWnd is defined, so forward
// declarations suffice and the headers of frames, dialogs and tool tips need not be read first.
class CWnd;
class CWinThread;
class CFrameWnd;
class CDataExchange;
class CToolTipCtrl;

// ---------------------------------------------------------------------------
// Per-thread state: window under creation, creation hook, handle maps
// ---------------------------------------------------------------------------

struct ORV_HANDLEMAPS;
struct AFX_SIZEPARENTPARAMS;

// One instance serves a thread. Window creation, message dispatch and the handle maps meet here:
// creation leaves the C++ object in m_pWndInit for the hook to find, and the counters tell whether
// temporary wrappers may be freed.
struct _AFX_THREAD_STATE
{
    // The memset runs after the members are constructed and overwrites them with zero bytes. Keep
    // the struct free of virtual functions and of members such as CString whose constructor sets
    // up state, since that state would be wiped.
    _AFX_THREAD_STATE() { memset((void*)this, 0, sizeof(*this)); }
    CWnd* m_pWndInit;  // window whose creation is in progress, else NULL; kept: cleared by the creation hook and AfxUnhookWindowCreate
    HHOOK m_hHookOldCbtFilter;    // creation hook
    MSG m_msgCur;                 // message being pumped
    MSG m_lastSentMsg;            // last message passed to a window procedure
    // A handler may hold a pointer from FromHandle while it sends further messages. Counting the
    // nesting, rather than setting a flag, keeps the inner call's return from looking like the end
    // of the outer handler.
    int m_nWndProcDepth;          // nesting of our window procedure
    // Being a count, it lets locks nest: two locks give 2, and after one unlock the value is 1,
    // which still keeps the temporary objects.
    int m_nTempMapLock;           // temporary objects are kept while > 0
    UINT m_nLastHit;              // tool-tip hit tracking
    CToolTipCtrl* m_pToolTip;  // kept: left NULL by this layer
    ORV_HANDLEMAPS* m_pMaps;      // permanent and temporary handle maps
    CPoint m_ptCursorLast;
    UINT m_nMsgLast;
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;
    HWND m_hLockoutNotifyWindow;
    LPCSTR m_pszWndInitClass;     // when set, only a window of this class is attached  // control notifications to this window are ignored (UpdateData)
};

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
// Same object as the thread state: the module-thread state of the framework.
typedef _AFX_THREAD_STATE AFX_MODULE_THREAD_STATE;
// The typedef makes both names one type and this call returns the very same pointer, so a field
// set through one accessor is seen through the other on that thread.
inline AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState() { return AfxGetThreadState(); }

// Call this just before the Win32 creation call. Windows sends WM_NCCREATE and WM_CREATE before
// CreateWindowEx returns, so the object has to be tied to its handle during creation, not from the
// returned value.
void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
// Pairs with AfxHookWindowCreate and belongs straight after the creation call, whether or not that
// succeeded; otherwise a later window on the thread could be matched with the wrong object.
BOOL AFXAPI AfxUnhookWindowCreate();
// Frees temporary wrappers (windows, DCs, GDI objects, menus) unless locked
// or a message handler is still running on this thread.
void AFXAPI AfxLockTempMaps();
// Balance each AfxLockTempMaps with one call. With the default bDeleteTemps, do not use a pointer
// obtained from FromHandle after the unlock; fetch it again from its handle.
BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);
BOOL AFXAPI OrvFreeTempMapsIfIdle();
// Number of objects in the temporary maps (for diagnostics and tests).
int AFXAPI OrvGetTempMapCount();

// Windows calls this directly, so the CALLBACK convention and the parameter list must stay those
// of WNDPROC. It receives a bare handle, whereas AfxCallWndProc takes the CWnd object that goes
// with it.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
WNDPROC AFXAPI AfxGetAfxWndProc();
// Takes the object and the handle separately, because during creation a message can arrive for a
// window whose CWnd is only just being attached.
LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);

// m_nFlags
#define WF_TOOLTIPS         0x0001
// The WF_ values are single bits combined in m_nFlags, so set and clear them with masks. For
// example 0x0008 | 0x0010 gives 0x0018, and clearing 0x0010 leaves 0x0008. The list is not in
// numeric order; the lowest bit it leaves free is 0x0800.
#define WF_TEMPHIDE         0x0002
#define WF_STAYDISABLED     0x0004
#define WF_MODALLOOP        0x0008
#define WF_CONTINUEMODAL    0x0010
#define WF_OLECTLCONTAINER  0x0100
#define WF_TRACKINGTOOLTIPS 0x0400
#define WF_STAYACTIVE       0x0020
#define WF_NOPOPMSG         0x0040
#define WF_MODALDISABLE     0x0080
#define WF_KEEPMINIACTIVE   0x0200

// RunModalLoop flags
#define MLF_NOIDLEMSG       0x0001
// These are bits too and may be combined in dwFlags: MLF_NOIDLEMSG | MLF_SHOWONIDLE is 0x0005. The
// default argument 0 of RunModalLoop selects none of them.
#define MLF_NOKICKIDLE      0x0002
#define MLF_SHOWONIDLE      0x0004

// RepositionBars
#define reposDefault   0
// Unlike the flags above, these are alternative values for nFlag and not bits to combine. Compare
// them for equality, as reposDefault is 0 and cannot be found with a mask.
#define reposQuery     1
#define reposExtra     2

// SendMessageToDescendants / WalkPreTranslateTree helpers
#define AFX_WNDCLASS(s) "Afx" s

#ifndef TTF_NOTBUTTON
// Uses the top bit of a 32-bit flags value. The guard lets a definition from an earlier header
// stand.
#define TTF_NOTBUTTON 0x80000000
#endif
#ifndef WM_CTLCOLOR
// Win32 sends separate messages from WM_CTLCOLORMSGBOX (0x0132) to WM_CTLCOLORSTATIC (0x0138)
// instead of this single one. They run in the order of the CTLCOLOR_ codes: 0x0138 - 0x0132 = 6,
// which is CTLCOLOR_STATIC. One message number plus a type code can therefore stand for them all.
#define WM_CTLCOLOR 0x0019
#endif

// Window class names registered by the framework.
#define AFX_WND          "AfxWnd"
// The name used to create a window must equal the registered one. These are narrow literals
// without TEXT(), so they fit LPCTSTR only in a build without UNICODE.
#define AFX_WNDCONTROLBAR "AfxControlBar"
#define AFX_WNDMDIFRAME  "AfxMDIFrame"
#define AFX_WNDFRAMEORVIEW "AfxFrameOrView"
#define AFX_WNDOLECONTROL "AfxOleControl"

// A message has two parameters but a colour request has three facts: the control, its device
// context and the control type. Grouping them lets one pointer carry the whole request.
struct AFX_CTLCOLOR
{
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

// ---------------------------------------------------------------------------
// CMenu
// ---------------------------------------------------------------------------

class CMenu : public CObject
{
    // Creation by runtime class uses the default constructor, so CMenu() has to stay available.
    // The macro needs its IMPLEMENT_DYNCREATE counterpart in one source file.
    DECLARE_DYNCREATE(CMenu)
public:
    // NULL while no menu is attached. The inline wrappers hand it to Win32 unchecked, so on an
    // empty object they report the API's own failure value.
    HMENU m_hMenu;

    CMenu() : m_hMenu(NULL) {}
    virtual ~CMenu();

    operator HMENU() const { return OrvIsNullThis(this) ? NULL : m_hMenu; }
    // Tests this as well as the handle, so a NULL CMenu pointer gives a NULL HMENU. CWnd::SetMenu
    // relies on it.
    HMENU GetSafeHmenu() const { return OrvIsNullThis(this) ? NULL : m_hMenu; }
    // The result may be a temporary wrapper that disappears when the temporary maps are freed.
    // Store the HMENU, not this pointer, if it is needed beyond the current message.
    static CMenu* PASCAL FromHandle(HMENU hMenu);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    // Gives the handle back without destroying the menu, so the caller takes over the duty to
    // destroy it or to attach it elsewhere.
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    // MAKEINTRESOURCE puts the 16-bit number into a pointer value, so 128 becomes address 0x80.
    // The string overload must pass such a value on and must not read it as text.
    BOOL LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);
    BOOL DestroyMenu();

    // nFlags decides how nPosition is read: MF_BYCOMMAND, which is 0, means a command ID and
    // MF_BYPOSITION a zero-based index. If the item opens a submenu, that submenu is destroyed
    // too.
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);
    // The defaults make AppendMenu(MF_SEPARATOR) complete. With MF_POPUP the ID parameter carries
    // a submenu handle, which is why it is a UINT_PTR and not a UINT.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL)
        { return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem); }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL)
        { return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL)
        { return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    // Unlike DeleteMenu, this leaves a submenu's handle alive, so the caller can use it again or
    // must destroy it.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    // Returns the previous check state, or 0xFFFFFFFF if the item does not exist. Zero means the
    // item was unchecked, not that the call failed.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    // Returns the previous state. MF_ENABLED is 0, so a zero result means the item was enabled
    // before; a missing item gives -1, seen here as 0xFFFFFFFF.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
        { return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags); }
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
    // The parameters are in a different order from the Win32 call, which takes fByPos before the
    // flags. The result is (UINT)-1 when there is no default item.
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
    // Win32 reports failure as -1, which the cast turns into 4294967295. Check for that before
    // using the result as a loop limit.
    UINT GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
    // An item that opens a submenu has no command ID and gives (UINT)-1.
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    // For an item that opens a submenu, the low byte holds the flags and the next byte the number
    // of items in it: a popup with three entries can give 0x0310, that is MF_POPUP (0x10) and 3.
    // Mask the result before testing flags.
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
        { return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags); }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // The caller must fill in cbSize and fMask first, as the structure is passed on untouched.
    // Only the order of the arguments differs from Win32.
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE)
        { return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo); }
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE)
        { return ::SetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo); }
    CMenu* GetSubMenu(int nPos) const;
    // The menu refers to the bitmaps without owning them, so both must outlive their use by the
    // menu and be deleted by their owner.
    BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked);

    // Called for owner-drawn items. The empty versions draw nothing and leave the size as it was,
    // so a menu with MF_OWNERDRAW items has to override both.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
};

// ---------------------------------------------------------------------------
// CWnd
// ---------------------------------------------------------------------------

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    // The inline wrappers pass this on without a check, so the window must exist before they are
    // called. NULL is not harmless everywhere: InvalidateRect, for one, takes it to mean every
    // window.
    HWND m_hWnd;
    // Kept as a handle and not as a CWnd pointer, so it does not depend on how long a wrapper
    // lives. NULL makes GetOwner fall back to the parent.
    HWND m_hWndOwner;     // owner for a child window created with WS_POPUP semantics
    UINT m_nFlags;        // WF_* flags
    // Messages we do not handle must still reach this procedure, or a subclassed control loses its
    // built-in behaviour. Reach it through GetSuperWndProcAddr, because a derived class may keep
    // it elsewhere.
    WNDPROC m_pfnSuper;   // window procedure replaced by ours
    int m_nModalResult;   // result of RunModalLoop / EndModalLoop
    // These four serve as pWndInsertAfter for SetWindowPos, for example &CWnd::wndTopMost. They
    // stand for special z-order positions and not for real windows, so do not call other window
    // functions on them.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    CWnd();
    // Being explicit, it stops an HWND from silently becoming a CWnd object. A comparison of a
    // CWnd with a bare HWND thus goes through operator HWND and compares handles.
    explicit CWnd(HWND hWnd);
    virtual ~CWnd();

    operator HWND() const { return OrvIsNullThis(this) ? NULL : m_hWnd; }
    // Usable on a NULL pointer, which yields a NULL handle. Wrappers with an optional window
    // argument, such as MapWindowPoints and SetParent, depend on this.
    HWND GetSafeHwnd() const { return OrvIsNullThis(this) ? NULL : m_hWnd; }
    // Compares handles and not object addresses, so two wrappers of one window are equal. Two
    // objects without a window are equal as well, since both handles are NULL.
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // Handle maps
    static CWnd* PASCAL FromHandle(HWND hWnd);
    // Looks up lasting objects only, where FromHandle may supply a temporary wrapper. Use it to
    // find out whether a window has a C++ object of its own.
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    static void PASCAL DeleteTempMap();
    // Ties the object to the handle but does not redirect the window's messages; SubclassWindow is
    // needed for that. Undo it with Detach.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Replaces the window's procedure and keeps the old one in m_pfnSuper. Undo it with
    // UnsubclassWindow, not with Detach, so that the old procedure is put back.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
        const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = NULL);
    // nIDorHMenu has two meanings, as in Win32: for a WS_CHILD window it is the control ID cast to
    // HMENU, otherwise a menu handle. The overload below takes the ID as a UINT and a rectangle
    // instead.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
        DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
        HMENU nIDorHMenu, LPVOID lpParam = NULL);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
        DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL);
    virtual BOOL DestroyWindow();
    // Creates a child dialog window from a template (for control bars and
    // embedded pages); the window is attached to this object.
    BOOL CreateDlg(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    // Runs the RT_DLGINIT data of a dialog template (combo and list box strings).
    BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);
    BOOL ExecuteDlgInit(LPVOID lpResource);

    // Message handling
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means the message was handled and its result is in pResult. FALSE leaves it to
    // DefWindowProc.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Has no parameters because it works on the message now being handled, so call it only from
    // within a handler.
    LRESULT Default();
    // A nonzero result means the message has been dealt with and must not be translated or
    // dispatched again.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Gives a control the chance to handle a notification that Windows sent to its parent. TRUE
    // tells the parent's side that the control has taken care of it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = NULL);
    const MSG* GetCurrentMessage();
    virtual void PreSubclassWindow();
    // The place for a heap object to delete itself, as it runs after the window's last message. Do
    // not use the window handle here.
    virtual void PostNcDestroy();
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);
    // Does not return until the loop is ended through EndModalLoop, whose nResult becomes the
    // return value. ContinueModal is virtual so that a derived class can add its own condition for
    // going on.
    int RunModalLoop(DWORD dwFlags = 0);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual BOOL OnAmbientProperty(void*, DISPID, VARIANT*) { return FALSE; }
    virtual BOOL DestroyWindowAfterCreateFailure() { return FALSE; }

    // Messages and notifications
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
        { return ::SendMessage(m_hWnd, message, wParam, lParam); }
    // Returns before the message is handled, so a pointer passed in wParam or lParam must not
    // refer to a local variable. SendMessage has no such limit, since it waits.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
        { return ::PostMessage(m_hWnd, message, wParam, lParam); }
    // Waits like SendMessage when the window belongs to the calling thread, but returns at once
    // for a window of another thread.
    BOOL SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const
        { return ::SendNotifyMessage(m_hWnd, message, wParam, lParam); }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
        BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE);
    // Works on a bare handle, so the walk can pass through child windows that have no CWnd object.
    // bDeep extends it below the direct children, and bOnlyPerm limits it to windows with a
    // permanent object.
    static void PASCAL SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam,
        LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm);
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    // TRUE moves data from the controls to the members and validates it, FALSE moves it from the
    // members to the controls. Both directions use the same DoDataExchange, so its code must be
    // valid for each.
    virtual BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Styles and attributes
    DWORD GetStyle() const { return (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE); }
    // The 32-bit GetWindowLong is enough even in a 64-bit build, because style words are 32 bits
    // wide.
    DWORD GetExStyle() const { return (DWORD)::GetWindowLong(m_hWnd, GWL_EXSTYLE); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0)
        { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0)
        { return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags); }
    static BOOL PASCAL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL PASCAL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // The ID slot is pointer-sized, hence SetWindowLongPtr. The result is the previous ID, so 0
    // may mean either failure or an earlier ID of 0.
    int SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtr(m_hWnd, GWLP_ID, nID); }
    void SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
    // The control only borrows the font. Keep the CFont alive while the control uses it, so do not
    // pass a local object.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE)
        { ::SendMessage(m_hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw); }
    CFont* GetFont() const { return CFont::FromHandle((HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0)); }
    CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
    // A NULL pMenu removes the menu bar. The menu replaced is not destroyed, so its handle remains
    // the caller's to clean up.
    BOOL SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu()); }
    // With bRevert TRUE, Windows restores the standard menu and returns NULL, so there is no menu
    // to work on from that call.
    CMenu* GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
    // bBigIcon goes straight into wParam, where 1 is ICON_BIG and 0 is ICON_SMALL; pass TRUE or
    // FALSE and no other nonzero value. The result is the previous icon.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) { return (HICON)::SendMessage(m_hWnd, WM_SETICON, bBigIcon, (LPARAM)hIcon); }
    HICON GetIcon(BOOL bBigIcon) const { return (HICON)::SendMessage(m_hWnd, WM_GETICON, bBigIcon, 0); }

    // Size and position
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
        { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
    // Turns corners into a size: the rectangle (10, 20, 110, 70) puts the window at (10, 20) with
    // width 100 and height 50. For a child window the position is in the parent's client
    // coordinates.
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE)
        { ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint); }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    // A NULL pwndTo gives a NULL handle, which Win32 takes as the screen, so the points become
    // screen coordinates.
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
        { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount); }
    // A RECT is laid out as two POINTs, left/top and right/bottom, so it is mapped as an array of
    // 2. If the origins differ by (5, 3), the rectangle (0, 0, 10, 10) becomes (5, 3, 15, 13).
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
        { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)lpRect, 2); }
    void CenterWindow(CWnd* pAlternateOwner = NULL);
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    // After success the system owns the region: do not use, change or delete hRgn any more.
    // GetWindowRgn differs, as it copies into a region the caller has created and keeps.
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
    int GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

    // Painting
    CDC* GetDC();
    CDC* GetWindowDC();
    CDC* GetDCEx(CRgn* prgnClip, DWORD flags);
    // Balances GetDC, GetWindowDC and GetDCEx. A device context from BeginPaint must go back
    // through EndPaint instead.
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
    // Sends WM_PAINT at once, past the message queue, but only if part of the window is invalid.
    // Call Invalidate first to force a repaint.
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // Turning redraw on again does not repaint what changed meanwhile; follow it with Invalidate.
    void SetRedraw(BOOL bRedraw = TRUE) { ::SendMessage(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, NULL, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE) { ::InvalidateRgn(m_hWnd, (HRGN)pRgn->GetSafeHandle(), bErase); }
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    // Returns whether the window was visible before, not whether the call succeeded.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL RedrawWindow(LPCRECT lpRectUpdate = NULL, CRgn* prgnUpdate = NULL,
        UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
        { return ::RedrawWindow(m_hWnd, lpRectUpdate, (HRGN)prgnUpdate->GetSafeHandle(), flags); }
    // Only one window can be locked at a time in the whole system, which is why UnlockWindowUpdate
    // passes NULL and not this window.
    BOOL LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
    void UnlockWindowUpdate() { ::LockWindowUpdate(NULL); }
    void Print(CDC* pDC, DWORD dwFlags) const { ::SendMessage(m_hWnd, WM_PRINT, (WPARAM)pDC->GetSafeHdc(), dwFlags); }
    void PrintClient(CDC* pDC, DWORD dwFlags) const { ::SendMessage(m_hWnd, WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), dwFlags); }

    // State
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    // Returns nonzero if the window was disabled before, not if the call succeeded.
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    static CWnd* PASCAL GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    // The result is the window that was active before, or NULL. SetFocus and SetCapture likewise
    // return the previous holder.
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    static CWnd* PASCAL GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    static CWnd* PASCAL GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* PASCAL GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* PASCAL GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }

    // Dialog items
    CWnd* GetDlgItem(int nID) const;
    // Fetches the bare handle without making a wrapper, and stores NULL if there is no such item.
    // phWnd itself must not be NULL.
    void GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
    // Zero may be a real value or a failed conversion; pass lpTrans to tell them apart. With
    // bSigned, the text -5 comes back as 0xFFFFFFFB and must be cast to int.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const
        { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const { return ::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount); }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
        { return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam); }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    // Checks one button and clears the others from first to last, so the buttons of a group need
    // consecutive IDs.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
        { ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton); }
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
        { return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious)); }
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
        { return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious)); }

    // Window tree
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    // Leaves the WS_CHILD and WS_POPUP styles alone, so change them separately when a window turns
    // from top-level into child or back. A NULL argument makes the desktop the parent.
    CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }
    // An owner set with SetOwner wins, otherwise the parent is used. SetOwner(NULL) stores a NULL
    // handle and so restores the fallback.
    CWnd* GetOwner() const { return m_hWndOwner != NULL ? FromHandle(m_hWndOwner) : GetParent(); }
    void SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd->GetSafeHwnd(); }
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
    CWnd* GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
    CWnd* ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
    CWnd* ChildWindowFromPoint(POINT point, UINT nFlags) const { return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags)); }
    static CWnd* PASCAL WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
    static CWnd* PASCAL FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
        { return FromHandle(::FindWindow(lpszClassName, lpszWindowName)); }
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    static CWnd* PASCAL GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm);
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CWnd* GetParentOwner() const;
    CFrameWnd* GetTopLevelFrame() const;
    static CWnd* PASCAL GetSafeOwner(CWnd* pParent = NULL, HWND* pWndTop = NULL);
    static HWND PASCAL GetSafeOwner_(HWND hWnd, HWND* pWndTop);

    // Layout of control bars (WM_SIZEPARENT protocol)
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
        LPRECT lpRectParam = NULL, LPCRECT lpRectClient = NULL, BOOL bStretch = TRUE);

    // Timers, scrolling, misc
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = NULL)
        { return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer); }
    // A WM_TIMER message already in the queue is not removed, so a handler may still run once
    // after this call.
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos); }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) { ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw); }
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // Win32 returns the current scroll position here, not success, so a result of 0 can simply
    // mean that the box is at position 0.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE)
        { return ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw); }
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, nBar, bShow); }
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = NULL, LPCRECT lpClipRect = NULL)
        { ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect); }
    void DragAcceptFiles(BOOL bAccept = TRUE);
    BOOL FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = NULL, UINT nType = MB_OK);
    // After success call CloseClipboard promptly, because other programs cannot open the clipboard
    // until then.
    BOOL OpenClipboard() { return ::OpenClipboard(m_hWnd); }
    DWORD GetWindowContextHelpId() const { return ::GetWindowContextHelpId(m_hWnd); }
    BOOL SetWindowContextHelpId(DWORD dwContextHelpId) { return ::SetWindowContextHelpId(m_hWnd, dwContextHelpId); }
    void EnableToolTips(BOOL bEnable = TRUE);
    void FilterToolTipMessage(MSG* pMsg);
    static void PASCAL CancelToolTips(BOOL bKeys = FALSE);
    BOOL IsTopParentActive() const;
    void ActivateTopParent();
    virtual BOOL IsFrameWnd() const;
    // Requires an object created with new. A class whose objects live on the stack or inside
    // another object must override this.
    virtual void OnFinalRelease() { delete this; }
    BOOL ExecuteDlgInitInternal(LPVOID lpResource);
    // Reflection to the control of a notification sent to its parent.
    virtual BOOL SendChildNotifyLastMsg(LRESULT* pResult = NULL);

    // Default message handlers: each passes the current message on to
    // Default(), so derived classes call them to keep standard behaviour.
    int OnCreate(LPCREATESTRUCT) { return (int)Default(); }
    // The arguments are dropped, as Default() takes none. If a derived OnSize calls the base
    // version with other numbers, they have no effect on what Windows sees. Changes made through a
    // pointer, as in OnGetMinMaxInfo, do count, since they are written into the sender's own
    // structure.
    BOOL OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
    void OnDestroy() { Default(); }
    // Not an inline call to Default() like its neighbours, because WM_NCDESTROY is the last
    // message a window receives and the tie between object and handle has to end here.
    void OnNcDestroy();
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    void OnNcPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnRButtonDblClk(UINT, CPoint) { Default(); }
    void OnMButtonDown(UINT, CPoint) { Default(); }
    void OnMButtonUp(UINT, CPoint) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnMouseHover(UINT, CPoint) { Default(); }
    void OnMouseLeave() { Default(); }
    void OnNcMouseLeave() { Default(); }
    BOOL OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
    void OnNcLButtonDown(UINT, CPoint) { Default(); }
    void OnNcLButtonUp(UINT, CPoint) { Default(); }
    void OnNcLButtonDblClk(UINT, CPoint) { Default(); }
    void OnNcRButtonDown(UINT, CPoint) { Default(); }
    void OnNcRButtonUp(UINT, CPoint) { Default(); }
    void OnNcMouseMove(UINT, CPoint) { Default(); }
    LRESULT OnNcHitTest(CPoint) { return Default(); }
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
    BOOL OnNcActivate(BOOL) { return (BOOL)Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    void OnSysKeyUp(UINT, UINT, UINT) { Default(); }
    void OnSysChar(UINT, UINT, UINT) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnCaptureChanged(CWnd*) { Default(); }
    void OnPaletteChanged(CWnd*) { Default(); }
    BOOL OnQueryNewPalette() { return (BOOL)Default(); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
    int OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnActivateApp(BOOL, DWORD) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnEnable(BOOL) { Default(); }
    void OnWindowPosChanging(WINDOWPOS*) { Default(); }
    void OnWindowPosChanged(WINDOWPOS*) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnContextMenu(CWnd*, CPoint) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnParentNotify(UINT, LPARAM) { Default(); }
    void OnSettingChange(UINT, LPCTSTR) { Default(); }
    void OnSysColorChange() { Default(); }
    void OnCancelMode() { Default(); }
    void OnChildActivate() { Default(); }
    UINT OnGetDlgCode() { return (UINT)Default(); }
    LRESULT OnThemeChanged() { return Default(); }
    // The notification arrives at the parent, though the drawing often belongs to the control or
    // menu itself. That is why this handler and the two after it have bodies of their own and
    // named parameters.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    void OnMenuSelect(UINT, UINT, HMENU) { Default(); }
    void OnEnterMenuLoop(BOOL) { Default(); }
    void OnExitMenuLoop(BOOL) { Default(); }
    void OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
    void OnStyleChanging(int, LPSTYLESTRUCT) { Default(); }
    BOOL OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
    void OnDropFiles(HDROP) { Default(); }
    int OnCharToItem(UINT, CListBox*, UINT) { return (int)Default(); }
    int OnVKeyToItem(UINT, CListBox*, UINT) { return (int)Default(); }
    void OnSizing(UINT, LPRECT) { Default(); }
    void OnMoving(UINT, LPRECT) { Default(); }
    LRESULT OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
    void OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
    void OnEnterSizeMove() { Default(); }
    void OnExitSizeMove() { Default(); }
    void OnNcMButtonDown(UINT, CPoint) { Default(); }
    void OnNcMButtonUp(UINT, CPoint) { Default(); }
    void OnNcMButtonDblClk(UINT, CPoint) { Default(); }
    void OnNcRButtonDblClk(UINT, CPoint) { Default(); }
    void OnMButtonDblClk(UINT, CPoint) { Default(); }
    void OnNcMouseHover(UINT, CPoint) { Default(); }
    void OnInitMenu(CMenu*) { Default(); }
    void OnEnterIdle(UINT, CWnd*) { Default(); }
    void OnTimeChange() { Default(); }
    BOOL OnQueryEndSession() { return (BOOL)Default(); }
    void OnEndSession(BOOL) { Default(); }
    void OnDisplayChange(UINT, int, int) { Default(); }

protected:
    // Static, so that a derived class's map can refer to its base map by class name. The virtual
    // GetMessageMap instead gives the map of the object's actual class, where the handler search
    // starts.
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
    // Returns the address of the slot and not its value, so the caller can both store and read the
    // replaced procedure. An override may return a slot shared by a whole class.
    virtual WNDPROC* GetSuperWndProcAddr() { return &m_pfnSuper; }
    BOOL HandleFloatingSysCommand(UINT, LPARAM) { return FALSE; }
    // Friendship gives the message entry point and the creation hook access to protected members
    // such as GetSuperWndProcAddr. The declarations must match the functions' signatures exactly
    // to take effect.
    friend LRESULT AFXAPI AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK _AfxCbtFilterHook(int, WPARAM, LPARAM);
};

// Registers (once) a window class with the given attributes and returns its
// name; the name stays valid for the life of the process.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = NULL,
    HBRUSH hbrBackground = NULL, HICON hIcon = NULL);
BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass);
// fToRegister is a mask of the AFX_..._REG bits below, so several classes can be asked for at
// once: AFX_WND_REG | AFX_WNDCOMMCTLS_REG is 0x00011.
BOOL AFXAPI AfxEndDeferRegisterClass(LONG fToRegister);
#define AfxDeferRegisterClass(fClass) AfxEndDeferRegisterClass(fClass)
#define AFX_WND_REG             0x00001
#define AFX_WNDCOMMCTLS_REG     0x00010
#define AFX_WNDCOMMCTL_BAR_REG  0x01000

// Moves a window into lpRect (parent client coordinates), deferred through
// lpLayout when given.
void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
HWND AFXAPI AfxGetParentOwner(HWND hWnd);

// Number of CWnd objects alive (constructed and not destroyed); for tests.
long AFXAPI OrvGetLiveWindowObjectCount();
