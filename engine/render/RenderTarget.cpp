/*
 * Makes an offscreen framebuffer with a colour texture and, if asked, a depth renderbuffer. Create
 * and the destructor need a current GL context, and drawing goes to the target after Bind.
 */
#include "render/RenderTarget.h"

#include "render/Gl.h"
#include "render/Texture.h"

namespace sky {

std::unique_ptr<RenderTarget> RenderTarget::Create(int w, int h, bool depth) {
    std::unique_ptr<RenderTarget> rt(new RenderTarget());
    rt->width_ = w;
    rt->height_ = h;
    rt->color_ = Texture::Empty(w, h);
    glGenFramebuffers(1, &rt->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, rt->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt->color_->id(), 0);
    if (depth) {
        glGenRenderbuffers(1, &rt->depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, rt->depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt->depth_);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, whatever was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Returning here destroys rt, whose destructor deletes the framebuffer and depth buffer made
    // so far.
    if (!complete) return nullptr;
    return rt;
}

RenderTarget::~RenderTarget() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

// The viewport is not part of the framebuffer, so it is set along with it; code going back to
// another target must set its own.
void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

}  // namespace sky
