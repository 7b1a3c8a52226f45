#include "engine/backend_sdl/SpriteCache.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/ui/Sprite.h"

namespace gh {

SpriteCache::~SpriteCache() {
    for (auto& [path, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SpriteCache::Get(const std::string& resourcePath) {
    if (auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    std::shared_ptr<Sprite> sprite = resources_ ? resources_->Get<Sprite>(resourcePath) : nullptr;
    if (!sprite) {
        Log::Warning("sprite '" + resourcePath + "' not found; drawn as a flat colour");
    } else if (SDL_Surface* s = IMG_Load(sprite->file.c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        Log::Warning("sprite '" + resourcePath + "' cannot be read: " + IMG_GetError());
    }
    textures_.emplace(resourcePath, texture);
    return texture;
}

}  // namespace gh
