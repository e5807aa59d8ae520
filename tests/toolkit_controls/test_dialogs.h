// Test dialogs built from the test templates, and the stand-in popup menu.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <string>
#include <utility>
#include <vector>

#include "RAZPActivePopupMenu.h"
#include "RAZPButton.h"
#include "RAZPDialog.h"
#include "RAZPListCtrl.h"
#include "RAZPPopupMenu.h"
#include "controls_test_res.h"

namespace controls_test {

// Rows of the test list: item data is the row number; OnCompareItems orders
// by the texts of the sorted column.
class CTestList : public CRAZPListCtrl
{
public:
    std::vector<std::vector<std::string>> rows;
    COLORREF clrOverride = (COLORREF)-1;  // background of cell (1, 1) when set
    int nCompareCalls = 0;

    void MarkSortedColumn(BOOL bMark) { m_bMarkSortedColumn = bMark; }

    void Fill(const std::vector<std::vector<std::string>>& data, const std::vector<std::string>& columns)
    {
        for (size_t c = 0; c < columns.size(); c++)
            InsertColumn((int)c, columns[c].c_str(), LVCFMT_LEFT, 90);
        rows = data;
        for (size_t r = 0; r < rows.size(); r++)
        {
            int i = InsertItem((int)r, rows[r][0].c_str());
            for (size_t c = 1; c < rows[r].size(); c++)
                SetItemText(i, (int)c, rows[r][c].c_str());
            SetItemData(i, (DWORD_PTR)r);
        }
    }

    // Texts of one column in display order.
    std::vector<std::string> Column(int nColumn)
    {
        std::vector<std::string> out;
        for (int i = 0; i < GetItemCount(); i++)
            out.push_back(rows[GetItemData(i)][nColumn]);
        return out;
    }

    int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn) override
    {
        nCompareCalls++;
        return rows[lParam1][iColumn].compare(rows[lParam2][iColumn]);
    }

    COLORREF GetCellBkColor(int nRow, int nColumn) override
    {
        if (clrOverride != (COLORREF)-1 && nRow == 1 && nColumn == 1)
            return clrOverride;
        return CRAZPListCtrl::GetCellBkColor(nRow, nColumn);
    }
};

// Records the WM_COMMAND notifications it gets.
template <class TBase>
class CCommandRecorder : public TBase
{
public:
    using TBase::TBase;
    std::vector<std::pair<UINT, UINT>> commands;  // id, code

    int Count(UINT nID, UINT nCode = BN_CLICKED) const
    {
        int n = 0;
        for (const auto& c : commands)
            if (c.first == nID && c.second == nCode)
                n++;
        return n;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0)
            commands.push_back(std::make_pair((UINT)LOWORD(wParam), (UINT)HIWORD(wParam)));
        return TBase::OnCommand(wParam, lParam);
    }

    void OnOK() override {}
    void OnCancel() override {}
};

class CTestMainDlgBase : public CRAZPDialog
{
public:
    CTestMainDlgBase() : CRAZPDialog(IDD_TEST_MAIN) {}

    CStatic m_wndStatus;
    CRAZPButton m_btnCancel;
    CRAZPButton m_btnOK;
    CRAZPButton m_btnStart;
    CTestList m_wndList;

    void DoDataExchange(CDataExchange* pDX) override
    {
        CRAZPDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEST_STATUS, m_wndStatus);
        DDX_Control(pDX, IDCANCEL, m_btnCancel);
        DDX_Control(pDX, IDOK, m_btnOK);
        DDX_Control(pDX, IDC_TEST_START, m_btnStart);
        DDX_Control(pDX, IDC_TEST_LIST, m_wndList);
    }
};
typedef CCommandRecorder<CTestMainDlgBase> CTestMainDlg;

class CTestButtonsDlgBase : public CRAZPDialog
{
public:
    CTestButtonsDlgBase() : CRAZPDialog(IDD_TEST_BUTTONS) {}

    CRAZPButton m_btnPush;
    CRAZPButton m_btnCheck;
    CRAZPButton m_btnRadio[3];
    CRAZPButton m_btnRepeat;
    CRAZPButton m_btnDisabled;

    void DoDataExchange(CDataExchange* pDX) override
    {
        CRAZPDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEST_PUSH, m_btnPush);
        DDX_Control(pDX, IDC_TEST_CHECK, m_btnCheck);
        DDX_Control(pDX, IDC_TEST_RADIO1, m_btnRadio[0]);
        DDX_Control(pDX, IDC_TEST_RADIO2, m_btnRadio[1]);
        DDX_Control(pDX, IDC_TEST_RADIO3, m_btnRadio[2]);
        DDX_Control(pDX, IDC_TEST_REPEAT, m_btnRepeat);
        DDX_Control(pDX, IDC_TEST_DISABLED, m_btnDisabled);
    }
};
typedef CCommandRecorder<CTestButtonsDlgBase> CTestButtonsDlg;

// What a test popup saw; it outlives the popup, which deletes itself.
struct PopupRecord
{
    std::vector<WPARAM> keys;
    std::vector<std::pair<WPARAM, LPARAM>> wheels;
    BOOL bCommandRunning = FALSE;
    HWND hwndDestroyOnClose = NULL;  // a window the popup's close destroys first (its owner's handler)
};

// A real toolkit popup menu opened from a dialog (which routes mouse and keys
// to it while it is open) that records the keys and wheel turns it gets and
// can pretend that one of its commands runs.
class CStandInPopup : public CRAZPPopupMenu
{
public:
    PopupRecord* pRecord = NULL;

    // Opens at the top-left of the rectangle with a few items.
    static CStandInPopup* Open(CRAZPDialog* pDlg, const CRect& rectScreen, PopupRecord* pRecord)
    {
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenu(hMenu, MF_STRING, 40001, _T("&First item of the menu"));
        ::AppendMenu(hMenu, MF_STRING, 40002, _T("&Second item"));
        ::AppendMenu(hMenu, MF_STRING, 40003, _T("&Third item"));
        ::AppendMenu(hMenu, MF_STRING, 40004, _T("F&ourth item"));
        CStandInPopup* pPopup = new CStandInPopup;
        pPopup->pRecord = pRecord;
        if (!pPopup->Create(pDlg, rectScreen.left, rectScreen.top, hMenu, FALSE, TRUE))
            return NULL;  // deleted by its failed creation
        return pPopup;
    }

    BOOL IsMenuCommandRunning() const override
    {
        return (pRecord != NULL && pRecord->bCommandRunning) || CRAZPPopupMenu::IsMenuCommandRunning();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_KEYDOWN:
            if (pRecord != NULL)
                pRecord->keys.push_back(wParam);
            break;
        case WM_MOUSEWHEEL:
            if (pRecord != NULL)
                pRecord->wheels.push_back(std::make_pair(wParam, lParam));
            break;
        case WM_CLOSE:
            if (pRecord != NULL && pRecord->hwndDestroyOnClose != NULL)
            {
                const HWND hwndVictim = pRecord->hwndDestroyOnClose;
                const HWND hwndSelf = m_hWnd;
                pRecord->hwndDestroyOnClose = NULL;
                ::DestroyWindow(hwndVictim);
                if (!::IsWindow(hwndSelf))
                    return 0;  // owned by the window destroyed: gone with it
            }
            break;
        case 0x036D:  // WM_FLOATSTATUS: keeps the owner's caption active
            return 1;
        default:
            break;
        }
        return CRAZPPopupMenu::WindowProc(message, wParam, lParam);
    }
};

}  // namespace controls_test
