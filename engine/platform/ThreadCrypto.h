#pragma once
// The cipher library keeps state per thread (error queue, random generator). A long-lived worker
// thread of ours frees it after each piece of work, so nothing is left behind when the library
// cleans up at exit before the worker has ended.

namespace gh {

// Frees the calling thread's cipher state; the next cipher call makes it again.
void ReleaseThreadCrypto();

}  // namespace gh
