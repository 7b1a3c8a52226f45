#pragma once
// SpriteCache (inside the SDL front end): textures of sprites by resource path, read through
// SDL2_image from the file of the Sprite asset. A sprite that is missing or unreadable gives
// no texture (logged once per path).

#include <map>
#include <set>
#include <string>

#include <SDL.h>

namespace gh {

class Resources;

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, Resources* resources) : renderer_(renderer), resources_(resources) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    SDL_Texture* Get(const std::string& resourcePath);

private:
    SDL_Renderer* renderer_;
    Resources* resources_;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;  // null: missing
};

}  // namespace gh
