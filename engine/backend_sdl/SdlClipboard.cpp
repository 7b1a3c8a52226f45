#include "engine/backend_sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace gh {

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("clipboard: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

}  // namespace gh
