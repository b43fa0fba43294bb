#pragma once
// An image the renderer draws into and reads from: a camera's picture on its way through the
// image effects, or a camera's picture shown by the UI. Only the back end creates them
// (RenderTextures::Create).

#include <cstdint>
#include <vector>

namespace engine {

class RenderTexture {
public:
    virtual ~RenderTexture() = default;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Reallocates only when the size changes.
    virtual void Resize(int width, int height) { SetSize(width, height); }
    // The back end's texture name (a GL texture), 0 when there is none.
    virtual std::uintptr_t NativeTexture() const { return 0; }
    // What was drawn into it, RGBA with the top row first; false when there is nothing to read.
    virtual bool ReadRgba(std::vector<std::uint8_t>& out) const {
        out.clear();
        return false;
    }

protected:
    RenderTexture() = default;
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

private:
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
