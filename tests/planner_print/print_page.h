// Printing a planner page without a printer: into a memory DC holding a
// 32-bit DIB of page size, or into an enhanced metafile measured on a
// memory DC and played back into such a DIB.
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include <functional>
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerPrint.h"
#include "screenshot.h"

namespace planner_print_test {

const int kPageWidth = 816;   // 8.5 x 11 inches at 96 dpi
const int kPageHeight = 1056;

// A white 32-bit page in a memory DC, wrapped in a CDC.
class PageDC
{
public:
    PageDC(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        HDC hScreen = ::GetDC(NULL);
        m_hdc = ::CreateCompatibleDC(hScreen);
        ::ReleaseDC(NULL, hScreen);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = NULL;
        m_hbm = ::CreateDIBSection(m_hdc, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        m_hOld = ::SelectObject(m_hdc, m_hbm);
        ::PatBlt(m_hdc, 0, 0, cx, cy, WHITENESS);
        m_dc.Attach(m_hdc);
    }
    ~PageDC()
    {
        m_dc.Detach();
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteObject(m_hbm);
        ::DeleteDC(m_hdc);
    }
    CDC* Cdc() { return &m_dc; }
    HDC Hdc() const { return m_hdc; }
    orvisk_test::Image Capture() const { return orvisk_test::CaptureDC(m_hdc, 0, 0, m_cx, m_cy); }

private:
    int m_cx, m_cy;
    HDC m_hdc;
    HBITMAP m_hbm;
    HGDIOBJ m_hOld;
    CDC m_dc;
};

// Runs the control's printing steps in the framework's order on a page DC.
inline void RunPrintJob(CRAZPPlannerManagerCtrl& planner, CDC* pDC, int cx, int cy,
                        const std::function<void(CRAZPPlannerPrint*)>& before,
                        const std::function<void(CRAZPPlannerPrint*)>& inspect, CRuntimeClass* pClass = NULL)
{
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, cx, cy);
    info.m_nCurPage = 1;
    if (!planner.CreatePrinter(&info, pClass))
        return;
    if (before)
        before(planner.GetPrinter());
    planner.OnBeginPrinting(pDC, &info);
    planner.OnPrint(pDC, &info);
    if (inspect)
        inspect(planner.GetPrinter());
    planner.OnEndPrinting(pDC, &info);
}

inline orvisk_test::Image PrintPage(CRAZPPlannerManagerCtrl& planner, int cx, int cy,
                                    const std::function<void(CRAZPPlannerPrint*)>& before,
                                    const std::function<void(CRAZPPlannerPrint*)>& inspect,
                                    CRuntimeClass* pClass = NULL)
{
    PageDC page(cx, cy);
    RunPrintJob(planner, page.Cdc(), cx, cy, before, inspect, pClass);
    return page.Capture();
}

// The output handle is an enhanced metafile, the attribute handle a memory
// DC (as in print preview); the metafile is then played into a page DC.
inline orvisk_test::Image PrintPageThroughMetafile(CRAZPPlannerManagerCtrl& planner, int cx, int cy)
{
    PageDC attrib(cx, cy);
    HDC hRef = attrib.Hdc();
    const int mmX = ::GetDeviceCaps(hRef, HORZSIZE), mmY = ::GetDeviceCaps(hRef, VERTSIZE);
    const int pxX = ::GetDeviceCaps(hRef, HORZRES), pxY = ::GetDeviceCaps(hRef, VERTRES);
    RECT frame = {0, 0, ::MulDiv(cx, mmX * 100, pxX), ::MulDiv(cy, mmY * 100, pxY)};
    HDC hEmf = ::CreateEnhMetaFile(hRef, NULL, &frame, NULL);
    {
        CDC dc;
        dc.SetOutputDC(hEmf);
        dc.SetAttribDC(hRef);
        RunPrintJob(planner, &dc, cx, cy, {}, {});
        dc.ReleaseAttribDC();
        dc.SetOutputDC(NULL);
    }
    HENHMETAFILE hMeta = ::CloseEnhMetaFile(hEmf);
    PageDC page(cx, cy);
    RECT rect = {0, 0, cx, cy};
    ::PlayEnhMetaFile(page.Hdc(), hMeta, &rect);
    ::DeleteEnhMetaFile(hMeta);
    return page.Capture();
}

}  // namespace planner_print_test
