// CRAZPPlannerViewWorkWeek: the day view over Monday to Friday of one week.
#pragma once
#include "RAZPPlannerViewDay.h"

// Narrows the day view to one working week by overriding how the start date is found, set and
// stepped.
class CRAZPPlannerViewWorkWeek : public CRAZPPlannerViewDay
{
    DECLARE_DYNCREATE(CRAZPPlannerViewWorkWeek)
public:
    CRAZPPlannerViewWorkWeek();
    virtual ~CRAZPPlannerViewWorkWeek() {}

    virtual CDateTime CalculateDateStart(const CDateTime& date) const;
    virtual void SetDate(const CDateTime& date);
    // Left empty so that no caller can give the view another range than its five days.
    virtual void SetDateInterval(const CDateTime&, const CDateTime&) {}
    virtual void OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView);
    virtual CDateTime GetNextDateStart() const;
    virtual CDateTime GetPrevDateStart() const;
};
