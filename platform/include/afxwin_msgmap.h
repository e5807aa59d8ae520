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
enum OrvSig
{
    OrvSig_end = 0,
    OrvSig_vv,        // void ()
    OrvSig_bv,        // BOOL ()
    OrvSig_lv,        // LRESULT ()
    OrvSig_uv,        // UINT ()
    OrvSig_vb,        // void (BOOL)
    OrvSig_bb,        // BOOL (BOOL)
    OrvSig_vu,        // void (UINT)
    OrvSig_bu,        // BOOL (UINT)
    OrvSig_vup,       // void (UINT_PTR)
    OrvSig_vuP,       // void (UINT, CPoint)
    OrvSig_buhP,      // BOOL (UINT, short, CPoint)
    OrvSig_vuii,      // void (UINT, int, int)
    OrvSig_vii,       // void (int, int)
    OrvSig_vuuu,      // void (UINT, UINT, UINT)
    OrvSig_vW,        // void (CWnd*)
    OrvSig_hDWu,      // HBRUSH (CDC*, CWnd*, UINT)
    OrvSig_hDu,       // HBRUSH (CDC*, UINT)   reflected WM_CTLCOLOR
    OrvSig_bD,        // BOOL (CDC*)
    OrvSig_bWuu,      // BOOL (CWnd*, UINT, UINT)
    OrvSig_iWuu,      // int (CWnd*, UINT, UINT)
    OrvSig_lP,        // LRESULT (CPoint)
    OrvSig_vbNCCALC,  // void (BOOL, NCCALCSIZE_PARAMS*)
    OrvSig_vuWb,      // void (UINT, CWnd*, BOOL)
    OrvSig_vbd,       // void (BOOL, DWORD)
    OrvSig_vbu,       // void (BOOL, UINT)
    OrvSig_vPOS,      // void (WINDOWPOS*)
    OrvSig_vMMI,      // void (MINMAXINFO*)
    OrvSig_vuuS,      // void (UINT, UINT, CScrollBar*)
    OrvSig_vWP,       // void (CWnd*, CPoint)
    OrvSig_vul,       // void (UINT, LPARAM)
    OrvSig_vus,       // void (UINT, LPCTSTR)
    OrvSig_viDIS,     // void (int, LPDRAWITEMSTRUCT)
    OrvSig_viMIS,     // void (int, LPMEASUREITEMSTRUCT)
    OrvSig_iiCIS,     // int (int, LPCOMPAREITEMSTRUCT)
    OrvSig_vDIS,      // void (LPDRAWITEMSTRUCT)    reflected
    OrvSig_vMIS,      // void (LPMEASUREITEMSTRUCT) reflected
    OrvSig_iCIS,      // int (LPCOMPAREITEMSTRUCT)  reflected
    OrvSig_vMub,      // void (CMenu*, UINT, BOOL)
    OrvSig_vuuh,      // void (UINT, UINT, HMENU)
    OrvSig_viSS,      // void (int, LPSTYLESTRUCT)
    OrvSig_iCS,       // int (LPCREATESTRUCT)
    OrvSig_bCS,       // BOOL (LPCREATESTRUCT)
    OrvSig_bHELPINFO, // BOOL (HELPINFO*)
    OrvSig_vDROP,     // void (HDROP)
    OrvSig_iuLu,      // int (UINT, CListBox*, UINT)
    OrvSig_vuu,       // void (UINT, UINT)   reflected scroll
    OrvSig_lwl,       // LRESULT (WPARAM, LPARAM)
    OrvSig_vNMHDRpl,  // void (NMHDR*, LRESULT*)
    OrvSig_bNMHDRpl,  // BOOL (NMHDR*, LRESULT*)
    OrvSig_vuNMHDRpl, // void (UINT, NMHDR*, LRESULT*)
    OrvSig_buNMHDRpl, // BOOL (UINT, NMHDR*, LRESULT*)
    OrvSig_cmdui,     // void (CCmdUI*)
    OrvSig_cmduiu,    // void (CCmdUI*, UINT)
    OrvSig_vuR,       // void (UINT, LPRECT)
    OrvSig_luuM,      // LRESULT (UINT, UINT, CMenu*)
    OrvSig_vbWW,      // void (BOOL, CWnd*, CWnd*)
    OrvSig_vM,        // void (CMenu*)
    OrvSig_vuW,       // void (UINT, CWnd*)
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;   // window message, or WM_COMMAND / WM_NOTIFY / reflected base
    UINT nCode;      // control or notification code
    UINT nID;        // control id (0 for window messages)
    UINT nLastID;    // last id of a range; for registered messages a pointer to the id
    UINT_PTR nSig;   // OrvSig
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
inline AFX_PMSG OrvMsgCast(F f)
{
    static_assert(sizeof(F) == sizeof(AFX_PMSG), "member function pointer size");
    AFX_PMSG r;
    memcpy(&r, &f, sizeof(r));
    return r;
}
template <class F>
inline F OrvMsgUncast(AFX_PMSG p)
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
            { 0, 0, 0, 0, OrvSig_end, (AFX_PMSG)0, NULL } \
        }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

// Typed conversion of a handler: fails to compile when the handler does not
// have the expected signature.
#define ORV_WND_PFN(sig, fn) OrvMsgCast(static_cast<sig>(&ThisClass::fn))
#define ORV_CMD_PFN(sig, fn) OrvMsgCast(static_cast<sig>(&ThisClass::fn))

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
    CCmdTarget* pTarget;  // kept: a query's answer in its caller's local record, read at once
    AFX_PMSG pmf;
};

#define ON_COMMAND(id, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), OrvSig_vv, ORV_CMD_PFN(void (CCmdTarget::*)(), fn), NULL },
#define ON_COMMAND_EX(id, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), OrvSig_bu, ORV_CMD_PFN(BOOL (CCmdTarget::*)(UINT), fn), NULL },
#define ON_COMMAND_RANGE(id, idLast, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), OrvSig_vu, ORV_CMD_PFN(void (CCmdTarget::*)(UINT), fn), NULL },
#define ON_COMMAND_EX_RANGE(id, idLast, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), OrvSig_bu, ORV_CMD_PFN(BOOL (CCmdTarget::*)(UINT), fn), NULL },
#define ON_UPDATE_COMMAND_UI(id, fn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), OrvSig_cmdui, ORV_CMD_PFN(void (CCmdTarget::*)(CCmdUI*), fn), NULL },
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), OrvSig_cmdui, ORV_CMD_PFN(void (CCmdTarget::*)(CCmdUI*), fn), NULL },

#define ON_CONTROL(code, id, fn) \
    { WM_COMMAND, (UINT)(WORD)(code), (UINT)(id), (UINT)(id), OrvSig_vv, ORV_CMD_PFN(void (CCmdTarget::*)(), fn), NULL },
#define ON_CONTROL_RANGE(code, id, idLast, fn) \
    { WM_COMMAND, (UINT)(WORD)(code), (UINT)(id), (UINT)(idLast), OrvSig_vu, ORV_CMD_PFN(void (CCmdTarget::*)(UINT), fn), NULL },

#define ON_NOTIFY(code, id, fn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(id), OrvSig_vNMHDRpl, ORV_WND_PFN(void (CCmdTarget::*)(NMHDR*, LRESULT*), fn), NULL },
#define ON_NOTIFY_RANGE(code, id, idLast, fn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(idLast), OrvSig_vuNMHDRpl, ORV_WND_PFN(void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), fn), NULL },
#define ON_NOTIFY_EX(code, id, fn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(id), OrvSig_buNMHDRpl, ORV_WND_PFN(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), fn), NULL },
#define ON_NOTIFY_EX_RANGE(code, id, idLast, fn) \
    { WM_NOTIFY, (UINT)(WORD)(int)(code), (UINT)(id), (UINT)(idLast), OrvSig_buNMHDRpl, ORV_WND_PFN(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), fn), NULL },

// Reflected notifications, handled by the control itself.
#define ON_CONTROL_REFLECT(code, fn) \
    { WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(code), 0, 0, OrvSig_vv, ORV_CMD_PFN(void (CCmdTarget::*)(), fn), NULL },
#define ON_CONTROL_REFLECT_EX(code, fn) \
    { WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(code), 0, 0, OrvSig_bv, ORV_CMD_PFN(BOOL (CCmdTarget::*)(), fn), NULL },
#define ON_NOTIFY_REFLECT(code, fn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(int)(code), 0, 0, OrvSig_vNMHDRpl, ORV_CMD_PFN(void (CCmdTarget::*)(NMHDR*, LRESULT*), fn), NULL },
#define ON_NOTIFY_REFLECT_EX(code, fn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(int)(code), 0, 0, OrvSig_bNMHDRpl, ORV_CMD_PFN(BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), fn), NULL },

// User and registered messages.
#define ON_MESSAGE(message, fn) \
    { (UINT)(message), 0, 0, 0, OrvSig_lwl, ORV_CMD_PFN(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), fn), NULL },
#define ON_REGISTERED_MESSAGE(nMessageVariable, fn) \
    { 0xC000, 0, 0, 0, OrvSig_lwl, ORV_CMD_PFN(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), fn), &(nMessageVariable) },
#define ON_THREAD_MESSAGE(message, fn) ON_MESSAGE(message, fn)
// A message whose handler takes no arguments and returns nothing.
#define ON_MESSAGE_VOID(message, fn) \
    { (UINT)(message), 0, 0, 0, OrvSig_vv, ORV_CMD_PFN(void (CCmdTarget::*)(), fn), NULL },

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
    CMenu* m_pMenu;  // kept: a CCmdUI is a local of the update loop that walks this menu or control
    CMenu* m_pSubMenu;  // kept: a CCmdUI is a local of the update loop that walks this menu or control
    CMenu* m_pParentMenu;  // kept: a CCmdUI is a local of the update loop that walks this menu or control
    CWnd* m_pOther;  // kept: a CCmdUI is a local of the update loop that walks this menu or control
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

#define ORV_WM_ENTRY(msg, sig, type, fn) \
    { (UINT)(msg), 0, 0, 0, sig, OrvMsgCast(static_cast<type>(&ThisClass::fn)), NULL },

#define ON_WM_CREATE()          ORV_WM_ENTRY(WM_CREATE, OrvSig_iCS, int (CCmdTarget::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE()        ORV_WM_ENTRY(WM_NCCREATE, OrvSig_bCS, BOOL (CCmdTarget::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY()         ORV_WM_ENTRY(WM_DESTROY, OrvSig_vv, void (CCmdTarget::*)(), OnDestroy)
#define ON_WM_NCDESTROY()       ORV_WM_ENTRY(WM_NCDESTROY, OrvSig_vv, void (CCmdTarget::*)(), OnNcDestroy)
#define ON_WM_CLOSE()           ORV_WM_ENTRY(WM_CLOSE, OrvSig_vv, void (CCmdTarget::*)(), OnClose)
#define ON_WM_PAINT()           ORV_WM_ENTRY(WM_PAINT, OrvSig_vv, void (CCmdTarget::*)(), OnPaint)
#define ON_WM_NCPAINT()         ORV_WM_ENTRY(WM_NCPAINT, OrvSig_vv, void (CCmdTarget::*)(), OnNcPaint)
#define ON_WM_ERASEBKGND()      ORV_WM_ENTRY(WM_ERASEBKGND, OrvSig_bD, BOOL (CCmdTarget::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE()            ORV_WM_ENTRY(WM_SIZE, OrvSig_vuii, void (CCmdTarget::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE()            ORV_WM_ENTRY(WM_MOVE, OrvSig_vii, void (CCmdTarget::*)(int, int), OnMove)
#define ON_WM_TIMER()           ORV_WM_ENTRY(WM_TIMER, OrvSig_vup, void (CCmdTarget::*)(UINT_PTR), OnTimer)
#define ON_WM_LBUTTONDOWN()     ORV_WM_ENTRY(WM_LBUTTONDOWN, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP()       ORV_WM_ENTRY(WM_LBUTTONUP, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK()   ORV_WM_ENTRY(WM_LBUTTONDBLCLK, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()     ORV_WM_ENTRY(WM_RBUTTONDOWN, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP()       ORV_WM_ENTRY(WM_RBUTTONUP, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()   ORV_WM_ENTRY(WM_RBUTTONDBLCLK, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN()     ORV_WM_ENTRY(WM_MBUTTONDOWN, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP()       ORV_WM_ENTRY(WM_MBUTTONUP, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MOUSEMOVE()       ORV_WM_ENTRY(WM_MOUSEMOVE, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSEHOVER()      ORV_WM_ENTRY(WM_MOUSEHOVER, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMouseHover)
#define ON_WM_MOUSELEAVE()      ORV_WM_ENTRY(WM_MOUSELEAVE, OrvSig_vv, void (CCmdTarget::*)(), OnMouseLeave)
#define ON_WM_NCMOUSELEAVE()    ORV_WM_ENTRY(WM_NCMOUSELEAVE, OrvSig_vv, void (CCmdTarget::*)(), OnNcMouseLeave)
#define ON_WM_MOUSEWHEEL()      ORV_WM_ENTRY(WM_MOUSEWHEEL, OrvSig_buhP, BOOL (CCmdTarget::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_NCLBUTTONDOWN()   ORV_WM_ENTRY(WM_NCLBUTTONDOWN, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP()     ORV_WM_ENTRY(WM_NCLBUTTONUP, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() ORV_WM_ENTRY(WM_NCLBUTTONDBLCLK, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN()   ORV_WM_ENTRY(WM_NCRBUTTONDOWN, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP()     ORV_WM_ENTRY(WM_NCRBUTTONUP, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcRButtonUp)
#define ON_WM_NCMOUSEMOVE()     ORV_WM_ENTRY(WM_NCMOUSEMOVE, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_NCHITTEST()       ORV_WM_ENTRY(WM_NCHITTEST, OrvSig_lP, LRESULT (CCmdTarget::*)(CPoint), OnNcHitTest)
#define ON_WM_NCCALCSIZE()      ORV_WM_ENTRY(WM_NCCALCSIZE, OrvSig_vbNCCALC, void (CCmdTarget::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCACTIVATE()      ORV_WM_ENTRY(WM_NCACTIVATE, OrvSig_bb, BOOL (CCmdTarget::*)(BOOL), OnNcActivate)
#define ON_WM_KEYDOWN()         ORV_WM_ENTRY(WM_KEYDOWN, OrvSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP()           ORV_WM_ENTRY(WM_KEYUP, OrvSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR()            ORV_WM_ENTRY(WM_CHAR, OrvSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN()      ORV_WM_ENTRY(WM_SYSKEYDOWN, OrvSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP()        ORV_WM_ENTRY(WM_SYSKEYUP, OrvSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR()         ORV_WM_ENTRY(WM_SYSCHAR, OrvSig_vuuu, void (CCmdTarget::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_SETFOCUS()        ORV_WM_ENTRY(WM_SETFOCUS, OrvSig_vW, void (CCmdTarget::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS()       ORV_WM_ENTRY(WM_KILLFOCUS, OrvSig_vW, void (CCmdTarget::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED()  ORV_WM_ENTRY(WM_CAPTURECHANGED, OrvSig_vW, void (CCmdTarget::*)(CWnd*), OnCaptureChanged)
#define ON_WM_PALETTECHANGED()  ORV_WM_ENTRY(WM_PALETTECHANGED, OrvSig_vW, void (CCmdTarget::*)(CWnd*), OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() ORV_WM_ENTRY(WM_QUERYNEWPALETTE, OrvSig_bv, BOOL (CCmdTarget::*)(), OnQueryNewPalette)
#define ON_WM_CTLCOLOR()        ORV_WM_ENTRY(WM_CTLCOLOR, OrvSig_hDWu, HBRUSH (CCmdTarget::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_CTLCOLOR_REFLECT() ORV_WM_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, OrvSig_hDu, HBRUSH (CCmdTarget::*)(CDC*, UINT), CtlColor)
#define ON_WM_SETCURSOR()       ORV_WM_ENTRY(WM_SETCURSOR, OrvSig_bWuu, BOOL (CCmdTarget::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEACTIVATE()   ORV_WM_ENTRY(WM_MOUSEACTIVATE, OrvSig_iWuu, int (CCmdTarget::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_ACTIVATE()        ORV_WM_ENTRY(WM_ACTIVATE, OrvSig_vuWb, void (CCmdTarget::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP()     ORV_WM_ENTRY(WM_ACTIVATEAPP, OrvSig_vbd, void (CCmdTarget::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_SHOWWINDOW()      ORV_WM_ENTRY(WM_SHOWWINDOW, OrvSig_vbu, void (CCmdTarget::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ENABLE()          ORV_WM_ENTRY(WM_ENABLE, OrvSig_vb, void (CCmdTarget::*)(BOOL), OnEnable)
#define ON_WM_WINDOWPOSCHANGING() ORV_WM_ENTRY(WM_WINDOWPOSCHANGING, OrvSig_vPOS, void (CCmdTarget::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() ORV_WM_ENTRY(WM_WINDOWPOSCHANGED, OrvSig_vPOS, void (CCmdTarget::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_GETMINMAXINFO()   ORV_WM_ENTRY(WM_GETMINMAXINFO, OrvSig_vMMI, void (CCmdTarget::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_HSCROLL()         ORV_WM_ENTRY(WM_HSCROLL, OrvSig_vuuS, void (CCmdTarget::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL()         ORV_WM_ENTRY(WM_VSCROLL, OrvSig_vuuS, void (CCmdTarget::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_HSCROLL_REFLECT() ORV_WM_ENTRY(WM_HSCROLL + WM_REFLECT_BASE, OrvSig_vuu, void (CCmdTarget::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() ORV_WM_ENTRY(WM_VSCROLL + WM_REFLECT_BASE, OrvSig_vuu, void (CCmdTarget::*)(UINT, UINT), VScroll)
#define ON_WM_CONTEXTMENU()     ORV_WM_ENTRY(WM_CONTEXTMENU, OrvSig_vWP, void (CCmdTarget::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_SYSCOMMAND()      ORV_WM_ENTRY(WM_SYSCOMMAND, OrvSig_vul, void (CCmdTarget::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_PARENTNOTIFY()    ORV_WM_ENTRY(WM_PARENTNOTIFY, OrvSig_vul, void (CCmdTarget::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_SETTINGCHANGE()   ORV_WM_ENTRY(WM_SETTINGCHANGE, OrvSig_vus, void (CCmdTarget::*)(UINT, LPCTSTR), OnSettingChange)
#define ON_WM_SYSCOLORCHANGE()  ORV_WM_ENTRY(WM_SYSCOLORCHANGE, OrvSig_vv, void (CCmdTarget::*)(), OnSysColorChange)
#define ON_WM_CANCELMODE()      ORV_WM_ENTRY(WM_CANCELMODE, OrvSig_vv, void (CCmdTarget::*)(), OnCancelMode)
#define ON_WM_CHILDACTIVATE()   ORV_WM_ENTRY(WM_CHILDACTIVATE, OrvSig_vv, void (CCmdTarget::*)(), OnChildActivate)
#define ON_WM_GETDLGCODE()      ORV_WM_ENTRY(WM_GETDLGCODE, OrvSig_uv, UINT (CCmdTarget::*)(), OnGetDlgCode)
#define ON_WM_THEMECHANGED()    ORV_WM_ENTRY(WM_THEMECHANGED, OrvSig_lv, LRESULT (CCmdTarget::*)(), OnThemeChanged)
#define ON_WM_DRAWITEM()        ORV_WM_ENTRY(WM_DRAWITEM, OrvSig_viDIS, void (CCmdTarget::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()     ORV_WM_ENTRY(WM_MEASUREITEM, OrvSig_viMIS, void (CCmdTarget::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_COMPAREITEM()     ORV_WM_ENTRY(WM_COMPAREITEM, OrvSig_iiCIS, int (CCmdTarget::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_DRAWITEM_REFLECT()    ORV_WM_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE, OrvSig_vDIS, void (CCmdTarget::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() ORV_WM_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE, OrvSig_vMIS, void (CCmdTarget::*)(LPMEASUREITEMSTRUCT), MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT() ORV_WM_ENTRY(WM_COMPAREITEM + WM_REFLECT_BASE, OrvSig_iCIS, int (CCmdTarget::*)(LPCOMPAREITEMSTRUCT), CompareItem)
#define ON_WM_INITMENUPOPUP()   ORV_WM_ENTRY(WM_INITMENUPOPUP, OrvSig_vMub, void (CCmdTarget::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_MENUSELECT()      ORV_WM_ENTRY(WM_MENUSELECT, OrvSig_vuuh, void (CCmdTarget::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_ENTERMENULOOP()   ORV_WM_ENTRY(WM_ENTERMENULOOP, OrvSig_vb, void (CCmdTarget::*)(BOOL), OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP()    ORV_WM_ENTRY(WM_EXITMENULOOP, OrvSig_vb, void (CCmdTarget::*)(BOOL), OnExitMenuLoop)
#define ON_WM_STYLECHANGED()    ORV_WM_ENTRY(WM_STYLECHANGED, OrvSig_viSS, void (CCmdTarget::*)(int, LPSTYLESTRUCT), OnStyleChanged)
#define ON_WM_STYLECHANGING()   ORV_WM_ENTRY(WM_STYLECHANGING, OrvSig_viSS, void (CCmdTarget::*)(int, LPSTYLESTRUCT), OnStyleChanging)
#define ON_WM_HELPINFO()        ORV_WM_ENTRY(WM_HELP, OrvSig_bHELPINFO, BOOL (CCmdTarget::*)(HELPINFO*), OnHelpInfo)
#define ON_WM_DROPFILES()       ORV_WM_ENTRY(WM_DROPFILES, OrvSig_vDROP, void (CCmdTarget::*)(HDROP), OnDropFiles)
#define ON_WM_CHARTOITEM()      ORV_WM_ENTRY(WM_CHARTOITEM, OrvSig_iuLu, int (CCmdTarget::*)(UINT, CListBox*, UINT), OnCharToItem)
#define ON_WM_VKEYTOITEM()      ORV_WM_ENTRY(WM_VKEYTOITEM, OrvSig_iuLu, int (CCmdTarget::*)(UINT, CListBox*, UINT), OnVKeyToItem)
#define ON_WM_SIZING()          ORV_WM_ENTRY(WM_SIZING, OrvSig_vuR, void (CCmdTarget::*)(UINT, LPRECT), OnSizing)
#define ON_WM_MOVING()          ORV_WM_ENTRY(WM_MOVING, OrvSig_vuR, void (CCmdTarget::*)(UINT, LPRECT), OnMoving)
#define ON_WM_MENUCHAR()        ORV_WM_ENTRY(WM_MENUCHAR, OrvSig_luuM, LRESULT (CCmdTarget::*)(UINT, UINT, CMenu*), OnMenuChar)
#define ON_WM_MDIACTIVATE()     ORV_WM_ENTRY(WM_MDIACTIVATE, OrvSig_vbWW, void (CCmdTarget::*)(BOOL, CWnd*, CWnd*), OnMDIActivate)
#define ON_WM_ENTERSIZEMOVE()   ORV_WM_ENTRY(WM_ENTERSIZEMOVE, OrvSig_vv, void (CCmdTarget::*)(), OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE()    ORV_WM_ENTRY(WM_EXITSIZEMOVE, OrvSig_vv, void (CCmdTarget::*)(), OnExitSizeMove)
#define ON_WM_NCMBUTTONDOWN()   ORV_WM_ENTRY(WM_NCMBUTTONDOWN, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP()     ORV_WM_ENTRY(WM_NCMBUTTONUP, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMButtonUp)
#define ON_WM_NCMBUTTONDBLCLK() ORV_WM_ENTRY(WM_NCMBUTTONDBLCLK, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMButtonDblClk)
#define ON_WM_NCRBUTTONDBLCLK() ORV_WM_ENTRY(WM_NCRBUTTONDBLCLK, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcRButtonDblClk)
#define ON_WM_MBUTTONDBLCLK()   ORV_WM_ENTRY(WM_MBUTTONDBLCLK, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnMButtonDblClk)
#define ON_WM_NCMOUSEHOVER()    ORV_WM_ENTRY(WM_NCMOUSEHOVER, OrvSig_vuP, void (CCmdTarget::*)(UINT, CPoint), OnNcMouseHover)
#define ON_WM_INITMENU()        ORV_WM_ENTRY(WM_INITMENU, OrvSig_vM, void (CCmdTarget::*)(CMenu*), OnInitMenu)
#define ON_WM_ENTERIDLE()       ORV_WM_ENTRY(WM_ENTERIDLE, OrvSig_vuW, void (CCmdTarget::*)(UINT, CWnd*), OnEnterIdle)
#define ON_WM_TIMECHANGE()      ORV_WM_ENTRY(WM_TIMECHANGE, OrvSig_vv, void (CCmdTarget::*)(), OnTimeChange)
#define ON_WM_QUERYENDSESSION() ORV_WM_ENTRY(WM_QUERYENDSESSION, OrvSig_bv, BOOL (CCmdTarget::*)(), OnQueryEndSession)
#define ON_WM_ENDSESSION()      ORV_WM_ENTRY(WM_ENDSESSION, OrvSig_vb, void (CCmdTarget::*)(BOOL), OnEndSession)
#define ON_WM_DISPLAYCHANGE()   ORV_WM_ENTRY(WM_DISPLAYCHANGE, OrvSig_vuii, void (CCmdTarget::*)(UINT, int, int), OnDisplayChange)
