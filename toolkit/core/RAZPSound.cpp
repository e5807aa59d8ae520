/*
 * Plays the menu sounds on a worker thread and imitates mouse-leave tracking with a window timer.
 * RAZPPlayMenuSound starts the thread on first use and leaves a request in g_menuSoundRequest,
 * which the thread polls and resets to idle. There is one request slot and no queue, so a newer
 * request replaces one not yet picked up. The mouse part shares no state with the sounds.
 */
#include "RAZPSound.h"

#include <afxmt.h>
#include <mmsystem.h>
#include <process.h>

BOOL g_bMenuSounds = TRUE;
volatile LONG g_menuSoundRequest = RAZP_SOUND_NOT_STARTED;

namespace {
uintptr_t g_hSoundThread = 0;

CCriticalSection& SoundStartLock()
{
    static CCriticalSection cs;
    return cs;
}
}  // namespace

BOOL RAZPIsSoundThreadRunning()
{
    return g_hSoundThread != 0;
}

void __cdecl RAZPSoundThreadProc(void*)
{
    for (;;) {
        // One snapshot serves the whole round: the reset after playing succeeds only if the slot
        // still holds this value, so a request or a terminate posted meanwhile is kept.
        LONG nRequest = g_menuSoundRequest;
        if (nRequest == RAZP_SOUND_TERMINATE)
            break;
        if (nRequest == RAZP_SOUND_MENU_COMMAND || nRequest == RAZP_SOUND_MENU_POPUP) {
            ::PlaySoundA(nRequest == RAZP_SOUND_MENU_COMMAND ? "MenuCommand" : "MenuPopup", NULL,
                         SND_ALIAS | SND_NODEFAULT | SND_NOWAIT);
            ::InterlockedCompareExchange(&g_menuSoundRequest, RAZP_SOUND_IDLE, nRequest);
        }
        ::Sleep(5);
    }
    ::PlaySoundA(NULL, NULL, SND_PURGE);
}

void RAZPPlayMenuSound(int nSound)
{
    if (!g_bMenuSounds)
        return;

    if (g_hSoundThread == 0) {
        if (nSound == RAZP_SOUND_TERMINATE)
            return;
        CCriticalSection& cs = SoundStartLock();
        cs.Lock();
        // Tested again under the lock, since another thread may have started the worker while this
        // one waited.
        if (g_hSoundThread == 0) {
            uintptr_t h = _beginthread(RAZPSoundThreadProc, 0, NULL);
            // _beginthread reports failure as -1, so both values mean that no thread runs; the
            // request is then dropped.
            if (h != 0 && h != (uintptr_t)-1) {
                g_hSoundThread = h;
                ::SetThreadPriority((HANDLE)h, THREAD_PRIORITY_BELOW_NORMAL);
                g_menuSoundRequest = nSound;
            } else {
                g_hSoundThread = 0;
            }
        } else {
            g_menuSoundRequest = nSound;
        }
        cs.Unlock();
        return;
    }

    g_menuSoundRequest = nSound;
    if (nSound == RAZP_SOUND_TERMINATE)
        g_hSoundThread = 0;
}

BOOL RAZPTrackMouseLeave(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (lpEventTrack == NULL || lpEventTrack->cbSize < 16 ||
        !::IsWindow(lpEventTrack->hwndTrack) || (lpEventTrack->dwFlags & TME_LEAVE) == 0)
        return FALSE;
    return ::SetTimer(lpEventTrack->hwndTrack, RAZP_TRACK_MOUSE_TIMER_ID, 100,
                      RAZPTrackMouseTimerProc) != 0;
}

void CALLBACK RAZPTrackMouseTimerProc(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    RECT rect;
    ::GetClientRect(hWnd, &rect);
    ::MapWindowPoints(hWnd, NULL, (LPPOINT)&rect, 2);
    // present state: the timer polls whether the mouse has left
    POINT pt;
    ::GetCursorPos(&pt);
    // A child or another window covering the point also counts as having left.
    if (!::PtInRect(&rect, pt) || ::WindowFromPoint(pt) != hWnd) {
        ::KillTimer(hWnd, idEvent);
        ::PostMessage(hWnd, WM_MOUSELEAVE, 0, 0);
    }
}
