// The harness's runs: record a gesture's points, replay it with a deleting
// or rebuilding handler at each, and fail on a fault, a window left behind
// or (from the checking heap) a damaged heap.
#include "notice_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "poisoned_delete.h"
#include "window_helpers.h"

namespace notice_harness {

std::vector<ClassUnderTest>& Classes()
{
    static std::vector<ClassUnderTest> classes;
    return classes;
}

namespace {

// The ways a gesture's input comes.
enum class Way
{
    PacedSendInput,
    PacedXServer,
    BurstXServer,
};
const Way kWays[] = {Way::PacedSendInput, Way::PacedXServer, Way::BurstXServer};

const char* WayName(Way way)
{
    return way == Way::PacedSendInput ? "paced through SendInput"
           : way == Way::PacedXServer ? "paced through the X server"
                                      : "in one burst through the X server";
}

enum class HandlerKind
{
    None,
    DeleteSender,
    RebuildHolder,
};

const char* HandlerName(HandlerKind kind)
{
    return kind == HandlerKind::DeleteSender ? "deletes the sender"
           : kind == HandlerKind::RebuildHolder ? "rebuilds its holder"
                                                 : "none";
}

// The run in progress.
struct RunState
{
    Fixture* pFixture = nullptr;
    bool bCounting = false;
    bool bInHandler = false;
    bool bActed = false;
    int nPoints = 0;
    int nNotices = 0;  // the points but the hooks'
    int nTarget = 0;   // 0: recording; else the number of the notice to act at
    // A replay that targets a hook's point: the nth time this label is
    // reached (a hook's calls vary in number with the moves, its label does
    // not).
    std::string targetLabel;
    int nTargetOccurrence = 0;
    int nLabelOccurrences = 0;
    HandlerKind kind = HandlerKind::None;
    std::vector<std::string> labels;
    std::vector<bool> insideSystemNotice;  // per recorded point
    std::vector<bool> fromTooltip;         // per recorded point: a tooltip's notice
    std::vector<bool> recurring;           // per recorded point: a recurring notice
    bool bTooltipNotice = false;           // the point being reached is a tooltip's notice
    bool bRecurringNotice = false;         // the point being reached is a recurring notice
    int nSystemNoticeDepth = 0;
    int nTooltipNoticeDepth = 0;           // tooltip notices being handled
    struct Notice
    {
        bool bSystemSheet;  // the system's own message (IsSystemsOwnMessage)
        bool bTooltip;
    };
    std::vector<Notice> systemNoticeStack;  // per WM_NOTIFY being handled
    std::string actedAt;
    std::string name;  // class / gesture / point / kind, for a fault's report
    bool bBurst = false;      // the run's way is a burst
    bool bInGesture = false;  // the gesture runs (its pauses are skipped in a burst)
};

RunState g_run;

// A hook's point (notice_hooks.h).
bool IsHookPoint(const std::string& label)
{
    return label.compare(0, 5, "hook ") == 0;
}

void ReachPoint(const std::string& label)
{
    if (!g_run.bCounting || g_run.bInHandler || g_run.pFixture == nullptr)
        return;
    g_run.nPoints++;
    if (g_run.nTarget == 0)
    {
        g_run.labels.push_back(label);
        g_run.insideSystemNotice.push_back(g_run.nSystemNoticeDepth > 0);
        g_run.fromTooltip.push_back(g_run.bTooltipNotice || g_run.nTooltipNoticeDepth > 0);
        g_run.recurring.push_back(g_run.bRecurringNotice);
        return;
    }
    // A notice's point is counted among the notices alone: how often a
    // hook is called (at each move) does not move it.
    const bool bHook = IsHookPoint(label);
    g_run.nNotices += !bHook;
    if (g_run.bActed)
        return;
    if (!g_run.targetLabel.empty())
    {
        if (label != g_run.targetLabel || ++g_run.nLabelOccurrences != g_run.nTargetOccurrence)
            return;
        g_run.targetLabel.clear();
        g_run.nTarget = -1;
    }
    else if (bHook || g_run.nNotices != g_run.nTarget)
        return;
    // A replay counts its points anew, and how many come before the system
    // sheet's notice may differ from the recording (one more mouse move or
    // paint): a point reached inside that notice is the system's, whatever
    // its number, and the handler acts at the next one instead.
    if (g_run.nSystemNoticeDepth > 0)
    {
        g_run.nTarget = g_run.nNotices + 1;
        return;
    }
    g_run.bInHandler = true;
    g_run.actedAt = label;
    if (g_run.kind == HandlerKind::DeleteSender)
        g_run.pFixture->DeleteSender();
    else
        g_run.pFixture->RebuildHolder();
    g_run.bInHandler = false;
    g_run.bActed = true;
}

void NoticeProbe(const char* pszFile, int nLine, const CRAZPSenderGuard& guard)
{
    const char* pszBase = std::strrchr(pszFile, '/');
    const char* pszBack = std::strrchr(pszFile, '\\');
    if (pszBack != nullptr && (pszBase == nullptr || pszBack > pszBase))
        pszBase = pszBack;
    g_run.bRecurringNotice = CRAZPRecurringNotice::IsRecurring(guard) != FALSE;
    ReachPoint(std::string(pszBase != nullptr ? pszBase + 1 : pszFile) + ":" + std::to_string(nLine));
    g_run.bRecurringNotice = false;
}

std::string MessageLabel(UINT nMsg, WPARAM wParam)
{
    char szName[128] = "";
    if (nMsg == WM_COMMAND)
        return "WM_COMMAND " + std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam));
    if (nMsg == WM_NOTIFY)
        return "WM_NOTIFY " + std::to_string(wParam);
    // A registered message's name is in the atom table it shares with the
    // clipboard formats.
    if (::GetClipboardFormatNameA(nMsg, szName, sizeof(szName)) > 0)
        return szName;
    return "message " + std::to_string(nMsg);
}

// Whether a notice comes from one of the system's common controls (a tab
// control, a list view, a trackbar, a tooltip, ..., or the property sheet, whose tab
// control has the id 0x3020): what such a control does after its own notice
// is the system's, not the toolkit's; the toolkit's notices are points of
// their own.
bool IsSystemPropertySheet(HWND hwnd)
{
    char szClass[64] = "";
    if (hwnd == NULL || ::GetClassNameA(hwnd, szClass, sizeof(szClass)) == 0 || std::strcmp(szClass, "#32770") != 0)
        return false;
    HWND hwndTabs = ::GetDlgItem(hwnd, 0x3020);
    return hwndTabs != NULL && ::GetClassNameA(hwndTabs, szClass, sizeof(szClass)) > 0 &&
           std::strcmp(szClass, "SysTabControl32") == 0;
}

bool FromSystemControl(UINT nMsg, LPARAM lParam)
{
    HWND hwndFrom = NULL;
    if (nMsg == WM_NOTIFY && lParam != 0)
        hwndFrom = ((const NMHDR*)lParam)->hwndFrom;
    else if (nMsg == WM_COMMAND)
        hwndFrom = (HWND)lParam;
    char szClass[64] = "";
    if (hwndFrom == NULL || ::GetClassNameA(hwndFrom, szClass, sizeof(szClass)) == 0)
        return false;
    if (std::strncmp(szClass, "Sys", 3) == 0 || std::strncmp(szClass, "msctls_", 7) == 0 ||
        std::strcmp(szClass, "tooltips_class32") == 0)
        return true;
    return IsSystemPropertySheet(hwndFrom);
}

bool IsTooltip(HWND hwnd)
{
    char szClass[64] = "";
    ::GetClassNameA(hwnd, szClass, sizeof(szClass));
    return std::strcmp(szClass, "tooltips_class32") == 0 || std::strstr(szClass, "ToolTip") != nullptr;
}

// Whether a notice comes from a tooltip: when it comes goes with the hover
// timing, which the ways do not share.
bool FromTooltip(UINT nMsg, LPARAM lParam)
{
    return nMsg == WM_NOTIFY && lParam != 0 && IsTooltip(((const NMHDR*)lParam)->hwndFrom);
}

bool IsEditControl(HWND hwnd)
{
    char szClass[64] = "";
    return hwnd != NULL && ::GetClassNameA(hwnd, szClass, sizeof(szClass)) > 0 && _stricmp(szClass, "Edit") == 0;
}

bool IsListView(HWND hwnd)
{
    char szClass[64] = "";
    return ::GetClassNameA(hwnd, szClass, sizeof(szClass)) > 0 && std::strcmp(szClass, "SysListView32") == 0;
}

// Whether a sent message is the system's own: a control's notice or request
// that the system's control goes on with after the toolkit's code answers it,
// and does not survive being destroyed there. A page's activation runs inside
// the system property sheet's own notice (PSN_SETACTIVE, PSN_KILLACTIVE, ...);
// an edit control goes on after its EN_ notices (EN_UPDATE, EN_CHANGE, ...)
// with what it freed; a list view sorts on after each call of the compare
// callback it was given; the system's tooltip control shows, places or
// hides itself after each of its notices (TTN_GETDISPINFO, TTN_SHOW, ...).
bool IsSystemTooltip(HWND hwnd)
{
    char szClass[64] = "";
    return hwnd != NULL && ::GetClassNameA(hwnd, szClass, sizeof(szClass)) > 0 &&
           std::strcmp(szClass, "tooltips_class32") == 0;
}

bool IsSystemsOwnMessage(const CWPSTRUCT& msg)
{
    if (msg.message == WM_NOTIFY)
        return msg.lParam != 0 && (IsSystemPropertySheet(((const NMHDR*)msg.lParam)->hwndFrom) ||
                                   IsSystemTooltip(((const NMHDR*)msg.lParam)->hwndFrom));
    if (msg.message == WM_COMMAND)
        return msg.lParam != 0 && IsEditControl((HWND)msg.lParam);
    if (msg.message == LVM_SORTITEMS || msg.message == LVM_SORTITEMSEX)
        return IsListView(msg.hwnd);
    return false;
}

// The messages whose handling is tracked: each is pushed when it is sent and
// popped when it returns (whatever its window became meanwhile).
bool IsTrackedMessage(UINT nMsg)
{
    return nMsg == WM_NOTIFY || nMsg == WM_COMMAND || nMsg == LVM_SORTITEMS || nMsg == LVM_SORTITEMSEX;
}

// Points reached inside the system's own message (IsSystemsOwnMessage) are
// recorded as the system's and not replayed. Points reached inside a
// tooltip's notice are marked: they come with the hover timing.
LRESULT CALLBACK SystemNoticeEnterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
    if (nCode == HC_ACTION && IsTrackedMessage(pMsg->message))
    {
        const bool bSystems = IsSystemsOwnMessage(*pMsg);
        const bool bTooltip = FromTooltip(pMsg->message, pMsg->lParam);
        g_run.systemNoticeStack.push_back({bSystems, bTooltip});
        g_run.nSystemNoticeDepth += bSystems;
        g_run.nTooltipNoticeDepth += bTooltip;
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

void LeaveSystemNotice(UINT nMsg)
{
    if (!IsTrackedMessage(nMsg) || g_run.systemNoticeStack.empty())
        return;
    g_run.nSystemNoticeDepth -= g_run.systemNoticeStack.back().bSystemSheet;
    g_run.nTooltipNoticeDepth -= g_run.systemNoticeStack.back().bTooltip;
    g_run.systemNoticeStack.pop_back();
}

LRESULT CALLBACK OwnerNoticeHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* pRet = (const CWPRETSTRUCT*)lParam;
    if (nCode == HC_ACTION)
        LeaveSystemNotice(pRet->message);
    if (nCode == HC_ACTION && g_run.bCounting && g_run.pFixture != nullptr &&
        (pRet->message == WM_COMMAND || pRet->message == WM_NOTIFY || pRet->message >= 0xC000) &&
        !FromSystemControl(pRet->message, pRet->lParam))
    {
        const std::vector<HWND>& owners = g_run.pFixture->owners;
        for (HWND hwnd : owners)
        {
            if (hwnd == pRet->hwnd)
            {
                g_run.bTooltipNotice = FromTooltip(pRet->message, pRet->lParam);
                ReachPoint(MessageLabel(pRet->message, pRet->wParam));
                g_run.bTooltipNotice = false;
                break;
            }
        }
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// The return addresses above a fault, for the symbols of the program.
void PrintCallers(CONTEXT context)
{
#if defined(_M_X64) || defined(__x86_64__)
    std::fprintf(stderr, "notice harness: callers");
    for (int i = 0; i < 16 && context.Rip != 0; i++)
    {
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION pFunction = ::RtlLookupFunctionEntry(context.Rip, &imageBase, NULL);
        if (pFunction == NULL)
            break;
        void* pHandlerData = NULL;
        DWORD64 establisher = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, pFunction, &context, &pHandlerData,
                           &establisher, NULL);
        std::fprintf(stderr, " %p", (void*)context.Rip);
    }
    std::fprintf(stderr, "\n");
#else
    (void)context;
#endif
}

LONG CALLBACK ReportFault(EXCEPTION_POINTERS* pInfo)
{
    const DWORD dwCode = pInfo->ExceptionRecord->ExceptionCode;
    if (dwCode == EXCEPTION_ACCESS_VIOLATION || dwCode == EXCEPTION_STACK_OVERFLOW)
    {
        std::fprintf(stderr, "notice harness: fault 0x%lx at %p in run %s\n", dwCode,
                     pInfo->ExceptionRecord->ExceptionAddress, g_run.name.c_str());
        PrintCallers(*pInfo->ContextRecord);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// Every window of this thread: the top-level ones and their descendants.
std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* pList = (std::vector<HWND>*)lParam;
            pList->push_back(hwnd);
            ::EnumChildWindows(
                hwnd,
                [](HWND hwndChild, LPARAM lParamChild) -> BOOL {
                    ((std::vector<HWND>*)lParamChild)->push_back(hwndChild);
                    return TRUE;
                },
                lParam);
            return TRUE;
        },
        (LPARAM)&windows);
    return windows;
}

std::string WindowName(HWND hwnd)
{
    char szClass[80] = "";
    ::GetClassNameA(hwnd, szClass, sizeof(szClass));
    CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
    std::string name = szClass;
    if (pWnd != NULL && pWnd->GetRuntimeClass() != NULL)
        name += std::string(" (") + pWnd->GetRuntimeClass()->m_lpszClassName + ")";
    return name;
}

struct RunResult
{
    bool bBuilt = false;
    bool bActed = false;
    int nPoints = 0;
    std::vector<std::string> labels;
    std::vector<bool> insideSystemNotice;
    std::vector<bool> fromTooltip;
    std::vector<bool> recurring;
    std::vector<std::string> problems;
    std::string state;     // the end state (no handler)
    std::string checked;   // what the gesture's check found wrong
};

void Settle()
{
    for (int i = 0; i < 4; i++)
    {
        orvisk_test::DispatchPending();
        ::Sleep(1);
    }
}

// The end state of a run: the thread's visible windows (but tooltips, which
// come and go with the hover timing), the focus, the capture and the
// fixture's own.
std::string EndState(Fixture& fixture)
{
    std::vector<std::string> shown;
    for (HWND hwnd : ThreadWindows())
        if (::IsWindowVisible(hwnd) && !IsTooltip(hwnd))
            shown.push_back(WindowName(hwnd));
    std::sort(shown.begin(), shown.end());
    std::string state = "windows:";
    for (const std::string& name : shown)
        state += " [" + name + "]";
    const HWND hwndFocus = ::GetFocus();
    state += "; focus: " + (hwndFocus != NULL ? WindowName(hwndFocus) : std::string("none"));
    const HWND hwndCapture = ::GetCapture();
    state += "; capture: " + (hwndCapture != NULL ? WindowName(hwndCapture) : std::string("none"));
    const std::string own = fixture.State();
    if (!own.empty())
        state += "; " + own;
    return state;
}

// Where a replay's handler acts: at the point of this number, or (a hook's
// point) at the nth time its label is reached.
struct Target
{
    int nPoint = 0;  // 0: recording
    std::string label;
    int nOccurrence = 0;
};

std::string TargetName(const Target& target)
{
    if (!target.label.empty())
        return target.label + " #" + std::to_string(target.nOccurrence);
    return "point " + std::to_string(target.nPoint);
}

RunResult RunOnce(const ClassUnderTest& cls, const Gesture& gesture, const Target& target, HandlerKind kind,
                  Way way = Way::PacedSendInput)
{
    const int nTarget = target.nPoint;
    RunResult result;
    orvisk_test::ScopedInputPath path(way == Way::PacedSendInput ? orvisk_test::InputPath::SendInput
                                                                 : orvisk_test::InputPath::XServer);
    orvisk_test::ParkCursor();
    Settle();
    std::set<HWND> before;
    for (HWND hwnd : ThreadWindows())
        before.insert(hwnd);
    orvisk_test::FaultCounter faults;
    {
        std::unique_ptr<Fixture> pFixture = cls.make();
        g_run = RunState();
        g_run.nTarget = nTarget;
        g_run.targetLabel = target.label;
        g_run.nTargetOccurrence = target.nOccurrence;
        g_run.kind = kind;
        g_run.bBurst = way == Way::BurstXServer;
        g_run.name = cls.name + " / " + gesture.name + " / " +
                     (nTarget == 0 ? std::string("recording ") + WayName(way) : TargetName(target)) +
                     " / " + HandlerName(kind);
        if (!pFixture->Build())
        {
            result.problems.push_back("the fixture was not built");
            pFixture->Destroy();
            return result;
        }
        result.bBuilt = true;
        // Through the X server the keys go to the window under the pointer:
        // it rests in a corner of the fixture's first window instead of off
        // the windows.
        RECT rectOwner;
        if (way != Way::PacedSendInput && !pFixture->owners.empty() &&
            ::GetWindowRect(::GetAncestor(pFixture->owners[0], GA_ROOT), &rectOwner))
            orvisk_test::MoveCursorTo({rectOwner.right - 3, rectOwner.bottom - 3});
        // What the building set off (a notice it posted, the shell's answer
        // to a bar it docked) is handled on every way before the gesture's
        // points count: it is not the gesture's.
        Settle();
        g_run.pFixture = pFixture.get();
        g_run.bCounting = true;
        g_run.bInGesture = true;
        gesture.run(*pFixture);
        Sync();
        g_run.bInGesture = false;
        Settle();
        if (nTarget == 0)
        {
            result.state = EndState(*pFixture);
            if (gesture.check)
                result.checked = gesture.check(*pFixture);
        }
        g_run.bCounting = false;
        result.nPoints = g_run.nPoints;
        result.labels = g_run.labels;
        result.insideSystemNotice = g_run.insideSystemNotice;
        result.fromTooltip = g_run.fromTooltip;
        result.recurring = g_run.recurring;
        result.bActed = g_run.bActed;
        if (g_run.bActed)
            result.labels.push_back(g_run.actedAt);
        pFixture->Destroy();
        g_run.pFixture = nullptr;
    }
    // Input still held (a button, a modifier) must not reach the next run.
    if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    if (::GetAsyncKeyState(VK_RBUTTON) & 0x8000)
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    if (::GetCapture() != NULL)
        ::ReleaseCapture();
    Settle();
    if (faults.Faults() != 0)
        result.problems.push_back(std::to_string(faults.Faults()) + " fault(s)");
    if (nTarget != 0)
    {
        for (HWND hwnd : ThreadWindows())
            if (before.find(hwnd) == before.end())
                result.problems.push_back("window left behind: " + WindowName(hwnd));
        for (HWND hwnd : ThreadWindows())
            if (before.find(hwnd) == before.end())
                ::DestroyWindow(hwnd);
    }
    return result;
}

// How many of a hook's points a run replays (ORVISK_NOTICE_HOOK_OCCURRENCES,
// default 1): a hook called at every move is tried where it is first
// reached, not at each move.
int HookOccurrences()
{
    const char* psz = std::getenv("ORVISK_NOTICE_HOOK_OCCURRENCES");
    const int n = psz != nullptr ? std::atoi(psz) : 1;
    return n > 0 ? n : 1;
}

// A point a run replays, and its number in the recording.
struct Replay
{
    Target target;
    int nRecorded;
};

// Whether every point is replayed with both handler kinds
// (ORVISK_NOTICE_HARNESS=full).
bool FullRun()
{
    const char* pszMode = std::getenv("ORVISK_NOTICE_HARNESS");
    return pszMode != nullptr && std::strcmp(pszMode, "full") == 0;
}

// Which handler kinds a point is replayed with: both, but at a hook's point
// outside a full run only the one that deletes the sender (a holder rebuilt
// there deletes the same sender first).
int KindsAt(const Replay& replayed)
{
    return replayed.target.label.empty() || FullRun() ? 2 : 1;
}

// Which points a run replays: all of them (ORVISK_NOTICE_HARNESS=full),
// none (=record: the recordings alone, compared and checked), or at most
// kFastPoints of the notices spread from the first to the last and each
// hook's first HookOccurrences() points. A hook's point is replayed as its
// label's nth time, a notice's as its number.
std::vector<Replay> PointsToReplay(const RunResult& recorded)
{
    constexpr int kFastPoints = 4;
    std::vector<Replay> replays;
    const char* pszMode = std::getenv("ORVISK_NOTICE_HARNESS");
    if (pszMode != nullptr && std::strcmp(pszMode, "record") == 0)
        return replays;
    const bool bFull = FullRun();
    const int nPoints = std::min(recorded.nPoints, (int)recorded.labels.size());
    std::vector<int> notices;  // their numbers among all points
    std::map<std::string, int> occurrences;
    for (int k = 1; k <= nPoints; k++)
    {
        const std::string& label = recorded.labels[k - 1];
        if (!IsHookPoint(label))
        {
            notices.push_back(k);
            continue;
        }
        const int n = ++occurrences[label];
        if (bFull || n <= HookOccurrences())
            replays.push_back({{-1, label, n}, k});
    }
    const int nNotices = (int)notices.size();
    for (int i = 0; i < nNotices; i++)
    {
        const bool bSpread = nNotices <= kFastPoints ||
                             [&] {
                                 for (int j = 0; j < kFastPoints; j++)
                                     if (i == (nNotices - 1) * j / (kFastPoints - 1))
                                         return true;
                                 return false;
                             }();
        if (bFull || bSpread)
            replays.push_back({{i + 1, std::string(), 0}, notices[i]});
    }
    std::sort(replays.begin(), replays.end(),
              [](const Replay& a, const Replay& b) { return a.nRecorded < b.nRecorded; });
    // Only the points whose label holds this text (ORVISK_NOTICE_ONLY): one
    // hook's points, say, when an earlier point's fault ends the program.
    if (const char* pszOnly = std::getenv("ORVISK_NOTICE_ONLY"))
        replays.erase(std::remove_if(replays.begin(), replays.end(),
                                     [&](const Replay& replay) {
                                         return recorded.labels[replay.nRecorded - 1].find(pszOnly) ==
                                                std::string::npos;
                                     }),
                      replays.end());
    return replays;
}

void WriteTableRow(const std::string& row)
{
    std::printf("TABLE | %s\n", row.c_str());
    const char* pszDir = std::getenv("ORVISK_TEST_OUTPUT");
    if (pszDir == nullptr)
        return;
    const std::string path = std::string(pszDir) + "\\notice_harness_table.txt";
    if (FILE* f = std::fopen(path.c_str(), "a"))
    {
        std::fprintf(f, "%s\n", row.c_str());
        std::fclose(f);
    }
}

struct Case
{
    size_t nClass;
    size_t nGesture;
};

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (size_t c = 0; c < Classes().size(); c++)
        for (size_t g = 0; g < Classes()[c].gestures.size(); g++)
            cases.push_back({c, g});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    const ClassUnderTest& cls = Classes()[info.param.nClass];
    std::string name = cls.name + "_" + cls.gestures[info.param.nGesture].name;
    for (char& c : name)
        if (!std::isalnum((unsigned char)c))
            c = '_';
    return name + "_" + std::to_string(info.index);
}

class NoticeHarness : public ::testing::TestWithParam<Case>
{
protected:
    static void SetUpTestSuite()
    {
        s_hHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, OwnerNoticeHook, NULL, ::GetCurrentThreadId());
        s_hEnterHook = ::SetWindowsHookEx(WH_CALLWNDPROC, SystemNoticeEnterHook, NULL, ::GetCurrentThreadId());
        s_pfnOldProbe = RAZPSetNoticeProbe(NoticeProbe);
        s_hFaultReport = ::AddVectoredExceptionHandler(1, ReportFault);
        orvisk_test::WatchInput();
    }
    static void TearDownTestSuite()
    {
        ::UnhookWindowsHookEx(s_hHook);
        ::UnhookWindowsHookEx(s_hEnterHook);
        RAZPSetNoticeProbe(s_pfnOldProbe);
        ::RemoveVectoredExceptionHandler(s_hFaultReport);
    }
    static HHOOK s_hHook;
    static HHOOK s_hEnterHook;
    static RAZP_NOTICE_PROBE s_pfnOldProbe;
    static PVOID s_hFaultReport;
};

HHOOK NoticeHarness::s_hHook = NULL;
HHOOK NoticeHarness::s_hEnterHook = NULL;
RAZP_NOTICE_PROBE NoticeHarness::s_pfnOldProbe = NULL;
PVOID NoticeHarness::s_hFaultReport = NULL;

// The points of a run as the ways compare them: a point repeated at once
// counts once (a burst merges moves that a paced gesture makes one by one),
// and a tooltip's notices and the hooks' points do not count (they come
// with the hover timing, and as often as the moves). Nor do the recurring
// notices: those the toolkit's code at the point marks as raised once per
// message it handles rather than once per change the gesture makes
// (CRAZPRecurringNotice): it relays the input message it was handed (a
// bar's owner frames pre-translate it, a tooltip is told of it), tells what
// lies under the pointer as it moves (the hot item's prompt, a caption
// button's tracking), or acts at a timer's tick (a slide's step, a check of
// where the mouse is). How often those come goes with how the way delivers
// the messages (a burst merges moves) and with time, not with the gesture;
// what they lead to (a command, a menu that opens) are points of their own
// and count.
std::vector<std::string> Course(const RunResult& run)
{
    std::vector<std::string> course;
    for (size_t i = 0; i < run.labels.size(); i++)
    {
        const bool bTooltip = i < run.fromTooltip.size() && run.fromTooltip[i];
        const bool bRecurring = i < run.recurring.size() && run.recurring[i];
        if (!bTooltip && !bRecurring && !IsHookPoint(run.labels[i]) &&
            (course.empty() || course.back() != run.labels[i]))
            course.push_back(run.labels[i]);
    }
    return course;
}

// The first difference between two ways' runs, empty when they agree.
std::string FirstDifference(const RunResult& a, const RunResult& b)
{
    const std::vector<std::string> courseA = Course(a), courseB = Course(b);
    for (size_t i = 0; i < courseA.size() || i < courseB.size(); i++)
    {
        const std::string labelA = i < courseA.size() ? courseA[i] : "(no more points)";
        const std::string labelB = i < courseB.size() ? courseB[i] : "(no more points)";
        if (labelA != labelB)
            return "point " + std::to_string(i + 1) + ": " + labelA + " / " + labelB;
    }
    if (a.state != b.state)
        return "end state: " + a.state + " / " + b.state;
    return std::string();
}

// Whether a difference between the ways fails the run
// (ORVISK_NOTICE_WAYS=strict); else the table and the output name it.
bool WaysStrict()
{
    const char* pszWays = std::getenv("ORVISK_NOTICE_WAYS");
    return pszWays != nullptr && std::strcmp(pszWays, "strict") == 0;
}

bool KnownFaultsRun()
{
    const char* pszKnown = std::getenv("ORVISK_NOTICE_KNOWN_FAULTS");
    return pszKnown != nullptr && std::strcmp(pszKnown, "run") == 0;
}

// Records the gesture each way, checks each recording and compares the
// ways; answers the recording on the first way.
RunResult RecordEachWay(const ClassUnderTest& cls, const Gesture& gesture)
{
    std::vector<Way> ways = {Way::PacedSendInput};
    if (orvisk_test::XInputAvailable())
        ways = {std::begin(kWays), std::end(kWays)};
    std::vector<RunResult> runs;
    for (Way way : ways)
    {
        runs.push_back(RunOnce(cls, gesture, Target(), HandlerKind::None, way));
        const RunResult& run = runs.back();
        if (std::getenv("ORVISK_NOTICE_POINTS") != nullptr)
        {
            std::printf("%s / %s, %s:\n", cls.name.c_str(), gesture.name.c_str(), WayName(way));
            for (const std::string& label : Course(run))
                std::printf("  %s\n", label.c_str());
            std::printf("  end state: %s\n", run.state.c_str());
        }
        if (!run.bBuilt)
            return run;
        for (const std::string& problem : run.problems)
            ADD_FAILURE() << cls.name << " / " << gesture.name << " (no handler, " << WayName(way) << "): " << problem;
        if (!run.checked.empty() && way == Way::BurstXServer && gesture.pszKnownBurstFault != nullptr &&
            !KnownFaultsRun())
            std::printf("notice harness: known fault (ORVISK_NOTICE_KNOWN_FAULTS=run fails it): %s / %s (%s): "
                        "%s: %s\n",
                        cls.name.c_str(), gesture.name.c_str(), WayName(way), run.checked.c_str(),
                        gesture.pszKnownBurstFault);
        else if (!run.checked.empty())
            ADD_FAILURE() << cls.name << " / " << gesture.name << " (" << WayName(way)
                          << "): the choice did not take effect: " << run.checked;
    }
    std::string verdict = ways.size() == 1 ? "no X input agent: one way only" : "ways agree";
    for (size_t i = 1; i < runs.size(); i++)
    {
        const std::string difference = FirstDifference(runs[0], runs[i]);
        if (difference.empty())
            continue;
        verdict = std::string("first difference, ") + WayName(ways[0]) + " / " + WayName(ways[i]) + ": " + difference;
        if (WaysStrict())
            ADD_FAILURE() << cls.name << " / " << gesture.name << ": the ways differ, " << verdict;
        else
            std::printf("notice harness: ways differ: %s / %s: %s\n", cls.name.c_str(), gesture.name.c_str(),
                        verdict.c_str());
        break;
    }
    WriteTableRow(cls.name + " | " + gesture.name + " | " + verdict);
    return runs[0];
}

// Points at which a handler that deletes the sender (or rebuilds its
// holder) still finds a fault not yet mended: the replay there is reported
// and skipped, unless ORVISK_NOTICE_KNOWN_FAULTS=run. The point is a hook's
// label ("hook Class::Hook", any occurrence) or a notice's number ("point
// 22"); a class, gesture or point of nullptr matches any.
struct KnownHookFault
{
    const char* pszClass;
    const char* pszGesture;
    const char* pszPoint;
    const char* pszWhy;
};

const std::vector<KnownHookFault> kKnownHookFaults = {
#include "notice_known_faults.inc"
};

const KnownHookFault* FindKnownHookFault(const ClassUnderTest& cls, const Gesture& gesture, const Target& target)
{
    const std::string point = target.label.empty() ? "point " + std::to_string(target.nPoint) : target.label;
    for (const KnownHookFault& known : kKnownHookFaults)
        if ((known.pszClass == nullptr || cls.name == known.pszClass) &&
            (known.pszGesture == nullptr || gesture.name == known.pszGesture) &&
            (known.pszPoint == nullptr || point == known.pszPoint))
            return &known;
    return nullptr;
}

TEST_P(NoticeHarness, AHandlerThatDeletesTheSenderOrRebuildsItsHolderAtAnyPointBreaksNothing)
{
    const ClassUnderTest& cls = Classes()[GetParam().nClass];
    const Gesture& gesture = cls.gestures[GetParam().nGesture];
    if (gesture.pszKnownFault != nullptr && !KnownFaultsRun())
        GTEST_SKIP() << cls.name << " / " << gesture.name
                     << ": known fault, skipped (ORVISK_NOTICE_KNOWN_FAULTS=run runs it): " << gesture.pszKnownFault;
    const ULONGLONG ullStart = ::GetTickCount64();
    const RunResult recorded = RecordEachWay(cls, gesture);
    ASSERT_TRUE(recorded.bBuilt) << cls.name;
    EXPECT_GT(recorded.nPoints, 0) << cls.name << " / " << gesture.name << " reached no notice";

    const std::vector<Replay> points = PointsToReplay(recorded);
    int nReached[2] = {0, 0};
    int nFailed[2] = {0, 0};
    int nSystems = 0;
    const HandlerKind kinds[] = {HandlerKind::DeleteSender, HandlerKind::RebuildHolder};
    int nHooks = 0;
    int nKnown = 0;
    for (const Replay& replayed : points)
    {
        const int k = replayed.nRecorded;
        nHooks += !replayed.target.label.empty();
        if (k <= (int)recorded.insideSystemNotice.size() && recorded.insideSystemNotice[k - 1])
        {
            nSystems++;
            continue;
        }
        if (const KnownHookFault* pKnown = FindKnownHookFault(cls, gesture, replayed.target))
        {
            if (!KnownFaultsRun())
            {
                std::printf("notice harness: known fault at a point, skipped (ORVISK_NOTICE_KNOWN_FAULTS=run runs it): "
                            "%s / %s / %s: %s\n",
                            cls.name.c_str(), gesture.name.c_str(), TargetName(replayed.target).c_str(),
                            pKnown->pszWhy);
                nKnown++;
                continue;
            }
        }
        for (int i = 0; i < KindsAt(replayed); i++)
        {
            const RunResult replay = RunOnce(cls, gesture, replayed.target, kinds[i]);
            nReached[i] += replay.bActed;
            nFailed[i] += !replay.problems.empty();
            for (const std::string& problem : replay.problems)
                ADD_FAILURE() << cls.name << " / " << gesture.name << " / " << TargetName(replayed.target) << " ("
                              << (k <= (int)recorded.labels.size() ? recorded.labels[k - 1] : std::string("?"))
                              << ") / handler " << HandlerName(kinds[i]) << ": " << problem;
        }
    }
    char szRow[512];
    std::snprintf(szRow, sizeof(szRow),
                  "%s | %s | %d | %zu (%d hooks) | %d reached, %d failed | %d reached, %d failed%s",
                  cls.name.c_str(), gesture.name.c_str(), recorded.nPoints, points.size(), nHooks, nReached[0],
                  nFailed[0],
                  nReached[1], nFailed[1],
                  (std::string(nSystems == 0 ? "" : (" | " + std::to_string(nSystems) +
                                                      " inside the system's own message")) +
                   (nKnown == 0 ? "" : " | " + std::to_string(nKnown) + " known fault(s) at points skipped"))
                      .c_str());
    WriteTableRow(szRow);
    std::printf("notice harness: %s / %s took %llu ms (%zu replays, %d at hooks)\n", cls.name.c_str(),
                gesture.name.c_str(), (unsigned long long)(::GetTickCount64() - ullStart), points.size(), nHooks);
    if (std::getenv("ORVISK_NOTICE_POINTS") != nullptr)
        for (size_t i = 0; i < recorded.labels.size(); i++)
            std::printf("  point %zu: %s%s\n", i + 1, recorded.labels[i].c_str(),
                        i < recorded.insideSystemNotice.size() && recorded.insideSystemNotice[i]
                            ? " (inside the system's own message)"
                            : "");
}

INSTANTIATE_TEST_SUITE_P(Classes, NoticeHarness, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace

void Point(const std::string& label)
{
    ReachPoint(label);
}

bool HandlerActed()
{
    Sync();
    return g_run.bActed;
}

bool Burst()
{
    return g_run.bBurst && g_run.bInGesture;
}

orvisk_test::Pace GesturePace()
{
    return Burst() ? orvisk_test::Pace::AtOnce : orvisk_test::Pace::Paced;
}

void Sync()
{
    if (!Burst() || g_run.pFixture == nullptr)
        return;
    Fixture* pFixture = g_run.pFixture;
    orvisk_test::PumpUntilInputTaken(20, [pFixture] { pFixture->PumpOnce(); });
}

void Hold(DWORD dwMs)
{
    Sync();
    Fixture* pFixture = g_run.pFixture;
    if (pFixture != nullptr)
        orvisk_test::PumpUntilInputTaken(dwMs, [pFixture] { pFixture->PumpOnce(); });
}

void Unrecorded(const std::function<void()>& fn)
{
    const bool bCounting = g_run.bCounting;
    g_run.bCounting = false;
    fn();
    g_run.bCounting = bCounting;
}

bool Reached(const std::string& label)
{
    return std::find(g_run.labels.begin(), g_run.labels.end(), label) != g_run.labels.end();
}

void Fixture::PumpOnce()
{
    orvisk_test::DispatchPendingPreTranslated();
}

BOOL OwnerWnd::Make(const RECT& rect, DWORD dwStyle)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                    _T("Notice owner"), dwStyle, rect, NULL, 0);
}

}  // namespace notice_harness
