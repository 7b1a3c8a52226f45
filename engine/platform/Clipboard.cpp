#include "engine/platform/Clipboard.h"

#include <mutex>

namespace gh {

namespace {

class MemoryClipboard final : public ClipboardBackend {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() override { return text_; }

private:
    std::string text_;
};

std::mutex g_lock;
std::unique_ptr<ClipboardBackend> g_backend;

ClipboardBackend& Backend() {
    if (!g_backend) g_backend = std::make_unique<MemoryClipboard>();
    return *g_backend;
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
    std::lock_guard lock(g_lock);
    Backend().SetText(text);
}

std::string Clipboard::GetText() {
    std::lock_guard lock(g_lock);
    return Backend().GetText();
}

void Clipboard::Install(std::unique_ptr<ClipboardBackend> backend) {
    std::lock_guard lock(g_lock);
    g_backend = std::move(backend);
}

}  // namespace gh
