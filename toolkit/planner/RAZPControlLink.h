// A link from one control to another that it does not own (a planner and the
// calendar that follows it): it reads NULL once the other control's window
// has gone, so neither side has to be told by hand before it goes.
#pragma once
#include <memory>
#include "RAZPNotify.h"

template <class T>
class CRAZPControlLink
{
public:
    CRAZPControlLink() = default;
    CRAZPControlLink(const CRAZPControlLink&) = delete;
    CRAZPControlLink& operator=(const CRAZPControlLink&) = delete;

    // T gives LiveMark(), cleared when its window goes and when it is deleted.
    void Set(T* pOther)
    {
        m_pWatch.reset();
        m_pOther = pOther;
        if (pOther != NULL)
            m_pWatch.reset(new CRAZPSenderGuard(pOther->LiveMark()));
    }
    T* Get() const { return m_pOther != NULL && m_pWatch->Lived() ? m_pOther : NULL; }

private:
    T* m_pOther = NULL;
    std::unique_ptr<CRAZPSenderGuard> m_pWatch;
};
