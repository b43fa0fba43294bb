/*
 * Owns a GL framebuffer with a colour texture and a combined depth-stencil buffer, and copies its
 * pixels back to memory. EnsureSize builds all three at the wanted size and has to run before Bind
 * or ReadPixels have an image to work on. The context number stored with the GL names tells
 * whether they still belong to the current context.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/Console.h"
#include "engine/render/gl/GlContextLife.h"

namespace engine::gl {

GlRenderTarget::~GlRenderTarget() {
    Release();
}

void GlRenderTarget::Release() {
    // Names from a lost context are only forgotten, because the same numbers may stand for other
    // objects in the new one.
    if (_context != 0 && _context == GlContextLife::Current()) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
    _framebuffer = _color = _depth = 0;
    _context = 0;
    SetSize(0, 0);
}

void GlRenderTarget::EnsureSize(int width, int height) {
    // A request of 0 x 0 becomes 1 x 1, since a framebuffer with an empty attachment is
    // incomplete.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (_framebuffer != 0 && width == Width() && height == Height() &&
        _context == GlContextLife::Current()) {
        return;
    }
    Release();
    _context = GlContextLife::Current();
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Effects sample whole pixels (pixelation); linear would blur the block edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Console::Error("Off-screen render target is incomplete");
    }
    // Leaves framebuffer 0 bound, so a caller that wants to draw here must bind this target
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SetSize(width, height);
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlRenderTarget::ReadPixels(std::vector<std::uint8_t>& out) const {
    out.resize(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

bool GlRenderTarget::ReadRgba(std::vector<std::uint8_t>& out) const {
    if (_framebuffer == 0 || Width() <= 0 || Height() <= 0) {
        out.clear();
        return false;
    }
    ReadPixels(out);
    const std::size_t row = static_cast<std::size_t>(Width()) * 4;
    // GL reads the bottom row first, so rows are swapped from both ends inwards to put the top
    // first: with height 5, 0 with 4 and 1 with 3, while row 2 stays.
    for (int top = 0, bottom = Height() - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(top * row),
                         out.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         out.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    return true;
}

}  // namespace engine::gl
