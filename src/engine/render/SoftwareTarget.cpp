/*
 * Sets up drawing into memory in dependency order: the surface, SDL's software renderer on it,
 * then the view renderer, and tears it down in reverse. Saving reads that same surface.
 */
#include "engine/render/SoftwareTarget.h"

#include <SDL2/SDL_image.h>

#include <stdexcept>

namespace engine {

SoftwareTarget::SoftwareTarget(int pixelWidth, int pixelHeight) {
    // A side of zero or less becomes 1, so 0 x 300 makes a 1 x 300 surface.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth > 0 ? pixelWidth : 1, pixelHeight > 0 ? pixelHeight : 1,
                                              32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    renderer_ = std::make_unique<ViewRenderer>(sdl_);
    renderer_->SetSoftwareSurface(surface_);
    renderer_->SetMetrics(CanvasMetrics::ForPixels(surface_->w, surface_->h));
}

SoftwareTarget::~SoftwareTarget() {
    renderer_.reset();  // textures go before their renderer
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

// The error text is set only on failure; on success it keeps its old value.
bool SoftwareTarget::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
