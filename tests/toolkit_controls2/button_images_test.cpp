// CRAZPButton: images loaded from resources, and the bitmaps they leave or
// delete when a load fails.
#include <gtest/gtest.h>

#include "RAZPButton.h"
#include "controls2_ids.h"
#include "gdi_probe.h"
#include "import_hook.h"
#include "test_common2.h"

namespace ORVISK_TEST_FILE {

using namespace controls2_test;

const UINT nMissingBitmap = 0x7F31;  // no bitmap of the program has this id

TEST(ButtonImages, ResourcesWhoseNormalBitmapFailsDeleteEachLoadedBitmapOnce)
{
    CHostWnd host;
    ASSERT_TRUE(host.CreateHost(60, 60, 200, 120));
    CRAZPButton button;
    ASSERT_TRUE(button.Create(_T("Images"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &host, 10));
    // Checks the premise of the table: if the program did have a bitmap with this id, no load
    // would fail and the rows would prove nothing.
    ASSERT_EQ(NULL, ::LoadImage(::GetModuleHandle(NULL), MAKEINTRESOURCE(nMissingBitmap), IMAGE_BITMAP, 0, 0, 0));

    struct Case
    {
        const char* name;
        UINT normal, hot, disabled;
        BOOL checked;
        CSize size;  // the button's image size afterwards
    };
    // Only a missing normal bitmap empties the button, even when the others loaded; a missing hot
    // one leaves the normal image and its 16 by 16 size in use.
    const Case cases[] = {
        { "missing normal, hot and disabled loaded", nMissingBitmap, IDB_RAZP_EDITLIST_DELETE, IDB_RAZP_EDITLIST_MOVEUP,
          FALSE, CSize(0, 0) },
        { "missing normal, hot loaded", nMissingBitmap, IDB_RAZP_EDITLIST_DELETE, 0, FALSE, CSize(0, 0) },
        { "checked set, missing normal", nMissingBitmap, IDB_RAZP_EDITLIST_DELETE, IDB_RAZP_EDITLIST_MOVEUP, TRUE,
          CSize(0, 0) },
        { "missing hot between loaded ones", IDB_RAZP_EDITLIST_NEW, nMissingBitmap, IDB_RAZP_EDITLIST_MOVEUP, FALSE,
          CSize(16, 16) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Images of the previous row are released before the count is taken; freed later, they
        // would lower it and could hide a leak.
        button.CleanUp();
        const int nBefore = orvisk_test::CountProcessGdiObjects();
        orvisk_test::CDeadGdiDeleteCounter deletes;
        // Without a working watch, the zero expected below would mean nothing.
        ASSERT_TRUE(deletes.Watching());
        // The checked flag comes before the disabled id here, unlike the order of the fields in
        // Case.
        button.SetImageFromResources(c.normal, c.hot, c.checked, c.disabled);
        EXPECT_EQ(0, deletes.DeadDeletes());
        EXPECT_EQ(c.size, button.GetImageSize());
        // A button that kept its images rightly holds bitmaps, so the counts are compared only for
        // emptied ones.
        if (c.size.cx == 0)
        {
            EXPECT_EQ(nBefore, orvisk_test::CountProcessGdiObjects());  // nothing left behind
        }
    }
    host.DestroyWindow();
}

}  // namespace
