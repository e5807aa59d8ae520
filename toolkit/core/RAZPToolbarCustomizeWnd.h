// The customize sheet while toolbar customization mode is on, else NULL.
#pragma once

class CRAZPToolbarCustomize;

extern CRAZPToolbarCustomize* g_pToolbarCustomizeWnd;
