// Non-client area of a toolbar window: borders and gripper.
#include "RAZPControlBarImpl.h"
#include "RAZPToolBar.h"

CRAZPControlBarImpl::CRAZPControlBarImpl(CRAZPToolBar* pBar) : m_pBar(pBar) {}
CRAZPControlBarImpl::~CRAZPControlBarImpl() {}
void CRAZPControlBarImpl::CalcNcSize(NCCALCSIZE_PARAMS*) {}
void CRAZPControlBarImpl::DrawNcArea() {}
void CRAZPControlBarImpl::GetGripperRect(CRect& rectGripper, BOOL) { rectGripper.SetRectEmpty(); }
BOOL CRAZPControlBarImpl::GetBackgroundFromParent(CDC*) { return FALSE; }
