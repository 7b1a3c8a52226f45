#pragma once
// Base of loaded resources (text, templates, and the kinds later modules add: sprites, clips,
// sounds, animators). Assets are shared, immutable once loaded, and cached by Resources.

#include <string>

namespace gh {

class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // the resource path it was loaded from
};

}  // namespace gh
