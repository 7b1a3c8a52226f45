#pragma once
// The desktop clipboard through SDL, used while the window is open.

#include "engine/platform/Clipboard.h"

namespace gh {

class SdlClipboard final : public ClipboardBackend {
public:
    void SetText(const std::string& text) override;
    std::string GetText() override;
};

}  // namespace gh
