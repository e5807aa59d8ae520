// A division a container node keeps: the left side's extent and the node's
// (0: none), and whether it was kept as a side was hidden.
#pragma once
#include <afxwin.h>

struct RAZPKeptDivision
{
    int nLeft = 0;
    int nExtent = 0;
    BOOL bKeptAtHide = FALSE;
};
