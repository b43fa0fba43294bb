#pragma once
// Drawing calls that game code makes itself, inside image effects: copy an image into a target
// through a material's shader. With no renderer (headless) they do nothing.

namespace engine {

class Material;
class RenderTexture;

// The renderer's side of Graphics.
class IBlitter {
public:
    virtual ~IBlitter() = default;
    // `material` null copies the image unchanged; `destination` null is the screen.
    virtual void Blit(const RenderTexture& source, RenderTexture* destination,
                      const Material* material) = 0;
};

class Graphics {
public:
    Graphics() = delete;

    static void Blit(const RenderTexture& source, RenderTexture* destination) {
        if (_blitter != nullptr) {
            _blitter->Blit(source, destination, nullptr);
        }
    }
    static void Blit(const RenderTexture& source, RenderTexture* destination,
                     const Material& material) {
        if (_blitter != nullptr) {
            _blitter->Blit(source, destination, &material);
        }
    }

    // Back end.
    static void SetBlitter(IBlitter* blitter) { _blitter = blitter; }

private:
    static inline IBlitter* _blitter = nullptr;
};

}  // namespace engine
