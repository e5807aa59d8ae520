// Resource and command ids of the frames demo.
#pragma once
#define IDR_DEMOFRAME   300
#define IDR_DEMOTEXT    301
#define IDR_DEMODRAW    302
#define ID_DEMO_BOLD    34001
#define ID_DEMO_SHAPE   34002
