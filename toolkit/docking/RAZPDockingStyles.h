// Bar style bits used by the docking layer: the platform's CBRS_* values and
// the horizontal alignments.
#pragma once
#include <afxwin.h>
#include <afxext.h>

// Horizontal alignments (top and bottom).
#define RAZP_ALIGN_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
