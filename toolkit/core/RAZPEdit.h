// Edit control with an optional button at its right edge (in the non-client
// area): a custom browse action, a popup calculator, an open-file dialog or a
// folder browser. In calculator mode only characters of a number are typed.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>

class CRAZPEdit;
class CRAZPCalculator;
class CRAZPPopupMenu;

class CRAZPEdit : public CEdit
{
public:
    enum BrowseMode
    {
        BrowseMode_None = 0,
        BrowseMode_Default = 1,
        BrowseMode_Calculator = 2,
        BrowseMode_File = 3,
        BrowseMode_Folder = 4
    };

    CRAZPEdit();
    virtual ~CRAZPEdit();

    void EnableBrowseButton(BOOL bEnable = TRUE, LPCTSTR szButtonText = _T("..."));
    void EnableCalculatorButton(const CStringList* plstAdditionalCommands = NULL);

    int GetMode() const { return m_nBrowseMode; }
    const CRect& GetButtonRect() const { return m_rectBtn; }
    int GetButtonWidth() const { return m_nBrowseButtonWidth; }
    BOOL IsButtonPressed() const { return m_bIsButtonPressed; }
    BOOL IsButtonHighlighted() const { return m_bIsButtonHighlighted; }
    BOOL IsButtonCaptured() const { return m_bIsButtonCaptured; }
    CSize GetImageSize() const { return m_sizeImage; }
    const CStringList& GetCalculatorCommands() const { return m_lstCalcAdditionalCommands; }

    virtual void OnBrowse();
    virtual void OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot);
    virtual void OnChangeLayout();
    virtual void OnAfterUpdate();
    virtual BOOL IsCalculatorChar(UINT nChar);
    virtual void OnCalculatorCommand(CRAZPCalculator* pCalculator, UINT uiCmd);

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

    // The open calculator popup; the calculator clears it when it closes.
    CRAZPPopupMenu* m_pCalcPopup;  // kept: cleared by CRAZPCalculator::OnDestroy as the popup ends, and here

protected:
    // Opens the calculator popup below the edit at ptScreen, started with
    // dblValue and offering the extra commands; the calculator takes the
    // focus. Returns the popup, or NULL when it could not be created (the
    // button then only gives the edit the focus).
    virtual CRAZPPopupMenu* OpenCalculatorPopup(double dblValue, CPoint ptScreen);

    void LoadStandardImages();
    void PressButton();
    void RedrawFrame();
    // The mouse has left the hovered button: it shows idle again.
    void EndHover();

    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    CRect m_rectBtn;
    BOOL m_bIsButtonPressed;
    BOOL m_bIsButtonHighlighted;
    BOOL m_bIsButtonCaptured;
    int m_nBrowseMode;
    CImageList m_ImageBrowse;
    BOOL m_bDefaultImage;
    CSize m_sizeImage;
    CString m_strLabel;
    CString m_strDefFileExt;
    CString m_strFileFilter;
    int m_nBrowseButtonWidth;
    CStringList m_lstCalcAdditionalCommands;
};

// The folder browser used by the folder mode. Nothing creates it by default;
// an application that wants folder browsing sets g_pFolderBrowser.
class CRAZPFolderBrowser
{
public:
    CRAZPFolderBrowser();
    ~CRAZPFolderBrowser();

    BOOL RAZPBrowseForFolder(CString& strOutFolder, CWnd* pWndParent, LPCTSTR lplszInitialFolder,
                             LPCTSTR lpszTitle, UINT ulFlags, int* piFolderImage);

    static int CALLBACK RAZPBrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

    LPMALLOC m_pMalloc;
    CString m_strInitialFolder;
};

extern CRAZPFolderBrowser* g_pFolderBrowser;
