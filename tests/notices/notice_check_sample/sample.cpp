// Places tools/check-notices.py must list, each marked "expect: <kind>" on
// its line, and places it must let pass (the rest).
#include <afxwin.h>

#include "RAZPNotify.h"

static UINT s_nSampleMsg = ::RegisterWindowMessageA("SampleNotice");

class CSampleBar : public CWnd
{
public:
    virtual void OnPicked() {}                    // an event hook
    virtual void Rearrange() { OnPicked(); }      // notifies in turn
    virtual void Resize() { m_nState = 0; }       // neither
    virtual int Measure() const { return 1; }     // a query
    virtual void Paint(CDC* pDC) { (void)pDC; }  // draws

    void BareHook() { OnPicked(); m_nState = 1; }                        // expect: hook
    void ThisHook() { this->OnPicked(); m_nState = 1; }                  // expect: hook
    void OtherHook(CSampleBar* p) { p->OnPicked(); m_nState = 2; }       // expect: hook
    void ReferenceHook(CSampleBar& r) { r.OnPicked(); m_nState = 2; }    // expect: hook
    void InTurn(CSampleBar* p) { p->Rearrange(); m_nState = 3; }         // expect: hook
    void PointerAfter(CSampleBar* p, CSampleBar* q) { p->OnPicked(); q->Resize(); }  // expect: hook
    void Plain(CSampleBar* p) { p->Resize(); m_nState = 3; }
    void LastThing(CSampleBar* p) { m_nState = 4; p->OnPicked(); }
    void Returned(CSampleBar* p) { return p->OnPicked(); }
    void Marked(CSampleBar* p)
    {
        // last act: the sample says so
        p->OnPicked();
        m_nState = 5;
    }
    void Guarded(CSampleBar* p)
    {
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { p->OnPicked(); }))
            return;
        m_nState = 6;
    }
    void GuardGoesOn(CSampleBar* p)
    {
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] {
                p->OnPicked();  // expect: hook
                m_nState = 7;
            }))
            return;
    }
    void GuardIgnored(CSampleBar* p)
    {
        CRAZPSenderGuard guard(this);
        RAZPNotify(guard, [&] { p->OnPicked(); });  // expect: hook
        m_nState = 8;
    }
    template <class Fn>
    BOOL CallGuarded(Fn fn)
    {
        CRAZPSenderGuard guard(this);
        return RAZPNotify(guard, fn);
    }
    void ThroughWrapper(CSampleBar* p)
    {
        if (!CallGuarded([&] { p->OnPicked(); }))
            return;
        m_nState = 6;
    }
    void Query(CSampleBar* p) { m_nState = p->Measure(); m_nState++; }
    void Draw(CSampleBar* p, CDC* pDC) { p->Paint(pDC); m_nState++; }
    void Qualified() { CSampleBar::OnPicked(); m_nState = 9; }
    void Loop(CSampleBar* p)
    {
        for (int i = 0; i < 2; i++) {
            m_nState += i;
            p->OnPicked();  // expect: hook
        }
    }
    void SendVariable(HWND hwnd, UINT nMsg) { ::SendMessage(hwnd, nMsg, 0, 0); m_nState = 10; }  // expect: send
    void SendRegistered(CWnd* pOwner) { pOwner->SendMessage(s_nSampleMsg, 0, 0); m_nState = 11; }  // expect: send
    void SendSelf() { SendMessage(WM_CLOSE); m_nState = 11; }                                    // expect: send
    void SendChild() { m_wndChild.SendMessage(WM_SETREDRAW, 0, 0); m_nState = 12; }
    void SendQuery(CWnd* p) { m_nState = (int)p->SendMessage(WM_GETTEXTLENGTH, 0, 0); m_nState++; }
    // A drawing request (the parent paints into our DC) is no notice.
    void SendDrawing(CWnd* p, HDC hdc) { p->SendMessage(WM_ERASEBKGND, (WPARAM)hdc, 0); m_nState = 16; }
    void Guarded(HWND hwnd)
    {
        CRAZPSenderGuard guard(this);
        if (!RAZPSendNotice(guard, hwnd, WM_COMMAND, 0, 0))
            return;
        m_nState = 12;
    }
    void Callback() { m_pfnCallback(1); m_nState = 13; }   // expect: callback
    void TellOwner(CWnd* pOwner) { pOwner->SendMessage(s_nSampleMsg, 0, 0); }
    void AfterTelling(CWnd* pOwner) { TellOwner(pOwner); m_nState = 15; }  // expect: hook
    void Input() { POINT pt; ::GetCursorPos(&pt); m_nState = pt.x; }  // expect: input
    void Keys() { m_nState = ::GetAsyncKeyState(VK_CONTROL); }       // expect: input
    void InputMarked()
    {
        POINT pt;
        ::GetCursorPos(&pt);  // present state: the sample polls
        m_nState = pt.x;
    }

    int m_nState = 0;
    void (*m_pfnCallback)(int) = nullptr;
    CWnd m_wndChild;
    CWnd* m_pOwnerWnd = nullptr;     // expect: pointer
    CSampleBar* m_pNext = nullptr;   // kept: the sample clears it with the bar
    CWnd* m_pMade = nullptr;         // owned: made and destroyed by the bar
    const char* m_pszName = nullptr;
};

static CSampleBar* s_pLastBar = nullptr;  // expect: pointer

// A bar held by value runs its own class's code: no program overrides it.
class CSampleHolder : public CSampleBar
{
public:
    void OwnObject() { m_child.OnPicked(); m_nState = 14; }
    void OwnObjectInTurn() { m_child.Rearrange(); m_nState = 14; }  // expect: hook
    CSampleBar m_child;
};

template <class TBase>
class CSampleShell : public TBase
{
public:
    void Dependent() { this->OnPicked(); m_nShell = 1; }  // expect: hook
    void Done() { this->OnPicked(); }
    int m_nShell = 0;
};

template class CSampleShell<CSampleBar>;
