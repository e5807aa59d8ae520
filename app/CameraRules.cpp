/*
 * Decides which found cameras are listed and how they are opened and exported, with plain
 * functions that keep no state between calls. Text files beside the executable supply the brand
 * and model lists; the model rule has to run on a record before the brand test, since it can
 * change the vendor that the test looks at. The adapter query supplies the own address and mask
 * against which a camera's address is compared part by part. The rest turns an address into a page
 * address for the browser, and list rows into a padded text file.
 */
#include "CameraRules.h"

#include "DeviceInfo.h"

#include <shlobj.h>
#include <cstdlib>
#include <cstring>
#include <vector>

int ReadIniLine(FILE* file, char* buffer)
{
    int i = 0;
    buffer[0] = '\0';
    for (;;) {
        int c = fgetc(file);
        if (c == EOF) {
            // The last line may end without a line break.
            buffer[i] = '\0';
            return i > 0 ? 1 : 0;
        }
        if (c == '\n') {
            buffer[i] = '\0';
            return 1;
        }
        if (c == '\r') {
            // CR LF ends a line, and a CR at the very end of the file ends a
            // last line that has text; a CR alone there is no line, and a CR
            // before anything else is malformed.
            int next = fgetc(file);
            buffer[i] = '\0';
            if (next == '\n')
                return 1;
            return next == EOF && i > 0 ? 1 : 0;
        }
        // Reached when a 262nd byte arrives before the line has ended. The 0 makes ReadIniList
        // stop, so entries behind an overlong line are not read.
        if (i >= INI_LINE_MAX) {
            buffer[INI_LINE_MAX - 1] = '\0';
            return 0;
        }
        buffer[i++] = (char)c;
        if (i == INI_LINE_MAX)
            buffer[INI_LINE_MAX - 1] = '\0';  // a line of exactly 261 bytes keeps 260
    }
}

int ReadIniList(FILE* file, CStringList& list)
{
    list.RemoveAll();
    char buffer[INI_LINE_BUFFER];
    // A 0 ends the list whether it means the end of the file or a malformed line; the lines read
    // before it stay. Empty lines become empty entries, which the brand test and the model rule
    // treat differently.
    while (ReadIniLine(file, buffer))
        list.AddTail(CString(buffer));
    return list.IsEmpty() ? 0 : 1;
}

CString GetExecutableFolder()
{
    char path[MAX_PATH + 1] = {0};
    DWORD n = GetModuleFileNameA(GetModuleHandleA(NULL), path, MAX_PATH);
    // A path that does not fit is cut and reported with the size passed in, so MAX_PATH or more
    // means an incomplete path.
    if (n == 0 || n >= MAX_PATH)
        return CString();
    path[n] = '\0';
    char* slash = strrchr(path, '\\');
    if (slash)
        *slash = '\0';
    return CString(path);
}

int LoadIniList(CStringList& list, LPCSTR fileNameFormat)
{
    list.RemoveAll();
    CString path;
    path.Format(fileNameFormat, (LPCSTR)GetExecutableFolder());
    // Binary mode keeps the CR bytes that ReadIniLine checks; text mode would turn CR LF into LF
    // first.
    FILE* file = fopen(path, "rb");
    if (!file)
        return 0;
    int result = ReadIniList(file, list);
    fclose(file);
    return result;
}

void ApplyModelBrandRule(DeviceInfo& info, const CStringList& models)
{
    for (POSITION pos = models.GetHeadPosition(); pos != NULL;) {
        const CString& entry = models.GetNext(pos);
        // An empty entry would match every camera: it matches none.
        if (!entry.IsEmpty() && strstr(info.matchedModel, entry) != NULL)
            info.vendor = MODEL_RULE_BRAND;
    }
}

BOOL IsBrandListed(const CString& vendor, const CStringList& brands)
{
    for (POSITION pos = brands.GetHeadPosition(); pos != NULL;) {
        if (_stricmp(vendor, brands.GetNext(pos)) == 0)
            return TRUE;
    }
    return FALSE;
}

int SplitAddress(const CString& text, int count, CString* tokens)
{
    // As strtok: separators in a row yield no empty token.
    const char* p = text;
    int found = 0;
    while (found < count) {
        while (*p == '.' || *p == ':')
            ++p;
        if (*p == '\0')
            break;
        const char* start = p;
        while (*p && *p != '.' && *p != ':')
            ++p;
        tokens[found++] = CString(start, (int)(p - start));
    }
    return found;
}

int IsSameSubnet(const CString* mask, const CString* own, const CString* camera)
{
    for (int k = 0; k < 4; ++k) {
        // With mask part 254, own part 3 and camera part 2 both sides give 2 and agree; with
        // camera part 4 the right side gives 4 and the test fails. A mask part of 0 accepts any
        // camera part.
        int m = atoi(mask[k]);
        if ((m & atoi(own[k])) != (m & atoi(camera[k])))
            return 0;
    }
    return 1;
}

int IsAddressInSubnet(const CString& own, const CString& mask, const CString& cameraAddress)
{
    // The port is no part of the address: an address of three parts must
    // not borrow it as its fourth.
    CString host = cameraAddress;
    // With "1.2.3:80" the cut leaves three parts and the result is 0; uncut, it would split into
    // 1, 2, 3 and 80 and pass as complete.
    int colon = host.Find(':');
    if (colon >= 0)
        host = host.Left(colon);
    CString maskTokens[4], ownTokens[4], cameraTokens[4];
    if (SplitAddress(mask, 4, maskTokens) < 4 || SplitAddress(own, 4, ownTokens) < 4 ||
        SplitAddress(host, 4, cameraTokens) < 4)
        return 0;
    return IsSameSubnet(maskTokens, ownTokens, cameraTokens);
}

BOOL PickAdapterAddress(const IP_ADAPTER_INFO* adapters, CString& own, CString& mask)
{
    for (const IP_ADAPTER_INFO* a = adapters; a != NULL; a = a->Next) {
        for (const IP_ADDR_STRING* ip = &a->IpAddressList; ip != NULL; ip = ip->Next) {
            // The extra zeroed byte ends the copy even if the fixed-size field is filled to its
            // last character.
            char address[sizeof(ip->IpAddress.String) + 1] = {0};
            char netmask[sizeof(ip->IpMask.String) + 1] = {0};
            memcpy(address, ip->IpAddress.String, sizeof(ip->IpAddress.String));
            memcpy(netmask, ip->IpMask.String, sizeof(ip->IpMask.String));
            if (address[0] == '\0' || strcmp(address, "0.0.0.0") == 0)
                continue;
            own = address;
            mask = netmask;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetFirstAdapterAddress(CString& own, CString& mask)
{
    ULONG size = 10368;
    std::vector<unsigned char> buffer;
    DWORD rc = ERROR_BUFFER_OVERFLOW;
    // The adapter list may grow between the calls: ask again a few times.
    for (int attempt = 0; attempt < 4 && rc == ERROR_BUFFER_OVERFLOW; ++attempt) {
        // On an overflow GetAdaptersInfo writes the needed size into size, so the next attempt
        // allocates enough for the list as it was then.
        buffer.assign(size, 0);
        rc = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (rc != ERROR_SUCCESS)
        return FALSE;
    return PickAdapterAddress(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), own, mask);
}

// Parses a decimal number of 1 to 5 digits at p, at most limit.
static bool ParseNumber(const char*& p, long limit, long& value)
{
    int digits = 0;
    value = 0;
    while (*p >= '0' && *p <= '9') {
        // Checked before the arithmetic, so value never exceeds 99999 and cannot overflow a long.
        if (++digits > 5)
            return false;
        value = value * 10 + (*p++ - '0');
    }
    return digits > 0 && value <= limit;
}

BOOL BuildCameraUrl(const CString& address, CString& url)
{
    url.Empty();
    const char* p = address;
    long part[4], port;
    for (int k = 0; k < 4; ++k) {
        if (!ParseNumber(p, 255, part[k]))
            return FALSE;
        // Steps past the separator it checks: a dot after the first three parts, a colon after the
        // fourth. Text that ends early fails here on its NUL, and p is not read again.
        if (*p++ != (k < 3 ? '.' : ':'))
            return FALSE;
    }
    if (!ParseNumber(p, 65535, port) || *p != '\0')
        return FALSE;
    // Built from the parsed numbers, so leading zeros disappear: a part "010" becomes 10 and a
    // port "080" becomes 80.
    url.Format("http://%ld.%ld.%ld.%ld:%ld", part[0], part[1], part[2], part[3], port);
    return TRUE;
}

CString GetBrowserPath()
{
    char folder[MAX_PATH] = {0};
    if (SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_PROGRAM_FILES, NULL, 0, folder)))
        return CString(folder) + "\\Internet Explorer\\IEXPLORE.EXE";
    return CString("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
}

CString FormatExportHeader()
{
    CString line;
    line.Format("%-30s,\t %-30s,\t %-25s,\t %-80s,\t %-20s, %-20s,\t %-20s,\t %-20s \t\n", "IP", "Vendor",
                "Model", "MAC", "Http1.0 Time", "Http1.1 Time", "Http1.0 len", "Http1.1 len");
    return line;
}

CString FormatExportRow(const ExportRow& row)
{
    CString line;
    line.Format("%-30s,\t %-30s,\t %-25s,\t %-80s,\t %-20s,\t %-20s,\t %-20s,\t %-20s \t\n",
                (LPCSTR)row.column[0], (LPCSTR)row.column[1], (LPCSTR)row.column[2], (LPCSTR)row.column[3],
                (LPCSTR)row.column[4], "", "", "");
    return line;
}

int WriteExportRows(LPCSTR path, const ExportRow* rows, int count)
{
    if (!path)
        return 0;
    // The extension belongs to the file name, not to a folder above it.
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/')
            name = p + 1;
    }
    // For "C:\data.v1\list" name points at "list", so no dot is found; a search of the whole path
    // would have stopped at the folder's dot.
    const char* dot = strrchr(name, '.');
    if (!dot)
        return 0;
    if (_stricmp(dot, ".txt") != 0)
        return 1;
    FILE* file = fopen(path, "wt");
    if (!file)
        return 0;
    bool ok = fputs(FormatExportHeader(), file) >= 0;
    for (int i = 0; ok && i < count; ++i)
        ok = fputs(FormatExportRow(rows[i]), file) >= 0;
    // Buffered output may reach the disk only now, so a write error can first show up in fclose.
    if (fclose(file) != 0)
        ok = false;
    return ok ? 1 : 0;
}

CString ApplyFileTypeToName(const CString& name, const CString& typeText, CString& ext)
{
    ext.Empty();
    int dot = typeText.Find('.');
    if (dot >= 0) {
        // The search starts at the dot, so a bracket earlier in the text is ignored; with none
        // behind the dot, ext runs to the end of the text.
        int close = typeText.Find(')', dot);
        ext = close >= 0 ? typeText.Mid(dot, close - dot) : typeText.Mid(dot);
    }
    if (name.IsEmpty())
        return CString("*") + ext;
    int nameDot = name.Find('.');
    CString base = nameDot >= 0 ? name.Left(nameDot) : name;
    return base + ext;
}
