// Marks the notices of a guard as recurring: raised once for each message
// the caller handles, not once for a change the user's gesture makes. Such a
// notice hands on an input message the caller was given (the bar's owner
// frames pre-translate it, a tooltip is told of it), tells what lies under
// the pointer as it moves (the hot item's prompt, a caption button's
// tracking) or comes with a timer's tick (a slide's step, a check of where
// the mouse is). How often it comes goes with how the messages arrive (a busy
// program receives several moves as one) and with time: a probe of the
// notices may ask (IsRecurring) to tell these from the gesture's own.
//
//     CRAZPSenderGuard guard(this);
//     CRAZPRecurringNotice recurring(guard);
//     if (!RAZPSendNotice(guard, m_pToolTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg))
//         return TRUE;
#pragma once

#include "RAZPNotify.h"

class CRAZPRecurringNotice
{
public:
    explicit CRAZPRecurringNotice(const CRAZPSenderGuard& guard) : m_pGuard(&guard), m_pOuter(s_pInnermost)
    {
        s_pInnermost = this;
    }
    ~CRAZPRecurringNotice() { s_pInnermost = m_pOuter; }
    CRAZPRecurringNotice(const CRAZPRecurringNotice&) = delete;
    CRAZPRecurringNotice& operator=(const CRAZPRecurringNotice&) = delete;

    // Whether the guard's notices are marked recurring.
    static BOOL IsRecurring(const CRAZPSenderGuard& guard)
    {
        for (const CRAZPRecurringNotice* p = s_pInnermost; p != NULL; p = p->m_pOuter)
            if (p->m_pGuard == &guard)
                return TRUE;
        return FALSE;
    }

private:
    const CRAZPSenderGuard* m_pGuard;
    const CRAZPRecurringNotice* m_pOuter;
    static inline const CRAZPRecurringNotice* s_pInnermost = NULL;
};
