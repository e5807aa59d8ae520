// A class whose objects are filled with a poison byte when deleted, so that
// code that touches an object after a handler deleted it reads garbage (a
// virtual call through the poisoned table crashes) even without the
// checking heap. The default byte makes every pointer and every signed count
// read from the object invalid (negative); 0x5A makes counts large and
// positive, so that a bounds test on a freed count passes and the read
// behind it faults.
#pragma once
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

}  // namespace orvisk_test
