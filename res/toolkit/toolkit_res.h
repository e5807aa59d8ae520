// Resource identifiers of the GUI toolkit.
#pragma once

#define IDB_RAZP_MENU_IMAGES 16129
#define IDB_RAZP_MENU_IMAGES_ALPHA 17080
#define IDS_RAZP_CANT_COPY_IMAGE 16008
#define IDS_RAZP_MENU_BAR_TITLE 16006
