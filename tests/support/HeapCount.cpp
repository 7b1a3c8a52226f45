// The replaced global operator new behind HeapCalls(): every form, the no-throw ones included (the
// sanitiser build pairs those with its own), counts the calling thread's allocation.
#include "tests/support/HeapCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long long t_heapCalls = 0;

void* Allocate(std::size_t n) {
    ++t_heapCalls;
    return std::malloc(n ? n : 1);
}
void* AllocateOrThrow(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
}  // namespace

long long gh::testing::HeapCalls() { return t_heapCalls; }

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
