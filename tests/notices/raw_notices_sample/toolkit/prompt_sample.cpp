// Input of the lister's own test (not built): one prompt sent by hand
// without a reason, one with its reason, one posted and one sent through the
// guard.
void CSampleBar::ShowPrompts(CWnd* pOwner, UINT uiCmdId)
{
    if (uiCmdId == 0)
    {
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);  // last act: nothing follows
        return;
    }
    pOwner->PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    pOwner->SendMessage(WM_SETMESSAGESTRING, uiCmdId);
    CRAZPSenderGuard guard(this);
    if (!RAZPSendNotice(guard, pOwner, WM_SETMESSAGESTRING, uiCmdId, 0))
        return;
}
