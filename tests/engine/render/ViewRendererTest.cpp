#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>

#include "engine/FrameLoop.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/ViewRenderer.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace {

using engine::ui::Color;
using engine::ui::Vec2;
using engine::ui::View;

// A 540 x 960 software target showing a 1080 x 1920 canvas (two units a pixel), cleared to black.
struct Scene {
    // The order of these members matters: they are initialised as declared, and each of the next
    // two is built from the one before it. The 32-bit format lets a pixel be read back as one
    // Uint32.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    engine::ViewRenderer renderer{sdl};
    View root{"Canvas"};

    // With pivot and position at zero the root's lower-left corner is the canvas origin, so a
    // child anchored at that corner has its canvas point as its position.
    Scene() {
        renderer.SetMetrics(engine::CanvasMetrics::ForPixels(540, 960));
        root.SetPivot({0, 0});
        root.SetAnchoredPosition({0, 0});
        root.SetSize({1080, 1920});
        EXPECT_TRUE(renderer.SetLanguage("en"));
    }
    ~Scene() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // A view at a canvas centre (y up) with a plain coloured image.
    View& Box(View& parent, const char* name, Vec2 centre, Vec2 size, Color color) {
        View& v = parent.CreateChild(name);
        // The anchor makes the position an offset from the parent's lower-left corner, while the
        // view's own pivot stays in its middle. That is why the position given is the box's
        // centre, also for a box inside another box.
        v.SetAnchor({0, 0});
        v.SetSize(size);
        v.SetAnchoredPosition(centre);
        v.Add<engine::ui::Image>().SetColor(color);
        return v;
    }
    // Clears to opaque black first, so a point that nothing covers reads 0 in the checks.
    void Render() { renderer.Render(root, SDL_Color{0, 0, 0, 255}); }
    // The colour at a canvas point (y up), as 0xRRGGBB.
    Uint32 At(float ux, float uy) const {
        // Halves the units and flips y, since surface rows run downwards: (540, 960) is pixel
        // (270, 480). The results are truncated and not checked against the surface, so ux must
        // lie in 0 up to but not including 1080, and uy above 0 up to 1920; uy = 0 would give row
        // 960, one past the last.
        const int px = static_cast<int>(ux / 2), py = static_cast<int>((1920 - uy) / 2);
        // The pitch is in bytes and may include padding, so a quarter of it, not the width, is the
        // step from one row to the next. The mask below drops the alpha byte.
        const Uint32 v = static_cast<const Uint32*>(surface->pixels)[py * (surface->pitch / 4) + px];
        return v & 0xFFFFFF;
    }
};

// The whole pixels a view's rectangle covers on the 540 x 960 target, as the renderer snaps them.
SDL_Rect DrawnPixels(const View& v) {
    const auto r = v.LocalRect();
    const Vec2 lo = v.LocalToWorld({r.x, r.y}), hi = v.LocalToWorld({r.x + r.width, r.y + r.height});
    // Each edge is rounded by itself and the size is the difference, so the same box can be a
    // pixel wider in another place. A box 481 units wide covers 150 to 390 when centred at 540,
    // which is 240 pixels, but 150 to 391 at 540.5, which is 241. Two opposite corners are enough
    // only while the view is not rotated.
    const int left = static_cast<int>(std::round(lo.x / 2)), right = static_cast<int>(std::round(hi.x / 2));
    const int top = static_cast<int>(std::round((1920 - hi.y) / 2)), bottom = static_cast<int>(std::round((1920 - lo.y) / 2));
    return {left, top, right - left, bottom - top};
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

}  // namespace

TEST(ViewRenderer, DrawsImagesWhereTheTreePlacesThem) {
    Scene s;
    // The panel spans 340 to 740 across and 760 to 1160 up, so (100, 100) below is bare
    // background.
    View& panel = s.Box(s.root, "Panel", {540, 960}, {400, 400}, kRed);
    s.Box(panel, "Badge", {300, 300}, {100, 100}, kGreen);  // anchored at the panel's lower-left corner
    s.Render();
    EXPECT_EQ(s.At(540, 960), 0xFF0000u);
    EXPECT_EQ(s.At(100, 100), 0x000000u);
    // The badge's centre: the panel's lower-left (340, 760) plus (300, 300).
    EXPECT_EQ(s.At(640, 1060), 0x00FF00u);
    // The root has no image of its own and does not count; the panel and the badge do.
    EXPECT_EQ(s.renderer.LastStats().images, 2);
}

TEST(ViewRenderer, HiddenDisabledAndFadedViewsAreNotDrawn) {
    Scene s;
    // Four ways to disappear: an inactive view, a disabled image on an active view, a group faded
    // to zero, and an inactive parent.
    s.Box(s.root, "Hidden", {200, 200}, {100, 100}, kRed).SetActive(false);
    s.Box(s.root, "Disabled", {400, 200}, {100, 100}, kRed).Get<engine::ui::Image>()->SetEnabled(false);
    View& faded = s.Box(s.root, "Faded", {600, 200}, {100, 100}, kRed);
    faded.Add<engine::ui::FadingGroup>().SetAlpha(0);
    View& parentHidden = s.Box(s.root, "Parent", {800, 800}, {10, 10}, Color::Clear());
    // The parent's corner is at (795, 795), so the child is centred on (800, 800) and would cover
    // 750 to 850. It is active itself, and the point (805, 805) stays black only because its
    // parent is hidden.
    s.Box(parentHidden, "Child", {5, 5}, {100, 100}, kRed);
    parentHidden.SetActive(false);
    s.Render();
    for (float x : {200.0f, 400.0f, 600.0f}) EXPECT_EQ(s.At(x, 200), 0u) << x;
    EXPECT_EQ(s.At(805, 805), 0u);
}

TEST(ViewRenderer, FadingGroupsMultiplyDownTheTree) {
    Scene s;
    View& outer = s.Box(s.root, "Outer", {540, 960}, {600, 600}, Color::Clear());
    outer.Add<engine::ui::FadingGroup>().SetAlpha(0.5f);
    // The inner box lands on the canvas centre: the outer corner (240, 660) plus (300, 300). The
    // outer image is clear, so the colour read there comes from the inner box alone.
    View& inner = s.Box(outer, "Inner", {300, 300}, {200, 200}, Color{1, 1, 1, 1});
    inner.Add<engine::ui::FadingGroup>().SetAlpha(0.5f);
    s.Render();
    const Uint32 c = s.At(540, 960);
    // White at a quarter over black.
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 64, 3);
}

TEST(ViewRenderer, FillAmountsShowPartOfTheImage) {
    struct Case {
        engine::ui::FillMethod method;
        int origin;
        float amount;
        Vec2 shown, hidden;  // canvas points inside the 400 x 400 box at (540, 960)
    };
    using FM = engine::ui::FillMethod;
    // The box spans 340 to 740 across and 760 to 1160 up. Half from the left fills up to x 540, a
    // quarter from the right begins at x 640, and half from the bottom ends at y 960. A quarter
    // turn clockwise from the bottom middle fills the lower-left quadrant, so (440, 860) shows and
    // (640, 860) does not.
    for (const Case c : {Case{FM::Horizontal, 0, 0.5f, {400, 960}, {680, 960}},
                         Case{FM::Horizontal, 1, 0.25f, {700, 960}, {500, 960}},
                         Case{FM::Vertical, 0, 0.5f, {540, 820}, {540, 1100}},
                         Case{FM::Radial360, 0, 0.25f, {440, 860}, {640, 860}}}) {
        Scene s;
        View& v = s.Box(s.root, "Fill", {540, 960}, {400, 400}, kRed);
        auto& image = *v.Get<engine::ui::Image>();
        // Method, origin and amount only take effect on the Filled type; an image of another type
        // shows whole.
        image.SetType(engine::ui::ImageType::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        s.Render();
        EXPECT_EQ(s.At(c.shown.x, c.shown.y), 0xFF0000u) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_EQ(s.At(c.hidden.x, c.hidden.y), 0u) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(ViewRenderer, RotationAndScaleApplyAboutThePivot) {
    Scene s;
    View& bar = s.Box(s.root, "Bar", {540, 960}, {600, 40}, kRed);
    // The turned bar spans 520 to 560 across and 660 to 1260 up. The point (780, 960) lies in the
    // bar as it was before the turn, so it would show a rotation that was not applied.
    bar.SetRotation(90);
    s.Render();
    EXPECT_EQ(s.At(540, 1200), 0xFF0000u);
    EXPECT_EQ(s.At(780, 960), 0u);

    bar.SetRotation(0);
    bar.SetLocalScale({0.5f, 2});
    s.Render();
    // Scaled, the bar is 300 by 80 and reaches from y 920 to 1000. The point y 1000 maps to row
    // 460, the topmost row the bar covers, so this checks the edge itself; x 800 is inside the
    // unscaled width but outside the scaled one.
    EXPECT_EQ(s.At(540, 1000), 0xFF0000u);
    EXPECT_EQ(s.At(800, 960), 0u);
}

TEST(ViewRenderer, MasksClipTheirChildren) {
    Scene s;
    View& window = s.Box(s.root, "Window", {540, 960}, {200, 200}, Color::Clear());
    window.Add<engine::ui::RectMask>();
    // Centred on the window but far larger, from 140 to 940 across, while the window ends at 640.
    // At x 700 only the mask keeps the green away.
    s.Box(window, "Content", {100, 100}, {800, 800}, kGreen);
    s.Render();
    EXPECT_EQ(s.At(540, 960), 0x00FF00u);
    EXPECT_EQ(s.At(700, 960), 0u);
    // Drawing after the masked subtree is not clipped.
    s.Box(s.root, "After", {900, 300}, {100, 100}, kRed);
    s.Render();
    EXPECT_EQ(s.At(900, 300), 0xFF0000u);
}

TEST(ViewRenderer, SpritesAndTextsDraw) {
    Scene s;
    View& button = s.Box(s.root, "Button", {540, 960}, {480, 160}, kGreen);
    button.Get<engine::ui::Image>()->SetSprite("Demo", "Button");
    View& label = button.CreateChild("Label");
    // Stretching the label over the button puts the centre of the text at the centre of the
    // button, within the area scanned below.
    label.StretchToParent();
    auto& text = label.Add<engine::ui::Text>();
    text.SetText("Play");
    text.SetFontSize(80);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetColor(Color{1, 0, 0, 1});
    s.Render();
    // The rounded corner of the sprite is transparent, its middle takes the tint.
    EXPECT_EQ(s.At(302, 1038), 0u);
    EXPECT_EQ(s.At(330, 960), 0x00FF00u);
    EXPECT_EQ(s.renderer.LastStats().texts, 1);
    int red = 0;
    // Two units are one pixel, so the scan visits each of the button's 240 by 80 pixels once. The
    // limits on red and green count solid glyph pixels and leave out edges that blend into the
    // green behind.
    for (float x = 300; x < 780; x += 2)
        for (float y = 880; y < 1040; y += 2) red += (s.At(x, y) >> 16) > 200 && ((s.At(x, y) >> 8) & 0xFF) < 80;
    EXPECT_GT(red, 200) << "the label's glyphs are drawn in its colour";

    // A sprite that does not exist draws nothing at all.
    button.Get<engine::ui::Image>()->SetSprite("Demo", "Missing");
    // With no text left, the missing sprite is the only thing that could still draw here.
    text.SetText("");
    s.Render();
    EXPECT_EQ(s.At(330, 960), 0u);
}

TEST(ViewRenderer, HoleMaskDarkensAllButTheHoleGivenInCanvasUnits) {
    Scene s;
    s.Box(s.root, "Below", {540, 960}, {1080, 1920}, kGreen);
    View& mask = s.Box(s.root, "Mask", {540, 960}, {1080, 1920}, kRed);
    engine::ui::Material material("HoleMask");
    // Centre (300, 1500), half-sizes 100 x 50: the hole spans x 200..400 and y 1450..1550 (y up).
    material.SetVector("_Center", {300, 1500, 0, 0});
    material.SetFloat("_Width", 100);
    material.SetFloat("_Height", 50);
    mask.Get<engine::ui::Image>()->SetMaterial(material);
    s.Render();
    EXPECT_EQ(s.At(300, 1500), 0x00FF00u);
    // This point and the next lie 10 units inside opposite corners, which makes the hole a full
    // rectangle. An ellipse with the same half-sizes would leave them covered, as 0.81 + 0.64 is
    // more than 1.
    EXPECT_EQ(s.At(210, 1460), 0x00FF00u);
    EXPECT_EQ(s.At(390, 1540), 0x00FF00u);
    // Just outside each edge, and far away, the layer covers what is below.
    for (const Vec2 p : {Vec2{190, 1500}, Vec2{410, 1500}, Vec2{300, 1440}, Vec2{300, 1560}, Vec2{900, 300}})
        EXPECT_EQ(s.At(p.x, p.y), 0xFF0000u) << p.x << "," << p.y;

    // A hole partly off the screen is cut where it shows; without the parameters there is no hole.
    material.SetVector("_Center", {0, 0, 0, 0});
    mask.Get<engine::ui::Image>()->SetMaterial(material);
    s.Render();
    // Around the origin the hole spans x -100 to 100 and y -50 to 50, and only its upper-right
    // quarter is on the canvas. The old centre must be covered again.
    EXPECT_EQ(s.At(20, 20), 0x00FF00u);
    EXPECT_EQ(s.At(300, 1500), 0xFF0000u);
    mask.Get<engine::ui::Image>()->SetMaterial(engine::ui::Material("HoleMask"));
    s.Render();
    // This point is next to the origin, where a hole made from zero parameters would sit.
    EXPECT_EQ(s.At(2, 2), 0xFF0000u);
}

TEST(ViewRenderer, ViewsHiddenUnderALaterOpaqueRectangleAreNotDrawn) {
    Scene s;
    s.Box(s.root, "Ball", {540, 960}, {400, 400}, kRed).Get<engine::ui::Image>()->SetSprite("Demo", "Ball");
    s.Box(s.root, "Fill", {200, 200}, {100, 100}, kRed);
    View& cover = s.Box(s.root, "Cover", {540, 960}, {1080, 1920}, kGreen);
    s.Render();
    EXPECT_EQ(s.At(540, 960), 0x00FF00u);
    // The ball and the fill are both covered, which leaves the cover as the one image drawn. The
    // ball is the only sprite in the scene, so no rasterisation at all may have happened.
    EXPECT_EQ(s.renderer.LastStats().covered, 2);
    EXPECT_EQ(s.renderer.LastStats().images, 1);
    EXPECT_EQ(s.renderer.LastStats().opaque, 1);
    EXPECT_EQ(s.renderer.Sprites().Rasterisations(), 0u) << "a hidden sprite was rasterised";

    struct Case {
        const char* sprite;
        Color color;
        int covered;
    };
    // A sprite whose every pixel is opaque hides like a fill; see-through pixels or a see-through tint hide nothing.
    for (const Case c : {Case{"Background", Color{1, 1, 1, 1}, 2}, Case{"Ball", Color{1, 1, 1, 1}, 0},
                         Case{"", Color{0, 1, 0, 0.5f}, 0}, Case{"Background", Color{1, 1, 1, 0.99f}, 0}}) {
        auto& image = *cover.Get<engine::ui::Image>();
        if (*c.sprite) image.SetSprite("Demo", c.sprite);
        else image.ClearSprite();
        image.SetColor(c.color);
        s.Render();
        EXPECT_EQ(s.renderer.LastStats().covered, c.covered) << c.sprite << " " << c.color.a;
        // Each of the three boxes is either drawn or counted as covered, so the two numbers add up
        // to 3. A tint of 0.99 already counts as see-through: hiding what lies below would change
        // the picture.
        EXPECT_EQ(s.renderer.LastStats().images, 3 - c.covered) << c.sprite << " " << c.color.a;
    }
    EXPECT_NE(s.At(200, 200) & 0xFF0000u, 0u) << "the fill under a see-through cover shows";
}

TEST(ViewRenderer, AnOpaqueViewHidesOnlyThePartOfItThatShows) {
    Scene s;
    // The window spans 440 to 640 across and 860 to 1060 up. This box lies wholly outside it, the
    // next wholly inside, and the third reaches up to y 1090, so a strip of 30 units stays in
    // sight.
    s.Box(s.root, "BesideTheWindow", {900, 960}, {100, 100}, kRed);
    s.Box(s.root, "InTheWindow", {540, 960}, {100, 100}, kRed);
    s.Box(s.root, "HalfUnderTheWindow", {540, 1040}, {100, 100}, kRed);
    View& window = s.Box(s.root, "Window", {540, 960}, {200, 200}, Color::Clear());
    window.Add<engine::ui::RectMask>();
    // Unmasked, this would cover the whole canvas and all three boxes. Only its part inside the
    // window may hide things, so just one box counts as covered.
    s.Box(window, "Content", {100, 100}, {1080, 1920}, kGreen);
    s.Render();
    EXPECT_EQ(s.At(900, 960), 0xFF0000u) << "what the mask cuts away of an opaque view hides nothing";
    EXPECT_EQ(s.At(540, 1085), 0xFF0000u);
    EXPECT_EQ(s.At(540, 960), 0x00FF00u);
    EXPECT_EQ(s.renderer.LastStats().covered, 1);
}

TEST(ViewRenderer, AnimatedSizesRasteriseEachSpriteAtMostOnceAndGetTheirOwnRasterAtRest) {
    auto& loop = engine::FrameLoop::Main();
    struct Case {
        const char* name;
        const char* sprite;
        Vec2 size;
        bool prewarm;
        // Puts the view in its state for one frame. It sets absolute values rather than adding to
        // the last ones, so a frame does not depend on those before it.
        std::function<void(View&, int frame)> animate;  // 60 frames
    };
    const Case cases[] = {
        {"pulse", "Button", {300, 380}, false,
         [](View& v, int f) { v.SetLocalScale(Vec2{1, 1} * (1 + 0.06f * std::sin(static_cast<float>(f) * 0.3f))); }},
        {"slide", "Button", {480, 160}, false,
         [](View& v, int f) { v.SetAnchoredPosition({540 + 0.37f * static_cast<float>(f), 960}); }},
        // Grows from almost nothing past its size and back, as panels open.
        {"pop-in", "Ball", {400, 400}, true,
         [](View& v, int f) {
             const float t = static_cast<float>(f) / 30;
             // The scale climbs from 0.05 to about 1.05 at frame 29, jumps to 1.08 at frame 30,
             // then falls back and is held at 1 from frame 38 on.
             v.SetLocalScale(Vec2{1, 1} * (t < 1 ? 0.05f + 1.03f * t : std::max(1.0f, 1.08f - 0.08f * (t - 1) * 4)));
         }},
    };
    for (const Case& c : cases) {
        Scene s;
        View& v = s.Box(s.root, "Animated", {540, 960}, c.size, Color{1, 1, 1, 1});
        v.Get<engine::ui::Image>()->SetSprite("Demo", c.sprite);
        // Prewarming has to come before the first animation step, while the view still has its
        // full size; frame 0 shrinks the pop-in to a twentieth.
        if (c.prewarm) s.renderer.Prewarm(v);
        c.animate(v, 0);
        loop.Advance(1.0 / 60);
        s.Render();
        // Read after the first draw, so whatever that draw had to rasterise is not charged to the
        // animation.
        const auto atStart = s.renderer.Sprites().Rasterisations();
        for (int f = 1; f < 60; ++f) {
            c.animate(v, f);
            loop.Advance(1.0 / 60);
            s.Render();
        }
        // Once the size rests it gets a raster of exactly that size, and then no more.
        for (std::uint64_t f = 0; f <= engine::ViewRenderer::kSettleFrames; ++f) {
            // The view is no longer touched here, and the loop runs kSettleFrames + 1 times, one
            // frame more than the settling count.
            loop.Advance(1.0 / 60);
            s.Render();
        }
        const auto settled = s.renderer.Sprites().Rasterisations();
        EXPECT_LE(settled - atStart, 1u) << c.name << ": rasterisations while animating and settling";
        // Taken after the animation, since the view keeps its last scale. The pulse ends at about
        // 0.945, so its raster must be 142 pixels wide and not 150.
        const SDL_Rect px = DrawnPixels(v);
        // A probe: asking for the exact size leaves the count alone if that raster exists, and
        // otherwise makes one, which fails the check below. The ten frames after it show that
        // drawing at rest adds none either.
        s.renderer.Sprites().Get("Demo", c.sprite, px.w, px.h);
        for (int f = 0; f < 10; ++f) {
            loop.Advance(1.0 / 60);
            s.Render();
        }
        EXPECT_EQ(s.renderer.Sprites().Rasterisations(), settled) << c.name << ": no exact raster at rest";
    }
}

TEST(ViewRenderer, TreesBuiltFromTemplatesArePrewarmedForTheirFirstDraw) {
    // The library outlives the renderers that listen to it.
    engine::ui::TemplateLibrary library;
    Scene s;
    {
        // A renderer that has gone no longer hears of new trees.
        Scene gone;
        gone.renderer.PrewarmInstancesOf(library);
    }
    s.renderer.PrewarmInstancesOf(library);
    library.Instantiate("Out_Module/Prefabs/Demo/DemoPanel", s.root);
    // Nothing has been rendered yet, so these rasterisations come from instantiating the template
    // alone.
    const auto warmed = s.renderer.Sprites().Rasterisations();
    EXPECT_GE(warmed, 3u);
    s.Render();
    EXPECT_GE(s.renderer.LastStats().images, 3);
    EXPECT_EQ(s.renderer.Sprites().Rasterisations(), warmed) << "the first draw still rasterised";
}

TEST(ViewRenderer, AHiddenTreeRasterisesAtItsFirstShowAtTheSizesItWasBuiltWith) {
    engine::ui::TemplateLibrary library;
    struct Case {
        const char* name;
        std::function<void(View&)> hide, show;
    };
    const Case cases[] = {
        {"inactive", [](View&) {}, [](View& v) { v.SetActive(true); }},
        // Faded out but active, as an overlay whose tasks must run while it is not seen.
        {"faded out",
         [](View& v) {
             v.Add<engine::ui::FadingGroup>().SetAlpha(0);
             v.SetActive(true);
         },
         [](View& v) { v.Get<engine::ui::FadingGroup>()->SetAlpha(1); }},
    };
    for (const Case& c : cases) {
        Scene s;
        s.renderer.PrewarmInstancesOf(library);
        View& tree = library.InstantiateHidden("Out_Module/Prefabs/Demo/DemoPanel", s.root);
        c.hide(tree);
        s.Render();
        s.Render();
        EXPECT_EQ(s.renderer.Sprites().Rasterisations(), 0u) << c.name << ": rasterised while hidden";
        // Shown at a quarter of its size (an opening animation's first frame): the first show still gets the
        // rasters of the size it was built at, which the animation then scales down.
        tree.SetLocalScale({0.25f, 0.25f});
        c.show(tree);
        s.Render();
        const auto shown = s.renderer.Sprites().Rasterisations();
        EXPECT_GE(shown, 3u) << c.name;
        tree.SetLocalScale({1, 1});
        s.Render();
        EXPECT_EQ(s.renderer.Sprites().Rasterisations(), shown) << c.name << ": full size was not made at the show";
    }
    // A hidden tree destroyed before it ever shows is forgotten.
    Scene s;
    s.renderer.PrewarmInstancesOf(library);
    library.InstantiateHidden("Out_Module/Prefabs/Demo/DemoPanel", s.root).Destroy();
    s.Render();
    EXPECT_EQ(s.renderer.Sprites().Rasterisations(), 0u);
}

TEST(ViewRenderer, AWarmedTemplateIsRasterisedAcrossWarmUpsAndItsFirstDrawMakesNothing) {
    engine::ui::TemplateLibrary library;
    Scene s;
    // Without a renderer listening, asking costs nothing and builds nothing.
    library.RequestWarm("Out_Module/Prefabs/Demo/DemoPanel", s.root);
    EXPECT_EQ(s.root.ChildCount(), 0u);
    s.renderer.PrewarmInstancesOf(library);
    library.RequestWarm("Out_Module/Prefabs/Demo/DemoPanel", s.root);
    // A template that does not exist is logged and skipped.
    library.RequestWarm("Out_Module/Prefabs/Demo/NoSuchPanel", s.root);
    EXPECT_EQ(s.renderer.Sprites().Rasterisations(), 0u) << "asking rasterised at once";
    // No time to spare still does one step a frame: the first lists the first template (building it, but
    // not under the parent), the next makes one raster.
    const std::size_t queued = s.renderer.WarmUp(0);
    EXPECT_EQ(s.renderer.Sprites().Rasterisations(), 0u);
    EXPECT_EQ(s.root.ChildCount(), 0u) << "warming built a tree under the parent";
    ASSERT_GE(queued, 4u) << "three rasters or more, and the missing template";
    EXPECT_EQ(s.renderer.WarmUp(0), queued - 1);
    EXPECT_EQ(s.renderer.Sprites().Rasterisations(), 1u);
    while (s.renderer.WarmUp(0) > 0) {
    }
    EXPECT_EQ(s.renderer.WarmUp(1), 0u);
    const auto warmed = s.renderer.Sprites().Rasterisations();
    library.Instantiate("Out_Module/Prefabs/Demo/DemoPanel", s.root);
    s.Render();
    EXPECT_EQ(s.renderer.Sprites().Rasterisations(), warmed) << "the first draw rasterised what was warmed";
}

TEST(ViewRenderer, ALandscapeTargetShowsThePortraitCanvasBetweenPlainBars) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the renderer and the views before the SDL renderer and surface they
        // draw to are destroyed below.
        engine::ViewRenderer renderer{sdl};
        const auto metrics = engine::CanvasMetrics::ForPixels(960, 540);
        renderer.SetMetrics(metrics);
        View root{"Canvas"};
        root.SetPivot({0, 0});
        root.SetAnchoredPosition({0, 0});
        root.SetSize({1080, metrics.canvasHeight});
        View& bg = root.CreateChild("Bg");
        bg.StretchToParent();
        bg.Add<engine::ui::Image>().SetColor({1, 0, 0, 1});
        // A view hanging off the canvas's left edge is cut at the canvas, not drawn over the bar.
        View& off = root.CreateChild("Off");
        off.SetAnchor({0, 0.5f});
        // Anchored at the middle of the left edge with its pivot in its centre, the view has 200
        // of its 400 units outside the canvas. Five pixels to either side of offsetX therefore
        // tell cut from uncut.
        off.SetSize({400, 200});
        off.SetAnchoredPosition({0, 0});
        off.Add<engine::ui::Image>().SetColor({0, 0, 1, 1});
        renderer.Render(root, SDL_Color{0, 0, 0, 255});
        const auto at = [&](int x, int y) {
            // Reads plain target pixels with y down, not canvas units as the scene's reader does.
            return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
        };
        EXPECT_EQ(at(10, 270), 0x000000u) << "left bar";
        EXPECT_EQ(at(950, 270), 0x000000u) << "right bar";
        EXPECT_EQ(at(480, 50), 0xFF0000u) << "the canvas in the middle";
        EXPECT_EQ(at(static_cast<int>(metrics.offsetX) - 5, 270), 0x000000u) << "nothing drawn past the canvas";
        EXPECT_EQ(at(static_cast<int>(metrics.offsetX) + 5, 270), 0x0000FFu);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// A sprite whose turn changes every frame is turned straight onto a software target's surface; it must look as
// SDL's textured triangles draw it: the same place, size, orientation, tint and fading, under the same clip.
TEST(ViewRenderer, ATurningSpriteTurnedOntoTheSurfaceMatchesTheTriangleFan) {
    Scene fan, direct;
    direct.renderer.SetSoftwareSurface(direct.surface);
    struct Look {
        const char* sprite;
        Color color;
        float alpha;
    };
    const Look looks[] = {{"Ball", {1, 1, 1, 1}, 1}, {"Button", {1, 0.6f, 0.3f, 1}, 0.5f}};
    for (Scene* s : {&fan, &direct}) {
        s->Box(s->root, "Back", {540, 960}, {1080, 1920}, {0.2f, 0.3f, 0.4f, 1});
        for (int i = 0; i < 2; ++i) {
            View& v = s->Box(s->root, looks[i].sprite, {300.0f + 480 * i, 900}, {420, 300}, looks[i].color);
            v.Get<engine::ui::Image>()->SetSprite("Demo", looks[i].sprite);
            v.Get<engine::ui::Image>()->SetColor({looks[i].color.r, looks[i].color.g, looks[i].color.b, looks[i].alpha});
        }
    }
    for (int frame = 0; frame < 12; ++frame) {
        const float angle = 7.0f + 31.0f * static_cast<float>(frame);
        for (Scene* s : {&fan, &direct}) {
            s->root.Find("Ball")->SetRotation(angle);
            s->root.Find("Button")->SetRotation(-angle);
            s->Render();
        }
        engine::FrameLoop::Main().Advance(1.0 / 60.0);
        int differ = 0, inside = 0;
        long long total = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const Uint32 a = static_cast<const Uint32*>(fan.surface->pixels)[y * (fan.surface->pitch / 4) + x];
                const Uint32 b = static_cast<const Uint32*>(direct.surface->pixels)[y * (direct.surface->pitch / 4) + x];
                int worst = 0;
                for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
                total += worst;
                differ += worst > 24;
                inside += (a & 0xFFFFFF) != 0x334C66;
            }
        ASSERT_GT(inside, 20000) << "frame " << frame << ": the sprites were not drawn";
        // Only pixels on the sprites' edges may fall the other way (the two decide a centre on the edge apart).
        EXPECT_LT(differ, inside / 50) << "frame " << frame;
        EXPECT_LT(static_cast<double>(total) / inside, 1.5) << "frame " << frame;
        if (const char* dump = std::getenv("VX_DUMP_TURNED"); dump && frame == 5) {
            SDL_SaveBMP(fan.surface, (std::string(dump) + "/fan.bmp").c_str());
            SDL_SaveBMP(direct.surface, (std::string(dump) + "/direct.bmp").c_str());
        }
    }
    EXPECT_GT(direct.renderer.LastStats().images, 0);
}

// Translucent fills blended onto a software target's surface are pixel for pixel what SDL's renderer draws,
// over any colour below, partly clipped and at fractional positions.
TEST(ViewRenderer, TranslucentFillsOnTheSurfaceAreExactlySdlsOwn) {
    Scene sdl, direct;
    direct.renderer.SetSoftwareSurface(direct.surface);
    for (Scene* s : {&sdl, &direct}) {
        s->Box(s->root, "Under", {540, 960}, {700, 900}, {0.9f, 0.5f, 0.1f, 0.8f});
        s->Box(s->root, "Dim", {540, 960}, {1080, 1920}, {0.02f, 0.01f, 0.1f, 0.8f});
        View& mask = s->Box(s->root, "Mask", {400, 1200}, {500, 500}, Color::Clear());
        mask.Add<engine::ui::RectMask>();
        s->Box(mask, "Clipped", {250, 250}, {901, 333}, {0.3f, 1, 0.6f, 0.37f}).SetAnchoredPosition({123.3f, 77.7f});
        s->Box(s->root, "Faint", {333.3f, 555.5f}, {77.7f, 999.9f}, {1, 1, 1, 0.04f});
        s->Render();
    }
    EXPECT_EQ(std::memcmp(sdl.surface->pixels, direct.surface->pixels,
                          static_cast<std::size_t>(sdl.surface->pitch) * sdl.surface->h),
              0);
    EXPECT_NE(direct.At(540, 960), 0u);
}

// A software target keeps the picture under a full-screen dim while what lies under it stays the same; every
// change under the dim (or to the dim) must show at once, and the draw must match a target drawing afresh.
TEST(ViewRenderer, APictureKeptUnderADimNeverShowsAStaleScreen) {
    View root{"Canvas"};
    root.SetPivot({0, 0});
    root.SetSize({1080, 1920});
    const auto box = [&](const char* name, Vec2 centre, Vec2 size, Color color) -> View& {
        View& v = root.CreateChild(name);
        v.SetAnchor({0, 0});
        v.SetSize(size);
        v.SetAnchoredPosition(centre);
        v.Add<engine::ui::Image>().SetColor(color);
        return v;
    };
    View& under = box("Under", {300, 500}, {300, 300}, kRed);
    View& other = box("Other", {800, 1400}, {200, 200}, kGreen);
    View& label = root.CreateChild("Label");
    label.SetAnchor({0, 0});
    label.SetSize({600, 120});
    label.SetAnchoredPosition({400, 1700});
    auto& text = label.Add<engine::ui::Text>();
    text.SetText("1,250");
    text.SetFontSize(80);
    View& dim = box("Dim", {540, 960}, {1080, 1920}, Color{0.05f, 0.02f, 0.1f, 0.8f});
    View& popup = box("Popup", {540, 960}, {500, 500}, Color{1, 1, 0, 1});

    engine::SoftwareTarget kept(540, 960);
    ASSERT_TRUE(kept.Renderer().SetLanguage("en"));
    std::string language = "en";
    const auto matchesAFreshDraw = [&](const std::string& what) {
        kept.Renderer().Render(root);
        engine::SoftwareTarget fresh(540, 960);
        ASSERT_TRUE(fresh.Renderer().SetLanguage(language));
        fresh.Renderer().Render(root);
        const SDL_Surface* a = kept.Surface();
        const SDL_Surface* b = fresh.Surface();
        ASSERT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0) << what;
        EXPECT_EQ(kept.Renderer().LastStats().images, fresh.Renderer().LastStats().images) << what;
        EXPECT_EQ(kept.Renderer().LastStats().texts, fresh.Renderer().LastStats().texts) << what;
        EXPECT_EQ(kept.Renderer().LastStats().pixels, fresh.Renderer().LastStats().pixels) << what;
    };
    // Unchanged draws: the second keeps the picture, the third copies it back.
    for (int i = 0; i < 3; ++i) matchesAFreshDraw("unchanged, draw " + std::to_string(i));
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"recoloured under the dim", [&] { under.Get<engine::ui::Image>()->SetColor(kGreen); }},
        {"moved under the dim", [&] { other.SetAnchoredPosition({700, 1300}); }},
        {"new text under the dim", [&] { text.SetText("1,251"); }},
        {"hidden under the dim", [&] { under.SetActive(false); }},
        {"shown again under the dim", [&] { under.SetActive(true); }},
        {"the dim lighter", [&] { dim.Get<engine::ui::Image>()->SetColor(Color{0.05f, 0.02f, 0.1f, 0.4f}); }},
        {"the pop-up moved", [&] { popup.SetAnchoredPosition({500, 900}); }},
        {"the dim gone", [&] { dim.SetActive(false); }},
        {"the dim back", [&] { dim.SetActive(true); }},
        // The same characters in another language's fonts.
        {"the language changed", [&] {
             language = "ja";
             ASSERT_TRUE(kept.Renderer().SetLanguage(language));
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // The draw right after the change, then the draws that keep and reuse the new picture.
        for (int i = 0; i < 3; ++i) matchesAFreshDraw(what + ", draw " + std::to_string(i));
    }
}
