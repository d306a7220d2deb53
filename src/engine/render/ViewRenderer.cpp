#include "engine/render/ViewRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/render/RasterDiskCache.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;
// The material that cuts a rectangular hole out of a dark layer (the tutorial spotlight).
constexpr std::string_view kHoleMaskShader = "HoleMask";

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The pixel-space bounding box of a local rectangle under a map.
SDL_Rect PixelBounds(const ui::Affine2& m, const ui::Rect& r) {
    const ui::Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                             m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    return SDL_Rect{ix0, iy0, static_cast<int>(std::ceil(x1)) - ix0, static_cast<int>(std::ceil(y1)) - iy0};
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// True when `outer` contains every pixel of `inner`.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// True when a map only scales and translates without mirroring (x right, y down in pixels).
bool AxisAligned(const ui::Affine2& m) {
    return std::fabs(m.b) < kEpsilon && std::fabs(m.c) < kEpsilon && m.a > 0 && m.d < 0;
}

ui::Rect FitAspect(const ui::Rect& r, float aspect) {
    if (!(aspect > 0) || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

TextAlignX AlignX(ui::TextAnchor a) {
    switch (a) {
        case ui::TextAnchor::UpperCenter:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::LowerCenter: return TextAlignX::Center;
        case ui::TextAnchor::UpperRight:
        case ui::TextAnchor::MiddleRight:
        case ui::TextAnchor::LowerRight: return TextAlignX::Right;
        default: return TextAlignX::Left;
    }
}

TextAlignY AlignY(ui::TextAnchor a) {
    switch (a) {
        case ui::TextAnchor::MiddleLeft:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::MiddleRight: return TextAlignY::Middle;
        case ui::TextAnchor::LowerLeft:
        case ui::TextAnchor::LowerCenter:
        case ui::TextAnchor::LowerRight: return TextAlignY::Bottom;
        default: return TextAlignY::Top;
    }
}

// The drawable pixels the canvas covers: all of them, or what the bars beside or above it leave.
SDL_Rect CanvasRect(const CanvasMetrics& m) {
    const int x = static_cast<int>(std::lround(m.offsetX)), y = static_cast<int>(std::lround(m.offsetY));
    return SDL_Rect{x, y, m.pixelWidth - 2 * x, m.pixelHeight - 2 * y};
}

}  // namespace

ViewRenderer::ViewRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), batch_(renderer), sprites_(renderer), texts_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
        SetGpuPath(true);
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) SetMetrics(CanvasMetrics::ForPixels(w, h));
    items_.reserve(512);
    occluders_.reserve(kMaxOccluders);
    reaches_.reserve(32);
    sites_.reserve(kSitesKept);
    textSites_.reserve(kSitesKept);
}

void ViewRenderer::SetMetrics(const CanvasMetrics& metrics) {
    metrics_ = metrics;
    const std::size_t screen = static_cast<std::size_t>(std::max(1, metrics.pixelWidth)) *
                               static_cast<std::size_t>(std::max(1, metrics.pixelHeight)) * 4u;
    sprites_.SetMaxBytes(kSpriteScreens * screen);
    texts_.SetMaxBytes(kTextScreens * screen);
    if (atlas_) atlas_->SetMaxBytes(kAtlasScreens * screen);
}

void ViewRenderer::SetGpuPath(bool on) {
    if (on == GpuPath()) return;
    // The rasters of one path lie where the other does not look for them.
    sprites_.UseAtlas(nullptr);
    texts_.UseAtlas(nullptr);
    atlas_.reset();
    if (!on) return;
    const std::size_t screen = static_cast<std::size_t>(std::max(1, metrics_.pixelWidth)) *
                               static_cast<std::size_t>(std::max(1, metrics_.pixelHeight)) * 4u;
    atlas_ = std::make_unique<SpriteAtlas>(renderer_, kAtlasScreens * screen);
    sprites_.UseAtlas(atlas_.get());
    texts_.UseAtlas(atlas_.get());
}

ViewRenderer::~ViewRenderer() {
    if (prewarmLibrary_) {
        prewarmLibrary_->RemoveInstanceListener(prewarmListener_);
        prewarmLibrary_->RemoveWarmListener(warmListener_);
    }
}

void ViewRenderer::InstallSpriteSizeProvider() {
    ui::Image::SetSpriteSizeProvider([](std::string_view sheet, std::string_view sprite) -> std::optional<ui::Vec2> {
        if (auto size = SpriteCache::NaturalSize(sheet, sprite)) return ui::Vec2{size->width, size->height};
        return std::nullopt;
    });
}

namespace {

// True when the view is active and no fading group on it or above it has faded it out.
bool Shown(const ui::View& view) {
    if (!view.ActiveInHierarchy()) return false;
    for (const ui::View* v = &view; v; v = v->Parent())
        for (const auto& c : v->Components())
            if (c->Enabled())
                if (const auto* group = dynamic_cast<const ui::FadingGroup*>(c.get()); group && group->Alpha() <= 0)
                    return false;
    return true;
}

}  // namespace

void ViewRenderer::PrewarmInstancesOf(ui::TemplateLibrary& library) {
    if (prewarmLibrary_) {
        prewarmLibrary_->RemoveInstanceListener(prewarmListener_);
        prewarmLibrary_->RemoveWarmListener(warmListener_);
    }
    prewarmLibrary_ = &library;
    prewarmListener_ = library.AddInstanceListener([this](ui::View& tree) {
        if (Shown(tree)) {
            Prewarm(tree);
            return;
        }
        // Overlays built hidden at start may never show; their rasters wait for their first show.
        Parked parked{tree.Ref(), {}};
        Gather(tree, CanvasToPixel() * tree.LocalToWorldMatrix(), tree.Size(), parked.requests);
        if (!parked.requests.empty()) parked_.push_back(std::move(parked));
    });
    // Building a big template takes a while too: it waits for WarmUp, which lists one at a time.
    warmListener_ = library.AddWarmListener([this](std::string_view path, ui::View& parent) {
        warmTemplates_.push_back(WarmTemplate{std::string(path), parent.Ref()});
    });
}

void ViewRenderer::ListTemplate(const WarmTemplate& wanted) {
    ui::View* parent = wanted.parent.Get();
    if (!parent || !prewarmLibrary_) return;
    std::unique_ptr<ui::View> tree;
    try {
        tree = prewarmLibrary_->Instantiate(wanted.path);
    } catch (const std::exception& e) {
        Log::Warn("cannot warm {}: {}", wanted.path, e.what());
        return;
    }
    // Placed as it will be when built last under `parent`.
    const ui::Affine2 m =
        CanvasToPixel() * parent->LocalToWorldMatrix() * tree->LocalMatrixIn(parent->Size(), parent->Pivot());
    std::vector<WarmRequest> requests;
    Gather(*tree, m, tree->SizeIn(parent->Size()), requests);
    for (auto& r : requests) warmQueue_.push_back(std::move(r));
}

void ViewRenderer::Gather(const ui::View& view, const ui::Affine2& m, ui::Vec2 size, std::vector<WarmRequest>& out) {
    pass_ = Pass::Gather;
    gathered_ = &out;
    Collect(view, m, size, 1.0f, CanvasRect(metrics_), true);
    gathered_ = nullptr;
    pass_ = Pass::Draw;
}

void ViewRenderer::Make(const WarmRequest& r) { sprites_.Raster(r.sheet, r.sprite, r.w, r.h, true, r.look); }

void ViewRenderer::WarmParked() {
    for (std::size_t i = 0; i < parked_.size();) {
        const ui::View* tree = parked_[i].tree.Get();
        if (tree && !Shown(*tree)) {
            ++i;
            continue;
        }
        if (tree)
            for (const WarmRequest& r : parked_[i].requests) Make(r);
        parked_.erase(parked_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::size_t ViewRenderer::WarmUp(double budgetSeconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const std::size_t waiting = WarmQueued(budgetSeconds, start);
    // Rasters made this frame go to the disk cache after the warm-ups, in what is left of the budget.
    if (RasterDiskCache* disk = sprites_.Disk()) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        disk->WriteDue(budgetSeconds - spent);
    }
    return waiting;
}

std::size_t ViewRenderer::WarmQueued(double budgetSeconds, Uint64 start) {
    if (warmQueue_.empty() && warmTemplates_.empty()) return 0;
    // Warming never pushes out what the screen draws: it waits while the cache is near its budget.
    if (sprites_.Bytes() > sprites_.MaxBytes() / 4 * 3) return PendingWarmUps();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    do {
        if (warmQueue_.empty()) {
            ListTemplate(warmTemplates_.front());
            warmTemplates_.pop_front();
            continue;
        }
        Make(warmQueue_.front());
        warmQueue_.pop_front();
    } while ((!warmQueue_.empty() || !warmTemplates_.empty()) &&
             static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < budgetSeconds);
    return PendingWarmUps();
}

ui::Affine2 ViewRenderer::CanvasToPixel() const {
    // Canvas units (y up, origin lower-left) to drawable pixels (y down, origin top-left).
    const float ppu = metrics_.pixelsPerUnit;
    return ui::Affine2{ppu, 0, 0, -ppu, metrics_.offsetX, metrics_.offsetY + metrics_.canvasHeight * ppu};
}

void ViewRenderer::Prewarm(const ui::View& view) {
    pass_ = Pass::Prewarm;
    Collect(view, CanvasToPixel() * view.LocalToWorldMatrix(), view.Size(), 1.0f, CanvasRect(metrics_), true);
    pass_ = Pass::Draw;
}

void ViewRenderer::Render(const ui::View& root, SDL_Color background) {
    Prepare(root);
    const std::size_t first = RestoreUnderDim(background);
    if (!coversTarget_ && first == 0) {
        SetDrawBlend(SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    }
    Execute(first);
}

void ViewRenderer::Draw(const ui::View& root) {
    Prepare(root);
    // Over whatever the target holds: no kept picture applies, and none is kept.
    underDimAt_ = SIZE_MAX;
    Execute();
}

bool ViewRenderer::ItemValues::operator==(const ItemValues& o) const {
    if (kind != o.kind || opaque != o.opaque || settled != o.settled || covered != o.covered || pixelW != o.pixelW ||
        pixelH != o.pixelH || !(look == o.look) || px0 != o.px0 || py0 != o.py0 || px1 != o.px1 || py1 != o.py1 ||
        vertexCount != o.vertexCount || alpha != o.alpha || angle != o.angle || textScale != o.textScale)
        return false;
    // The SDL structs have no comparison and no padding.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!same(clip, o.clip) || !same(area, o.area) || !same(color, o.color) || !same(full, o.full) ||
        !same(centre, o.centre) || !same(box, o.box) || !same(pivot, o.pivot))
        return false;
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_Vertex &a = verts[i], &b = o.verts[i];
        if (!same(a.position, b.position) || !same(a.color, b.color) || !same(a.tex_coord, b.tex_coord)) return false;
    }
    const TextStyle &t = style, &u = o.style;
    return t.pixelSize == u.pixelSize && t.sizeScale == u.sizeScale && t.bold == u.bold && t.richText == u.richText &&
           t.wrap == u.wrap && t.lineSpacing == u.lineSpacing && t.alignX == u.alignX && t.alignY == u.alignY &&
           t.bestFit == u.bestFit && t.minPixelSize == u.minPixelSize && t.boxHeight == u.boxHeight &&
           t.overflowWrap == u.overflowWrap;
}

bool ViewRenderer::ItemKey::operator==(const ItemKey& o) const {
    return content == o.content && hasRaster == o.hasRaster && rasterW == o.rasterW && rasterH == o.rasterH &&
           rasterLook == o.rasterLook && values == o.values;
}

ViewRenderer::ItemKey ViewRenderer::KeyOf(const Item& item) {
    ItemKey k;
    k.values = item;  // the drawn values; the sprite and the text by their identity below
    const auto hash = [](std::uint64_t h, std::string_view text) {
        for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return (h ^ text.size()) * 1099511628211ull;
    };
    if (item.image) k.content = hash(hash(1469598103934665603ull, item.image->Sheet()), item.image->Sprite());
    if (item.text) k.content = hash(1469598103934665603ull, item.text->GetText());
    k.hasRaster = item.raster.texture != nullptr;
    k.rasterW = item.raster.width;
    k.rasterH = item.raster.height;
    k.rasterLook = item.raster.look;
    return k;
}

std::size_t ViewRenderer::RestoreUnderDim(SDL_Color background) {
    underDimAt_ = SIZE_MAX;
    SDL_Surface* dst = softwareSurface_;
    // A text probe wants every text drawn; batched draws reach the surface only when the batch is flushed.
    if (!dst || dst->format->format != SDL_PIXELFORMAT_ARGB8888 || textProbe_ || GpuPath()) {
        underValid_ = false;
        return 0;
    }
    const SDL_Rect screen{0, 0, dst->w, dst->h};
    std::size_t dim = SIZE_MAX;
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        if (!item.covered && item.kind == Item::Kind::Rect && !(item.image && item.image->HasSprite()) &&
            item.color.a < 255 && Contains(item.area, screen)) {
            dim = i;
            break;
        }
    }
    keys_.clear();
    if (dim == SIZE_MAX) {
        lastKeys_.clear();
        return 0;
    }
    // The items under the dim (the dim itself among them) must have the raster they would draw with.
    for (std::size_t i = 0; i <= dim; ++i) {
        Item& item = items_[i];
        if (!item.covered && item.kind != Item::Kind::Text) Resolve(item);
        keys_.push_back(KeyOf(item));
    }
    const std::size_t pixels = static_cast<std::size_t>(dst->pitch / 4) * static_cast<std::size_t>(dst->h);
    const bool sameBackground = std::memcmp(&background, &underBackground_, sizeof background) == 0;
    if (underValid_ && sameBackground && underPixels_.size() == pixels && texts_.Language() == underLanguage_ &&
        keys_ == underKeys_) {
        SDL_RenderFlush(renderer_);
        std::memcpy(dst->pixels, underPixels_.data(), pixels * 4);
        for (std::size_t i = 0; i <= dim; ++i)
            if (!items_[i].covered) CountRestored(items_[i]);
        return dim + 1;
    }
    // Unchanged since the last draw: likely to stay so (a pop-up over a still screen), worth keeping.
    if (keys_ == lastKeys_) {
        underDimAt_ = dim;
        underBackground_ = background;
    }
    lastKeys_.swap(keys_);
    underValid_ = false;
    return 0;
}

void ViewRenderer::KeepUnderDim() {
    SDL_Surface* dst = softwareSurface_;
    SDL_RenderFlush(renderer_);
    const std::size_t pixels = static_cast<std::size_t>(dst->pitch / 4) * static_cast<std::size_t>(dst->h);
    underPixels_.resize(pixels);
    std::memcpy(underPixels_.data(), dst->pixels, pixels * 4);
    underKeys_.assign(lastKeys_.begin(), lastKeys_.end());
    underLanguage_ = texts_.Language();
    underValid_ = true;
}

void ViewRenderer::CountRestored(Item& item) {
    if (item.kind == Item::Kind::Text) {
        ++stats_.texts;
        return;
    }
    stats_.pixels += static_cast<std::int64_t>(item.area.w) * item.area.h;
    if (!Resolve(item)) return;
    ++stats_.images;
    if (item.kind == Item::Kind::Rect && item.opaque) ++stats_.opaque;
}

void ViewRenderer::Prepare(const ui::View& root) {
    stats_ = {};
    items_.clear();
    // Sites not drawn in the last frame start afresh anyway; dropping them now and then bounds the tables.
    // Only a large table is pruned: a view shown again (a banner, a cell's light) keeps its entry instead of
    // allocating a new one each time it comes back.
    const std::uint64_t frame = FrameLoop::Main().Clock().FrameCount();
    if (frame - prunedFrame_ >= 256) {
        prunedFrame_ = frame;
        const auto stale = [frame](const auto& entry) { return entry.second.lastFrame + 1 < frame; };
        if (sites_.size() >= kSitesKept) std::erase_if(sites_, stale);
        if (textSites_.size() >= kSitesKept) std::erase_if(textSites_, stale);
    }
    if (atlas_) atlas_->BeginDraw();
    if (!parked_.empty()) WarmParked();
    sprites_.BeginDraw();
    Collect(root, CanvasToPixel() * root.LocalToWorldMatrix(), root.Size(), 1.0f, CanvasRect(metrics_), false);
    coversTarget_ = Cover();
}

void ViewRenderer::Collect(const ui::View& view, const ui::Affine2& m, ui::Vec2 size, float parentAlpha,
                           const SDL_Rect& clip, bool isTop) {
    if (!isTop && !view.ActiveSelf()) return;
    const bool drawing = pass_ == Pass::Draw;
    const ui::Vec2 pivot = view.Pivot();
    const ui::Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    float alpha = parentAlpha;
    if (drawing) {
        for (const auto& c : view.Components())
            if (c->Enabled())
                if (const auto* group = dynamic_cast<const ui::FadingGroup*>(c.get())) alpha *= group->Alpha();
        // A fully faded subtree draws nothing.
        if (alpha <= 0) return;
    }

    for (const auto& c : view.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* image = dynamic_cast<const ui::Image*>(c.get())) {
            const float imageAlpha = drawing ? alpha * image->GetColor().a : 1.0f;
            const ui::Material* material = image->GetMaterial();
            if (material && CollectMaterial(*material, *image, m, local, imageAlpha, clip)) continue;
            CollectImage(*image, m, local, imageAlpha, clip);
        } else if (const auto* text = dynamic_cast<const ui::Text*>(c.get())) {
            if (drawing) CollectText(*text, m, local, pivot, alpha * text->GetColor().a, clip);
        }
    }

    if (view.ChildCount() == 0) return;
    SDL_Rect childClip = clip;
    if (view.ClipsChildren() && !Intersect(clip, PixelBounds(m, local), childClip)) return;
    for (const auto& child : view.Children())
        Collect(*child, m * child->LocalMatrixIn(size, pivot), child->SizeIn(size), alpha, childClip, false);
}

bool ViewRenderer::CollectMaterial(const ui::Material& material, const ui::Image& image, const ui::Affine2& m,
                                   const ui::Rect& local, float alpha, const SDL_Rect& clip) {
    // Each effect this renderer draws is recognised here by its shader name and gathered as items of its own.
    if (material.Shader() == kHoleMaskShader) {
        CollectHoleMask(material, image, m, local, alpha, clip);
        return true;
    }
    return false;
}

void ViewRenderer::CollectFill(const SDL_Rect& rect, SDL_Color color, const SDL_Rect& clip) {
    Item item;
    item.kind = Item::Kind::Rect;
    item.clip = clip;
    if (!Intersect(clip, rect, item.area)) return;
    item.color = color;
    item.opaque = color.a == 255;
    item.full = SDL_FRect{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                          static_cast<float>(rect.h)};
    item.pixelW = item.px1 = rect.w;
    item.pixelH = item.py1 = rect.h;
    Emit(item);
}

void ViewRenderer::CollectHoleMask(const ui::Material& material, const ui::Image& image, const ui::Affine2& m,
                                   const ui::Rect& local, float alpha, const SDL_Rect& clip) {
    if (pass_ != Pass::Draw || alpha <= 0 || local.width <= 0 || local.height <= 0) return;
    SDL_Rect layer;
    if (!Intersect(clip, PixelBounds(m, local), layer)) {
        ++stats_.culled;
        return;
    }
    // The hole is given in canvas units (y up); pixels run y down from the top-left corner.
    const float ppu = metrics_.pixelsPerUnit;
    const ui::Vec4 centre = material.GetVector("_Center");
    const float halfW = std::max(0.0f, material.GetFloat("_Width"));
    const float halfH = std::max(0.0f, material.GetFloat("_Height"));
    const float ox = metrics_.offsetX, oy = metrics_.offsetY;
    const int hx0 = static_cast<int>(std::lround((centre.x - halfW) * ppu + ox));
    const int hx1 = static_cast<int>(std::lround((centre.x + halfW) * ppu + ox));
    const int hy0 = static_cast<int>(std::lround((metrics_.canvasHeight - (centre.y + halfH)) * ppu + oy));
    const int hy1 = static_cast<int>(std::lround((metrics_.canvasHeight - (centre.y - halfH)) * ppu + oy));
    const SDL_Rect hole{hx0, hy0, hx1 - hx0, hy1 - hy0};

    const ui::Color c = image.GetColor();
    const SDL_Color color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(alpha)};
    SDL_Rect cut;
    if (hole.w <= 0 || hole.h <= 0 || !Intersect(layer, hole, cut)) {
        CollectFill(layer, color, clip);
        return;
    }
    // Four bands around the hole: above and below it across the whole layer, then left and right of it.
    const int right = layer.x + layer.w, bottom = layer.y + layer.h;
    const SDL_Rect bands[4] = {
        {layer.x, layer.y, layer.w, cut.y - layer.y},
        {layer.x, cut.y + cut.h, layer.w, bottom - (cut.y + cut.h)},
        {layer.x, cut.y, cut.x - layer.x, cut.h},
        {cut.x + cut.w, cut.y, right - (cut.x + cut.w), cut.h},
    };
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) CollectFill(band, color, clip);
}

bool ViewRenderer::Settled(const ui::Image& image, int w, int h, SpriteLook look) {
    const std::uint64_t frame = FrameLoop::Main().Clock().FrameCount();
    const std::uint64_t sprite =
        std::hash<std::string_view>{}(image.Sheet()) * 31u + std::hash<std::string_view>{}(image.Sprite());
    Site& site = sites_[&image];
    // Only a view drawn in the frame just before, with the same sprite, is animating; a view shown afresh (or
    // drawn again within one frame, as previews and screenshots do) is at rest.
    if (site.lastFrame + 1 != frame || site.sprite != sprite) {
        site = Site{sprite, w, h, look, frame, frame, false};
        return true;
    }
    site.lastFrame = frame;
    if (site.w != w || site.h != h || !(site.look == look)) {
        site.w = w;
        site.h = h;
        site.look = look;
        site.changedFrame = frame;
        site.changing = true;
    } else if (site.changing && frame - site.changedFrame >= kSettleFrames) {
        site.changing = false;
    }
    return !site.changing;
}

void ViewRenderer::CollectImage(const ui::Image& image, const ui::Affine2& m, const ui::Rect& local, float alpha,
                                const SDL_Rect& clip) {
    if (alpha <= 0 || local.width <= 0 || local.height <= 0) return;
    const bool drawing = pass_ == Pass::Draw;
    SDL_Rect visible;
    if (!Intersect(clip, PixelBounds(m, local), visible)) {
        if (drawing) ++stats_.culled;
        return;
    }
    ui::Rect rect = local;
    if (image.PreserveAspect() && image.HasSprite()) {
        const ui::Vec2 natural = image.NaturalSize();
        if (natural.y > 0) rect = FitAspect(rect, natural.x / natural.y);
    }
    const bool aligned = AxisAligned(m);
    // Axis-aligned images snap to whole pixels and get a raster of exactly that size: an unscaled copy.
    SDL_FRect full{};
    int pixelW = 0, pixelH = 0;
    if (aligned) {
        const float left = std::round(m.a * rect.x + m.tx);
        const float top = std::round(m.d * (rect.y + rect.height) + m.ty);
        // The size is rounded on its own, not from the rounded edges, so a view has the same pixel size (and
        // shares one raster) wherever it lies: the same cell on each card of a play.
        const float right = left + std::round(m.a * rect.width);
        const float bottom = top - std::round(m.d * rect.height);
        full = SDL_FRect{left, top, right - left, bottom - top};
        pixelW = static_cast<int>(full.w);
        pixelH = static_cast<int>(full.h);
    } else {
        pixelW = static_cast<int>(std::ceil(std::hypot(m.a, m.b) * rect.width));
        pixelH = static_cast<int>(std::ceil(std::hypot(m.c, m.d) * rect.height));
    }
    if (pixelW <= 0 || pixelH <= 0) return;

    Item item;
    item.image = &image;
    item.clip = clip;
    item.area = visible;
    item.pixelW = pixelW;
    item.pixelH = pixelH;
    item.full = full;
    const ui::Color color = image.GetColor();
    item.color = SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(alpha)};
    const Uint32 tint = (Uint32{item.color.r} << 16) | (Uint32{item.color.g} << 8) | item.color.b;

    ui::Vec2 poly[7];
    int count = 4;
    if (image.Type() == ui::ImageType::Filled) {
        count = image.FilledPolygon(poly);
        if (count == 0) return;
    } else {
        poly[0] = {0, 0};
        poly[1] = {0, 1};
        poly[2] = {1, 1};
        poly[3] = {1, 0};
    }

    // Axis-aligned rectangles (whole images, bar fills) are plain copies: the fast path of both renderers.
    if (aligned && count == 4) {
        float u0 = poly[0].x, u1 = poly[0].x, v0 = poly[0].y, v1 = poly[0].y;
        for (int i = 0; i < 4; ++i) {
            u0 = std::min(u0, poly[i].x);
            u1 = std::max(u1, poly[i].x);
            v0 = std::min(v0, poly[i].y);
            v1 = std::max(v1, poly[i].y);
        }
        bool isRect = true;
        for (int i = 0; i < 4; ++i)
            isRect = isRect && (poly[i].x == u0 || poly[i].x == u1) && (poly[i].y == v0 || poly[i].y == v1);
        if (isRect && u1 > u0 && v1 > v0) {
            // The visible part in whole pixels of the full rectangle.
            item.px0 = static_cast<int>(std::lround(u0 * full.w));
            item.px1 = static_cast<int>(std::lround(u1 * full.w));
            item.py0 = static_cast<int>(std::lround((1 - v1) * full.h));
            item.py1 = static_cast<int>(std::lround((1 - v0) * full.h));
            if (item.px1 <= item.px0 || item.py1 <= item.py0) return;
            const SDL_Rect dest{static_cast<int>(full.x) + item.px0, static_cast<int>(full.y) + item.py0,
                                item.px1 - item.px0, item.py1 - item.py0};
            if (!Intersect(clip, dest, item.area)) {
                ++stats_.culled;
                return;
            }
            item.kind = Item::Kind::Rect;
            item.look.tint = tint;
            item.settled = !image.HasSprite() || !drawing || Settled(image, pixelW, pixelH, item.look);
            // Only an opaque rectangle can hide what lies under it; whether a sprite is, its raster tells once
            // it is known to show (see Cover).
            item.opaque = item.color.a == 255 && !image.HasSprite();
            Emit(item);
            return;
        }
    }

    // Rotated, mirrored or radially filled: a triangle fan over the visible polygon. A whole sprite that is only
    // turned (not mirrored or skewed) is copied from a turned raster instead once its turn rests.
    const bool whole = count == 4 && poly[0].x == 0 && poly[0].y == 0 && poly[1].x == 0 && poly[1].y == 1 &&
                       poly[2].x == 1 && poly[2].y == 1 && poly[3].x == 1 && poly[3].y == 0;
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const bool turnOnly = sx > kEpsilon && sy > kEpsilon && std::fabs(m.a * m.c + m.b * m.d) < 1e-3f * sx * sy &&
                          m.Determinant() < 0;
    if (image.HasSprite() && whole && turnOnly) {
        item.kind = Item::Kind::Turned;
        item.look.tint = tint;
        item.look.angle = static_cast<float>(std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846);
        const ui::Vec2 c = m.Apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
        item.centre = SDL_FPoint{c.x, c.y};
    } else {
        item.kind = Item::Kind::Geometry;
    }
    item.settled = !image.HasSprite() || !drawing || Settled(image, pixelW, pixelH, item.look);
    item.vertexCount = count;
    const SDL_Color vertexColor = item.color;
    for (int i = 0; i < count; ++i) {
        const ui::Vec2 p = m.Apply({rect.x + poly[i].x * rect.width, rect.y + poly[i].y * rect.height});
        item.verts[i].position = SDL_FPoint{p.x, p.y};
        item.verts[i].color = vertexColor;
        item.verts[i].tex_coord = SDL_FPoint{poly[i].x, 1 - poly[i].y};
    }
    Emit(item);
}

void ViewRenderer::Emit(Item& item) {
    if (pass_ == Pass::Draw) items_.push_back(item);
    // Prewarming only wants the raster the draw will ask for.
    else if (pass_ == Pass::Prewarm && item.image) Resolve(item);
    else if (pass_ == Pass::Gather && item.image && item.image->HasSprite())
        gathered_->push_back(WarmRequest{std::string(item.image->Sheet()), std::string(item.image->Sprite()),
                                         item.pixelW, item.pixelH, item.look});
}

bool ViewRenderer::TextSizeChanging(const ui::Text& text, int pixelSize) {
    const std::uint64_t frame = FrameLoop::Main().Clock().FrameCount();
    auto [it, fresh] = textSites_.try_emplace(&text);
    TextSite& site = it->second;
    // As with images: only a text drawn in the frame just before is animating.
    if (fresh || site.lastFrame + 1 != frame) {
        site = TextSite{pixelSize, frame, frame, false};
        return false;
    }
    site.lastFrame = frame;
    if (site.pixelSize != pixelSize) {
        site.pixelSize = pixelSize;
        site.changedFrame = frame;
        site.changing = true;
    } else if (site.changing && frame - site.changedFrame >= kSettleFrames) {
        site.changing = false;
    }
    return site.changing;
}

void ViewRenderer::CollectText(const ui::Text& text, const ui::Affine2& m, const ui::Rect& local, ui::Vec2 pivot,
                               float alpha, const SDL_Rect& clip) {
    if (alpha <= 0 || text.GetText().empty()) return;
    const float sx = std::hypot(m.a, m.b);
    const float sy = std::hypot(m.c, m.d);
    if (sx <= kEpsilon || sy <= kEpsilon) return;
    Item item;
    item.kind = Item::Kind::Text;
    item.text = &text;
    // Glyphs may overflow their box, so a text counts as reaching anywhere inside its clip.
    item.clip = clip;
    item.area = clip;
    const float exactSize = text.FontSize() * sy;
    item.style.pixelSize = std::max(1, static_cast<int>(std::lround(exactSize)));
    item.style.sizeScale = sy;
    // While its size changes from frame to frame (a pop, a zoom) a text is set at the size on the
    // eighth-octave grid just above and scaled down as it is drawn, so the animation's frames share a few
    // rasters instead of setting the text afresh each frame; after kSettleFrames at rest it is set exactly.
    if (!text.BestFit() && TextSizeChanging(text, item.style.pixelSize)) {
        const int raster = std::max(
            item.style.pixelSize,
            static_cast<int>(std::lround(std::exp2(std::ceil(std::log2(std::max(1.0f, exactSize)) * 8.0f - 1e-3f) / 8.0f))));
        item.textScale = exactSize / static_cast<float>(raster);
        item.style.pixelSize = raster;
        item.style.sizeScale = sy / item.textScale;
    }
    item.style.bold = text.Bold();
    item.style.richText = text.RichText();
    item.style.wrap = text.Wrap();
    item.style.lineSpacing = text.LineSpacing();
    item.style.alignX = AlignX(text.Alignment());
    item.style.alignY = AlignY(text.Alignment());
    if (text.BestFit()) {
        item.style.bestFit = true;
        item.style.minPixelSize =
            std::max(1, static_cast<int>(std::lround(std::min(text.MinFontSize(), text.FontSize()) * sy)));
        item.style.boxHeight = static_cast<int>(std::lround(local.height * sy));
        item.style.overflowWrap = text.OverflowWrap();
    }
    const ui::Color c = text.GetColor();
    item.color = SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    item.alpha = alpha;
    // The box as it would lie unrotated about the pivot; the rotation is applied around the pivot.
    const ui::Vec2 pivotPx = m.Apply({0, 0});
    const float w = local.width * sx, h = local.height * sy;
    item.box = SDL_FRect{pivotPx.x - pivot.x * w, pivotPx.y - (1 - pivot.y) * h, w, h};
    if (!AxisAligned(m)) item.angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
    item.pivot = SDL_FPoint{pivot.x * w, (1 - pivot.y) * h};
    items_.push_back(item);
}

bool ViewRenderer::Cover() {
    // Back to front: an item is hidden when an opaque item drawn after it contains all the pixels it may change.
    occluders_.clear();
    bool coversTarget = false;
    const SDL_Rect screen{0, 0, metrics_.pixelWidth, metrics_.pixelHeight};
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        for (const SDL_Rect& o : occluders_)
            if (Contains(o, item.area)) {
                item.covered = true;
                break;
            }
        if (item.covered) {
            ++stats_.covered;
            continue;
        }
        const SDL_Rect shown = item.area;
        if (GpuPath()) {
            Trim(item);
            if (item.covered) {
                ++stats_.covered;
                continue;
            }
        }
        // An untinted sprite rectangle that shows may hide what lies under it if its raster is opaque.
        if (item.kind == Item::Kind::Rect && item.color.a == 255 && item.image && item.image->HasSprite()) {
            if (!Resolve(item)) continue;
            item.opaque = item.raster.opaque;
        }
        if (!item.opaque) continue;
        if (Contains(shown, screen)) coversTarget = true;
        // A few large occluders do nearly all the hiding; the list stays short so the pass stays cheap.
        if (occluders_.size() < kMaxOccluders) occluders_.push_back(shown);
    }
    return coversTarget;
}

void ViewRenderer::Trim(Item& item) {
    // A GPU pays for every pixel it fills: the rows of a rectangle that a later opaque band hides across its
    // whole width (a background under the top and bottom bars) are not drawn. Only where drawing fewer rows
    // changes nothing: a fill, or a raster copied at exactly its size.
    if (item.kind != Item::Kind::Rect || occluders_.empty()) return;
    if (item.image && item.image->HasSprite()) {
        if (!Resolve(item) || item.raster.width != item.pixelW || item.raster.height != item.pixelH) return;
    }
    SDL_Rect& a = item.area;
    for (int pass = 0; pass < 2; ++pass)
        for (const SDL_Rect& o : occluders_) {
            if (o.x > a.x || o.x + o.w < a.x + a.w || a.h <= 0) continue;
            const int top = a.y, bottom = a.y + a.h;
            if (o.y <= top && o.y + o.h > top && o.y + o.h < bottom) {
                a.h = bottom - (o.y + o.h);
                a.y = o.y + o.h;
            } else if (o.y > top && o.y < bottom && o.y + o.h >= bottom) {
                a.h = o.y - top;
            }
        }
    if (a.h <= 0) {
        item.covered = true;
        return;
    }
    // The drawn part, in whole pixels of the image, follows the rows that are left.
    const int y0 = a.y - static_cast<int>(item.full.y), y1 = a.y + a.h - static_cast<int>(item.full.y);
    item.py0 = std::max(item.py0, y0);
    item.py1 = std::min(item.py1, y1);
}

bool ViewRenderer::Resolve(Item& item) {
    // A fill of its own (a material's) has no image.
    if (!item.image) return true;
    if (!item.resolved) {
        item.resolved = true;
        if (item.image->HasSprite())
            item.raster = sprites_.Raster(item.image->Sheet(), item.image->Sprite(), item.pixelW, item.pixelH,
                                          item.settled, item.look);
    }
    // A sprite that cannot be loaded shows nothing rather than a white box.
    return !item.image->HasSprite() || item.raster.texture;
}

void ViewRenderer::SetDrawBlend(SDL_BlendMode mode) {
    if (mode == drawBlend_) return;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    drawBlend_ = mode;
}

void ViewRenderer::SetClip(const SDL_Rect& clip) {
    if (clip.x == currentClip_.x && clip.y == currentClip_.y && clip.w == currentClip_.w && clip.h == currentClip_.h)
        return;
    currentClip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip);
}

void ViewRenderer::Execute(std::size_t first) {
    // Another user of the renderer may have changed its state since the last draw.
    drawBlend_ = SDL_BLENDMODE_INVALID;
    currentClip_ = SDL_Rect{0, 0, metrics_.pixelWidth, metrics_.pixelHeight};
    SDL_RenderSetClipRect(renderer_, &currentClip_);
    const bool batching = GpuPath();
    if (batching) {
        batch_.Begin();
        texts_.SetBatch(&batch_);
    }
    for (std::size_t i = first; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (underDimAt_ != SIZE_MAX && i == underDimAt_ + 1) KeepUnderDim();
        if (item.covered) continue;
        // A text's area is its whole clip (glyphs may overflow): only images are counted.
        if (item.kind != Item::Kind::Text) stats_.pixels += static_cast<std::int64_t>(item.area.w) * item.area.h;
        if (batching) batch_.SetClip(item.clip);
        else SetClip(item.clip);
        switch (item.kind) {
            case Item::Kind::Rect: DrawRect(item); break;
            case Item::Kind::Turned: DrawTurned(item); break;
            case Item::Kind::Geometry: DrawGeometry(item); break;
            case Item::Kind::Text: DrawText(item); break;
        }
    }
    if (underDimAt_ != SIZE_MAX && underDimAt_ + 1 == items_.size()) KeepUnderDim();
    if (batching) {
        batch_.Flush();
        texts_.SetBatch(nullptr);
        stats_.drawCalls = batch_.Calls();
    } else {
        stats_.drawCalls = stats_.images + stats_.texts;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    sprites_.EndDraw();
}

void ViewRenderer::DrawRect(Item& item) {
    if (!Resolve(item)) return;
    ++stats_.images;
    const SDL_Color tint = item.color;
    const SDL_FRect dest{item.full.x + static_cast<float>(item.px0), item.full.y + static_cast<float>(item.py0),
                         static_cast<float>(item.px1 - item.px0), static_cast<float>(item.py1 - item.py0)};
    const bool opaque = item.opaque;
    if (opaque) ++stats_.opaque;
    SDL_Texture* texture = item.raster.texture;
    if (GpuPath()) {
        BatchRect(item, dest);
        return;
    }
    if (!texture) {
        if (!opaque && softwareSurface_ && FillBlended(dest, item.clip, tint)) return;
        SetDrawBlend(opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer_, &dest);
        return;
    }
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A raster with the tint baked in is copied as it is.
    if (item.raster.look.tint != 0xFFFFFF) SDL_SetTextureColorMod(texture, 255, 255, 255);
    else SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const int tw = item.raster.width, th = item.raster.height;
    if (item.px0 == 0 && item.py0 == 0 && item.px1 == item.pixelW && item.py1 == item.pixelH) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
    } else {
        // The raster may not have the drawn size (an animated size): map the visible part onto it.
        const SDL_Rect src{item.px0 * tw / item.pixelW, item.py0 * th / item.pixelH,
                           std::max(1, (item.px1 - item.px0) * tw / item.pixelW),
                           std::max(1, (item.py1 - item.py0) * th / item.pixelH)};
        SDL_RenderCopyF(renderer_, texture, &src, &dest);
    }
}

void ViewRenderer::DrawTurned(Item& item) {
    if (!Resolve(item)) return;
    const SpriteRaster& r = item.raster;
    if (r.look.angle == 0) {
        // The turn is changing: the plain raster is turned as it is drawn.
        if (GpuPath() || !BlitTurned(item)) DrawGeometry(item);
        return;
    }
    ++stats_.images;
    const SDL_FRect dest{std::round(item.centre.x - static_cast<float>(r.width) / 2),
                         std::round(item.centre.y - static_cast<float>(r.height) / 2), static_cast<float>(r.width),
                         static_cast<float>(r.height)};
    if (GpuPath()) {
        const bool baked = r.look.tint != 0xFFFFFF;
        batch_.AddQuad(r.texture, SDL_BLENDMODE_BLEND, r.src, dest,
                       baked ? SDL_Color{255, 255, 255, item.color.a} : item.color);
        return;
    }
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    if (r.look.tint != 0xFFFFFF) SDL_SetTextureColorMod(r.texture, 255, 255, 255);
    else SDL_SetTextureColorMod(r.texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(r.texture, item.color.a);
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dest);
}

bool ViewRenderer::FillBlended(const SDL_FRect& dest, const SDL_Rect& clip, SDL_Color color) {
    SDL_Surface* dst = softwareSurface_;
    if (dst->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_RenderFlush(renderer_);
    // Placed and blended exactly as SDL's software renderer fills a rectangle: the rectangle's corner and size
    // truncated to whole pixels, the colour premultiplied, each term divided on its own.
    const SDL_Rect whole{static_cast<int>(dest.x), static_cast<int>(dest.y), std::max(static_cast<int>(dest.w), 1),
                         std::max(static_cast<int>(dest.h), 1)};
    const SDL_Rect bounds{0, 0, dst->w, dst->h};
    SDL_Rect inClip, area;
    if (!SDL_IntersectRect(&whole, &clip, &inClip) || !SDL_IntersectRect(&inClip, &bounds, &area)) return true;
    const unsigned a = color.a;
    const Uint32 premultiplied = (a << 24) | ((color.r * a / 255) << 16) | ((color.g * a / 255) << 8) | (color.b * a / 255);
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + static_cast<std::ptrdiff_t>(y) * dst->pitch) + area.x;
        soft::FillRowBlended(p, area.w, premultiplied, 255 - a);
    }
    return true;
}

bool ViewRenderer::BlitTurned(Item& item) {
    SDL_Surface* dst = softwareSurface_;
    if (!dst || dst->format->format != SDL_PIXELFORMAT_ARGB8888 || item.vertexCount != 4) return false;
    const SDL_Surface* src = sprites_.PixelsOf(item.image->Sheet(), item.image->Sprite(), item.raster);
    if (!src) return false;
    ++stats_.images;
    // What SDL has queued goes to the surface first, so that this lands over it.
    SDL_RenderFlush(renderer_);
    // The texture's axes on the target, from the corners at texture (0,0), (1,0) and (0,1).
    const SDL_Vertex* corner[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint t = item.verts[i].tex_coord;
        if (t.x == 0 && t.y == 0) corner[0] = &item.verts[i];
        if (t.x == 1 && t.y == 0) corner[1] = &item.verts[i];
        if (t.x == 0 && t.y == 1) corner[2] = &item.verts[i];
    }
    if (!corner[0] || !corner[1] || !corner[2]) return false;
    const double ox = corner[0]->position.x, oy = corner[0]->position.y;
    const double ex = corner[1]->position.x - ox, ey = corner[1]->position.y - oy;
    const double fx = corner[2]->position.x - ox, fy = corner[2]->position.y - oy;
    const double det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-9) return true;
    // Target point -> texture coordinates in texels: s = (p - o) . (fy, -fx) / det * w, t likewise.
    const double tw = src->w, th = src->h;
    const double sdx = fy / det * tw, sdy = -fx / det * tw, tdx = -ey / det * th, tdy = ex / det * th;
    float minX = item.verts[0].position.x, maxX = minX, minY = item.verts[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, item.verts[i].position.x);
        maxX = std::max(maxX, item.verts[i].position.x);
        minY = std::min(minY, item.verts[i].position.y);
        maxY = std::max(maxY, item.verts[i].position.y);
    }
    const SDL_Rect& clip = item.clip;
    const int x0 = std::max({clip.x, 0, static_cast<int>(std::floor(minX))});
    const int x1 = std::min({clip.x + clip.w, dst->w, static_cast<int>(std::ceil(maxX))});
    const int y0 = std::max({clip.y, 0, static_cast<int>(std::floor(minY))});
    const int y1 = std::min({clip.y + clip.h, dst->h, static_cast<int>(std::ceil(maxY))});
    // Only pixels within the sprite's reach of its centre can take a texel that is not clear: a texel's centre
    // lies within `radius` texels of the texture's centre, a pixel centre within 0.71 texels of its texel's, and
    // a texel offset is at most `scale` pixels long on the target.
    const double scale = std::sqrt((ex * ex + ey * ey) / (tw * tw) + (fx * fx + fy * fy) / (th * th));
    const std::uint64_t spriteId = std::hash<std::string_view>{}(item.image->Sheet()) * 31u +
                                   std::hash<std::string_view>{}(item.image->Sprite());
    const double reach = (ReachOf(*src, spriteId) + 0.75) * scale + 1.0;
    const double cx = ox + (ex + fx) / 2, cy = oy + (ey + fy) / 2;
    const Uint32 modulate = (Uint32{item.color.a} << 24) | (Uint32{item.color.r} << 16) | (Uint32{item.color.g} << 8) | item.color.b;
    if (turnedRow_.size() < static_cast<std::size_t>(dst->w)) turnedRow_.resize(static_cast<std::size_t>(dst->w));
    const Uint32* srcPixels = static_cast<const Uint32*>(src->pixels);
    const std::ptrdiff_t srcPitch = src->pitch / 4;
    for (int y = y0; y < y1; ++y) {
        // Pixel centres; the span of the row whose texel lies inside the texture.
        const double py = y + 0.5 - oy;
        const double s0 = ((x0 + 0.5 - ox) * sdx + py * sdy), t0 = ((x0 + 0.5 - ox) * tdx + py * tdy);
        double lo = x0, hi = x1;
        const double dy = y + 0.5 - cy;
        if (std::fabs(dy) > reach) continue;
        const double half = std::sqrt(reach * reach - dy * dy);
        lo = std::max(lo, std::floor(cx - half - 0.5));
        hi = std::min(hi, std::ceil(cx + half - 0.5) + 1);
        const auto narrow = [&](double start, double step, double limit) {
            // Keep x where 0 <= start + step * (x - x0) < limit.
            if (std::fabs(step) < 1e-12) {
                if (start < 0 || start >= limit) hi = lo;
                return;
            }
            double a = x0 + (0 - start) / step, b = x0 + (limit - start) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::floor(a) - 1);
            hi = std::min(hi, std::ceil(b) + 1);
        };
        narrow(s0, sdx, tw);
        narrow(t0, tdx, th);
        if (hi <= lo) continue;
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + static_cast<std::ptrdiff_t>(y) * dst->pitch);
        const int first = static_cast<int>(lo), count = static_cast<int>(hi) - first;
        // The row's texels first, without a branch on what they hold (a texel outside the texture is clear and
        // leaves its pixel alone), then blended over the row several at a time.
        Uint32* texels = turnedRow_.data();
        soft::FetchTurnedTexels(texels, count, first - x0, s0, sdx, t0, tdx, srcPixels, srcPitch, src->w, src->h);
        soft::BlendTexelsOverRow(row + first, texels, count, modulate);
    }
    return true;
}

double ViewRenderer::ReachOf(const SDL_Surface& pixels, std::uint64_t sprite) {
    for (const Reach& r : reaches_)
        if (r.pixels == &pixels && r.sprite == sprite && r.w == pixels.w && r.h == pixels.h) return r.radius;
    double farthest = 0;
    const double cx = pixels.w / 2.0, cy = pixels.h / 2.0;
    for (int y = 0; y < pixels.h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch);
        // The row's outermost texels that are not clear are its farthest from the centre.
        int first = 0, last = pixels.w - 1;
        while (first <= last && (row[first] >> 24) == 0) ++first;
        while (last >= first && (row[last] >> 24) == 0) --last;
        if (first > last) continue;
        const double dy = y + 0.5 - cy;
        for (const int x : {first, last}) {
            const double dx = x + 0.5 - cx;
            farthest = std::max(farthest, std::sqrt(dx * dx + dy * dy));
        }
    }
    // Few sprites turn at once; the oldest entry makes room.
    if (reaches_.size() >= 32) reaches_.erase(reaches_.begin());
    reaches_.push_back(Reach{&pixels, sprite, pixels.w, pixels.h, farthest});
    return farthest;
}

void ViewRenderer::DrawGeometry(Item& item) {
    if (!Resolve(item)) return;
    ++stats_.images;
    int indices[15];
    int n = 0;
    for (int i = 1; i + 1 < item.vertexCount; ++i) {
        indices[n++] = 0;
        indices[n++] = i;
        indices[n++] = i + 1;
    }
    SDL_Texture* texture = item.raster.texture;
    if (GpuPath()) {
        batch_.AddFan(texture, SDL_BLENDMODE_BLEND, item.raster.src, item.verts, item.vertexCount);
        return;
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SetDrawBlend(SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, item.verts, item.vertexCount, indices, n);
}

void ViewRenderer::DrawText(const Item& item) {
    ++stats_.texts;
    texts_.Draw(item.text->GetText(), item.style, item.box, item.color, item.alpha, item.angle, item.pivot,
                item.textScale);
    if (!textProbe_ || item.angle != 0 || item.textScale != 1) return;
    // Where the text's pixels went, for layout checks: the laid-out block placed as Draw places it.
    const SDL_FRect& box = item.box;
    const TextLayout& layout = texts_.Layout(item.text->GetText(), item.style, static_cast<int>(std::lround(box.w)));
    float oy = box.y;
    if (item.style.alignY == TextAlignY::Middle) oy += (box.h - static_cast<float>(layout.height)) * 0.5f;
    if (item.style.alignY == TextAlignY::Bottom) oy += box.h - static_cast<float>(layout.height);
    SDL_FRect drawn{0, 0, 0, 0};
    bool any = false;
    for (const TextRun& run : layout.runs) {
        const SDL_FRect r{box.x + static_cast<float>(run.rect.x), oy + static_cast<float>(run.rect.y),
                          static_cast<float>(run.rect.w), static_cast<float>(run.rect.h)};
        if (!any) {
            drawn = r;
            any = true;
            continue;
        }
        const float x1 = std::max(drawn.x + drawn.w, r.x + r.w), y1 = std::max(drawn.y + drawn.h, r.y + r.h);
        drawn.x = std::min(drawn.x, r.x);
        drawn.y = std::min(drawn.y, r.y);
        drawn.w = x1 - drawn.x;
        drawn.h = y1 - drawn.y;
    }
    if (any) textProbe_(*item.text, box, drawn, layout);
}

void ViewRenderer::BatchRect(const Item& item, const SDL_FRect& dest) {
    const SDL_BlendMode blend = item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const SpriteRaster& r = item.raster;
    if (!r.texture) {
        batch_.AddQuad(nullptr, blend, SDL_Rect{}, dest, item.color);
        return;
    }
    // A raster with the tint baked in is copied as it is.
    const SDL_Color color = r.look.tint != 0xFFFFFF ? SDL_Color{255, 255, 255, item.color.a} : item.color;
    SDL_Rect src = r.src;
    if (item.px0 != 0 || item.py0 != 0 || item.px1 != item.pixelW || item.py1 != item.pixelH) {
        // The raster may not have the drawn size (an animated size): map the visible part onto it.
        const int tw = r.width, th = r.height;
        src = SDL_Rect{r.src.x + item.px0 * tw / item.pixelW, r.src.y + item.py0 * th / item.pixelH,
                       std::max(1, (item.px1 - item.px0) * tw / item.pixelW),
                       std::max(1, (item.py1 - item.py0) * th / item.pixelH)};
    }
    batch_.AddQuad(r.texture, blend, src, dest, color);
}

}  // namespace engine
