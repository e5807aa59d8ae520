// CRAZPPlannerClockIcons: 288 clock faces (one per five minutes of a day),
// built once from the dial and minute-hand strips, drawn beside appointment
// times by the week and month views.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include "RAZPDateTime.h"

class CRAZPPlannerClockIcons : public CObject
{
    DECLARE_DYNCREATE(CRAZPPlannerClockIcons)
public:
    CRAZPPlannerClockIcons();
    virtual ~CRAZPPlannerClockIcons();

    virtual void DrawIcon(CDC* pDC, const CPoint& point, int nHour, int nMinute);
    virtual void DrawIcon(CDC* pDC, const CPoint& point, const CDateTime& date);
    virtual CSize GetIconSize();
    virtual BOOL Initialize();

    // Face index of a time: hour * 12 + minute / 5.
    static int GetFaceIndex(int nHour, int nMinute) { return nHour * 12 + nMinute / 5; }
    int GetFaceCount() const { return m_ImageList.GetSafeHandle() != NULL ? m_ImageList.GetImageCount() : 0; }

protected:
    CImageList m_ImageList;
    int m_nWidth;
    int m_nHeight;
    BOOL m_bInitialized;
};
