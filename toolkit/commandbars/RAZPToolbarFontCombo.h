// Font pickers: a toolbar combo of the installed fonts, a font-size combo, and
// the owner-drawn combo control both use, which also works on its own in a
// dialog. Every font combo button of the process shares one font list,
// enumerated once and freed with the last font combo button.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>

#include "RAZPToolbarComboBoxButton.h"

// Resource id of the font-type images (device font, TrueType font).
#ifndef IDB_RAZP_FONT_TYPES
#define IDB_RAZP_FONT_TYPES 17000
#endif

class CRAZPFontDesc : public CObject
{
public:
    CRAZPFontDesc(LPCTSTR lpszName, LPCTSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType)
        : m_strName(lpszName), m_strScript(lpszScript == NULL ? _T("") : lpszScript),
          m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily), m_nType(nType)
    {
    }
    CRAZPFontDesc(const CRAZPFontDesc& src)
        : CObject(), m_strName(src.m_strName), m_strScript(src.m_strScript),
          m_nCharSet(src.m_nCharSet), m_nPitchAndFamily(src.m_nPitchAndFamily), m_nType(src.m_nType)
    {
    }

    CString GetFullName() const
    {
        return m_strScript.IsEmpty() ? m_strName : m_strName + _T(" (") + m_strScript + _T(")");
    }

    CString m_strName;
    CString m_strScript;
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;
    int m_nType;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPToolbarFontCombo : public CRAZPToolbarComboBoxButton
{
    DECLARE_SERIAL(CRAZPToolbarFontCombo)

public:
    CRAZPToolbarFontCombo();
    CRAZPToolbarFontCombo(UINT uiID, int iImage, int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
                          BYTE nCharSet = DEFAULT_CHARSET, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0,
                          BYTE nPitchAndFamily = DEFAULT_PITCH);
    virtual ~CRAZPToolbarFontCombo();

    virtual void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;
    virtual BOOL AddFont(ENUMLOGFONT* pelf, int nType, LPCTSTR lpszScript);

    // The description of an item, NULL when there is none.
    const CRAZPFontDesc* GetFontDesc(int iIndex = -1) const
    {
        return reinterpret_cast<const CRAZPFontDesc*>(GetItemData(iIndex));
    }

    // The shared list and the number of live font combo buttons.
    static const CObList& GetFontList() { return m_lstFonts; }
    static int GetFontComboCount() { return m_nCount; }

    int m_nFontType;
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;

protected:
    void RebuildFonts();
    void FillFontsList();
    static void ClearFonts();
    static int CALLBACK EnumFamScreenCallBackEx(const LOGFONT* plf, const TEXTMETRIC* ptm,
                                                DWORD FontType, LPARAM lParam);

    static CObList m_lstFonts;
    static int m_nCount;
};

class CRAZPToolbarFontSizeCombo : public CRAZPToolbarComboBoxButton
{
    DECLARE_SERIAL(CRAZPToolbarFontSizeCombo)

public:
    CRAZPToolbarFontSizeCombo() {}
    CRAZPToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0)
        : CRAZPToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth)
    {
    }
    virtual ~CRAZPToolbarFontSizeCombo() {}

    virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;
};

class CRAZPFontComboBox : public CComboBox
{
    friend class CRAZPToolbarFontCombo;

public:
    CRAZPFontComboBox();
    virtual ~CRAZPFontComboBox();

    BOOL Setup(int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
               BYTE nCharSet = DEFAULT_CHARSET, BYTE nPitchAndFamily = DEFAULT_PITCH);
    BOOL IsToolbarMode() const { return m_bToolBarMode; }
    // The description of an item: only the font combo's items carry one.
    const CRAZPFontDesc* GetItemFontDesc(int iItem) const;

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override;

protected:
    virtual void PreSubclassWindow() override;

    void Init();
    void Cleanup();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CImageList m_Images;
    BOOL m_bToolBarMode;
    BOOL m_bHasDescriptions;  // item data are descriptions (a font combo)
};

#pragma GCC diagnostic pop
