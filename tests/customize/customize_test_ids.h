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

// The MDI host: its frame menu, two document types with shared menus and
// accelerators, and one whose resource holds only strings.
#define IDR_CUST_MDI 420
#define IDR_CUST_DOC_TEXT 421
#define IDR_CUST_DOC_PICTURE 422
#define IDR_CUST_DOC_NOMENU 423

#define ID_CUST_COPY 220
#define ID_CUST_PASTE 221
#define ID_CUST_ZOOM 222
#define ID_CUST_WINDOWS_DLG 223
#define ID_CUST_SPECIAL_COPY 224

// Icons of the mouse page's views.
#define IDI_CUST_VIEW_RED 430
#define IDI_CUST_VIEW_BLUE 431
