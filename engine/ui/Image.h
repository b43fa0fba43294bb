#pragma once
// A coloured rectangle, optionally showing a sprite (a PNG under Assets/Resources, named by its
// path without ".png"; the texture provider loads each once). A filled image shows only part of
// itself: `fillAmount` (0..1) of it, growing horizontally, vertically or round the centre.
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
// 2 top, 3 left.
// Panels, buttons, frames and rings draw as a shape rather than their sprite: corner radius and
// line width are canvas units, so they scale with the canvas and keep a crisp edge at any size
// (a partly filled radial image still shows its sprite).

#include <cstdint>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageShape.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
ENGINE_ENUM_NAMES(ImageType, Simple, Filled)

enum class FillMethod { Horizontal, Vertical, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const std::string& GetSprite() const { return _sprite; }
    void SetSprite(std::string resourcePath);
    ImageType GetType() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool GetFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    ImageShape GetShape() const { return _shape; }
    void SetShape(ImageShape shape) { _shape = shape; }
    // Canvas units.
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    void SetLineWidth(float width) { _lineWidth = width; }
    float GetFillAmount() const;
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Draw(UiDrawContext& context, const UiDrawItem& item) override;

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("sprite", _sprite);
        v("type", _type);
        v("fillMethod", _fillMethod);
        v("fillOrigin", _fillOrigin);
        v("fillClockwise", _fillClockwise);
        v("fillAmount", _fillAmount);
        v("shape", _shape);
        v("cornerRadius", _cornerRadius);
        v("lineWidth", _lineWidth);
        v.Method("SetFillAmount", &Image::SetFillAmount);
        v.Method("SetSprite", &Image::SetSprite);
    }

private:
    ImTextureID Texture(UiDrawContext& context);
    void DrawRadial(UiDrawContext& context, const ImVec2& min, const ImVec2& max,
                    ImTextureID texture, ImU32 color, float amount) const;
    void DrawAsShape(UiDrawContext& context, const UiDrawItem& item, const ImVec2& min,
                     const ImVec2& max, const ImVec2& wholeMin, const ImVec2& wholeMax,
                     ImU32 color) const;

    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    ImageShape _shape = ImageShape::Sprite;
    float _cornerRadius = 20.0f;  // canvas units
    float _lineWidth = 0.0f;      // canvas units; 0 fills the shape
    ImTextureID _texture = nullptr;
    std::uint32_t _textureGeneration = 0;  // 0: not looked up for this sprite yet
};

}  // namespace engine::ui
