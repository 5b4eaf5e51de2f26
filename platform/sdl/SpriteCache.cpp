#include "platform/sdl/SpriteCache.h"

#include "platform/sdl/SvgPrecheck.h"

#include "engine/data/FileText.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace platform {

namespace {

constexpr int kPlaceholderSize = 16;
constexpr SDL_Color kPlaceholderFill{190, 190, 190, 255};
constexpr SDL_Color kPlaceholderFrame{90, 90, 90, 255};
// A sprite drawn at more sizes than this is taken to be changing size.
constexpr int kExactSizes = 4;
// A changing sprite's pictures have this much room to grow, and serve
// sizes down to the same factor smaller.
constexpr int kGrowthNumerator = 3;
constexpr int kGrowthDenominator = 2;
// Keeps a texture within what every renderer accepts.
constexpr int kLargestSide = 4096;
// Pictures undrawn for this many frames are freed.
constexpr uint64_t kUnusedFramesKept = 300;
// Pictures rasterized together, one for each worker, and the pixels they
// may hold at once: a large picture shares its turn with small ones only.
constexpr std::size_t kPicturesAtOnce = 8;
constexpr long kPixelsAtOnce = 1'200'000;
// A frame that needs this many new pictures, half of what it draws or more,
// shows a new scene: what it does not draw belongs to the scene left.
constexpr int kNewSceneMisses = 8;

SurfacePtr NewSurface(int size) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    return surface;
}

uint32_t Map(const SDL_Surface& surface, SDL_Color color) {
    return SDL_MapRGBA(surface.format, color.r, color.g, color.b, color.a);
}

// Null when the renderer refuses it (too large, out of memory).
TexturePtr ToTexture(SDL_Renderer* renderer, SDL_Surface& surface, SDL_ScaleMode scaleMode) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, &surface));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), scaleMode);
    return texture;
}

TexturePtr Required(TexturePtr texture) {
    if (!texture) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    return texture;
}

TexturePtr MakePlaceholder(SDL_Renderer* renderer) {
    SurfacePtr surface = NewSurface(kPlaceholderSize);
    SDL_FillRect(surface.get(), nullptr, Map(*surface, kPlaceholderFrame));
    const SDL_Rect inside{1, 1, kPlaceholderSize - 2, kPlaceholderSize - 2};
    SDL_FillRect(surface.get(), &inside, Map(*surface, kPlaceholderFill));
    return Required(ToTexture(renderer, *surface, SDL_ScaleModeNearest));
}

TexturePtr MakeWhite(SDL_Renderer* renderer) {
    SurfacePtr surface = NewSurface(1);
    SDL_FillRect(surface.get(), nullptr, Map(*surface, SDL_Color{255, 255, 255, 255}));
    return Required(ToTexture(renderer, *surface, SDL_ScaleModeNearest));
}

SpriteCache::Image Opaque(SDL_Texture* texture, int size) { return {texture, size, size, true, {}, false}; }

int Grown(int size) { return std::min(kLargestSide, size * kGrowthNumerator / kGrowthDenominator + 1); }

long Pixels(SpriteCache::Request size) { return static_cast<long>(size.width) * size.height; }

bool Serves(int pictureSize, int wanted) { return pictureSize >= wanted && pictureSize <= Grown(wanted); }

void ReportUnreadable(const std::string& name, const std::filesystem::path& file, const std::string& why) {
    std::cerr << "sprite '" << name << "' has no picture (" << file.string() << ": " << why
              << "); drawing a placeholder\n";
}

// The text of a sprite the rasterizer may be given; what is wrong with it
// otherwise. Only a regular file is read (a FIFO would block, a device never
// end), and its size and shape are bounded first.
std::string ReadSprite(const std::filesystem::path& file, std::string& problem) {
    engine::FileText read = engine::FileText::Read(file, SvgPrecheck::kMaxBytes);
    problem = read.status == engine::FileText::Status::Read ? SvgPrecheck::Problem(read.text) : read.problem;
    return problem.empty() ? std::move(read.text) : std::string();
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer),
      folder_(std::move(folder)),
      placeholderTexture_(MakePlaceholder(renderer)),
      whiteTexture_(MakeWhite(renderer)),
      placeholder_(Opaque(placeholderTexture_.get(), kPlaceholderSize)),
      white_(Opaque(whiteTexture_.get(), 1)) {}

void SpriteCache::SetPixelScale(float scale) {
    if (scale == pixelScale_) return;
    pixelScale_ = scale;
    for (auto& [name, sprite] : sprites_) {
        sprite.pictures.clear();
        sprite.rasterized = 0;
    }
}

void SpriteCache::Want(std::string_view name, Request request) {
    ++wanted_;
    Sprite& sprite = Load(name);
    if (sprite.svg.empty() || Pick(sprite, request)) return;
    ++missed_;
    for (const Pending& pending : pending_) {
        if (pending.sprite == &sprite && pending.asked == request) return;
    }
    Queue(sprite, request);
}

void SpriteCache::Prepare() {
    if (pending_.empty()) return;
    // The scene left goes before the new one's pictures are made, so the two never take memory together.
    if (missed_ >= kNewSceneMisses && missed_ * 2 >= wanted_) FreeUnusedSince(frame_);
    // A batch at a time, each picture freed once it is a texture: few pictures wait in memory at once.
    // Largest first, while few textures are held.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return Pixels(a.made) > Pixels(b.made); });
    for (std::size_t first = 0, end = 0; first < pending_.size(); first = end) {
        end = BatchEnd(first);
        jobs_.clear();
        for (std::size_t i = first; i < end; ++i) jobs_.push_back(std::move(pending_[i].job));
        SvgRasterizer::RasterizeAll(jobs_);
        for (std::size_t i = first; i < end; ++i) {
            pending_[i].job = std::move(jobs_[i - first]);
            Store(pending_[i]);
        }
    }
    pending_.clear();
    jobs_.clear();
}

std::size_t SpriteCache::BatchEnd(std::size_t first) const {
    std::size_t end = first + 1;
    long pixels = Pixels(pending_[first].made);
    while (end < pending_.size() && end - first < kPicturesAtOnce &&
           pixels + Pixels(pending_[end].made) <= kPixelsAtOnce) {
        pixels += Pixels(pending_[end].made);
        ++end;
    }
    return end;
}

const SpriteCache::Image* SpriteCache::Find(std::string_view name, Request request) {
    Sprite& sprite = Load(name);
    if (sprite.svg.empty()) return nullptr;
    Picture* picture = Pick(sprite, request);
    if (!picture) {
        Queue(sprite, request);
        Prepare();
        picture = Pick(sprite, request);
    }
    if (!picture) return nullptr;
    picture->lastUsedFrame = frame_;
    return &picture->image;
}

void SpriteCache::EndFrame() {
    ++frame_;
    if (frame_ > kUnusedFramesKept) FreeUnusedSince(frame_ - kUnusedFramesKept);
    wanted_ = 0;
    missed_ = 0;
}

void SpriteCache::FreeUnusedSince(uint64_t frame) {
    for (auto& [name, sprite] : sprites_) {
        std::erase_if(sprite.pictures,
                      [frame](const std::unique_ptr<Picture>& picture) { return picture->lastUsedFrame < frame; });
    }
}

std::size_t SpriteCache::textureCount() const {
    std::size_t count = 0;
    for (const auto& [name, sprite] : sprites_) count += sprite.pictures.size();
    return count;
}

SpriteCache::Sprite& SpriteCache::Load(std::string_view name) {
    auto found = sprites_.find(name);
    if (found != sprites_.end()) return found->second;
    std::string key(name);
    Sprite sprite;
    sprite.name = key;
    sprite.file = folder_ / (key + ".svg");
    std::string problem;
    sprite.svg = ReadSprite(sprite.file, problem);
    if (!problem.empty()) ReportUnreadable(key, sprite.file, problem);
    return sprites_.emplace(std::move(key), std::move(sprite)).first->second;
}

// The picture made for this request, or for a changing sprite a smooth one
// a little larger.
SpriteCache::Picture* SpriteCache::Pick(Sprite& sprite, Request request) {
    Picture* best = nullptr;
    for (const std::unique_ptr<Picture>& picture : sprite.pictures) {
        if (picture->asked == request) return picture.get();
        if (sprite.rasterized < kExactSizes || !picture->made.smooth) continue;
        if (!Serves(picture->made.width, request.width) || !Serves(picture->made.height, request.height)) continue;
        if (!best || picture->made.width < best->made.width) best = picture.get();
    }
    if (best) best->lastUsedFrame = frame_;
    return best;
}

// A changing sprite is drawn scaled from a picture with room to grow.
void SpriteCache::Queue(Sprite& sprite, Request request) {
    const bool changing = sprite.rasterized >= kExactSizes;
    Pending pending;
    pending.sprite = &sprite;
    pending.asked = request;
    pending.made = changing ? Request{Grown(request.width), Grown(request.height), true}
                            : Request{std::min(request.width, kLargestSide), std::min(request.height, kLargestSide),
                                      request.smooth};
    pending.job.svg = sprite.svg;
    pending.job.width = pending.made.width;
    pending.job.height = pending.made.height;
    ++sprite.rasterized;
    pending_.push_back(std::move(pending));
}

void SpriteCache::Store(Pending& pending) {
    SvgRasterizer::Job& job = pending.job;
    // Texel for pixel, the nearest texel is the exact one, and much cheaper
    // for a software GL driver to fetch than a filtered one.
    const SDL_ScaleMode scaleMode = pending.made.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    TexturePtr texture = job.picture ? ToTexture(renderer_, *job.picture, scaleMode) : nullptr;
    if (!texture) {
        // Reported once: from now on the sprite is the placeholder.
        ReportUnreadable(pending.sprite->name, pending.sprite->file, SDL_GetError());
        pending.sprite->svg.clear();
        return;
    }
    auto picture = std::make_unique<Picture>();
    picture->image = {texture.get(), job.pictureWidth,       job.pictureHeight,
                      job.opaque,    std::move(job.regions), job.uniformRows};
    picture->texture = std::move(texture);
    job.picture.reset();
    picture->asked = pending.asked;
    picture->made = pending.made;
    picture->lastUsedFrame = frame_;
    pending.sprite->pictures.push_back(std::move(picture));
}

}  // namespace platform
