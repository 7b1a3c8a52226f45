#pragma once
// One-call framework start: opens the player's record file "ghvn". Start-up does its steps
// itself and does not call this.

namespace Oxbow {

class OxbowManager {
public:
    static void Init();
};

}  // namespace Oxbow
