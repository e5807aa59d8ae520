// Resource identifiers of the toolbar tests.
#pragma once

#define IDR_TEST_TOOLBAR 300
#define IDR_TEST_TOOLBAR_SHORT 301
#define IDR_TEST_TOOLBAR_HEADER_ONLY 302
#define IDB_TEST_DISABLED 310
#define IDR_TEST_ACCEL 320

// Keep A to D consecutive: the recording frame catches them with one ON_COMMAND_RANGE from A to D.
#define ID_TEST_CMD_A 100
#define ID_TEST_CMD_B 101
#define ID_TEST_CMD_C 102
#define ID_TEST_CMD_D 103
#define ID_TEST_CMD_NOSTRING 104
