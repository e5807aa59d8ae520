// The edit part of a ribbon combo box: a rich edit child of the window that
// hosts the combo box, painted by the toolkit.
#pragma once
#include <afxcmn.h>

class CRAZPRibbonComboBox;

class CRAZPRibbonComboEdit : public CRichEditCtrl
{
    DECLARE_DYNAMIC(CRAZPRibbonComboEdit)

public:
    explicit CRAZPRibbonComboEdit(CRAZPRibbonComboBox* pCombo);
    virtual ~CRAZPRibbonComboEdit();

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    // Moves the edit to another host window, hidden until it is placed there.
    void MoveToHost(CWnd* pWndHost);

    CRAZPRibbonComboBox* GetCombo() const { return m_pRibbonCombo; }
    // Forgets the combo box, destroys the window and deletes the edit once
    // no message of its own is being handled (a handler of one may delete
    // the combo box that owns it).
    void Release();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CRAZPRibbonComboBox* m_pRibbonCombo;  // kept: cleared by Release, which the combo box's destructor calls
    BOOL m_bTracking;
    int m_nFirstCharX;
    int m_nDepth = 0;         // messages of its own being handled
    BOOL m_bReleased = FALSE;  // deleted when the last of them returns

    // PreTranslateMessage and WindowProc while the edit is counted in use.
    BOOL TranslateOwnKeys(MSG* pMsg);
    LRESULT HandleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Destroys the released edit's window and deletes it.
    void EndReleased();
    // True when the combo box's drop-down list is open.
    BOOL IsListOpen() const;
    // Gives the keyboard back to the edit's top-level frame; FALSE without one.
    BOOL FocusTopLevelFrame();

    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnPaint();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
