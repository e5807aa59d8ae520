// Tear-off ids: the control ids of toolbars made from torn-off submenus. Ids
// come from one process-wide range and travel inside Windows menus encoded in
// the item text ("\1" id "\1" text).
#pragma once
#include <afxwin.h>

class CRAZPTearOffManager : public CObject
{
public:
    CRAZPTearOffManager();
    virtual ~CRAZPTearOffManager();

    // Sets the id range; FALSE (and no range) when a bound is 0 or the last
    // id lies below the first.
    BOOL Build(UINT uiTearOffMenuFirst, UINT uiTearOffMenuLast);

    // The first id of the range without use, now counted once; 0 when the
    // range is invalid or every id is in use.
    UINT GetFreeId();
    // Adds or removes one use of an id of the range; never below 0.
    void UseId(UINT uiCmdId, BOOL bUse = TRUE);
    // Frees the ids carried by a menu's items (recursively), or every id
    // when hMenu is NULL.
    void ReleaseMenuIds(HMENU hMenu);
    // Gives a free id to every tear-off submenu item (MF_MENUBARBREAK)
    // without one, recursively. FALSE when no id was free.
    BOOL AssignMenuIds(HMENU hMenu);

    BOOL IsValid() const { return m_arCounters != NULL; }
    UINT GetFirstId() const { return m_uiTearOffMenuFirst; }
    UINT GetLastId() const { return m_uiTearOffMenuLast; }
    // Use count of an id of the range, -1 outside it.
    int GetUseCount(UINT uiCmdId) const;

protected:
    UINT m_uiTearOffMenuFirst;
    UINT m_uiTearOffMenuLast;
    int* m_arCounters;

    int CounterIndex(UINT uiCmdId) const;
};

// The one manager; NULL unless the application creates one.
// kept: the application's; the manager's destructor clears it
extern CRAZPTearOffManager* g_pTearOffManager;

// Writes an id into an item text.
void EncodeTearOffId(UINT uiId, CString& strText);
// Reads and removes an id from an item text; 0 (text unchanged) without one.
UINT DecodeTearOffId(CString& strText);
