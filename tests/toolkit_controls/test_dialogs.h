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

// A popup that does what the dialog routing needs of a toolkit popup menu:
// it registers with its dialog while open, answers hit tests (a 4-pixel
// shadow strip on the right and at the bottom) and closes on WM_CLOSE or
// Escape.
class CStandInPopup : public CRAZPPopupMenu
{
public:
    std::vector<WPARAM> keys;
    std::vector<std::pair<WPARAM, LPARAM>> wheels;
    BOOL bCommandRunning = FALSE;
    CRAZPDialog* pDialog = NULL;

    BOOL Open(CRAZPDialog* pDlg, const CRect& rectScreen)
    {
        pDialog = pDlg;
        if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0), "",
                      WS_POPUP | WS_VISIBLE | WS_BORDER, rectScreen, pDlg, 0))
            return FALSE;
        pDlg->SetActiveMenu(this);
        return TRUE;
    }

    MENUAREA_TYPE HitTest(CPoint pt) const override
    {
        CRect rect;
        ::GetWindowRect(m_hWnd, &rect);
        if (!rect.PtInRect(pt))
            return OUTSIDE;
        if (pt.x >= rect.right - 4)
            return SHADOW_RIGHT;
        if (pt.y >= rect.bottom - 4)
            return SHADOW_BOTTOM;
        return MENU;
    }

    BOOL IsMenuCommandRunning() const override { return bCommandRunning; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CLOSE:
            if (g_pActivePopupMenu == this && pDialog != NULL)
                pDialog->SetActiveMenu(NULL);
            DestroyWindow();
            return 0;
        case WM_KEYDOWN:
            keys.push_back(wParam);
            if (wParam == VK_ESCAPE)
                SendMessage(WM_CLOSE);
            return 0;
        case WM_MOUSEWHEEL:
            wheels.push_back(std::make_pair(wParam, lParam));
            return 0;
        case 0x036D:  // WM_FLOATSTATUS: keeps the owner's caption active
            return 1;
        default:
            return CRAZPPopupMenu::WindowProc(message, wParam, lParam);
        }
    }
};

}  // namespace controls_test
