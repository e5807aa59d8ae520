// A class whose objects are filled with a poison byte when deleted, so that
// code that touches an object after a handler deleted it reads garbage (a
// virtual call through the poisoned table crashes) even without the
// checking heap.
#pragma once
#include <cstring>
#include <new>

namespace orvisk_test {

template <class T>
class PoisonedOnDelete : public T
{
public:
    using T::T;
    static void operator delete(void* p, std::size_t n)
    {
        std::memset(p, 0xDD, n);
        ::operator delete(p);
    }
};

}  // namespace orvisk_test
