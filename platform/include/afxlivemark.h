// The mark an object that is not a window carries so that a notice's guard
// learns whether it still exists (see afxnotice.h).
#pragma once

class CNoticeGuard;

// Held as a member by objects that are not windows (toolbar buttons, ribbon
// elements, tab records, appointments, links between controls). It costs no
// allocation: the guards watching it are linked to it while they live.
class CLiveMark
{
public:
    CLiveMark() = default;
    // A copy is another object, which nothing watches yet.
    CLiveMark(const CLiveMark&) {}
    CLiveMark& operator=(const CLiveMark&) { return *this; }
    ~CLiveMark() { Clear(); }

    // Every guard watching the object now reads it as gone (the object left
    // its owner, or is about to be deleted).
    void Clear();

private:
    friend class CNoticeGuard;
    struct Watch
    {
        const CLiveMark* pMark = nullptr;  // null once the mark was cleared
        Watch* pPrev = nullptr;
        Watch* pNext = nullptr;
    };
    void Link(Watch& watch) const;
    static void Unlink(Watch& watch);

    mutable Watch* m_pFirstWatch = nullptr;
};
