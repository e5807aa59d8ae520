// Helpers of the user-tools tests: the probe program, a temporary directory
// it runs in, reading what it wrote, the tools of a manager and icon pixels.
#pragma once
#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "customize_host.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"
#include "memory_canvas.h"
#include "screenshot.h"
#include "test_files.h"

namespace user_tools_test {

// The probe program, with backslashes.
inline CString ProbePath()
{
    CString str = _T(ORVISK_TOOL_PROBE_EXE);
    str.Replace(_T('/'), _T('\\'));
    return str;
}

// A fresh directory under the temporary directory, removed with its files.
class CTempDir
{
public:
    CTempDir()
    {
        TCHAR szTemp[MAX_PATH] = {0};
        ::GetTempPath(MAX_PATH, szTemp);
        for (int i = 0; i < 1000; i++)
        {
            CString str;
            str.Format(_T("%sorvisk_tools_%lu_%d"), szTemp, ::GetCurrentProcessId(), i);
            if (::CreateDirectory(str, NULL))
            {
                m_strPath = str;
                break;
            }
        }
    }
    ~CTempDir()
    {
        if (m_strPath.IsEmpty())
            return;
        WIN32_FIND_DATA fd;
        HANDLE hFind = ::FindFirstFile(m_strPath + _T("\\*"), &fd);
        if (hFind != INVALID_HANDLE_VALUE)
        {
            do
            {
                if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    ::DeleteFile(m_strPath + _T("\\") + fd.cFileName);
            } while (::FindNextFile(hFind, &fd));
            ::FindClose(hFind);
        }
        ::RemoveDirectory(m_strPath);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const CString& Path() const { return m_strPath; }
    CString File(LPCTSTR lpszName) const { return m_strPath + _T("\\") + lpszName; }

private:
    CString m_strPath;
};

// Pumps until the file exists with some content (the probe's rename may
// show the name before the data); false after the limit (only a hang bound).
inline bool WaitForFile(const CString& strPath, DWORD dwLimitMs = 30000)
{
    return customize_test::PumpUntil(
        [&] {
            WIN32_FILE_ATTRIBUTE_DATA data;
            return ::GetFileAttributesEx(strPath, GetFileExInfoStandard, &data) &&
                   (data.nFileSizeLow != 0 || data.nFileSizeHigh != 0);
        },
        dwLimitMs);
}

// The lines of a text file (line breaks removed).
inline std::vector<std::string> ReadLines(const CString& strPath)
{
    std::vector<std::string> lines;
    const std::string bytes = orvisk_test::ReadBytes((LPCTSTR)strPath);
    size_t start = 0;
    while (start < bytes.size())
    {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A new tool of the manager that runs the probe with the output file as
// first argument, in the directory; NULL when the range is full.
inline CRAZPUserTool* AddProbeTool(CRAZPUserToolsManager& manager, const CTempDir& dir, LPCTSTR lpszOut,
                                   LPCTSTR lpszMoreArgs = _T(""))
{
    CRAZPUserTool* pTool = manager.CreateNewTool();
    if (pTool == NULL)
        return NULL;
    pTool->m_strLabel = _T("Probe");
    pTool->SetCommand(ProbePath());
    pTool->m_strArguments = _T("\"") + dir.File(lpszOut) + _T("\"") + lpszMoreArgs;
    pTool->m_strInitialDirectory = dir.Path();
    return pTool;
}

// The command ids of the manager's tools, in its order.
inline std::vector<UINT> ToolIds(const CRAZPUserToolsManager& manager)
{
    std::vector<UINT> ids;
    const CObList& tools = manager.GetUserTools();
    for (POSITION pos = tools.GetHeadPosition(); pos != NULL;)
        ids.push_back(((CRAZPUserTool*)tools.GetNext(pos))->GetCommandId());
    return ids;
}

// The pixels of an icon drawn at 16 x 16 on a colour, row by row, to
// compare two icons.
inline std::vector<COLORREF> IconPixels(HICON hIcon, COLORREF clrBack = RGB(0, 128, 128))
{
    orvisk_test::MemoryCanvas canvas(16, 16, clrBack);
    ::DrawIconEx(canvas.Dc(), 0, 0, hIcon, 16, 16, 0, NULL, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

// The default tool icon's title band colour.
const COLORREF kIconTitle = RGB(0, 64, 192);

// The bounding box of the pixels of a colour in a rectangle of an image
// (empty when there are none).
inline CRect ColorBox(const orvisk_test::Image& image, const CRect& rect, COLORREF clr)
{
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = std::max<int>(rect.top, 0); y < rect.bottom && y < image.height; y++)
        for (int x = std::max<int>(rect.left, 0); x < rect.right && x < image.width; x++)
            if (image.ColorAt(x, y) == clr)
            {
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
    return box.left == INT_MAX ? CRect(0, 0, 0, 0) : box;
}

// Where the title band lies in the default tool icon drawn at its own size.
inline CRect DefaultIconTitleBox()
{
    orvisk_test::MemoryCanvas canvas(32, 32, RGB(255, 255, 255));
    ::DrawIconEx(canvas.Dc(), 0, 0, CRAZPUserTool::LoadDefaultIcon(), 0, 0, 0, NULL, DI_NORMAL);
    return ColorBox(orvisk_test::CaptureDC(canvas.Dc(), 0, 0, 32, 32), CRect(0, 0, 32, 32), kIconTitle);
}

}  // namespace user_tools_test
