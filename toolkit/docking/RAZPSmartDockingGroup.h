// The central group of smart docking: the markers 4 to 8 around a diamond,
// drawn together in one topmost popup that is centred over the pane or the
// docking area under the cursor.
#pragma once
#include <afxwin.h>
#include "RAZPSmartDockingMarker.h"

class CRAZPSDCentralGroup;

// A marker drawn inside the central group window.
class CRAZPSDCentralGroupMarker : public CRAZPSmartDockingMarker
{
    DECLARE_DYNAMIC(CRAZPSDCentralGroupMarker)

public:
    CRAZPSDCentralGroupMarker();
    virtual ~CRAZPSDCentralGroupMarker();

    virtual void Highlight(BOOL bOn = TRUE) override;
    virtual BOOL IsPtIn(CPoint point) const override;
    virtual void Destroy() override;

    virtual void CreateInGroup(int nIndex, CRAZPSDCentralGroup* pGroup);
    virtual void DestroyRegion();
    virtual void Draw(CDC& dc);

    // Enables (shows) or disables the marker, redrawing the group when asked.
    void SetVisible(BOOL bVisible, BOOL bRedraw);
    BOOL IsVisible() const { return m_bVisible; }
    CPoint GetOffset() const { return CPoint(m_nOffsetX, m_nOffsetY); }

    CRAZPSDCentralGroup* m_pGroup;  // kept: the marker is a member of its group
    CPen m_penFrame;
    CPen m_penHighlight;
    COLORREF m_clrFrame;
    int m_nOffsetX;          // the image's position in the group
    int m_nOffsetY;
    BOOL m_bVisible;
};

// The popup that draws the group.
class CRAZPCentralGroupWnd : public CWnd
{
public:
    CRAZPCentralGroupWnd();

    CRAZPSDCentralGroup* m_pCentralGroup;  // kept: the window is a member of its group
    CBrush m_brBaseBackground;   // diamond fill
    CBrush m_brBaseBorder;       // diamond frame

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CRAZPSDCentralGroup : public CObject
{
    DECLARE_DYNCREATE(CRAZPSDCentralGroup)

public:
    CRAZPSDCentralGroup();
    virtual ~CRAZPSDCentralGroup();

    virtual BOOL Create(CWnd* pwndOwner);
    virtual void Destroy();
    virtual void Show(BOOL bShow = TRUE);
    // Centres the group on the rectangle (screen); nCentreTab 0 or 1 sets the
    // centre tab marker, -1 keeps it. TRUE when the group moved.
    virtual BOOL Move(const CRect& rect, int nCentreTab = -1);
    virtual CRAZPSDCentralGroupMarker* GetMarker(int nIndex);

    // Draws the diamond and the markers into a DC of the group window.
    void DrawGroup(CDC& dc);
    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsCentreTabOn() const { return m_bCentreTabOn; }
    BOOL IsLayered() const { return m_bLayered; }
    BOOL IsShown() const { return m_Wnd.GetSafeHwnd() != NULL && m_Wnd.IsWindowVisible(); }

    CRAZPCentralGroupWnd m_Wnd;
    CRAZPSDCentralGroupMarker m_arMarkers[5];  // indexes 4 to 8
    CRgn m_rgnBase;           // the diamond
    BOOL m_bCreated;
    BOOL m_bCentreTabOn;
    BOOL m_bLayered;
};
