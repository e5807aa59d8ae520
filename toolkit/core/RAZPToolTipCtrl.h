// Tooltips of the toolkit: the parameter record, the factory through which
// every toolkit window creates and deletes its tooltip, and the custom-drawn
// tooltip control such a factory can create.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>
#include <memory>

#include "RAZPNotify.h"

#ifndef afx_msg
#define afx_msg
#endif

// Tooltip type bits: the kind of window that owns a tooltip.
enum
{
    RAZP_TOOLTIP_TYPE_DEFAULT = 0x0001,
    RAZP_TOOLTIP_TYPE_TOOLBAR = 0x0002,
    RAZP_TOOLTIP_TYPE_TAB = 0x0004,
    RAZP_TOOLTIP_TYPE_MINIFRAME = 0x0008,
    RAZP_TOOLTIP_TYPE_DOCKBAR = 0x0010,
    RAZP_TOOLTIP_TYPE_EDIT = 0x0020,
    RAZP_TOOLTIP_TYPE_BUTTON = 0x0040,
    RAZP_TOOLTIP_TYPE_TOOLBOX = 0x0080,
    RAZP_TOOLTIP_TYPE_PLANNER = 0x0100,
    RAZP_TOOLTIP_TYPE_RIBBON = 0x0200,
    RAZP_TOOLTIP_TYPES = 10
};

// The registered message "RAZM_UPDATETOOLTIPS" (registered on first use): the
// tooltip parameters of the types in wParam changed; windows re-create their tooltips.
const UINT& RAZPUpdateToolTipsMessage();

class CRAZPToolTipParams
{
public:
    CRAZPToolTipParams();
    CRAZPToolTipParams& operator=(const CRAZPToolTipParams& src);

    int m_bBallonTooltip;
    int m_bDrawIcon;
    int m_bDrawDescription;
    int m_nMaxDescrWidth;
    int m_bRoundedCorners;
    int m_bBoldLabel;
    int m_clrFill;
    int m_clrFillGradient;
    int m_nGradientAngle;
    int m_clrText;
    int m_clrBorder;
    int m_bDrawSeparator;
    int m_bVislManagerTheme;
};

class CRAZPToolTipFactory
{
public:
    CRAZPToolTipFactory();
    virtual ~CRAZPToolTipFactory();

    // Destroys an existing tooltip in pToolTip, then creates a new one for the
    // owner. FALSE for a type that is not one of the ten bits (pToolTip is
    // untouched) and when no window could be created (pToolTip is then NULL).
    static BOOL CreateToolTip(CToolTipCtrl*& pToolTip, CWnd* pWndOwner, UINT nType);
    static void DeleteToolTip(CToolTipCtrl*& pToolTip);
    static void SetTooltipText(TOOLINFO* pTI, CToolTipCtrl* pToolTip, UINT nType,
                               const CString strText, LPCTSTR lpszDescr = NULL);
    // Index 0 to 9 of a type bit, -1 for anything else.
    static int TypeToIndex(UINT nType);

    BOOL CreateToolTipObject(CToolTipCtrl*& pToolTip, UINT nTypeIndex);

    CRAZPToolTipParams m_Params[RAZP_TOOLTIP_TYPES];
    CRuntimeClass* m_pRTC[RAZP_TOOLTIP_TYPES];
    CList<HWND, HWND> m_lstOwners;
};

// The process-wide factory object; NULL (plain tooltips) unless set.
extern CRAZPToolTipFactory* g_pToolTipFactory;  // kept: the program's, which sets it back to NULL before it ends

class CRAZPToolBar;
class CRAZPToolBarImages;
class CRAZPToolbarButton;

class CRAZPToolTipCtrl : public CToolTipCtrl
{
    DECLARE_DYNCREATE(CRAZPToolTipCtrl)

public:
    CRAZPToolTipCtrl(CRAZPToolTipParams* pParams = NULL);
    virtual ~CRAZPToolTipCtrl();

    void SetParams(CRAZPToolTipParams* pParams);
    const CRAZPToolTipParams& GetParams() const { return m_Params; }
    const CString& GetDescription() const { return m_strDescription; }
    CSize GetMargins() const { return m_ptMargin; }

    virtual void SetDescription(const CString strDesrciption);
    virtual CSize GetIconSize();
    virtual void OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine);
    virtual void OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrLine);
    virtual BOOL OnDrawIcon(CDC* pDC, CRect rectImage);
    virtual CSize OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual CSize OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly);
    virtual void OnDrawSeparator(CDC* pDC, int x1, int x2, int y);

    // Position of a tip of the given size so that it stays inside the work
    // area: TRUE when ptPos was changed from the window's top-left corner.
    static BOOL CalcTipPosition(const CRect& rectWindow, const CPoint& ptCursor, const CSize& size,
                                const CRect& rectWork, int cyCursor, CPoint& ptPos);

protected:
    void FindHotButton();
    // The button found last, while it is still there (a toolbar may drop
    // its buttons while the tip shows).
    CRAZPToolbarButton* GetHotButton() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnShow(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPop(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CRAZPToolBar* m_pToolBar;  // kept: the toolbar owning the tip, which deletes it as it ends
    CRAZPToolBarImages* m_pToolBarImages;  // kept: static, or the toolbar's; used only while the hot button lives
    CRAZPToolbarButton* m_pHotButton;  // kept: read through GetHotButton, which checks m_pHotWatch
    std::unique_ptr<CRAZPSenderGuard> m_pHotWatch;
    CString m_strDescription;
    CSize m_sizeImage;
    CSize m_ptMargin;  // horizontal, vertical
    CRAZPToolTipParams m_Params;
};
