// Counts the calling thread's heap allocations, for the programs that link gh_heap_count (it
// replaces the global operator new, so only programs that measure allocations link it).
#pragma once

namespace gh::testing {

// Heap allocations made by this thread since it started.
long long HeapCalls();

}  // namespace gh::testing
