// Stands in for a user tool: writes its command line and its working
// directory, one per line, to the file named by its first argument (through
// a temporary file, so a reader never sees half of it).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc < 2)
        return 1;
    char szDir[MAX_PATH] = {0};
    ::GetCurrentDirectoryA(MAX_PATH, szDir);
    const std::string path = __argv[1];
    const std::string temp = path + ".part";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f)
        return 1;
    fprintf(f, "%s\n%s\n", ::GetCommandLineA(), szDir);
    fclose(f);
    return ::MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
