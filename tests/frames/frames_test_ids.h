// Resource and command ids of the frame tests.
#pragma once

// Numbers the resources and commands shared by the frame tests.
#define IDR_SDI_FRAME        300
#define IDR_MDI_FRAME        301
#define IDR_DOC_TYPE         302
#define IDR_DOC_TYPE2        303
#define IDR_TEST_TOOLBAR     310
#define IDR_PREVIEW_NO_NUMPAGE 311
#define IDR_TEST_TOOLBAR3    312
#define IDR_TEST_TOOLBAR4    313

// Order matters: the SDI frame records 34001 to 34006 as one range, the MDI frame only up to
// 34005.
#define ID_TEST_ACCEL        34001
#define ID_TEST_CMD_A        34002
#define ID_TEST_CMD_B        34003
#define ID_TEST_BARS         34004
#define ID_TEST_EDIT_CMD     34005
#define ID_TEST_CMD_C        34006
#define ID_TEST_CUSTOMIZE    34007
#define ID_TEST_OFF_MENU     34008
