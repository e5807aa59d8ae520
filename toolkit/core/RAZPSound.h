// Menu sounds played on a worker thread, and mouse-leave tracking by timer.
#pragma once
#include <afx.h>

#define RAZP_SOUND_NOT_STARTED (-2)
#define RAZP_SOUND_IDLE 0
#define RAZP_SOUND_MENU_COMMAND 1
#define RAZP_SOUND_MENU_POPUP 2
#define RAZP_SOUND_TERMINATE (-1)

extern BOOL g_bMenuSounds;
extern volatile LONG g_menuSoundRequest;

void RAZPPlayMenuSound(int nSound);
void __cdecl RAZPSoundThreadProc(void* pParam);
// TRUE while the sound thread has been started and not told to stop.
BOOL RAZPIsSoundThreadRunning();

// Timer id that mouse-leave tracking uses on the tracked window; chosen so
// that it does not collide with the small ids windows use for their own
// timers.
#define RAZP_TRACK_MOUSE_TIMER_ID 0xE8A1

BOOL RAZPTrackMouseLeave(LPTRACKMOUSEEVENT lpEventTrack);
void CALLBACK RAZPTrackMouseTimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
