// The placeholder pane shown as a temporary tab of a tabbed bar while a bar
// dragged over it would become its tab.
#pragma once
#include "RAZPDockingControlBar.h"

class CRAZPDummyDockingControlBar : public CRAZPDockingControlBar
{
public:
    CRAZPDummyDockingControlBar() {}

protected:
    DECLARE_MESSAGE_MAP()
};
