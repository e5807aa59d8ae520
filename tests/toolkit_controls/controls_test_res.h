// Resource ids of the toolkit controls tests.
#pragma once

#define IDD_TEST_MAIN 2000
#define IDD_TEST_BUTTONS 2001
#define IDB_TEST_IMAGE16 2100

// These ids stay clear of the predefined button ids IDOK (1) and IDCANCEL (2), which the main test
// dialog uses as well.
#define IDC_TEST_STATUS 3
#define IDC_TEST_START 4
#define IDC_TEST_LIST 12

#define IDC_TEST_PUSH 1101
#define IDC_TEST_CHECK 1102
#define IDC_TEST_RADIO1 1103
#define IDC_TEST_RADIO2 1104
#define IDC_TEST_RADIO3 1105
#define IDC_TEST_REPEAT 1106
#define IDC_TEST_DISABLED 1107
#define IDC_TEST_AFTER 1108
