#pragma once
#include <memory>

namespace sky {

class Texture;

// A framebuffer with a colour texture and, optionally, a depth buffer: the camera image
// before screen effects, and the work textures of those effects.
class RenderTarget {
public:
    static std::unique_ptr<RenderTarget> Create(int width, int height, bool depth);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<Texture>& color() const { return color_; }
    unsigned framebuffer() const { return fbo_; }
    // Binds for drawing and sets the viewport to the whole target.
    void Bind() const;

private:
    RenderTarget() = default;
    int width_ = 0, height_ = 0;
    unsigned fbo_ = 0, depth_ = 0;
    std::shared_ptr<Texture> color_;
};

}  // namespace sky
