#pragma once
// EnableDisableK: what a screen's own component (on its canvas's root) offers the screen
// manager. EnableK comes after every show: refresh the screen's contents.

class EnableDisableK {
public:
    virtual ~EnableDisableK() = default;
    virtual void EnableK() = 0;
    virtual void DisableK() = 0;
};
