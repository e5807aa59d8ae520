// Dialog base with a balloon tooltip control that sees every mouse move.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include "RAZPDialog.h"

class CToolTipDialog : public CRAZPDialog
{
public:
    CToolTipDialog();

    virtual BOOL OnInitDialog();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    CToolTipCtrl& GetToolTip() { return m_toolTip; }

protected:
    // Creates the balloon tooltip over the dialog (TTS_ALWAYSTIP,
    // TTS_NOPREFIX, TTS_BALLOON).
    void CreateToolTip();

    DECLARE_MESSAGE_MAP()

    CToolTipCtrl m_toolTip;
};
