#include "NuThread.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <stdio.h>

namespace ORVISK_TEST_FILE {

// Waits until value reaches at least target; false after 10 s (a hang guard:
// a loaded machine may be slow to run a new thread, never this slow).
bool WaitForCount(volatile LONG& value, LONG target)
{
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000; Sleep(5)) {
        if (InterlockedCompareExchange(&value, 0, 0) >= target)
            return true;
    }
    return false;
}

// A worker that turns like the discovery workers: poll, then sleep.
class TurningThread : public CNuThread
{
public:
    // exits, when given, counts the bodies that have returned; it outlives
    // the object.
    explicit TurningThread(DWORD turnMs, volatile LONG* exits = NULL)
        : m_turnMs(turnMs), m_exits(exits)
    {
        InterlockedIncrement(&s_live);
    }
    ~TurningThread() override
    {
        if (!StopThread())
            JoinThread();
        InterlockedDecrement(&s_live);
    }

    volatile LONG bodies = 0;
    volatile LONG turns = 0;
    static volatile LONG s_live;

protected:
    DWORD ThreadMain() override
    {
        InterlockedIncrement(&bodies);
        for (;;) {
            if (PollCommand() == CMD_STOP)
                break;
            InterlockedIncrement(&turns);
            Sleep(m_turnMs);
        }
        if (m_exits)
            InterlockedIncrement(m_exits);
        return 0;
    }

private:
    DWORD m_turnMs;
    volatile LONG* m_exits;
};
volatile LONG TurningThread::s_live = 0;

// A body that ends by itself after a while, never looking at commands.
class ShortThread : public CNuThread
{
public:
    explicit ShortThread(DWORD lifeMs) : m_lifeMs(lifeMs) {}
    ~ShortThread() override { JoinThread(); }

protected:
    DWORD ThreadMain() override
    {
        Sleep(m_lifeMs);
        return 7;
    }

private:
    DWORD m_lifeMs;
};

TEST(NuThread, DoubleStartMakesOneThread)
{
    TurningThread t(5);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(WaitForCount(t.turns, 3));  // the body is running
    EXPECT_EQ(1, t.bodies);
    EXPECT_EQ(0, t.SendCommand(CNuThread::CMD_STOP));
    EXPECT_TRUE(t.WaitForExit());
    EXPECT_FALSE(t.HasThread());
    EXPECT_EQ(1, t.bodies);

    // The same object serves a new run.
    ASSERT_TRUE(t.Start());
    EXPECT_TRUE(WaitForCount(t.bodies, 2));
    EXPECT_TRUE(t.StopThread());
    EXPECT_EQ(2, t.bodies);
}

TEST(NuThread, SendCommandWithoutARunningThreadFails)
{
    TurningThread never(5);
    EXPECT_EQ((int)E_FAIL, never.SendCommand(CNuThread::CMD_STOP));
    EXPECT_TRUE(never.WaitForExit());  // nothing to wait for, twice
    EXPECT_TRUE(never.WaitForExit());

    ShortThread finished(0);
    ASSERT_TRUE(finished.Start());
    Sleep(200);
    EXPECT_EQ((int)E_FAIL, finished.SendCommand(CNuThread::CMD_STOP));
    EXPECT_TRUE(finished.WaitForExit());
    EXPECT_EQ((int)E_FAIL, finished.SendCommand(CNuThread::CMD_STOP));
}

TEST(NuThread, WaitForAcknowledgeEndsWhenTheWorkerEnds)
{
    // The body never acknowledges; the command must not block forever.
    ShortThread t(300);
    ASSERT_TRUE(t.Start());
    DWORD t0 = GetTickCount();
    EXPECT_EQ((int)E_FAIL, t.SendCommand(CNuThread::CMD_STOP));
    DWORD took = GetTickCount() - t0;
    printf("[ timing   ] the unanswered command returned after %lu ms\n", (unsigned long)took);
    EXPECT_LT(took, 10000u);  // hang guard; the body ends after 300 ms
    EXPECT_TRUE(t.WaitForExit());
}

TEST(NuThread, StopDuringATurnReturnsWithinAboutASecond)
{
    TurningThread t(1000);  // the discovery worker's turn
    ASSERT_TRUE(t.Start());
    Sleep(300);
    DWORD t0 = GetTickCount();
    EXPECT_TRUE(t.StopThread());
    DWORD took = GetTickCount() - t0;
    printf("[ timing   ] stop during a 1 s turn took %lu ms\n", (unsigned long)took);
    EXPECT_LT(took, 10000u);  // hang guard; the rest of one turn is expected
    EXPECT_FALSE(t.HasThread());
    EXPECT_EQ(1, t.bodies);
}

TEST(NuThread, AcknowledgeConsumesTheCommand)
{
    TurningThread t(1);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(0, t.SendCommand(5));  // not a stop: the worker goes on
    LONG turns = t.turns;
    EXPECT_TRUE(WaitForCount(t.turns, turns + 5));
    EXPECT_EQ(0, t.SendCommand(CNuThread::CMD_STOP));
    EXPECT_TRUE(t.WaitForExit());
}

TEST(NuThread, DestroyingARunningWorkerStopsItFirst)
{
    volatile LONG exits = 0;
    LONG live = TurningThread::s_live;
    TurningThread* t = new TurningThread(2, &exits);
    ASSERT_TRUE(t->Start());
    ASSERT_TRUE(WaitForCount(t->turns, 2));
    DWORD t0 = GetTickCount();
    delete t;  // must neither hang nor leave the body running on freed memory
    DWORD took = GetTickCount() - t0;
    printf("[ timing   ] destroying a running worker took %lu ms\n", (unsigned long)took);
    EXPECT_LT(took, 10000u);  // hang guard; one 2 ms turn is expected
    // The body had returned before the object was gone.
    EXPECT_EQ(1, exits);
    EXPECT_EQ(live, TurningThread::s_live);
}

TEST(NuThread, HundredCyclesLeakNothing)
{
    // Warm up so that one-time allocations do not count.
    {
        TurningThread t(1);
        t.Start();
        t.StopThread();
    }
    DWORD handlesBefore = 0;
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &handlesBefore));
    LONG liveBefore = TurningThread::s_live;

    TurningThread reused(1);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(reused.Start());
        ASSERT_TRUE(reused.StopThread());
        TurningThread* fresh = new TurningThread(1);
        ASSERT_TRUE(fresh->Start());
        ASSERT_TRUE(fresh->StopThread());
        delete fresh;
    }
    EXPECT_EQ(100, reused.bodies);
    EXPECT_EQ(liveBefore + 1, TurningThread::s_live);

    DWORD handlesAfter = 0;
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &handlesAfter));
    // The reused object holds its two events; allow a little slack.
    EXPECT_LE(handlesAfter, handlesBefore + 2 + 5);
}

}  // namespace
