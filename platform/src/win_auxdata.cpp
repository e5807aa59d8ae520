// Framework border metrics.
#include "afxwin.h"
#include "afxpriv.h"

// Stores twice the system border width and height, read once at construction.
AUX_DATA::AUX_DATA()
    : cxBorder2(::GetSystemMetrics(SM_CXBORDER) * 2), cyBorder2(::GetSystemMetrics(SM_CYBORDER) * 2)
{
}

AUX_DATA afxData;
