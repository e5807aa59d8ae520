// The application object of the toolbar services tests.
#include <afxwin.h>

CWinApp g_tbsvcTestApp("OrviskToolbarServicesTests");
