#pragma once
// A 64x15 24-bit strip of four 16x15 images (see gen_test_strip in
// draw_test_common.h for the pattern).
#define IDB_TEST_STRIP64 900
