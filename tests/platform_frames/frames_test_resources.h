// Resource and command ids of the frame tests.
#pragma once

// Gives the ids by which the tests load menus and accelerators and route commands; command ids
// must differ for message maps to tell them apart.
#define IDR_TESTFRAME        200
#define IDR_TEXTTYPE         201
#define IDR_DRAWTYPE         202
#define IDR_NOMENUFRAME      203
#define IDD_TEST_DIALOGBAR   210

#define ID_TEST_ENABLED      33001
#define ID_TEST_DISABLED     33002
#define ID_TEST_CHECKED      33003
#define ID_TEST_NOHANDLER    33004
#define ID_TEST_FRAMEKEY     33005
#define ID_TEST_CHILDKEY     33006
#define ID_TEST_RADIO        33007
#define ID_TEST_TEXT         33008
