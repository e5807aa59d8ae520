// Smart-docking settings (see RAZPSmartDockingParams.h).
#include "RAZPSmartDockingParams.h"
#include "RAZPDockingRes.h"
#include "RAZPDockingStyles.h"
#include "../core/RAZPInitOrder.h"

// Holds the process-wide smart-docking settings and maps marker indexes to bitmap slots, default
// bitmaps and docking sides. The object has an explicit construction priority, so its place among
// the static constructors doesn't depend on link order.
CRAZPSmartDockingParams g_razpSmartDockingParams __attribute__((init_priority(RAZP_INIT_SUBSYSTEM_STATE)));

CRAZPSmartDockingParams::CRAZPSmartDockingParams()
    : m_nCentralGroupWidth(93), m_nCentralGroupHeight(93), m_nCentralMargin(5),
      m_clrTransparent(RGB(255, 0, 255)), m_clrBaseBackground((COLORREF)-1),
      m_clrHighlight((COLORREF)-1), m_clrCentralFill((COLORREF)-1),
      m_clrCentralFrame((COLORREF)-1), m_bPlaceMarkerCaptionColor(FALSE)
{
    for (int i = 0; i < RAZP_SDB_COUNT; i++)
        m_uiMarkerBmpResID[i] = m_uiMarkerLightBmpResID[i] = 0;
}

int RAZPSmartDockingBitmapSlot(int nIndex)
{
    if (nIndex >= RAZP_SDM_LEFT && nIndex <= RAZP_SDM_BOTTOM)
        return nIndex;
    // The central markers repeat the side order, so index 6 gives 6 - 4 = 2, the top slot.
    if (nIndex >= RAZP_SDM_CENTRAL_LEFT && nIndex <= RAZP_SDM_CENTRAL_BOTTOM)
        return nIndex - RAZP_SDM_CENTRAL_LEFT;
    if (nIndex == RAZP_SDM_CENTRAL_TAB)
        return RAZP_SDB_CENTER;
    return -1;
}

UINT RAZPSmartDockingDefaultBitmap(int nSlot)
{
    static const UINT kDefault[RAZP_SDB_COUNT] = {IDB_RAZP_SD_LEFT, IDB_RAZP_SD_RIGHT, IDB_RAZP_SD_TOP,
                                                  IDB_RAZP_SD_BOTTOM, IDB_RAZP_SD_CENTER};
    return nSlot >= 0 && nSlot < RAZP_SDB_COUNT ? kDefault[nSlot] : 0;
}

DWORD RAZPSmartDockingMarkerSide(int nIndex)
{
    static const DWORD kSides[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
    const int nSlot = RAZPSmartDockingBitmapSlot(nIndex);
    // The centre's slot 4 and the -1 of an unknown index both fail this test and give 0, so kSides
    // is read only at 0 to 3.
    return nSlot >= 0 && nSlot < 4 ? kSides[nSlot] : 0;
}
