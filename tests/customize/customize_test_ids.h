// Resource and command ids of the customize tests.
#pragma once

#define IDR_CUST_FRAME 400

#define ID_CUST_NEW 200
#define ID_CUST_OPEN 201
#define ID_CUST_MAIL 202
#define ID_CUST_NAMED 203
#define ID_CUST_NONAME 204
#define ID_CUST_CTX_FIRST 210
#define ID_CUST_CTX_SECOND 211
#define ID_CUST_CTX_THIRD 212

#define IDR_CUST_CONTEXT 410
#define IDR_CUST_CONTEXT2 411

// User toolbars take bar ids in this range.
#define ID_CUST_USER_TOOLBAR_FIRST 0xE830
#define ID_CUST_USER_TOOLBAR_LAST 0xE839
