/*
 * Sets up the balloon tooltip while the dialog initialises, then passes it mouse moves ahead of
 * the base's own message processing.
 */
#include "ToolTipDialog.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(CToolTipDialog, CRAZPDialog)
END_MESSAGE_MAP()

CToolTipDialog::CToolTipDialog() : CRAZPDialog(IDD_PRADLET_DIALOG, NULL)
{
}

void CToolTipDialog::CreateToolTip()
{
    // A repeated call keeps the existing tooltip window.
    if (m_toolTip.GetSafeHwnd() == NULL)
        m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
}

BOOL CToolTipDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateToolTip();
    return TRUE;
}

BOOL CToolTipDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd() != NULL)
        m_toolTip.RelayEvent(pMsg);
    return CRAZPDialog::PreTranslateMessage(pMsg);
}
