// What dialogs and frames ask of the user-tools manager, in one place
// (defined beside the manager, RAZPUserToolsManager.cpp).
#pragma once
#include <afxwin.h>

// Runs the user tool of a command when a user-tools manager exists; FALSE
// when there is no manager or no tool for the command.
BOOL RAZPInvokeUserTool(UINT uiCmdId);
