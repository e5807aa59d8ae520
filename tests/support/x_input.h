// Input through the X server, as a user's hands give it on Linux: the
// XTEST agent (tools/xinput) sends each batch of events, and the server's
// pointer grab keeps reporting the moves to the window that was pressed
// until the release, which input injected with SendInput (straight to
// Wine's window server) skips.
//
// The input helpers (input_helpers.h) send through the path in force:
//
//     ScopedInputPath viaX(InputPath::XServer);
//     DragWithPace(from, to, Pace::Paced, pump);     // the same gesture, through the X server
//
// Input through the X server carries no extra information; a watched
// thread notes it taken when it takes a message that matches an event sent
// (the move's point, the button, the key), so the waits for input work the
// same on both paths.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace orvisk_test {

enum class InputPath
{
    SendInput,  // straight to Wine's window server
    XServer,    // through the X server (XTEST)
};
const InputPath kInputPaths[] = {InputPath::SendInput, InputPath::XServer};

inline const char* InputPathName(InputPath path)
{
    return path == InputPath::XServer ? "XServer" : "SendInput";
}

inline std::atomic<InputPath>& CurrentInputPath()
{
    static std::atomic<InputPath> path(InputPath::SendInput);
    return path;
}

// The input path for a scope (a test, a gesture); the one before comes back
// at its end.
class ScopedInputPath
{
public:
    explicit ScopedInputPath(InputPath path) : m_old(CurrentInputPath().exchange(path)) {}
    ~ScopedInputPath() { CurrentInputPath() = m_old; }
    ScopedInputPath(const ScopedInputPath&) = delete;
    ScopedInputPath& operator=(const ScopedInputPath&) = delete;

private:
    InputPath m_old;
};

inline bool ThroughXServer()
{
    return CurrentInputPath() == InputPath::XServer;
}

// An event sent through the X server that a watched thread has yet to take:
// a message that matches it notes its serial taken.
struct XExpectedInput
{
    enum Kind
    {
        kMove,
        kButtonDown,
        kButtonUp,
        kKeyDown,
        kKeyUp,
    };
    Kind kind;
    POINT pt;        // mouse events: where the pointer is
    int nButton;     // 1 left, 2 middle, 3 right
    WORD vk;         // keys
    unsigned nSerial;
};

inline std::mutex& XExpectedLock()
{
    static std::mutex lock;
    return lock;
}

inline std::vector<XExpectedInput>& XExpected()
{
    static std::vector<XExpectedInput> expected;
    return expected;
}

inline void ExpectXInput(const XExpectedInput& input)
{
    std::lock_guard<std::mutex> hold(XExpectedLock());
    XExpected().push_back(input);
}

inline bool XInputMatches(const XExpectedInput& input, const MSG& msg)
{
    const UINT m = msg.message;
    const bool bMouse = (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK);
    const bool bAtPoint = msg.pt.x == input.pt.x && msg.pt.y == input.pt.y;
    auto isButton = [&](UINT down, UINT dbl, UINT ncDown, UINT ncDbl) {
        return m == down || m == dbl || m == ncDown || m == ncDbl;
    };
    switch (input.kind)
    {
    case XExpectedInput::kMove:
        return bMouse && bAtPoint;
    case XExpectedInput::kButtonDown:
        if (!bAtPoint)
            return false;
        if (input.nButton == 1)
            return isButton(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK);
        if (input.nButton == 3)
            return isButton(WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK);
        return isButton(WM_MBUTTONDOWN, WM_MBUTTONDBLCLK, WM_NCMBUTTONDOWN, WM_NCMBUTTONDBLCLK);
    case XExpectedInput::kButtonUp:
        if (!bAtPoint)
            return false;
        if (input.nButton == 1)
            return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP;
        if (input.nButton == 3)
            return m == WM_RBUTTONUP || m == WM_NCRBUTTONUP;
        return m == WM_MBUTTONUP || m == WM_NCMBUTTONUP;
    case XExpectedInput::kKeyDown:
    case XExpectedInput::kKeyUp:
    {
        const bool bDown = input.kind == XExpectedInput::kKeyDown;
        const bool bKind = bDown ? (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) : (m == WM_KEYUP || m == WM_SYSKEYUP);
        WORD vk = input.vk;
        if (vk == VK_LSHIFT || vk == VK_RSHIFT)
            vk = VK_SHIFT;
        else if (vk == VK_LCONTROL || vk == VK_RCONTROL)
            vk = VK_CONTROL;
        else if (vk == VK_LMENU || vk == VK_RMENU)
            vk = VK_MENU;
        return bKind && msg.wParam == vk;
    }
    }
    return false;
}

// The serial of the latest expected event that msg matches (0: none); it
// and every event before it (merged moves, events handled elsewhere) are no
// longer expected.
inline unsigned TakeXInput(const MSG& msg)
{
    std::lock_guard<std::mutex> hold(XExpectedLock());
    std::vector<XExpectedInput>& expected = XExpected();
    for (size_t i = expected.size(); i-- > 0;)
    {
        if (XInputMatches(expected[i], msg))
        {
            const unsigned nSerial = expected[i].nSerial;
            expected.erase(expected.begin(), expected.begin() + (ptrdiff_t)i + 1);
            return nSerial;
        }
    }
    return 0;
}

// The top-level window that a button sent through the X server went down
// on, while a button is held (NULL: none). Under Wine the pointer events of
// that grab reach only this window: one outside it, with no capture taken,
// is dropped (and so is the release there).
inline std::atomic<HWND>& XPressedRoot()
{
    static std::atomic<HWND> hwnd(NULL);
    return hwnd;
}

// Whether a mouse event sent through the X server at pt is dropped by Wine
// (see XPressedRoot).
inline bool XMouseEventDropped(POINT pt)
{
    const HWND hwndRoot = XPressedRoot();
    if (hwndRoot == NULL)
        return false;
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (::GetGUIThreadInfo(::GetWindowThreadProcessId(hwndRoot, NULL), &info) && info.hwndCapture != NULL)
        return false;
    RECT rect;
    return !::GetWindowRect(hwndRoot, &rect) || !::PtInRect(&rect, pt);
}

// The agent's path for CreateProcess (from ORVISK_X_INPUT, a Unix path that
// the test launcher sets); empty when there is none.
inline std::string XAgentPath()
{
    const char* pszUnix = std::getenv("ORVISK_X_INPUT");
    if (pszUnix == nullptr || *pszUnix != '/')
        return std::string();
    std::string path = "Z:";
    for (const char* p = pszUnix; *p != 0; p++)
        path += *p == '/' ? '\\' : *p;
    return ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : path;
}

inline bool XInputAvailable()
{
    return !XAgentPath().empty();
}

// Sends the agent's events (see tools/xinput/x_input_agent.c) and waits
// until the X server has taken them all (10 s at most, which only catches a
// hang). Answers whether it did; *pError says what failed.
inline bool SendXEvents(const std::vector<std::string>& events, std::string* pError = nullptr)
{
    static std::atomic<unsigned> s_nBatch(0);
    const std::string agent = XAgentPath();
    if (agent.empty())
    {
        if (pError != nullptr)
            *pError = "no X input agent (ORVISK_X_INPUT)";
        return false;
    }
    char szDone[96];
    std::snprintf(szDone, sizeof(szDone), "/tmp/orvisk-x-input-%lu-%u", ::GetCurrentProcessId(), ++s_nBatch);
    std::string doneWindows = "Z:";
    for (const char* p = szDone; *p != 0; p++)
        doneWindows += *p == '/' ? '\\' : *p;
    ::DeleteFileA(doneWindows.c_str());
    std::string command = "\"" + agent + "\" " + szDone;
    for (const std::string& event : events)
        command += " " + event;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::vector<char> buffer(command.begin(), command.end());
    buffer.push_back(0);
    if (!::CreateProcessA(NULL, buffer.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
    {
        if (pError != nullptr)
            *pError = "the X input agent did not start";
        return false;
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    const DWORD dwStart = ::GetTickCount();
    while (::GetFileAttributesA(doneWindows.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        if (::GetTickCount() - dwStart >= 10000)
        {
            if (pError != nullptr)
                *pError = "the X input agent did not finish";
            return false;
        }
        ::Sleep(1);
    }
    char szAnswer[300] = "";
    if (FILE* f = std::fopen(doneWindows.c_str(), "r"))
    {
        if (std::fgets(szAnswer, sizeof(szAnswer), f) == nullptr)
            szAnswer[0] = 0;
        std::fclose(f);
    }
    ::DeleteFileA(doneWindows.c_str());
    if (std::string(szAnswer).compare(0, 2, "ok") != 0)
    {
        if (pError != nullptr)
            *pError = szAnswer;
        return false;
    }
    return true;
}

}  // namespace orvisk_test
