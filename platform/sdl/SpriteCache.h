#pragma once

#include "platform/sdl/SvgRasterizer.h"
#include "platform/sdl/TextureDeleter.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The pictures sprites are drawn with, rasterized from <folder>/<name>.svg
// at the pixel size they are drawn at, so a texture holds no more pixels
// than the window shows. A sprite drawn at a few sizes gets a picture for
// each; one whose size keeps changing (a growing effect) gets pictures with
// room to grow. Pictures not drawn for a while are freed, and those of a
// scene left behind as soon as the new one shows; a new window scale drops
// them all. A picture with one colour a row (a plain fade) is kept one texel
// wide.
// A sprite without a usable file (missing, not a regular file, or refused by
// SvgPrecheck as too large or complex) is reported once on stderr and drawn
// as the placeholder.
class SpriteCache {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        // The picture's size, in texels.
        int width = 0;
        int height = 0;
        // Every pixel covered: drawn without blending when untinted.
        bool opaque = false;
        // Its opaque and see-through parts, nothing where it shows nothing.
        std::vector<PictureRegion> regions;
        // Every row one colour: the texture is one texel wide, stretched
        // across the picture's width.
        bool uniformRows = false;

        int textureWidth() const { return uniformRows ? 1 : width; }
    };

    // A picture as it is drawn: its size in pixels, and whether it is
    // turned or stretched (filtered smoothly) or lands texel for pixel.
    struct Request {
        int width = 0;
        int height = 0;
        bool smooth = false;
        bool operator==(const Request&) const = default;
    };

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path folder);

    // Window pixels per reference pixel; a change drops every picture.
    void SetPixelScale(float scale);
    // Notes that name is drawn as asked this frame; Prepare rasterizes what
    // is missing, all together, first freeing what the frame does not draw
    // when it shows a new scene (mostly new pictures).
    void Want(std::string_view name, Request request);
    void Prepare();
    // The picture for name as asked (rasterized now if Prepare did not);
    // null when the sprite has no readable picture.
    const Image* Find(std::string_view name, Request request);
    // Frees pictures not drawn for a while; once a frame.
    void EndFrame();

    // A neutral grey box with a darker frame, for sprites without a picture.
    const Image& placeholder() const { return placeholder_; }
    // One white pixel, for plain tinted boxes.
    const Image& white() const { return white_; }
    // How many sprite textures are held.
    std::size_t textureCount() const;

private:
    struct Picture {
        TexturePtr texture;
        Image image;
        // What it was asked for and made at; the texture keeps the drawing's shape.
        Request asked;
        Request made;
        uint64_t lastUsedFrame = 0;
    };
    struct Sprite {
        std::string name;
        std::filesystem::path file;
        std::string svg;  // empty: no readable picture
        // Held apart so an image found stays put while others are added.
        std::vector<std::unique_ptr<Picture>> pictures;
        int rasterized = 0;  // since the window scale was set
    };
    struct Pending {
        Sprite* sprite = nullptr;
        Request asked;
        Request made;
        SvgRasterizer::Job job;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    Sprite& Load(std::string_view name);
    Picture* Pick(Sprite& sprite, Request request);
    void Queue(Sprite& sprite, Request request);
    std::size_t BatchEnd(std::size_t first) const;
    void Store(Pending& pending);
    void FreeUnusedSince(uint64_t frame);

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    TexturePtr placeholderTexture_;
    TexturePtr whiteTexture_;
    Image placeholder_;
    Image white_;
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
    std::vector<Pending> pending_;
    std::vector<SvgRasterizer::Job> jobs_;
    float pixelScale_ = 0.0f;
    int wanted_ = 0;  // this frame
    int missed_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace platform
