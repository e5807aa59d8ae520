// Locale-dependent helpers in a 12-hour and a 24-hour user locale.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "RAZPAppointment.h"
#include "locale_override.h"

using orvisk_test::LocaleOverride;

// AX and PX are made-up markers, so a result holding them comes from the overridden locale entries
// and not from built-in AM and PM texts.
TEST(PlannerLocale, TwelveHourLocale)
{
    LocaleOverride locale({{LOCALE_STIMEFORMAT, "h:mm:ss tt"}, {LOCALE_S1159, "AX"}, {LOCALE_S2359, "PX"}});
    EXPECT_FALSE(Is24HourClock());
    EXPECT_EQ(0, GetLocaleFirstDayOfWeek());
    EXPECT_STREQ("AX", GetAMPMString(TRUE));
    EXPECT_STREQ("PX", GetAMPMString(FALSE));
    // TIME_NOSECONDS drops the seconds, and the marker follows the minutes without a space, so
    // 21:05 gives 9:05PX.
    EXPECT_STREQ("9:05PX", FormatTimeText(CDateTime(2024, 3, 1, 21, 5), TIME_NOSECONDS));
    EXPECT_STREQ("9:05AX", FormatTimeText(CDateTime(2024, 3, 1, 9, 5), TIME_NOSECONDS));

    CRAZPAppointment app;
    app.SetInterval(CDateTime(2024, 3, 1, 21, 5), CDateTime(2024, 3, 1, 22, 30));
    // The appointment's own texts carry the same marker in lower case.
    EXPECT_STREQ("9:05px", app.GetStartText());
    EXPECT_STREQ("10:30px", app.GetFinishText());
    app.SetDescription("Dinner");
    EXPECT_STREQ("9:05px-10:30px\r\nDinner", app.GetToolTipText());
}

TEST(PlannerLocale, TwentyFourHourLocale)
{
    LocaleOverride locale({{LOCALE_STIMEFORMAT, "HH:mm:ss"}});
    EXPECT_TRUE(Is24HourClock());
    EXPECT_EQ(1, GetLocaleFirstDayOfWeek());
    EXPECT_STREQ("09:05", FormatTimeText(CDateTime(2024, 3, 1, 9, 5), TIME_NOSECONDS));
    EXPECT_STREQ("21:05", FormatTimeText(CDateTime(2024, 3, 1, 21, 5), TIME_NOSECONDS));

    CRAZPAppointment app;
    // With start equal to finish the tooltip holds one time instead of a range, and no line break
    // without a description.
    app.SetInterval(CDateTime(2024, 3, 1, 9, 0), CDateTime(2024, 3, 1, 9, 0));
    EXPECT_STREQ("09:00", app.GetToolTipText());
    app.SetAllDay(TRUE);
    // All-day tooltips leave out the times; these 300 characters are cut to 256.
    app.SetDescription(CString('x', 300));
    EXPECT_STREQ(CString('x', 256), app.GetToolTipText());
}
