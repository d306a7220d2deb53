#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/CanvasMetrics.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/View.h"

namespace engine {

namespace ui {
class Image;
class Material;
class TemplateLibrary;
class Text;
}  // namespace ui

// Draws a view tree (canvas units, y up, origin at the lower-left) onto an SDL renderer: images with their
// tint, fill and transform, texts, clipping by masking views, fading groups and active flags. The same code
// serves the window's GPU renderer and the software renderer of headless screenshots.
//
// A draw first gathers what the tree shows into a list of draw items, back to front; then drops the items that
// a later fully opaque rectangle hides completely; then draws the rest. Opaque rectangles (a fill or a sprite
// whose every pixel is opaque, untinted by transparency) are copied without blending.
class ViewRenderer {
public:
    explicit ViewRenderer(SDL_Renderer* renderer);
    ViewRenderer(const ViewRenderer&) = delete;
    ViewRenderer& operator=(const ViewRenderer&) = delete;
    ~ViewRenderer();

    // The drawable's size and the canvas it shows.
    // The caches' byte budgets follow the drawable's size (kSpriteScreens and kTextScreens of its pixels).
    void SetMetrics(const CanvasMetrics& metrics);
    const CanvasMetrics& Metrics() const { return metrics_; }
    // Chooses the fonts for a language; false with a reason when none covers it.
    bool SetLanguage(std::string_view languageCode, std::string* error = nullptr) {
        return texts_.SetLanguage(languageCode, error);
    }
    // The language the fonts were last chosen for.
    const std::string& Language() const { return texts_.Language(); }

    // Clears the target to `background` (unless an opaque view covers it all) and draws the tree under `root`.
    void Render(const ui::View& root, SDL_Color background = {0, 0, 0, 255});
    // Draws the tree under `root` over what is already there.
    void Draw(const ui::View& root);

    // Rasterises, at the size they would be drawn now, the sprites that the subtree under `view` shows (the
    // view itself counting as shown, fading ignored), so that its first draw finds them ready.
    void Prewarm(const ui::View& view);
    // Prewarms every tree `library` builds under a parent, for as long as this renderer lives: a tree shown as
    // it is built at once; a hidden one (inactive, or faded out) at the start of the first draw that shows
    // it, at the sizes it had when built. Templates the library is asked to warm (RequestWarm) are queued for
    // WarmUp.
    void PrewarmInstancesOf(ui::TemplateLibrary& library);
    // Rasterises queued warm-ups until about `budgetSeconds` have gone (at least one when any wait), so a
    // screen asked for ahead of time is ready when it shows without a slow frame; the loops call it once a
    // frame. Rasters waiting to be written to the disk cache (Sprites().UseDiskCache) go in what is left of the
    // budget. Returns how many warm-ups still wait.
    std::size_t WarmUp(double budgetSeconds);
    // Rasters and templates queued for WarmUp.
    std::size_t PendingWarmUps() const { return warmQueue_.size() + warmTemplates_.size(); }

    // The surface the renderer draws on when it is a software one (the headless target): sprites whose turn
    // changes from frame to frame are then turned straight onto it, much faster than SDL's triangles.
    void SetSoftwareSurface(SDL_Surface* surface) { softwareSurface_ = surface; }

    // Whether sprites and texts are packed into shared textures and consecutive draws of one texture, blend
    // mode and clip drawn as one call: on for a GPU renderer (a draw call costs it far more than the pixels of a
    // small quad), off for a software one (which copies rectangles fastest one by one). Benchmarks and tests
    // turn it on for a software renderer to count the calls a GPU would get. Changing it drops every raster.
    void SetGpuPath(bool on);
    bool GpuPath() const { return atlas_ != nullptr; }
    // The atlas of the GPU path (none on the software one).
    const SpriteAtlas* Atlas() const { return atlas_.get(); }

    SpriteCache& Sprites() { return sprites_; }
    TextRenderer& Texts() { return texts_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    // What the last Draw did, for tests and benchmarks.
    struct Stats {
        int images = 0;   // images drawn (fills and sprites)
        int opaque = 0;   // of those, drawn without blending
        int texts = 0;
        int culled = 0;   // graphics skipped because they lay outside the visible area
        int covered = 0;  // graphics skipped because a later opaque rectangle hid them
        std::int64_t pixels = 0;  // pixels the drawn images may change, summed (a GPU's fill: overdraw counts)
        int drawCalls = 0;  // calls handed to the renderer (on the GPU path, each batch is one)
    };
    const Stats& LastStats() const { return stats_; }

    // Draws after the size of a sprite on a view last changed before it counts as settled and gets a raster
    // of exactly its size.
    static constexpr std::uint64_t kSettleFrames = 8;
    // Views whose last drawn size is remembered before the entries of views not drawn lately are dropped.
    static constexpr std::size_t kSitesKept = 2048;
    // Sprite rasters and text textures kept, in whole drawables' worth of pixels: a screen and its pop-up take
    // two or three; the rest keeps recently closed panels quick to open again.
    static constexpr std::size_t kSpriteScreens = 7;
    static constexpr std::size_t kTextScreens = 3;
    // Sprite rasters kept in a disk cache, in drawables' worth of pixels: every screen a player opens.
    static constexpr std::size_t kDiskScreens = 16;
    // Atlas pages kept on the GPU path, in drawables' worth of pixels (one page at least). The rasters in them
    // count in the caches' budgets as before; what the pages add is the room packing leaves unused.
    static constexpr std::size_t kAtlasScreens = 5;

    // Makes Image::NaturalSize report the width and height the sprite SVGs declare.
    static void InstallSpriteSizeProvider();

    // Called for every unrotated text drawn, with its box and the box its pixels cover (drawable pixels) and
    // its layout; layout checks in tests use it. Empty: nothing is called.
    using TextProbe = std::function<void(const ui::Text& text, const SDL_FRect& box, const SDL_FRect& drawn,
                                         const TextLayout& layout)>;
    void SetTextProbe(TextProbe probe) { textProbe_ = std::move(probe); }

private:
    // What an item draws, as plain values (no pointers): the kept picture compares these between draws.
    struct ItemValues {
        // Rect: an axis-aligned rectangle, copied. Turned: a rotated whole sprite, copied from a turned raster
        // once its turn rests (a triangle fan while it changes). Geometry: a triangle fan (radial fills,
        // mirrored or skewed images). Text: a text.
        enum class Kind : std::uint8_t { Rect, Turned, Geometry, Text };
        Kind kind = Kind::Rect;
        bool opaque = false;    // every pixel of `area` is replaced by an opaque one
        bool settled = true;    // the image's drawn size is not changing
        bool covered = false;
        SDL_Rect clip{};        // the clip in force
        SDL_Rect area{};        // the pixels it may change, within the clip
        SDL_Color color{};      // an image's tint and opacity, a text's colour
        SpriteLook look;             // the tint and turn a settled raster bakes in
        int pixelW = 0, pixelH = 0;  // the size the sprite is drawn at (unturned)
        // Rect: the whole image in pixels, and the part of it that shows (whole pixels of the image).
        SDL_FRect full{};
        int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
        // Turned: the centre in pixels. Turned and Geometry: a triangle fan.
        SDL_FPoint centre{};
        SDL_Vertex verts[7]{};
        int vertexCount = 0;
        // Text.
        TextStyle style;
        SDL_FRect box{};
        float alpha = 1;
        double angle = 0;
        SDL_FPoint pivot{};
        float textScale = 1;  // the text's raster is drawn at this scale (a size that is changing)
        bool operator==(const ItemValues& o) const;
    };
    // One thing to draw, in the order of drawing.
    struct Item : ItemValues {
        bool resolved = false;  // `raster` has been looked up
        const ui::Image* image = nullptr;  // none for a material's own fills
        const ui::Text* text = nullptr;
        SpriteRaster raster;
    };

    // The last size a text was set at, to tell an animated size from a settled one.
    struct TextSite {
        int pixelSize = 0;
        std::uint64_t lastFrame = 0;
        std::uint64_t changedFrame = 0;
        bool changing = false;
    };

    // The last size a view's sprite was drawn at, to tell an animated size from a settled one.
    struct Site {
        std::uint64_t sprite = 0;  // which sprite it was
        int w = 0, h = 0;
        SpriteLook look;
        std::uint64_t lastFrame = 0;
        std::uint64_t changedFrame = 0;
        bool changing = false;
    };

    // Gather records the rasters a draw would ask for instead of making them.
    enum class Pass { Draw, Prewarm, Gather };
    // A raster to make ahead of its first draw.
    struct WarmRequest {
        std::string sheet, sprite;
        int w = 0, h = 0;
        SpriteLook look;
    };
    // A template asked to be warmed, listed by WarmUp.
    struct WarmTemplate {
        std::string path;
        ui::ViewRef parent;
    };
    // A hidden tree's rasters, made when it first shows.
    struct Parked {
        ui::ViewRef tree;
        std::vector<WarmRequest> requests;
    };
    // Opaque rectangles remembered while marking covered items.
    static constexpr std::size_t kMaxOccluders = 8;

    // What decides the pixels an item draws, without pointers: sprites by the hash of their sheet and name
    // (the sprite cache's own identity), texts by a hash of their characters.
    struct ItemKey {
        ItemValues values;
        std::uint64_t content = 0;
        bool hasRaster = false;
        int rasterW = 0, rasterH = 0;
        SpriteLook rasterLook;
        bool operator==(const ItemKey& o) const;
    };
    static ItemKey KeyOf(const Item& item);
    // On the software target, the index of the first item to draw: past the last full-screen dim when the
    // items up to it are those of the kept picture (copied back onto the surface), else 0. Also chooses
    // whether this draw keeps a new picture (the items under the dim unchanged since the last draw).
    std::size_t RestoreUnderDim(SDL_Color background);
    // Keeps the surface as it is after item `underDimAt_` for the next draws.
    void KeepUnderDim();
    // Counts a restored item in the stats (and marks its raster used) as drawing it would.
    void CountRestored(Item& item);

    ui::Affine2 CanvasToPixel() const;

    // Records the rasters the subtree `view` (placed by `m`, sized `size`, counted as shown) would draw.
    void Gather(const ui::View& view, const ui::Affine2& m, ui::Vec2 size, std::vector<WarmRequest>& out);
    // Makes the rasters of parked trees that show now, and forgets trees that are gone.
    void WarmParked();
    void Make(const WarmRequest& request);
    // Builds a template asked to be warmed (not under its parent) and queues the rasters it draws.
    void ListTemplate(const WarmTemplate& wanted);
    // Blends a translucent fill onto the software surface, pixel for pixel as SDL's software renderer does but
    // several times faster (the dim layers behind pop-ups); false when the surface is of another format.
    bool FillBlended(const SDL_FRect& dest, const SDL_Rect& clip, SDL_Color color);
    // Draws a turned sprite's plain raster turned onto the software surface (nearest texel, as SDL's
    // triangles sample); false when it cannot (no surface, no pixels), and the fan draws it.
    bool BlitTurned(Item& item);
    // The warm-ups of WarmUp, begun at performance counter `start`.
    std::size_t WarmQueued(double budgetSeconds, Uint64 start);
    // Gathers the items for the tree under `root` and marks the covered ones.
    void Prepare(const ui::View& root);
    void Collect(const ui::View& view, const ui::Affine2& m, ui::Vec2 size, float parentAlpha, const SDL_Rect& clip,
                 bool isTop);
    void CollectImage(const ui::Image& image, const ui::Affine2& m, const ui::Rect& local, float alpha,
                      const SDL_Rect& clip);
    void CollectText(const ui::Text& text, const ui::Affine2& m, const ui::Rect& local, ui::Vec2 pivot, float alpha,
                     const SDL_Rect& clip);
    // Gathers a graphic's material effect instead of its plain drawing; false when the effect is not one this
    // renderer draws (the graphic then draws as it is). Effects are told apart by their shader name.
    bool CollectMaterial(const ui::Material& material, const ui::Image& image, const ui::Affine2& m,
                         const ui::Rect& local, float alpha, const SDL_Rect& clip);
    // A plain fill of a pixel rectangle, for materials that draw in their own shapes.
    void CollectFill(const SDL_Rect& rect, SDL_Color color, const SDL_Rect& clip);
    // The "HoleMask" material: the image's rectangle in its colour, except a clear rectangle centred at the
    // material's "_Center" (canvas units) with half-sizes "_Width" and "_Height".
    void CollectHoleMask(const ui::Material& material, const ui::Image& image, const ui::Affine2& m,
                         const ui::Rect& local, float alpha, const SDL_Rect& clip);
    // Keeps a gathered item for drawing, or while prewarming rasterises what it will need.
    void Emit(Item& item);
    // Marks the items that a later opaque item hides completely; true when one covers the whole target.
    bool Cover();
    // On the GPU path, leaves out the rows of a rectangle that later opaque bands hide across its width.
    void Trim(Item& item);
    // Draws the items from index `first` on.
    void Execute(std::size_t first = 0);
    void DrawRect(Item& item);
    // The GPU path's DrawRect: the rectangle handed to the batch.
    void BatchRect(const Item& item, const SDL_FRect& dest);
    void DrawTurned(Item& item);
    void DrawGeometry(Item& item);
    void DrawText(const Item& item);
    // Looks up an item's sprite raster once; false when the sprite cannot be drawn.
    bool Resolve(Item& item);
    // Records the drawn size and look of an image's sprite; true when they have not changed lately.
    bool Settled(const ui::Image& image, int w, int h, SpriteLook look);
    // Whether a text's pixel size has changed within the last kSettleFrames frames it was drawn in a row.
    bool TextSizeChanging(const ui::Text& text, int pixelSize);
    void SetDrawBlend(SDL_BlendMode mode);
    void SetClip(const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    CanvasMetrics metrics_;
    std::unique_ptr<SpriteAtlas> atlas_;  // before the caches, whose rasters it holds
    DrawBatch batch_;
    SpriteCache sprites_;
    SDL_Surface* softwareSurface_ = nullptr;
    TextRenderer texts_;
    Stats stats_;
    TextProbe textProbe_;
    Pass pass_ = Pass::Draw;
    std::vector<Item> items_;
    std::vector<SDL_Rect> occluders_;
    std::vector<Uint32> turnedRow_;  // a row of texels for BlitTurned, as wide as the surface
    // How far from its centre a turning sprite's kept pixels reach (the farthest texel that is not clear, in
    // texels), so that BlitTurned leaves out the corners of the turned box, which only hold clear texels.
    struct Reach {
        const SDL_Surface* pixels = nullptr;
        std::uint64_t sprite = 0;
        int w = 0, h = 0;
        double radius = 0;
    };
    double ReachOf(const SDL_Surface& pixels, std::uint64_t sprite);
    std::vector<Reach> reaches_;
    // The software surface as it was after the items under the last full-screen dim (a pop-up's shade), with
    // the keys of those items and of the draw before; the draw keeps it once they stay the same two draws.
    std::vector<Uint32> underPixels_;
    std::vector<ItemKey> underKeys_, lastKeys_, keys_;
    SDL_Color underBackground_{};
    std::string underLanguage_;  // the fonts' language when it was kept: texts of the same characters change with it
    bool underValid_ = false;
    std::size_t underDimAt_ = SIZE_MAX;  // the item after which this draw keeps the surface; none: SIZE_MAX
    std::unordered_map<const ui::Image*, Site> sites_;
    std::unordered_map<const ui::Text*, TextSite> textSites_;
    bool coversTarget_ = false;  // an opaque item of the last Prepare covers the whole target
    std::uint64_t prunedFrame_ = 0;
    SDL_BlendMode drawBlend_ = SDL_BLENDMODE_INVALID;
    SDL_Rect currentClip_{};
    ui::TemplateLibrary* prewarmLibrary_ = nullptr;
    std::uint64_t prewarmListener_ = 0;
    std::uint64_t warmListener_ = 0;
    std::vector<WarmRequest>* gathered_ = nullptr;  // where the Gather pass records
    std::vector<Parked> parked_;
    std::deque<WarmRequest> warmQueue_;
    std::deque<WarmTemplate> warmTemplates_;
};

}  // namespace engine
