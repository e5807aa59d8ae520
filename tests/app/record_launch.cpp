// Recording stand-in for a program the application starts: appends its
// command line and a line break to the file named by ORVISK_LAUNCH_RECORD.
#include <windows.h>
#include <cstdio>

int main()
{
    char path[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("ORVISK_LAUNCH_RECORD", path, sizeof(path));
    if (n == 0 || n >= sizeof(path))
        return 1;
    FILE* f = fopen(path, "ab");
    if (!f)
        return 1;
    fprintf(f, "%s\n", GetCommandLineA());
    fclose(f);
    return 0;
}
