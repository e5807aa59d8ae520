// Extension classes: control bars, splitter windows, mini frames and the
// OLE document base. Today these carry their run-time classes and the
// basic window behaviour; docking and layout arrive with the frame work.
#pragma once

#ifndef _AFXEXT_H_
#define _AFXEXT_H_

#include "afxwin.h"
#include "afxcmn.h"

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    virtual ~CControlBar();
    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void OnUpdateCmdUI(CFrameWnd*, BOOL) {}
    CFrameWnd* GetDockingFrame() const;
    BOOL IsFloating() const { return FALSE; }
    BOOL m_bAutoDelete;
    DWORD m_dwStyle;
    CFrameWnd* m_pDockSite;
    CWnd* m_pDockBar;
    void* m_pDockContext;
    CRect m_rectBorder;
};

class CReBar : public CControlBar
{
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar();
    virtual ~CReBar();
};

class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    virtual ~CDockBar();
    BOOL m_bFloating;
    CPtrArray m_arrBars;
};

class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    virtual ~CMiniFrameWnd();
};

class CMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    virtual ~CMiniDockFrameWnd();
};

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    virtual ~CSplitterWnd();
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
protected:
    int m_nRows;
    int m_nCols;
};

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument();
    virtual ~COleDocument();
};

#endif // _AFXEXT_H_
