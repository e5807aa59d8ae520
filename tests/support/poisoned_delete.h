// A class whose objects are filled with a poison byte when deleted, so that
// code that touches an object after a handler deleted it reads garbage (a
// virtual call through the poisoned table crashes) even without the
// checking heap. The default byte makes every pointer and every signed count
// read from the object invalid (negative); 0x5A makes counts large and
// positive, so that a bounds test on a freed count passes and the read
// behind it faults.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace orvisk_test {

template <class T, unsigned char Poison = 0xDD>
class PoisonedOnDelete : public T
{
public:
    using T::T;
    static void operator delete(void* p, std::size_t n)
    {
        std::memset(p, Poison, n);
        ::operator delete(p);
    }
};

// The same, but the poisoned storage is kept until FreeKept: a write into a
// deleted object (which the poison alone does not show) leaves a byte that
// KeptIntact finds.
template <class T, unsigned char Poison = 0x5A>
class KeptPoisonedOnDelete : public T
{
public:
    using T::T;
    // Not inlined: the compiler would pair the global allocation it sees with
    // the global release and take this class's release for a mismatch.
    __attribute__((noinline)) static void* operator new(std::size_t n) { return ::operator new(n); }
    static void operator delete(void* p, std::size_t n)
    {
        std::memset(p, Poison, n);
        Kept().emplace_back(p, n);
    }
    // Every kept object still holds nothing but the poison.
    static bool KeptIntact()
    {
        for (const auto& kept : Kept())
            for (std::size_t i = 0; i < kept.second; i++)
                if (static_cast<const unsigned char*>(kept.first)[i] != Poison)
                    return false;
        return true;
    }
    static void FreeKept()
    {
        for (const auto& kept : Kept())
            ::operator delete(kept.first);
        Kept().clear();
    }

private:
    static std::vector<std::pair<void*, std::size_t>>& Kept()
    {
        static std::vector<std::pair<void*, std::size_t>> list;
        return list;
    }
};

// The same, but every object has pages of its own, and a deleted object's
// pages are kept and made inaccessible: a read of a deleted object (a
// member or its window handle, which the poison alone lets pass) faults at
// once. The pages are never given back.
template <class T>
class GuardedOnDelete : public T
{
public:
    using T::T;
    __attribute__((noinline)) static void* operator new(std::size_t n)
    {
        void* p = ::VirtualAlloc(NULL, n, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (p == NULL)
            throw std::bad_alloc();
        return p;
    }
    static void operator delete(void* p, std::size_t n)
    {
        DWORD dwOld = 0;
        ::VirtualProtect(p, n, PAGE_NOACCESS, &dwOld);
    }
};

// Counts the access faults and stack overflows of the process while it
// lives, also those that the system swallows (a fault inside the handler of
// a message sent by the system, such as WM_SIZE from SetWindowPos, may end
// that handler quietly): a touch of a guarded deleted object shows here even
// when the program goes on.
class FaultCounter
{
public:
    FaultCounter() : m_hHandler(::AddVectoredExceptionHandler(1, Handler)) { Count() = 0; }
    ~FaultCounter()
    {
        if (m_hHandler != NULL)
            ::RemoveVectoredExceptionHandler(m_hHandler);
    }
    FaultCounter(const FaultCounter&) = delete;
    FaultCounter& operator=(const FaultCounter&) = delete;
    LONG Faults() const { return Count(); }

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* pInfo)
    {
        const DWORD dwCode = pInfo->ExceptionRecord->ExceptionCode;
        if (dwCode == EXCEPTION_ACCESS_VIOLATION || dwCode == EXCEPTION_STACK_OVERFLOW)
            ::InterlockedIncrement(&Count());
        return EXCEPTION_CONTINUE_SEARCH;
    }
    static volatile LONG& Count()
    {
        static volatile LONG s_nFaults = 0;
        return s_nFaults;
    }
    PVOID m_hHandler;
};

}  // namespace orvisk_test
