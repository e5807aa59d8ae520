// A four-function calculator drawn as a command bar (a display and a grid of
// keys), for a popup under a calculator-mode edit, a dialog control or a bar.
#pragma once
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarButton.h"

class CRAZPEdit;
class CRAZPCalculator;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CCalculatorDisplay : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CCalculatorDisplay)

public:
    CCalculatorDisplay(LPCTSTR lpszText = _T("0"));
    void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    // The memory mark is shown (the memory is not zero).
    BOOL IsMemoryShown() const { return m_bMem; }

private:
    friend class CRAZPCalculator;
    BOOL m_bMem;
    CRAZPCalculator* m_pCalculator;  // the bar when it is a calculator; kept: follows the button's bar (OnChangeParentWnd); the bar deletes its buttons when it ends
};

class CCalculatorButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CCalculatorButton)

public:
    CCalculatorButton();
    explicit CCalculatorButton(int nDigit);
    CCalculatorButton(LPCTSTR lpszText, int nCommand, UINT uiKey, UINT uiKey2 = 0, BOOL bKeyDown = FALSE,
                      BOOL bNeedsCtrl = FALSE, BOOL bAdditional = FALSE);
    void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    int GetDigit() const { return (int)(short)LOWORD(m_nDigit); }

private:
    friend class CRAZPCalculator;
    int m_nDigit;
    int m_nCommand;
    UINT m_uiKey;
    UINT m_uiKey2;
    CRAZPCalculator* m_pCalculator;  // kept: follows the button's bar (OnChangeParentWnd); the bar deletes its buttons when it ends
    BOOL m_bKeyDown;
    BOOL m_bNeedsCtrl;
    BOOL m_bAdditional;
};

class CRAZPCalculator : public CRAZPPopupMenuBar
{
    DECLARE_SERIAL(CRAZPCalculator)

public:
    // Command codes of the keys.
    enum
    {
        idCommandNone = 0, idCommandClearEntry = 1, idCommandClear = 2, idCommandMemClear = 3,
        idCommandMemRead = 4, idCommandMemAdd = 5, idCommandAdd = 6, idCommandSub = 7, idCommandMult = 8,
        idCommandDiv = 9, idCommandSign = 10, idCommandDot = 11, idCommandSqrt = 12, idCommandPercent = 13,
        idCommandResult = 14, idCommandRev = 15, idCommandBackspace = 16, idCommandUser = 100
    };

    CRAZPCalculator();
    CRAZPCalculator(double dblValue, UINT uiCmdID = 0, CRAZPEdit* pParentEdit = NULL);
    virtual ~CRAZPCalculator();

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize CalcSize(BOOL bVertDock) override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = RAZP_DEFAULT_TOOLBAR_STYLE, UINT nID = AFX_IDW_TOOLBAR) override;
    BOOL AllowChangeTextLabels() const override { return FALSE; }
    void AdjustLocations() override;
    BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override;
    BOOL AllowShowOnList() const override { return TRUE; }
    void ShowCommandMessageString(UINT uiCmdId) override;

    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID);
    virtual void OnUserCommand(UINT /*uiCmd*/) {}
    virtual BOOL DrawButton(CDC* pDC, CRect rect, CCalculatorButton* pButton, int nState, int nCommand);
    virtual BOOL DrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem);
    virtual void SetButtons();
    virtual void OnDigit(int nDigit);
    virtual BOOL ProcessKey(UINT uiKey, BOOL bKeyDown);

    void SetAdditionalCommands(const CStringList& lstCommands);
    double GetValue() const { return m_dblValue; }
    void SetValue(double dblValue);
    CString GetDisplayText() const { return m_strDisplay; }
    // The text the display key shows ("Error" in the error state).
    CString GetShownText() const;
    BOOL IsError() const { return m_bIsError; }
    double GetMemory() const { return m_dblMem; }
    CRAZPEdit* GetParentEdit() const { return m_pParentEdit; }
    void ForgetParentEdit() { m_pParentEdit = NULL; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    CRect GetDisplayRect() const { return m_rectDisplay; }
    int GetMargin() const { return m_nHorzMargin; }

protected:
    double m_dblValue;
    double m_dblLastValue;
    double m_dblMem;
    CString m_strDisplay;
    int m_nCommand;
    UINT m_uiCmdID;
    CRAZPEdit* m_pParentEdit;  // kept: cleared by OnDestroy; the edit destroys this popup first when it goes (CRAZPEdit::OnDestroy)
    // The edit's window as this popup is made: an edit deleted as it opened
    // this popup never knew of it, so the edit is touched only through
    // LiveParentEdit.
    HWND m_hWndParentEdit;
    // An edit's drop-down places its keys once the edit holds it (the keys'
    // hooks then run outside the edit's opening of it).
    BOOL m_bKeysPlaced;
    int m_nVertMargin;
    int m_nHorzMargin;
    CRect m_rectDisplay;
    BOOL m_bIsClearBuffer;
    BOOL m_bIsError;
    BOOL m_bSeqResult;
    int m_nRows;
    int m_nColumns;
    CStringList m_lstAdditionalCommands{10};

    void Reset();
    void Calculate();
    void FormatValue();
    void UpdateDisplay();
    void ClosePopup();
    HFONT LayoutFont() const;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnNcPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    // The press that opened the calculator, held, moves over the keys and
    // its release presses the key under it.
    virtual BOOL TakesMouseHold() const override { return TRUE; }
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT OnCalculatorMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnTakeFocus(WPARAM wParam, LPARAM lParam);
    // The edit while the object that opened this popup still holds its window.
    CRAZPEdit* LiveParentEdit() const;
    LRESULT OnPlaceKeys(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CRAZPCalculatorPopup : public CRAZPPopupMenu
{
    DECLARE_DYNAMIC(CRAZPCalculatorPopup)

public:
    CRAZPCalculatorPopup(double dblValue, UINT uiCmdID, CRAZPEdit* pParentEdit);
    virtual ~CRAZPCalculatorPopup();
    CRAZPPopupMenuBar* GetMenuBar() override { return &m_wndCalculator; }
    CRAZPCalculator& GetCalculator() { return m_wndCalculator; }

protected:
    CRAZPCalculator m_wndCalculator;
};

// Opens the calculator popup of a calculator-mode edit.
CRAZPPopupMenu* RAZPOpenEditCalculator(CRAZPEdit* pEdit, double dblValue, const CStringList& lstCommands,
                                       CPoint ptScreen);

#pragma GCC diagnostic pop
