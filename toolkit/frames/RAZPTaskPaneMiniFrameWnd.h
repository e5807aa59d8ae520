// The floating frame of a tasks pane: back, forward and pages-menu caption
// buttons that drive the hosted pane's page history.
#pragma once
#include "RAZPMiniFrameWnd.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPTaskPaneMiniFrameWnd : public CRAZPMiniFrameWnd
{
    DECLARE_SERIAL(CRAZPTaskPaneMiniFrameWnd)

public:
    CRAZPTaskPaneMiniFrameWnd();
    virtual ~CRAZPTaskPaneMiniFrameWnd();

    void SetCaptionButtons(DWORD dwButtons) override;
    void CalcBorderSize(CRect& rectBorderSize) const override;
    void DrawBorder(CDC* pDC) override;
    void DrawCaptionButtons(CDC* pDC) override;
    void OnMenuCaptionButton(UINT nHit) override;
    void AddCaptionButton(UINT nHit) override;
    void OnTrackCaptionButtons(CPoint point) override;
    void StopCaptionButtonsTracking() override;

    BOOL IsPagesMenuOpen() const { return m_bMenuBtnPressed; }

    BOOL m_bMenuBtnPressed;

protected:
    void OnNcPaint();
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    // A press on the back or forward button at a screen point; FALSE when
    // the point is on neither.
    BOOL PressHistoryButton(CPoint ptScreen);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
