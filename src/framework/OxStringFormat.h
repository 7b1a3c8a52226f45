#pragma once
// Clock-style countdown texts ("02:05", "01:02:05") shown above the agent spawners.

#include <cstdint>
#include <string>

#include "src/framework/OxSingleton.h"

namespace Oxbow {

class OxStringFormat : public OxSingleton<OxStringFormat> {
public:
    // Seconds as "mm:ss", or "hh:mm:ss" from one hour on; days are dropped and a zero or negative
    // value gives "00:00". A value outside the 32-bit range throws std::overflow_error.
    std::string TimeFormat(std::int64_t second) const;

private:
    friend class OxSingleton<OxStringFormat>;
    OxStringFormat() = default;
};

}  // namespace Oxbow
