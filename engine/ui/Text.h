#pragma once
// A text label: UTF-8 text (Cyrillic included) in the UI font at a size in canvas units, a
// colour, alignment inside the label's rectangle, word wrapping at the rectangle's width, and
// rich-text mark-up (see RichText.h). The layout is rebuilt only when the text, a setting or
// the rectangle's size changes.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
public:
    // Labels do not catch pointers unless asked to, so a button's caption never hides it.
    Text() : Graphic(false) {}

    // As set, mark-up included.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor GetAlignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool GetWrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    bool GetRichText() const { return _richText; }
    void SetRichText(bool richText) { _richText = richText; }
    bool GetBold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    float GetLineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    // The text laid out for a rectangle of `size` local units.
    const TextLayout& Layout(glm::vec2 size);

    void Draw(UiDrawContext& context, const UiDrawItem& item) override;

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("text", _text);
        v("fontSize", _fontSize);
        v("alignment", _alignment);
        v("wrap", _wrap);
        v("richText", _richText);
        v("bold", _bold);
        v("lineSpacing", _lineSpacing);
        v.Method("SetText", &Text::SetText);
    }

private:
    TextLayoutSettings Settings(glm::vec2 size) const;

    std::string _text;
    float _fontSize = 36.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _richText = true;
    bool _bold = false;
    float _lineSpacing = 1.0f;

    TextLayout _layout;
    TextLayoutSettings _laidOutWith;
    bool _textChanged = true;
    std::vector<ImU32> _spanColors;
};

}  // namespace engine::ui
