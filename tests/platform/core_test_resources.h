// String ids of the core tests' string table.
#pragma once

#define IDS_TEST_HELLO      1
#define IDS_TEST_FORMAT     101
#define IDS_TEST_PROMPT     102
#define IDS_TEST_LONG       103
#define IDS_TEST_BLOCK2     17
#define IDS_TEST_MISSING    16
