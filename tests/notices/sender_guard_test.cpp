// The sender guard and the notifying helpers: what reads as gone after a
// handler destroyed a window, deleted an object or took it out of use, and
// the probe that tests use to act where a handler would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RAZPNotify.h"

namespace ORVISK_TEST_FILE {

// A plain window whose handler of kDestroyMsg destroys (and, when heap-made,
// deletes) it, as an owner's handler of a notice might.
class SelfEndingWnd : public CWnd
{
public:
    static const UINT kDestroyMsg = WM_APP + 1;
    BOOL bDeleteOnDestroy = FALSE;

    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), _T("guarded"), WS_POPUP, CRect(0, 0, 40, 40), NULL, 0);
    }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == kDestroyMsg)
        {
            DestroyWindow();
            return 7;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        if (bDeleteOnDestroy)
            delete this;
    }
};

struct Element
{
    CRAZPLiveMark mark;
};

TEST(SenderGuard, AWindowLivesUntilItsHandlerDestroysItAndADeletedObjectReadsAsGone)
{
    SelfEndingWnd kept;
    ASSERT_TRUE(kept.Make());
    {
        CRAZPSenderGuard guard(&kept);
        LRESULT lResult = 0;
        EXPECT_TRUE(RAZPSendNotice(guard, kept.GetSafeHwnd(), WM_NULL, 0, 0, &lResult));
        EXPECT_FALSE(RAZPSendNotice(guard, kept.GetSafeHwnd(), SelfEndingWnd::kDestroyMsg, 0, 0, &lResult));
        EXPECT_EQ(7, lResult);
        EXPECT_FALSE(guard.Lived());
        EXPECT_EQ(nullptr, guard.GetSenderWnd());
    }

    auto* pDeleted = new SelfEndingWnd;
    pDeleted->bDeleteOnDestroy = TRUE;
    ASSERT_TRUE(pDeleted->Make());
    const HWND hwnd = pDeleted->GetSafeHwnd();
    CRAZPSenderGuard guard(pDeleted);
    EXPECT_EQ(pDeleted, guard.GetSenderWnd());
    EXPECT_FALSE(RAZPSendNotice(guard, hwnd, SelfEndingWnd::kDestroyMsg, 0, 0));
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(SenderGuard, AHandleTakenOverByAnotherObjectIsNotTheSender)
{
    SelfEndingWnd first;
    ASSERT_TRUE(first.Make());
    CRAZPSenderGuard guard(&first);
    CWnd other;
    const HWND hwnd = first.Detach();
    other.Attach(hwnd);
    EXPECT_FALSE(guard.Lived());
    other.DestroyWindow();
}

TEST(SenderGuard, MarksReadAsGoneWhenClearedOrDestroyedAndGuardsUnlinkInAnyOrder)
{
    auto pFirst = std::make_unique<Element>();
    Element second;
    {
        CRAZPSenderGuard outer(pFirst->mark);
        CRAZPSenderGuard both(pFirst->mark);
        both.Watch(second.mark);
        {
            CRAZPSenderGuard inner(second.mark);
            EXPECT_TRUE(inner.Lived());
        }  // unlinked from the middle of second's watchers
        EXPECT_TRUE(both.Lived());
        second.mark.Clear();
        EXPECT_FALSE(both.Lived());
        EXPECT_TRUE(outer.Lived());
        pFirst.reset();
        EXPECT_FALSE(outer.Lived());
    }  // guards of a deleted mark end without touching it

    // Cleared marks are watched anew once the object is back in use; a copy
    // of an object is not watched by the original's guards.
    CRAZPSenderGuard again(second.mark);
    EXPECT_TRUE(again.Lived());
    Element copy = second;
    CRAZPSenderGuard ofCopy(copy.mark);
    second.mark.Clear();
    EXPECT_FALSE(again.Lived());
    EXPECT_TRUE(ofCopy.Lived());
}

TEST(SenderGuard, MoreWatchedThanItHoldsReadsAsGone)
{
    Element elements[5];
    CRAZPSenderGuard guard;
    for (Element& element : elements)
        guard.Watch(element.mark);
    EXPECT_FALSE(guard.Lived());
}

struct ProbeLog
{
    std::vector<std::string> places;
    SelfEndingWnd* pDestroyAt = nullptr;
    size_t nDestroyAtPoint = 0;
};
ProbeLog* g_pLog = nullptr;

void RecordingProbe(const char* pszFile, int nLine, const CRAZPSenderGuard& guard)
{
    g_pLog->places.push_back(std::string(pszFile) + ":" + std::to_string(nLine));
    if (g_pLog->pDestroyAt != nullptr && g_pLog->places.size() == g_pLog->nDestroyAtPoint)
    {
        EXPECT_EQ(g_pLog->pDestroyAt, guard.GetSenderWnd());
        g_pLog->pDestroyAt->DestroyWindow();
    }
}

TEST(SenderGuard, TheProbeSeesEachPointWithItsCallersPlaceAndMayDestroyTheSenderThere)
{
    SelfEndingWnd wnd;
    ASSERT_TRUE(wnd.Make());
    ProbeLog log;
    g_pLog = &log;
    const RAZP_NOTICE_PROBE pfnOld = RAZPSetNoticeProbe(RecordingProbe);
    CRAZPSenderGuard guard(&wnd);
    int nCalls = 0;
    EXPECT_TRUE(RAZPNotify(guard, [&] { nCalls++; }));
    const int nLineOfNotify = __LINE__ - 1;
    EXPECT_TRUE(RAZPSendNotice(guard, &wnd, WM_NULL, 0, 0));
    ASSERT_EQ(2u, log.places.size());
    EXPECT_NE(std::string::npos, log.places[0].find("sender_guard_test.cpp:" + std::to_string(nLineOfNotify)));
    EXPECT_EQ(1, nCalls);

    log.pDestroyAt = &wnd;
    log.nDestroyAtPoint = 3;
    EXPECT_FALSE(RAZPNotify(guard, [&] { nCalls++; }));
    EXPECT_FALSE(::IsWindow(wnd.GetSafeHwnd()));

    // A sender the handler already destroyed is not offered to the probe.
    EXPECT_FALSE(RAZPNotify(guard, [&] { nCalls++; }));
    EXPECT_EQ(3u, log.places.size());
    RAZPSetNoticeProbe(pfnOld);
    g_pLog = nullptr;
}

}  // namespace ORVISK_TEST_FILE
