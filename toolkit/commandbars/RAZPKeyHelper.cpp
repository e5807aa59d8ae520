// Accelerator entry text.
#include "RAZPKeyHelper.h"

CRAZPKeyHelper::CRAZPKeyHelper() : m_lpAccel(NULL) {}
CRAZPKeyHelper::CRAZPKeyHelper(LPACCEL lpAccel) : m_lpAccel(lpAccel) {}
CRAZPKeyHelper::~CRAZPKeyHelper() {}

void CRAZPKeyHelper::Format(CString& str) const
{
    str.Empty();
}

void CRAZPKeyHelper::AppendKeyName(CString&, UINT, BOOL) const {}
