// OLE support of the framework: the frame hook of in-place frames and the
// OLE document base.
#pragma once

#ifndef _AFXOLE_H_
#define _AFXOLE_H_

#include "afxwin.h"

class COleClientItem;

// Hooks an in-place active item into its container's frame: the frame's
// RecalcLayout lets the hook lay the item's tools out again.
class COleFrameHook : public CCmdTarget
{
    DECLARE_DYNAMIC(COleFrameHook)
public:
    COleFrameHook(CFrameWnd* pFrameWnd, COleClientItem* pItem);
    virtual ~COleFrameHook();
    // Called by the frame's RecalcLayout (with notification).
    virtual void OnRecalcLayout();
    virtual BOOL OnDocActivate(BOOL bActive);
    virtual BOOL OnContextHelp(BOOL bEnter);
    virtual BOOL OnResizeBorder(LPCRECT lpRectBorder);

    CFrameWnd* m_pFrameWnd;          // the hooked frame
    COleClientItem* m_pActiveItem;   // the item in place
    HWND m_hWnd;                     // the frame's window
    int m_nRecalcCount;              // layouts run through this hook
};

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument();
    virtual ~COleDocument();
};

#endif // _AFXOLE_H_
