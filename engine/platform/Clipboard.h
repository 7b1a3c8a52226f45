#pragma once
// The system clipboard's text. Headless runs and tests keep it in memory; the window front end
// installs the desktop clipboard while its window is open.
//
//     gh::Clipboard::SetText("GH-1234");

#include <memory>
#include <string>

namespace gh {

class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
};

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
    // Replaces where the text goes; nullptr returns to the in-memory clipboard (emptied).
    static void Install(std::unique_ptr<ClipboardBackend> backend);
};

}  // namespace gh
