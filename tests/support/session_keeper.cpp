// Keeps a Wine session's desktop up for the whole test run.
//
// Wine starts the desktop's process (explorer) for the first program that
// needs a window and ends it once no program is left. A test program that
// has to start it waits at most ten seconds; on a loaded machine that can
// pass, and then no window of that program can be created. This program
// takes the desktop once, says "ready" on its output and waits until the
// session's wineserver ends it.
#include <windows.h>

#include <cstdio>

int main()
{
    for (;;)
    {
        const HWND hwndDesktop = ::GetDesktopWindow();
        if (hwndDesktop != NULL && ::IsWindow(hwndDesktop))
            break;
        ::Sleep(200);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    ::Sleep(INFINITE);
    return 0;
}
