// Counted objects of the toolbar services tests.
#include <gtest/gtest.h>

#include "tbsvc_host.h"

namespace tbsvc_test {

// Defines the object counters, starting at zero, that the constructors and destructors of the test
// classes change, and registers the serialisable ones so that an archive can create them by name.
int CTestToolBar::s_nLive = 0;
int CCountedButton::s_nLive = 0;
int CCountedMenuButton::s_nLive = 0;
int CNotAButton::s_nLive = 0;
int CNotAButton::s_nMade = 0;

IMPLEMENT_SERIAL(CCountedButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CNotAButton, CObject, 1)
IMPLEMENT_SERIAL(CCountedMenuButton, CRAZPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CEditHostButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

}  // namespace tbsvc_test
