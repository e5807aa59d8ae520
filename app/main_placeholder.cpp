// Stand-in entry point until the application object and main dialog exist.
#include <windows.h>
#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    std::printf("Orvisk: the camera finder's main dialog is not built yet.\n");
    std::fflush(stdout);
    return 0;
}
