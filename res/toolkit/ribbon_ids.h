#pragma once
// Toolkit strings of the ribbon's context menu and of the quick access
// toolbar's customize page.
#define IDS_RAZP_RIBBON_QAT_BELOW 17081
#define IDS_RAZP_RIBBON_QAT_ABOVE 17082
#define IDS_RAZP_RIBBON_QAT_ADD 17083
#define IDS_RAZP_RIBBON_QAT_REMOVE 17084
#define IDS_RAZP_RIBBON_QAT_CUSTOMIZE 17085
#define IDS_RAZP_RIBBON_MINIMIZE 17086
#define IDS_RAZP_RIBBON_QAT_RESET_PROMPT 17087
