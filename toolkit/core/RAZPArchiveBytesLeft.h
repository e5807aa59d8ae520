// Bytes an archive can still deliver when loading: its unread buffer plus
// the rest of its file. Readers check stored counts against it before they
// allocate anything.
#pragma once
#include <afx.h>

class CRAZPArchiveBytesLeft : public CArchive
{
public:
    static ULONGLONG Of(CArchive& ar)
    {
        BYTE* CArchive::*pCur = &CRAZPArchiveBytesLeft::m_lpBufCur;
        BYTE* CArchive::*pMax = &CRAZPArchiveBytesLeft::m_lpBufMax;
        ULONGLONG nLeft = (ULONGLONG)(ar.*pMax - ar.*pCur);
        CFile* pFile = ar.GetFile();
        if (pFile != NULL)
        {
            ULONGLONG nLength = pFile->GetLength();
            ULONGLONG nPos = pFile->GetPosition();
            if (nLength > nPos)
                nLeft += nLength - nPos;
        }
        return nLeft;
    }
};

inline ULONGLONG RAZPArchiveBytesLeft(CArchive& ar)
{
    return CRAZPArchiveBytesLeft::Of(ar);
}
