// A working copy of one accelerator table that a keyboard customization
// edits entry by entry and installs at once; the steps on such copies that
// the keyboard page and the ribbon's keyboard dialog share.
#pragma once
#include <afxwin.h>

class CDocTemplate;

class CRAZPAccelWorkingCopy
{
public:
    CRAZPAccelWorkingCopy();
    ~CRAZPAccelWorkingCopy();
    CRAZPAccelWorkingCopy(const CRAZPAccelWorkingCopy&) = delete;
    CRAZPAccelWorkingCopy& operator=(const CRAZPAccelWorkingCopy&) = delete;

    // Copies the table (NULL: an empty copy); FALSE when it could not be read.
    BOOL Load(HACCEL hAccel) { return CopyTable(hAccel, m_lpEntries, m_nCount); }
    void Free();

    int GetCount() const { return m_nCount; }
    LPACCEL GetData() const { return m_lpEntries; }
    // The position of an entry pointer in the copy, -1 for any other pointer.
    int IndexOf(const ACCEL* pEntry) const;
    int FindKey(const ACCEL& accel) const { return FindKey(m_lpEntries, m_nCount, accel); }

    // Both move the entries to a new block: pointers into the copy are to be
    // taken again by their index.
    void Append(const ACCEL& accel);
    BOOL RemoveAt(int nIndex);

    BOOL Install(CDocTemplate* pTemplate, CFrameWnd* pFrame) const
    {
        return Install(pTemplate, m_lpEntries, m_nCount, pFrame);
    }

    // Frees lpEntries and copies the table into a new block (none for NULL);
    // FALSE when the table could not be read.
    static BOOL CopyTable(HACCEL hAccel, LPACCEL& lpEntries, int& nCount);
    // The first entry with the key and the modifier flags of accel (FNOINVERT
    // does not count), -1 when none.
    static int FindKey(const ACCEL* lpEntries, int nCount, const ACCEL& accel);
    // Installs the entries as the template's table, or the frame's when the
    // template is NULL; no entries leave the owner without a table.
    static BOOL Install(CDocTemplate* pTemplate, LPACCEL lpEntries, int nCount, CFrameWnd* pFrame);
    // Lists the keys of a command: the text of each entry, item data = the
    // entry.
    static void AddKeys(CListBox& list, LPACCEL lpEntries, int nCount, UINT uiCmd);
    // The entry of the list's selected key, NULL without one.
    static LPACCEL GetSelectedKey(const CListBox& list);
    // Adds the application's multi-document templates that have an accelerator
    // table, once per resource id, with their file-new names; item data = the
    // template.
    static void AddDocTemplates(CComboBox& combo);

private:
    void Replace(LPACCEL lpEntries, int nCount);

    LPACCEL m_lpEntries;
    int m_nCount;
};
