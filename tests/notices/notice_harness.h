// A harness that lets a handler free the control that called it at every
// notice a user's gesture reaches.
//
// Each class under test has a fixture (made fresh for every run) and
// gestures of real input. A gesture runs once to record its points: every
// notice, command or hook the toolkit sends through its notifying helpers
// (the probe), every notice sent to the fixture's owner windows (WM_COMMAND,
// WM_NOTIFY, registered messages; seen after the owner's own handling), and
// every command routed to a fixture frame. Then, for each point and each
// handler kind, a fresh fixture runs the gesture again, and at that point
// the fixture's handler deletes the sender, or rebuilds what holds it. A
// fault (use of a deleted object), a window left behind or a heap message
// (the program runs under the checking heap) fails the run, which is named
// by class, gesture, point and handler kind.
//
// Fixtures register with NOTICE_CLASS in a file of their area:
//
//     class ButtonFixture : public notice_harness::Fixture { ... };
//     NOTICE_CLASS(CRAZPButton, ButtonFixture,
//                  {{"click", [](Fixture& f) { ... }}, {"double click", ...}});
#pragma once
#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace notice_harness {

class Fixture
{
public:
    virtual ~Fixture() = default;
    // Makes, shows and activates the windows; false: the run cannot start.
    virtual bool Build() = 0;
    // What a handler that deletes the sender does (its window destroyed, the
    // object deleted; an element taken out of its holder and deleted).
    virtual void DeleteSender() = 0;
    // What a handler that rebuilds what holds the sender does (the bar,
    // panel, page or list emptied and filled anew). By default: deletes it.
    virtual void RebuildHolder() { DeleteSender(); }
    // Destroys everything left; runs after either handler too.
    virtual void Destroy() = 0;
    // The windows whose received notices are points (the owner, parent or
    // frame that a program's handlers live in).
    std::vector<HWND> owners;
};

using GestureFn = std::function<void(Fixture&)>;

struct Gesture
{
    std::string name;
    GestureFn run;
};

struct ClassUnderTest
{
    std::string name;
    std::function<std::unique_ptr<Fixture>()> make;
    std::vector<Gesture> gestures;
};

std::vector<ClassUnderTest>& Classes();

struct Registrar
{
    Registrar(const char* pszName, std::function<std::unique_ptr<Fixture>()> make, std::vector<Gesture> gestures)
    {
        Classes().push_back({pszName, std::move(make), std::move(gestures)});
    }
};

#define NOTICE_HARNESS_CAT2(a, b) a##b
#define NOTICE_HARNESS_CAT(a, b) NOTICE_HARNESS_CAT2(a, b)
#define NOTICE_CLASS(NAME, FIXTURE, ...)                                                                     \
    static ::notice_harness::Registrar NOTICE_HARNESS_CAT(s_noticeClass, __LINE__)(                          \
        #NAME, [] { return std::unique_ptr<::notice_harness::Fixture>(new FIXTURE); }, \
        std::vector<::notice_harness::Gesture> __VA_ARGS__)

// A point reached outside the probe and the owner windows (a hook a test
// frame overrides); counts as the others do.
void Point(const std::string& label);

// Whether the run's handler has acted (the sender may be gone): gestures
// that read the sender's windows to place input stop reading them.
bool HandlerActed();

// A frame class whose routed commands are points.
template <class TFrame>
class NoticeFrame : public TFrame
{
public:
    using TFrame::TFrame;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        const BOOL bHandled = TFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == CN_COMMAND && pHandlerInfo == NULL)
            Point("command " + std::to_string(nID));
        return bHandled;
    }
};

// A top-level window to own the controls under test (its notices are
// points once it is in a fixture's owners).
class OwnerWnd : public CWnd
{
public:
    BOOL Make(const RECT& rect, DWORD dwStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
};

}  // namespace notice_harness
