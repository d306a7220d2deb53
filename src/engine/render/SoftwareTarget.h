#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ViewRenderer.h"

namespace engine {

// An off-screen ARGB surface with a software renderer and a view renderer on it: headless screenshots and
// previews, no display needed.
class SoftwareTarget {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    SoftwareTarget(int pixelWidth, int pixelHeight);
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget();

    ViewRenderer& Renderer() { return *renderer_; }
    SDL_Surface* Surface() const { return surface_; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }

    // Writes the surface as a PNG; false with SDL's reason when the file cannot be written.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<ViewRenderer> renderer_;
};

}  // namespace engine
