// Blocks of list nodes and map associations.
#pragma once

#include "afx.h"

struct alignas(16) CPlex
{
    CPlex* pNext;

    void* data() { return this + 1; }

    // Allocates a block of nMax elements of cbElement bytes and links it in front of head.
    static CPlex* PASCAL Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement)
    {
        if (nMax == 0 || cbElement == 0 || nMax > ((UINT_PTR)-1 - sizeof(CPlex)) / cbElement)
            AfxThrowInvalidArgException();
        void* pMem = ::operator new(sizeof(CPlex) + nMax * cbElement, std::nothrow);
        if (pMem == NULL)
            AfxThrowMemoryException();
        CPlex* p = static_cast<CPlex*>(pMem);
        p->pNext = pHead;
        pHead = p;
        return p;
    }

    // Frees this block and every block after it.
    void FreeDataChain()
    {
        CPlex* p = this;
        while (p != NULL)
        {
            CPlex* pNextBlock = p->pNext;
            ::operator delete(static_cast<void*>(p));
            p = pNextBlock;
        }
    }
};
