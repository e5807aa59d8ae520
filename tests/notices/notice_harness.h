// A harness that lets a handler free the control that called it at every
// notice a user's gesture reaches.
//
// Each class under test has a fixture (made fresh for every run) and
// gestures of real input. A gesture runs once to record its points: every
// notice, command or hook the toolkit sends through its notifying helpers
// (the probe), every notice sent to the fixture's owner windows (WM_COMMAND,
// WM_NOTIFY, registered messages; seen after the owner's own handling), and
// every command routed to a fixture frame, and every hook a program may
// override on the objects a fixture makes (Hooked<Class>, below), as the
// hook returns. Then, for each point and each
// handler kind, a fresh fixture runs the gesture again, and at that point
// the fixture's handler deletes the sender, or rebuilds what holds it. A
// fault (use of a deleted object), a window left behind or a heap message
// (the program runs under the checking heap) fails the run, which is named
// by class, gesture, point and handler kind. Unless told to replay every
// point (ORVISK_NOTICE_HARNESS=full), a run replays four of the notices,
// spread from the first to the last, and each hook's first points
// (ORVISK_NOTICE_HOOK_OCCURRENCES, default one), these with the handler that
// deletes the sender alone: a hook's point is found again by its label and
// its count, a notice's by its number among the notices, however often the
// hooks are called.
//
// Each gesture's recording runs three ways: paced through SendInput, paced
// through the X server (whose pointer grab keeps a held button's moves on
// the pressed window), and through the X server in one burst (every event
// sent with no wait, as a busy program receives them). The points reached,
// in order, and the end state (visible windows, focus, capture and what the
// fixture's State() tells) are compared: the table names the first
// difference (ORVISK_NOTICE_WAYS=strict makes one fail the run). The
// replays run on the first way. A gesture that chooses (a command, a colour, a date, a
// value) has a check, run after each recording, that the choice took
// effect.
//
// Gestures are written against the way in force: their input goes through
// the helpers of input_helpers.h (which follow the input path), and their
// pauses are skipped in a burst (Burst()). A gesture that must read a
// window the input opened before it aims its next events calls Sync(); a
// hold the toolkit times (a show delay) is Hold().
//
// Fixtures register with NOTICE_CLASS in a file of their area:
//
//     class ButtonFixture : public notice_harness::Fixture { ... };
//     NOTICE_CLASS(CRAZPButton, ButtonFixture,
//                  {{"click", [](Fixture& f) { ... }}, {"double click", ...}});
#pragma once
#include <afxwin.h>

#include "input_helpers.h"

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
    // What the end of a gesture shows besides the windows, the focus and
    // the capture (the selection, the active tab or item, a value), compared
    // across the ways; read once the gesture is done, before Destroy.
    virtual std::string State() { return std::string(); }
    // One round of the fixture's message pump (the framework's loop
    // pre-translates).
    virtual void PumpOnce();
    // The windows whose received notices are points (the owner, parent or
    // frame that a program's handlers live in).
    std::vector<HWND> owners;
};

using GestureFn = std::function<void(Fixture&)>;
// Whether a gesture's choice took effect: empty when it did, else what is
// wrong.
using CheckFn = std::function<std::string(Fixture&)>;

struct Gesture
{
    std::string name;
    GestureFn run;
    // Run after each recording (no handler), before the fixture goes.
    CheckFn check = nullptr;
    // A fault this gesture finds in the toolkit, not yet mended: the gesture
    // is skipped with this text unless ORVISK_NOTICE_KNOWN_FAULTS=run.
    const char* pszKnownFault = nullptr;
    // A fault the gesture finds in a burst only: the burst's check is
    // reported with this text, not failed, unless
    // ORVISK_NOTICE_KNOWN_FAULTS=run.
    const char* pszKnownBurstFault = nullptr;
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
// that read the sender's windows to place input stop reading them. In a
// burst, the input sent so far is handled first (Sync): what the gesture
// reads next is what that input made.
bool HandlerActed();

// Whether the run's gesture comes in one burst: its pauses are skipped.
bool Burst();

// The pace of the run's way, for the input helpers that take one.
orvisk_test::Pace GesturePace();

// In a burst: handles the input sent so far (the gesture reads a window it
// opened); paced: nothing, each event was handled already.
void Sync();

// A hold that is part of the gesture (a delay the toolkit times): the input
// sent so far is handled, then dwMs pass, pumping.
void Hold(DWORD dwMs);

// Runs fn with no point counted (a gesture reads where a popup's items lie,
// opening it and closing it again as a program does, before its input).
void Unrecorded(const std::function<void()>& fn);

// Whether the run reached a point of this label ("command 40108",
// "WM_COMMAND 300/0", ...): for a check.
bool Reached(const std::string& label);

// The hooks a program may override on a toolkit class, as points: a
// fixture makes its object as Hooked<Class> (a subclass of its own as
// Hooked<Subclass, Class>), whose overrides (notice_hooks.h, generated by
// tools/gen-notice-hooks.py from the checker's hooks) call the class's own
// and then reach the point "hook Class::Hook": a handler there acts as the
// hook returns into the toolkit code that called it.
template <class T>
using HookType = T;
template <class TToolkit>
struct HookMixin;
template <class T, class TToolkit = T>
using Hooked = typename HookMixin<TToolkit>::template On<T>;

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

#include "notice_hooks.h"
