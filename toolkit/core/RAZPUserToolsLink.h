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

// The framework's own ids: recent files (0xE110-0xE11F), system commands
// (0xF000-0xF1EF), OLE verbs (0xE210-0xE21F), the reserved ids from 0xFF00 up
// to uiLastReserved and, while a user-tools manager exists, its tools
// placeholder.
BOOL RAZPIsFrameworkCommand(UINT uiCmdId, UINT uiLastReserved);

// Ids that are never ordinary commands: the framework's own, with the
// reserved ids ending at 0x7FFFFFFF (above 65279 as a signed number, so the
// ribbon's negative ids are ordinary).
BOOL IsSpecialCommandID(UINT uiCmdId);
