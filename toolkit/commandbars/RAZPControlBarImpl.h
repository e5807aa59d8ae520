// The non-client area of a toolbar window: borders of a docked bar and its
// gripper, computed and painted through the visual manager.
#pragma once
#include <afxwin.h>

class CRAZPToolBar;

class CRAZPControlBarImpl
{
public:
    explicit CRAZPControlBarImpl(CRAZPToolBar* pBar);
    virtual ~CRAZPControlBarImpl();

    void CalcNcSize(NCCALCSIZE_PARAMS* lpncsp);
    void DrawNcArea();
    void GetGripperRect(CRect& rectGripper, BOOL bClientCoord = FALSE);
    BOOL GetBackgroundFromParent(CDC* pDC);

    CRAZPToolBar* m_pBar;  // the owning toolbar. kept: this object is a member of that bar

private:
    CRAZPControlBarImpl(const CRAZPControlBarImpl&) = delete;
    CRAZPControlBarImpl& operator=(const CRAZPControlBarImpl&) = delete;
};
