// Message maps, command targets and command user-interface updates.
// Included by afxwin.h.
#pragma once

#include <string.h>

class CCmdTarget;
class CWnd;
class CCmdUI;
class CDC;
class CMenu;
class CScrollBar;
class CListBox;

typedef void (CCmdTarget::*AFX_PMSG)();

// Handler signatures. Every entry stores its handler as AFX_PMSG; the
// signature says which exact member-function type it was converted from.
enum AfxSig
{
    AfxSig_end = 0,
    AfxSig_vv,        // void ()
    AfxSig_bv,        // BOOL ()
    AfxSig_lv,        // LRESULT ()
    AfxSig_uv,        // UINT ()
    AfxSig_vb,        // void (BOOL)
    AfxSig_bb,        // BOOL (BOOL)
    AfxSig_vu,        // void (UINT)
    AfxSig_bu,        // BOOL (UINT)
    AfxSig_vup,       // void (UINT_PTR)
    AfxSig_vuP,       // void (UINT, CPoint)
    AfxSig_buhP,      // BOOL (UINT, short, CPoint)
    AfxSig_vuii,      // void (UINT, int, int)
    AfxSig_vii,       // void (int, int)
    AfxSig_vuuu,      // void (UINT, UINT, UINT)
    AfxSig_vW,        // void (CWnd*)
    AfxSig_hDWu,      // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_hDu,       // HBRUSH (CDC*, UINT)   reflected WM_CTLCOLOR
    AfxSig_bD,        // BOOL (CDC*)
    AfxSig_bWuu,      // BOOL (CWnd*, UINT, UINT)
    AfxSig_iWuu,      // int (CWnd*, UINT, UINT)
    AfxSig_lP,        // LRESULT (CPoint)
    AfxSig_vbNCCALC,  // void (BOOL, NCCALCSIZE_PARAMS*)
    AfxSig_vuWb,      // void (UINT, CWnd*, BOOL)
    AfxSig_vbd,       // void (BOOL, DWORD)
    AfxSig_vbu,       // void (BOOL, UINT)
    AfxSig_vPOS,      // void (WINDOWPOS*)
    AfxSig_vMMI,      // void (MINMAXINFO*)
    AfxSig_vuuS,      // void (UINT, UINT, CScrollBar*)
    AfxSig_vWP,       // void (CWnd*, CPoint)
    AfxSig_vul,       // void (UINT, LPARAM)
    AfxSig_vus,       // void (UINT, LPCTSTR)
    AfxSig_viDIS,     // void (int, LPDRAWITEMSTRUCT)
    AfxSig_viMIS,     // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_iiCIS,     // int (int, LPCOMPAREITEMSTRUCT)
    AfxSig_vDIS,      // void (LPDRAWITEMSTRUCT)    reflected
    AfxSig_vMIS,      // void (LPMEASUREITEMSTRUCT) reflected
    AfxSig_iCIS,      // int (LPCOMPAREITEMSTRUCT)  reflected
    AfxSig_vMub,      // void (CMenu*, UINT, BOOL)
    AfxSig_vuuh,      // void (UINT, UINT, HMENU)
    AfxSig_viSS,      // void (int, LPSTYLESTRUCT)
    AfxSig_iCS,       // int (LPCREATESTRUCT)
    AfxSig_bCS,       // BOOL (LPCREATESTRUCT)
    AfxSig_bHELPINFO, // BOOL (HELPINFO*)
    AfxSig_vDROP,     // void (HDROP)
    AfxSig_iuLu,      // int (UINT, CListBox*, UINT)
    AfxSig_vuu,       // void (UINT, UINT)   reflected scroll
    AfxSig_lwl,       // LRESULT (WPARAM, LPARAM)
    AfxSig_vNMHDRpl,  // void (NMHDR*, LRESULT*)
    AfxSig_bNMHDRpl,  // BOOL (NMHDR*, LRESULT*)
    AfxSig_vuNMHDRpl, // void (UINT, NMHDR*, LRESULT*)
    AfxSig_buNMHDRpl, // BOOL (UINT, NMHDR*, LRESULT*)
    AfxSig_cmdui,     // void (CCmdUI*)
    AfxSig_cmduiu,    // void (CCmdUI*, UINT)
    AfxSig_vuR,       // void (UINT, LPRECT)
    AfxSig_luuM,      // LRESULT (UINT, UINT, CMenu*)
    AfxSig_vbWW,      // void (BOOL, CWnd*, CWnd*)
    AfxSig_vM,        // void (CMenu*)
    AfxSig_vuW,       // void (UINT, CWnd*)
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;   // window message, or WM_COMMAND / WM_NOTIFY / reflected base
    UINT nCode;      // control or notification code
    UINT nID;        // control id (0 for window messages)
    UINT nLastID;    // last id of a range; for registered messages a pointer to the id
    UINT_PTR nSig;   // AfxSig
    AFX_PMSG pfn;    // handler
    const UINT* pnRegID; // registered-message id, when nSig is a registered entry
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Converts a handler of an exact member-function type into the stored form
// (and back) without changing its bits.
template <class F>
inline AFX_PMSG AfxMsgCast(F f)
{
    static_assert(sizeof(F) == sizeof(AFX_PMSG), "member function pointer size");
    AFX_PMSG r;
    memcpy(&r, &f, sizeof(r));
    return r;
}
template <class F>
inline F AfxMsgUncast(AFX_PMSG p)
{
    F f;
    memcpy(&f, &p, sizeof(f));
    return f;
}

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0, NULL } \
        }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

// Typed conversion of a handler: fails to compile when the handler does not
// have the expected signature.
#define AFX_WND_PFN(sig, fn) AfxMsgCast(static_cast<sig>(&ThisClass::fn))
#define AFX_CMD_PFN(sig, fn) AfxMsgCast(static_cast<sig>(&ThisClass::fn))

// Reflected messages arrive at the control with this offset.
#define WM_REFLECT_BASE 0xBC00

// ---------------------------------------------------------------------------
// Commands, control notifications and WM_NOTIFY
// ---------------------------------------------------------------------------

#define CN_COMMAND             0
#define CN_UPDATE_COMMAND_UI   ((UINT)(-1))
#define CN_EVENT               ((UINT)(-2))
#define CN_OLECOMMAND          ((UINT)(-3))
#define CN_OLE_UNREGISTER      ((UINT)(-4))

struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

#define ON_COMMAND(id, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_vv, AFX_CMD_PFN(void (CCmdTarget::*)(), fn), NULL },
#define ON_COMMAND_EX(id, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_bu, AFX_CMD_PFN(BOOL (CCmdTarget::*)(UINT), fn), NULL },
#define ON_COMMAND_RANGE(id, idLast, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_vu, AFX_CMD_PFN(void (CCmdTarget::*)(UINT), fn), NULL },
#define ON_COMMAND_EX_RANGE(id, idLast, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_bu, AFX_CMD_PFN(BOOL (CCmdTarget::*)(UINT), fn), NULL },
#define ON_UPDATE_COMMAND_UI(id, fn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AfxSig_cmdui, AFX_CMD_PFN(void (CCmdTarget::*)(CCmdUI*), fn), NULL },
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), AfxSig_cmdui, AFX_CMD_PFN(void (CCmdTarget::*)(CCmdUI*), fn), NULL },

#define ON_CONTROL(code, id, fn) \
    { WM_COMMAND, (UINT)(WORD)(code), (UINT)(id), (UINT)(id), AfxSig_vv, AFX_CMD_PFN(void (CCmdTarget::*)(), fn), NULL },
#define ON_CONTROL_RANGE(code, id, idLast, fn) \
    { WM_COMMAND, (UINT)(WORD)(code), (UINT)(id), (UINT)(idLast), AfxSig_vu, AFX_CMD_PFN(void (CCmdTarget::*)(UINT), fn), NULL },

#define ON_NOTIFY(code, id, fn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(id), AfxSig_vNMHDRpl, AFX_WND_PFN(void (CCmdTarget::*)(NMHDR*, LRESULT*), fn), NULL },
#define ON_NOTIFY_RANGE(code, id, idLast, fn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(idLast), AfxSig_vuNMHDRpl, AFX_WND_PFN(void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), fn), NULL },
#define ON_NOTIFY_EX(code, id, fn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(id), AfxSig_buNMHDRpl, AFX_WND_PFN(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), fn), NULL },
#define ON_NOTIFY_EX_RANGE(code, id, idLast, fn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(idLast), AfxSig_buNMHDRpl, AFX_WND_PFN(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), fn), NULL },

// Reflected notifications, handled by the control itself.
#define ON_CONTROL_REFLECT(code, fn) \
    { WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(code), 0, 0, AfxSig_vv, AFX_CMD_PFN(void (CCmdTarget::*)(), fn), NULL },
#define ON_CONTROL_REFLECT_EX(code, fn) \
    { WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(code), 0, 0, AfxSig_bv, AFX_CMD_PFN(BOOL (CCmdTarget::*)(), fn), NULL },
#define ON_NOTIFY_REFLECT(code, fn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(int)(code), 0, 0, AfxSig_vNMHDRpl, AFX_CMD_PFN(void (CCmdTarget::*)(NMHDR*, LRESULT*), fn), NULL },
#define ON_NOTIFY_REFLECT_EX(code, fn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(int)(code), 0, 0, AfxSig_bNMHDRpl, AFX_CMD_PFN(BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), fn), NULL },

// User and registered messages.
#define ON_MESSAGE(message, fn) \
    { (UINT)(message), 0, 0, 0, AfxSig_lwl, AFX_CMD_PFN(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), fn), NULL },
#define ON_REGISTERED_MESSAGE(nMessageVariable, fn) \
    { 0xC000, 0, 0, 0, AfxSig_lwl, AFX_CMD_PFN(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), fn), &(nMessageVariable) },
#define ON_THREAD_MESSAGE(message, fn) ON_MESSAGE(message, fn)
// A message whose handler takes no arguments and returns nothing.
#define ON_MESSAGE_VOID(message, fn) \
    { (UINT)(message), 0, 0, 0, AfxSig_vv, AFX_CMD_PFN(void (CCmdTarget::*)(), fn), NULL },

// Button, edit, list box, combo box and static notifications.
#define ON_BN_CLICKED(id, fn)       ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn)      ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn)     ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn)        ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn)        ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn)      ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn)     ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn)       ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_LBN_SELCHANGE(id, fn)    ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn)       ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn)     ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn)    ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_CLBN_CHKCHANGE(id, fn)   ON_CONTROL(CLBN_CHKCHANGE, id, fn)
#define ON_CBN_SELCHANGE(id, fn)    ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn)     ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_CBN_EDITCHANGE(id, fn)   ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn)     ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn)      ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_DBLCLK(id, fn)       ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SETFOCUS(id, fn)     ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn)    ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn)      ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn)       ON_CONTROL(STN_DBLCLK, id, fn)

#define CLBN_CHKCHANGE 40

// ---------------------------------------------------------------------------
// CCmdTarget
// ---------------------------------------------------------------------------

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    virtual ~CCmdTarget();

    // Routes a command (nCode CN_COMMAND / CN_UPDATE_COMMAND_UI / control
    // code) through this target's message map. With pHandlerInfo set, only
    // reports whether a handler exists and fills it in.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    virtual BOOL IsInvokeAllowed(LONG) { return TRUE; }

    // Finds the entry for (message, code, id) in one map level, or NULL.
    static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry,
        UINT nMsg, UINT nCode, UINT nID);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

BOOL AFXAPI _AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode,
    AFX_PMSG pfn, void* pExtra, UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo);

// ---------------------------------------------------------------------------
// CCmdUI: the state of one user-interface item being updated
// ---------------------------------------------------------------------------

class CCmdUI
{
public:
    UINT m_nID;
    UINT m_nIndex;
    CMenu* m_pMenu;
    CMenu* m_pSubMenu;
    CMenu* m_pParentMenu;
    CWnd* m_pOther;
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;

    CCmdUI();
    virtual ~CCmdUI() {}

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget to update this item; with bDisableIfNoHndler, items
    // without a command handler are disabled. Returns TRUE when handled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// ---------------------------------------------------------------------------
// Window message entries (handler names fixed as in the framework)
// ---------------------------------------------------------------------------

#define AFX_WM_ENTRY(msg, sig, type, fn) \
    { (UINT)(msg), 0, 0, 0, sig, AfxMsgCast(static_cast<type>(&ThisClass::fn)), NULL },

#define ON_WM_CREATE()          AFX_WM_ENTRY(WM_CREATE, AfxSig_iCS, int (CCmdTarget::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE()        AFX_WM_ENTRY(WM_NCCREATE, AfxSig_bCS, BOOL (CCmdTarget::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY()         AFX_WM_ENTRY(WM_DESTROY, AfxSig_vv, void (CCmdTarget::*)(), OnDestroy)
#define ON_WM_NCDESTROY()       AFX_WM_ENTRY(WM_NCDESTROY, AfxSig_vv, void (CCmdTarget::*)(), OnNcDestroy)
#define ON_WM_CLOSE()           AFX_WM_ENTRY(WM_CLOSE, AfxSig_vv, void (CCmdTarget::*)(), OnClose)
#define ON_WM_PAINT()           AFX_WM_ENTRY(WM_PAINT, AfxSig_vv, void (CCmdTarget::*)(), OnPaint)
#define ON_WM_NCPAINT()         AFX_WM_ENTRY(WM_NCPAINT, AfxSig_vv, void (CCmdTarget::*)(), OnNcPaint)
#define ON_WM_ERASEBKGND()      AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_bD, BOOL (CCmdTarget::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE()            AFX_WM_ENTRY(WM_SIZE, AfxSig_vuii, void (CCmdTarget::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE()            AFX_WM_ENTRY(WM_MOVE, AfxSig_vii, void (CCmdTarget::*)(int, int), OnMove)
#define ON_WM_TIMER()           AFX_WM_ENTRY(WM_TIMER, AfxSig_vup, void (CCmdTarget::*)(UINT_PTR), OnTimer)
#define ON_WM_LBUTTONDOWN()     AFX_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP()       AFX_WM_ENTRY(WM_LBUTTONUP, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK()   AFX_WM_ENTRY(WM_LBUTTONDBLCLK, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()     AFX_WM_ENTRY(WM_RBUTTONDOWN, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP()       AFX_WM_ENTRY(WM_RBUTTONUP, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()   AFX_WM_ENTRY(WM_RBUTTONDBLCLK, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN()     AFX_WM_ENTRY(WM_MBUTTONDOWN, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP()       AFX_WM_ENTRY(WM_MBUTTONUP, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MOUSEMOVE()       AFX_WM_ENTRY(WM_MOUSEMOVE, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSEHOVER()      AFX_WM_ENTRY(WM_MOUSEHOVER, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMouseHover)
#define ON_WM_MOUSELEAVE()      AFX_WM_ENTRY(WM_MOUSELEAVE, AfxSig_vv, void (CCmdTarget::*)(), OnMouseLeave)
#define ON_WM_NCMOUSELEAVE()    AFX_WM_ENTRY(WM_NCMOUSELEAVE, AfxSig_vv, void (CCmdTarget::*)(), OnNcMouseLeave)
#define ON_WM_MOUSEWHEEL()      AFX_WM_ENTRY(WM_MOUSEWHEEL, AfxSig_buhP, BOOL (CCmdTarget::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_NCLBUTTONDOWN()   AFX_WM_ENTRY(WM_NCLBUTTONDOWN, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP()     AFX_WM_ENTRY(WM_NCLBUTTONUP, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_WM_ENTRY(WM_NCLBUTTONDBLCLK, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN()   AFX_WM_ENTRY(WM_NCRBUTTONDOWN, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP()     AFX_WM_ENTRY(WM_NCRBUTTONUP, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcRButtonUp)
#define ON_WM_NCMOUSEMOVE()     AFX_WM_ENTRY(WM_NCMOUSEMOVE, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_NCHITTEST()       AFX_WM_ENTRY(WM_NCHITTEST, AfxSig_lP, LRESULT (CCmdTarget::*)(CPoint), OnNcHitTest)
#define ON_WM_NCCALCSIZE()      AFX_WM_ENTRY(WM_NCCALCSIZE, AfxSig_vbNCCALC, void (CCmdTarget::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCACTIVATE()      AFX_WM_ENTRY(WM_NCACTIVATE, AfxSig_bb, BOOL (CCmdTarget::*)(BOOL), OnNcActivate)
#define ON_WM_KEYDOWN()         AFX_WM_ENTRY(WM_KEYDOWN, AfxSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP()           AFX_WM_ENTRY(WM_KEYUP, AfxSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR()            AFX_WM_ENTRY(WM_CHAR, AfxSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN()      AFX_WM_ENTRY(WM_SYSKEYDOWN, AfxSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP()        AFX_WM_ENTRY(WM_SYSKEYUP, AfxSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR()         AFX_WM_ENTRY(WM_SYSCHAR, AfxSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_SETFOCUS()        AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_vW, void (CCmdTarget::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS()       AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_vW, void (CCmdTarget::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED()  AFX_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_vW, void (CCmdTarget::*)(CWnd*), OnCaptureChanged)
#define ON_WM_PALETTECHANGED()  AFX_WM_ENTRY(WM_PALETTECHANGED, AfxSig_vW, void (CCmdTarget::*)(CWnd*), OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() AFX_WM_ENTRY(WM_QUERYNEWPALETTE, AfxSig_bv, BOOL (CCmdTarget::*)(), OnQueryNewPalette)
#define ON_WM_CTLCOLOR()        AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_hDWu, HBRUSH (CCmdTarget::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_CTLCOLOR_REFLECT() AFX_WM_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, AfxSig_hDu, HBRUSH (CCmdTarget::*)(CDC*, UINT), CtlColor)
#define ON_WM_SETCURSOR()       AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_bWuu, BOOL (CCmdTarget::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEACTIVATE()   AFX_WM_ENTRY(WM_MOUSEACTIVATE, AfxSig_iWuu, int (CCmdTarget::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_ACTIVATE()        AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_vuWb, void (CCmdTarget::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP()     AFX_WM_ENTRY(WM_ACTIVATEAPP, AfxSig_vbd, void (CCmdTarget::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_SHOWWINDOW()      AFX_WM_ENTRY(WM_SHOWWINDOW, AfxSig_vbu, void (CCmdTarget::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ENABLE()          AFX_WM_ENTRY(WM_ENABLE, AfxSig_vb, void (CCmdTarget::*)(BOOL), OnEnable)
#define ON_WM_WINDOWPOSCHANGING() AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_vPOS, void (CCmdTarget::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_vPOS, void (CCmdTarget::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_GETMINMAXINFO()   AFX_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_vMMI, void (CCmdTarget::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_HSCROLL()         AFX_WM_ENTRY(WM_HSCROLL, AfxSig_vuuS, void (CCmdTarget::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL()         AFX_WM_ENTRY(WM_VSCROLL, AfxSig_vuuS, void (CCmdTarget::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_HSCROLL_REFLECT() AFX_WM_ENTRY(WM_HSCROLL + WM_REFLECT_BASE, AfxSig_vuu, void (CCmdTarget::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() AFX_WM_ENTRY(WM_VSCROLL + WM_REFLECT_BASE, AfxSig_vuu, void (CCmdTarget::*)(UINT, UINT), VScroll)
#define ON_WM_CONTEXTMENU()     AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_vWP, void (CCmdTarget::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_SYSCOMMAND()      AFX_WM_ENTRY(WM_SYSCOMMAND, AfxSig_vul, void (CCmdTarget::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_PARENTNOTIFY()    AFX_WM_ENTRY(WM_PARENTNOTIFY, AfxSig_vul, void (CCmdTarget::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_SETTINGCHANGE()   AFX_WM_ENTRY(WM_SETTINGCHANGE, AfxSig_vus, void (CCmdTarget::*)(UINT, LPCTSTR), OnSettingChange)
#define ON_WM_SYSCOLORCHANGE()  AFX_WM_ENTRY(WM_SYSCOLORCHANGE, AfxSig_vv, void (CCmdTarget::*)(), OnSysColorChange)
#define ON_WM_CANCELMODE()      AFX_WM_ENTRY(WM_CANCELMODE, AfxSig_vv, void (CCmdTarget::*)(), OnCancelMode)
#define ON_WM_CHILDACTIVATE()   AFX_WM_ENTRY(WM_CHILDACTIVATE, AfxSig_vv, void (CCmdTarget::*)(), OnChildActivate)
#define ON_WM_GETDLGCODE()      AFX_WM_ENTRY(WM_GETDLGCODE, AfxSig_uv, UINT (CCmdTarget::*)(), OnGetDlgCode)
#define ON_WM_THEMECHANGED()    AFX_WM_ENTRY(WM_THEMECHANGED, AfxSig_lv, LRESULT (CCmdTarget::*)(), OnThemeChanged)
#define ON_WM_DRAWITEM()        AFX_WM_ENTRY(WM_DRAWITEM, AfxSig_viDIS, void (CCmdTarget::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()     AFX_WM_ENTRY(WM_MEASUREITEM, AfxSig_viMIS, void (CCmdTarget::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_COMPAREITEM()     AFX_WM_ENTRY(WM_COMPAREITEM, AfxSig_iiCIS, int (CCmdTarget::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_DRAWITEM_REFLECT()    AFX_WM_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE, AfxSig_vDIS, void (CCmdTarget::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() AFX_WM_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE, AfxSig_vMIS, void (CCmdTarget::*)(LPMEASUREITEMSTRUCT), MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT() AFX_WM_ENTRY(WM_COMPAREITEM + WM_REFLECT_BASE, AfxSig_iCIS, int (CCmdTarget::*)(LPCOMPAREITEMSTRUCT), CompareItem)
#define ON_WM_INITMENUPOPUP()   AFX_WM_ENTRY(WM_INITMENUPOPUP, AfxSig_vMub, void (CCmdTarget::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_MENUSELECT()      AFX_WM_ENTRY(WM_MENUSELECT, AfxSig_vuuh, void (CCmdTarget::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_ENTERMENULOOP()   AFX_WM_ENTRY(WM_ENTERMENULOOP, AfxSig_vb, void (CCmdTarget::*)(BOOL), OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP()    AFX_WM_ENTRY(WM_EXITMENULOOP, AfxSig_vb, void (CCmdTarget::*)(BOOL), OnExitMenuLoop)
#define ON_WM_STYLECHANGED()    AFX_WM_ENTRY(WM_STYLECHANGED, AfxSig_viSS, void (CCmdTarget::*)(int, LPSTYLESTRUCT), OnStyleChanged)
#define ON_WM_STYLECHANGING()   AFX_WM_ENTRY(WM_STYLECHANGING, AfxSig_viSS, void (CCmdTarget::*)(int, LPSTYLESTRUCT), OnStyleChanging)
#define ON_WM_HELPINFO()        AFX_WM_ENTRY(WM_HELP, AfxSig_bHELPINFO, BOOL (CCmdTarget::*)(HELPINFO*), OnHelpInfo)
#define ON_WM_DROPFILES()       AFX_WM_ENTRY(WM_DROPFILES, AfxSig_vDROP, void (CCmdTarget::*)(HDROP), OnDropFiles)
#define ON_WM_CHARTOITEM()      AFX_WM_ENTRY(WM_CHARTOITEM, AfxSig_iuLu, int (CCmdTarget::*)(UINT, CListBox*, UINT), OnCharToItem)
#define ON_WM_VKEYTOITEM()      AFX_WM_ENTRY(WM_VKEYTOITEM, AfxSig_iuLu, int (CCmdTarget::*)(UINT, CListBox*, UINT), OnVKeyToItem)
#define ON_WM_SIZING()          AFX_WM_ENTRY(WM_SIZING, AfxSig_vuR, void (CCmdTarget::*)(UINT, LPRECT), OnSizing)
#define ON_WM_MOVING()          AFX_WM_ENTRY(WM_MOVING, AfxSig_vuR, void (CCmdTarget::*)(UINT, LPRECT), OnMoving)
#define ON_WM_MENUCHAR()        AFX_WM_ENTRY(WM_MENUCHAR, AfxSig_luuM, LRESULT (CCmdTarget::*)(UINT, UINT, CMenu*), OnMenuChar)
#define ON_WM_MDIACTIVATE()     AFX_WM_ENTRY(WM_MDIACTIVATE, AfxSig_vbWW, void (CCmdTarget::*)(BOOL, CWnd*, CWnd*), OnMDIActivate)
#define ON_WM_ENTERSIZEMOVE()   AFX_WM_ENTRY(WM_ENTERSIZEMOVE, AfxSig_vv, void (CCmdTarget::*)(), OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE()    AFX_WM_ENTRY(WM_EXITSIZEMOVE, AfxSig_vv, void (CCmdTarget::*)(), OnExitSizeMove)
#define ON_WM_NCMBUTTONDOWN()   AFX_WM_ENTRY(WM_NCMBUTTONDOWN, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP()     AFX_WM_ENTRY(WM_NCMBUTTONUP, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMButtonUp)
#define ON_WM_NCMBUTTONDBLCLK() AFX_WM_ENTRY(WM_NCMBUTTONDBLCLK, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMButtonDblClk)
#define ON_WM_NCRBUTTONDBLCLK() AFX_WM_ENTRY(WM_NCRBUTTONDBLCLK, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcRButtonDblClk)
#define ON_WM_MBUTTONDBLCLK()   AFX_WM_ENTRY(WM_MBUTTONDBLCLK, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMButtonDblClk)
#define ON_WM_NCMOUSEHOVER()    AFX_WM_ENTRY(WM_NCMOUSEHOVER, AfxSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMouseHover)
#define ON_WM_INITMENU()        AFX_WM_ENTRY(WM_INITMENU, AfxSig_vM, void (CCmdTarget::*)(CMenu*), OnInitMenu)
#define ON_WM_ENTERIDLE()       AFX_WM_ENTRY(WM_ENTERIDLE, AfxSig_vuW, void (CCmdTarget::*)(UINT, CWnd*), OnEnterIdle)
#define ON_WM_TIMECHANGE()      AFX_WM_ENTRY(WM_TIMECHANGE, AfxSig_vv, void (CCmdTarget::*)(), OnTimeChange)
#define ON_WM_QUERYENDSESSION() AFX_WM_ENTRY(WM_QUERYENDSESSION, AfxSig_bv, BOOL (CCmdTarget::*)(), OnQueryEndSession)
#define ON_WM_ENDSESSION()      AFX_WM_ENTRY(WM_ENDSESSION, AfxSig_vb, void (CCmdTarget::*)(BOOL), OnEndSession)
#define ON_WM_DISPLAYCHANGE()   AFX_WM_ENTRY(WM_DISPLAYCHANGE, AfxSig_vuii, void (CCmdTarget::*)(UINT, int, int), OnDisplayChange)
