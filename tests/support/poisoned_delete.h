// A class whose objects are filled with a poison byte when deleted, so that
// code that touches an object after a handler deleted it reads garbage (a
// virtual call through the poisoned table crashes) even without the
// checking heap. The default byte makes every pointer and every signed count
// read from the object invalid (negative); 0x5A makes counts large and
// positive, so that a bounds test on a freed count passes and the read
// behind it faults.
#pragma once
#include <cstring>
#include <new>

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

}  // namespace orvisk_test
