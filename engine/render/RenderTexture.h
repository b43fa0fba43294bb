#pragma once
// An image the renderer draws into and reads from: a camera's picture on its way through the
// image effects. Only the back end creates them.

namespace engine {

class RenderTexture {
public:
    virtual ~RenderTexture() = default;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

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
