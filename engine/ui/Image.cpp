/*
 * Draws an image as one of four things: a textured or plain fan for a partial radial fill, a
 * shape, a textured quad, or a plain rectangle. Draw works out the colour and the rectangle in
 * draw-list pixels, trims rectangle and texture coordinates together for a straight fill, then
 * picks the output. The texture id is kept between frames and asked for again when the sprite or
 * the context's texture generation changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <imgui_internal.h>

#include "engine/render/ITextureProvider.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre at `angle` leaves the square [-1, 1]^2.
ImVec2 SquareEdge(float angle) {
    const float x = std::cos(angle);
    const float y = std::sin(angle);
    // Scales the larger coordinate to exactly 1 or -1: at 45 degrees both are about 0.707, t is
    // about 1.414 and the result is the corner (1, 1). The larger of the two is never near zero,
    // so the division holds for any angle.
    const float t = 1.0f / std::max(std::abs(x), std::abs(y));
    return ImVec2(x * t, y * t);
}

}  // namespace

void Image::SetSprite(std::string resourcePath) {
    if (resourcePath != _sprite) {
        _sprite = std::move(resourcePath);
        // The cached id belongs to the old path. Going back to 0 forces a new lookup as long as
        // the context's generation is not 0 itself.
        _textureGeneration = 0;
    }
}

float Image::GetFillAmount() const {
    // Clamped here as well because Reflect hands out the field directly, past the setter.
    return Clamp01(_fillAmount);
}

void Image::SetFillAmount(float amount) {
    _fillAmount = Clamp01(amount);
}

ImTextureID Image::Texture(UiDrawContext& context) {
    if (_sprite.empty() || context.textures == nullptr) {
        return nullptr;
    }
    // A null answer is kept like any other, so a sprite that failed to load is not asked for again
    // until the generation changes.
    if (_textureGeneration != context.textureGeneration) {
        _texture = context.textures->Texture(_sprite);
        _textureGeneration = context.textureGeneration;
    }
    return _texture;
}

// Expects an amount strictly between 0 and 1. Half a clockwise turn from the bottom starts at -90
// degrees, passes the two left corners at offsets 45 and 135, and ends at the top: four rim
// points, three triangles, covering the left half.
void Image::DrawRadial(UiDrawContext& context, const ImVec2& min, const ImVec2& max,
                       ImTextureID texture, ImU32 color, float amount) const {
    // In the unit square, y up; the fan runs from the origin's side round the centre.
    static constexpr float kStart[4] = {-kPi / 2.0f, 0.0f, kPi / 2.0f, kPi};
    // The double modulo brings any origin into 0..3, negative ones too: -1 becomes 3.
    const float start = kStart[(_fillOrigin % 4 + 4) % 4];
    const float direction = _fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * kPi;
    std::array<ImVec2, 7> points;
    int count = 0;
    points[count++] = SquareEdge(start);
    // Corners lie at odd multiples of 45 degrees; take the ones the sweep passes, in order.
    std::array<float, 4> offsets{};
    for (int corner = 0; corner < 4; ++corner) {
        const float cornerAngle = kPi / 4.0f + static_cast<float>(corner) * kPi / 2.0f;
        // fmod keeps the sign of its first argument, so negative offsets get a full turn added
        // below. Each offset is then the distance travelled from the start in the fill direction,
        // which is what makes sorting them give the drawing order.
        float offset = std::fmod((cornerAngle - start) * direction, 2.0f * kPi);
        offsets[corner] = offset < 0.0f ? offset + 2.0f * kPi : offset;
    }
    std::sort(offsets.begin(), offsets.end());
    for (const float offset : offsets) {
        if (offset > 0.0f && offset < sweep) {
            points[count++] = SquareEdge(start + direction * offset);
        }
    }
    points[count++] = SquareEdge(start + direction * sweep);

    ImDrawList& list = *context.drawList;
    const bool pushTexture = texture != nullptr;
    if (pushTexture) {
        list.PushTextureID(texture);
    }
    const ImVec2 white = list._Data->TexUvWhitePixel;
    const ImVec2 center((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    const ImVec2 half((max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f);
    auto vertex = [&](ImVec2 unit) {
        const ImVec2 pos(center.x + unit.x * half.x, center.y - unit.y * half.y);
        const ImVec2 uv =
            pushTexture ? ImVec2((unit.x + 1.0f) * 0.5f, (1.0f - unit.y) * 0.5f) : white;
        list.PrimWriteVtx(pos, uv, color);
    };
    // The counts must match what is written below: the centre plus every rim point, and one
    // triangle between each pair of neighbouring rim points.
    list.PrimReserve((count - 1) * 3, count + 1);
    // Read after PrimReserve, which may start a new vertex offset and reset the current index.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    vertex(ImVec2(0.0f, 0.0f));
    for (int i = 0; i < count; ++i) {
        vertex(points[i]);
    }
    // The centre is vertex 0, so base + i is points[i - 1] and each triangle spans points i - 1
    // and i.
    for (int i = 1; i < count; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (pushTexture) {
        list.PopTextureID();
    }
}

void Image::DrawAsShape(UiDrawContext& context, const UiDrawItem& item, const ImVec2& min,
                        const ImVec2& max, const ImVec2& wholeMin, const ImVec2& wholeMax,
                        ImU32 color) const {
    // The smaller scale serves both axes, so corners stay circular when the canvas is scaled
    // unevenly. A line that would fall below one pixel is drawn one pixel wide, but 0 stays 0
    // because it means a filled shape.
    const float pixelsPerUnit = std::min(item.pixelsPerUnit.x, item.pixelsPerUnit.y);
    const ShapeStyle style{_shape, _cornerRadius * pixelsPerUnit,
                           _lineWidth > 0.0f ? std::max(1.0f, _lineWidth * pixelsPerUnit) : 0.0f};
    ImDrawList& list = *context.drawList;
    // A partly filled shape keeps its whole outline and shows only the filled part of it.
    const bool clipped =
        min.x != wholeMin.x || min.y != wholeMin.y || max.x != wholeMax.x || max.y != wholeMax.y;
    if (clipped) {
        // Intersected with the clip rectangle already in force, so the shape cannot escape an
        // enclosing clip.
        list.PushClipRect(min, max, true);
    }
    DrawShape(list, wholeMin, wholeMax, color, style);
    if (clipped) {
        list.PopClipRect();
    }
}

void Image::Draw(UiDrawContext& context, const UiDrawItem& item) {
    const glm::vec4 c = FinalColor(_color, item.alpha);
    if (c.w <= 0.0f || item.screenRect.width <= 0.0f || item.screenRect.height <= 0.0f) {
        return;
    }
    const ImU32 color = PackColor(c.x, c.y, c.z, c.w);
    const Rect& r = item.screenRect;
    // Screen rectangles have y pointing up and the draw list has it pointing down, so the top-left
    // corner becomes min.
    ImVec2 min = context.ToDrawList({r.x, r.y + r.height});
    ImVec2 max = context.ToDrawList({r.x + r.width, r.y});
    ImVec2 uvMin(0.0f, 0.0f);
    ImVec2 uvMax(1.0f, 1.0f);
    const ImVec2 wholeMin = min;
    const ImVec2 wholeMax = max;
    const ImTextureID texture = Texture(context);
    if (_type == ImageType::Filled) {
        const float amount = GetFillAmount();
        if (amount <= 0.0f) {
            return;
        }
        if (_fillMethod == FillMethod::Radial360) {
            // A full circle covers the whole rectangle, so it falls through to the ordinary
            // drawing below.
            if (amount < 1.0f) {
                DrawRadial(context, min, max, texture, color, amount);
                return;
            }
        } else if (_fillMethod == FillMethod::Horizontal) {
            // Position and texture shrink by the same share, so the picture is cropped, not
            // squeezed. At 0.25 of 200 pixels from the right, the last 50 pixels show u from 0.75
            // to 1. Any origin other than 1 counts as left, or as bottom in the vertical case.
            const float width = (max.x - min.x) * amount;
            if (_fillOrigin == 1) {
                min.x = max.x - width;
                uvMin.x = 1.0f - amount;
            } else {
                max.x = min.x + width;
                uvMax.x = amount;
            }
        } else {
            const float height = (max.y - min.y) * amount;
            if (_fillOrigin == 1) {
                max.y = min.y + height;
                uvMax.y = amount;
            } else {
                min.y = max.y - height;
                uvMin.y = 1.0f - amount;
            }
        }
    }
    if (_shape != ImageShape::Sprite) {
        DrawAsShape(context, item, min, max, wholeMin, wholeMax, color);
    } else if (texture != nullptr) {
        context.drawList->AddImage(texture, min, max, uvMin, uvMax, color);
    } else {
        context.drawList->AddRectFilled(min, max, color);
    }
}

}  // namespace engine::ui
