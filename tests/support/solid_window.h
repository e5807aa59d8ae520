// A plain top-level window of one colour that paints itself: a known patch
// of pixels on the screen for tests that read the screen or sample it.
#pragma once
#include <windows.h>

namespace orvisk_test {

class SolidWindow
{
public:
    // An ordinary (not topmost) popup on rect (screen coordinates), shown
    // without activation.
    SolidWindow(const RECT& rect, COLORREF color) : m_color(color)
    {
        static const char* const kClass = "OrviskSolidWindow";
        WNDCLASSA wc = {};
        if (!::GetClassInfoA(::GetModuleHandle(NULL), kClass, &wc))
        {
            wc.lpfnWndProc = WndProc;
            wc.hInstance = ::GetModuleHandle(NULL);
            wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
            wc.lpszClassName = kClass;
            ::RegisterClassA(&wc);
        }
        m_hwnd = ::CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "", WS_POPUP, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, NULL, NULL,
                                   ::GetModuleHandle(NULL), NULL);
        if (m_hwnd != NULL)
        {
            ::SetWindowLongPtr(m_hwnd, GWLP_USERDATA, (LONG_PTR)color);
            ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
            ::UpdateWindow(m_hwnd);
        }
    }
    ~SolidWindow()
    {
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
    }
    SolidWindow(const SolidWindow&) = delete;
    SolidWindow& operator=(const SolidWindow&) = delete;

    HWND Hwnd() const { return m_hwnd; }
    COLORREF Color() const { return m_color; }
    // A screen point inside the window, dx and dy from its middle.
    POINT Point(int dx = 0, int dy = 0) const
    {
        RECT rect = {};
        ::GetWindowRect(m_hwnd, &rect);
        return POINT{(rect.left + rect.right) / 2 + dx, (rect.top + rect.bottom) / 2 + dy};
    }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ERASEBKGND)
        {
            RECT rect;
            ::GetClientRect(hwnd, &rect);
            HBRUSH hbr = ::CreateSolidBrush((COLORREF)::GetWindowLongPtr(hwnd, GWLP_USERDATA));
            ::FillRect((HDC)wParam, &rect, hbr);
            ::DeleteObject(hbr);
            return 1;
        }
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }

    HWND m_hwnd = NULL;
    COLORREF m_color;
};

}  // namespace orvisk_test
