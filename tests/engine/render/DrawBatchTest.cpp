#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "engine/render/ViewRenderer.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

// The GPU path (atlas pages and batched draws) drawn on a software renderer: it must put the same pixels where
// the one-copy-a-draw path puts them, and hand the renderer few calls.
namespace {

using engine::ui::Color;
using engine::ui::Vec2;
using engine::ui::View;

// A 540 x 960 software target showing a 1080 x 1920 canvas, with the GPU path on or off.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    engine::ViewRenderer renderer{sdl};
    explicit Target(bool gpu) {
        renderer.SetMetrics(engine::CanvasMetrics::ForPixels(540, 960));
        EXPECT_TRUE(renderer.SetLanguage("en"));
        renderer.SetGpuPath(gpu);
    }
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x]; }
};

View& Child(View& parent, const std::string& name, Vec2 centre, Vec2 size) {
    View& v = parent.CreateChild(name);
    v.SetAnchor({0, 0});
    v.SetSize(size);
    v.SetAnchoredPosition(centre);
    return v;
}

engine::ui::Image& Sprite(View& parent, const std::string& name, const char* sprite, Vec2 centre, float side) {
    auto& image = Child(parent, name, centre, {side, side}).Add<engine::ui::Image>();
    image.SetSprite("Demo", sprite);
    return image;
}

void Label(View& parent, const std::string& name, const std::string& text, Vec2 centre) {
    auto& t = Child(parent, name, centre, {260, 60}).Add<engine::ui::Text>();
    t.SetText(text);
    t.SetFontSize(40);
    t.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
}

// A card-like screen: a backdrop fill, rows of sprites each with its label (tinted, translucent, turned,
// partly filled), a translucent dim, and a scrolled list clipped by a mask.
std::unique_ptr<View> Screen() {
    auto root = std::make_unique<View>("Canvas");
    root->SetPivot({0, 0});
    root->SetSize({1080, 1920});
    Child(*root, "Backdrop", {540, 960}, {1080, 1920}).Add<engine::ui::Image>().SetColor({0.1f, 0.2f, 0.4f, 1});
    const char* sprites[] = {"Ball", "Button", "Bar"};
    for (int i = 0; i < 24; ++i) {
        const Vec2 at{110.0f + static_cast<float>(i % 6) * 170, 1700.0f - static_cast<float>(i / 6) * 190};
        auto& image = Sprite(*root, "Cell" + std::to_string(i), sprites[i % 3], at, 140);
        if (i % 4 == 1) image.SetColor({1, 0.6f, 0.3f, 1});
        if (i % 5 == 2) image.SetColor({1, 1, 1, 0.5f});
        if (i % 7 == 3) image.Owner().SetRotation(25);
        if (i % 6 == 5) {
            image.SetType(engine::ui::ImageType::Filled);
            image.SetFillMethod(engine::ui::FillMethod::Horizontal);
            image.SetFillAmount(0.55f);
        }
        Label(*root, "Label" + std::to_string(i), std::to_string(i * 7 + 3), {at.x, at.y - 70});
    }
    Child(*root, "Dim", {540, 700}, {1080, 500}).Add<engine::ui::Image>().SetColor({0, 0, 0, 0.4f});
    // Opaque bars across the top and the bottom, over the backdrop.
    Child(*root, "TopBar", {540, 1870}, {1080, 100}).Add<engine::ui::Image>().SetColor({0.3f, 0.1f, 0.5f, 1});
    Child(*root, "BottomBar", {540, 60}, {1080, 120}).Add<engine::ui::Image>().SetColor({0.3f, 0.1f, 0.5f, 1});
    View& list = Child(*root, "List", {540, 400}, {900, 300});
    list.Add<engine::ui::RectMask>();
    for (int i = 0; i < 6; ++i) {
        Sprite(list, "Item" + std::to_string(i), sprites[i % 3], {75.0f + static_cast<float>(i) * 170, 40}, 150);
        Label(list, "ItemLabel" + std::to_string(i), "Gold " + std::to_string(i * 125), {75.0f + static_cast<float>(i) * 170, 40});
    }
    return root;
}

}  // namespace

TEST(DrawBatch, TheGpuPathDrawsTheSamePicture) {
    Target plain(false), gpu(true);
    auto screen = Screen();
    plain.renderer.Render(*screen);
    gpu.renderer.Render(*screen);
    ASSERT_NE(gpu.renderer.Atlas(), nullptr);
    EXPECT_GT(gpu.renderer.Atlas()->Slots(), 0u);
    // SDL's software triangles round edges and blend a little differently from its rectangle copies; a raster
    // taken from the wrong place of a page, a lost tint or a draw out of order changes whole areas.
    int far = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const Uint32 a = plain.At(x, y), b = gpu.At(x, y);
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            if (worst > 40) ++far;
        }
    EXPECT_LT(far, 540 * 960 / 1000) << far << " pixels differ";
    EXPECT_EQ(gpu.renderer.LastStats().images, plain.renderer.LastStats().images);
    EXPECT_EQ(gpu.renderer.LastStats().texts, plain.renderer.LastStats().texts);
    // The backdrop's rows under the two bars (50 and 60 pixel rows of 540) are not filled.
    EXPECT_EQ(plain.renderer.LastStats().pixels - gpu.renderer.LastStats().pixels, 540 * (50 + 60));
}

TEST(DrawBatch, DrawsOfOnePageBlendModeAndClipShareOneCall) {
    Target gpu(true);
    auto screen = Screen();
    gpu.renderer.Render(*screen);
    const auto& stats = gpu.renderer.LastStats();
    // The opaque backdrop; the sprites and labels from one page (the turning of some and the partial fill
    // of others included); the dim, a fill; the masked list under its own clip; the opaque bars.
    EXPECT_EQ(stats.drawCalls, 5) << stats.images << " images, " << stats.texts << " texts";
    EXPECT_GT(stats.images + stats.texts, 50);

    // The one-copy-a-draw path counts a call an item.
    Target plain(false);
    plain.renderer.Render(*screen);
    EXPECT_EQ(plain.renderer.LastStats().drawCalls, plain.renderer.LastStats().images + plain.renderer.LastStats().texts);
}
