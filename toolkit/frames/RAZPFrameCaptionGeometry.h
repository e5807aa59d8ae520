// Geometry of an owner-drawn frame caption as pure functions over the
// system metrics they read.
#pragma once
#include <afxwin.h>

// Hit codes of the frame caption buttons.
#define HTCLOSE_RAZP 19
#define HTMAXBUTTON_RAZP 26
#define HTMINBUTTON_RAZP 27

struct RAZPFrameMetrics
{
    int cxFrame;
    int cyFrame;
    int cyCaption;
    static RAZPFrameMetrics FromSystem();
};

// The caption in client coordinates of a frame whose window rectangle (in
// its client coordinates) is rectWindow.
CRect RAZPFrameCaptionRect(CRect rectWindow, BOOL bMinimized, BOOL bMaximized,
                           const RAZPFrameMetrics& metrics);
// Button nIndex counted from the right (0 = close) in caption-button
// coordinates.
CRect RAZPFrameCaptionButtonRect(const CRect& rectCaption, CSize sizeButton, int nIndex);
// HTSYSMENU in the icon strip, HTCAPTION in the rest of the caption, 0
// outside it.
UINT RAZPFrameCaptionHitTest(const CRect& rectCaption, CPoint ptCaption, const RAZPFrameMetrics& metrics);
// The maximized position and size of a frame without border; auto-hidden
// task bars (edges 1 left, 2 right, 4 top, 8 bottom) keep 2 pixels free.
void RAZPFrameMaximizedSize(const CRect& rectSpiWork, const CRect* pRectMonitorWork, int nAutoHideEdges,
                            POINT& ptMaxPosition, POINT& ptMaxSize);
