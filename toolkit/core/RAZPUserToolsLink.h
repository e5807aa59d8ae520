// What dialogs, frames, bars and menus ask of the user-tools manager, in one
// place (defined beside the manager, RAZPUserToolsManager.cpp). Every answer
// is the one for no tools while no manager exists.
#pragma once
#include <afxwin.h>

class CRAZPUserTool;

// Runs the user tool of a command when a user-tools manager exists; FALSE
// when there is no manager or no tool for the command.
BOOL RAZPInvokeUserTool(UINT uiCmdId);
// The tool of a command; NULL without a manager or a tool for it.
CRAZPUserTool* RAZPFindUserTool(UINT uiCmdId);
// The tool of a command when it has an icon to draw; NULL otherwise.
CRAZPUserTool* RAZPFindUserToolWithIcon(UINT uiCmdId);
// TRUE when a manager exists and the command lies in its tool range.
BOOL RAZPIsUserToolCmd(UINT uiCmdId);

// Ids that are never ordinary commands: recent files, system commands, the
// window list (above 65279 as a signed number), OLE verbs and, while a
// user-tools manager exists, its tools placeholder.
BOOL IsSpecialCommandID(UINT uiCmdId);
