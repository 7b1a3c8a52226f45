#include "engine/platform/ThreadCrypto.h"

#include <openssl/crypto.h>

namespace gh {

void ReleaseThreadCrypto() { OPENSSL_thread_stop(); }

}  // namespace gh
