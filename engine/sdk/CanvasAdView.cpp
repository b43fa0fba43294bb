/*
 * Builds the ad objects lazily and then reuses them: showing a banner or the full-screen page
 * first makes sure the root canvas exists, and if the root has been destroyed meanwhile, a new one
 * is built with its page. Objects are held through Ref handles that are tested before reuse,
 * because the world may destroy them independently of this view. Banner strips are created on
 * first show and updated in place afterwards. The full-screen page is built once per root, filled
 * by the show call, driven by repeated updates that carry the remaining time, and hidden again
 * rather than destroyed.
 */
#include "engine/sdk/CanvasAdView.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/sdk/AdManager.h"
#include "engine/sdk/BannerView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

namespace {

// Canvas units: the ads are laid out for 1280x720 and scaled to the screen.
constexpr glm::vec2 kReference{1280.0f, 720.0f};
const glm::vec4 kShade{0.02f, 0.03f, 0.05f, 0.92f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kMuted{0.85f, 0.88f, 0.92f, 1.0f};

// Accepts exactly "#" and six hex digits and returns an opaque colour. For example "#336699"
// splits into 51, 102 and 153, which divided by 255 give 0.2, 0.4 and 0.6.
glm::vec4 ParseColor(std::string_view text) {
    if (text.size() == 7 && text[0] == '#') {
        char* end = nullptr;
        const std::string digits(text.substr(1));
        const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
        // strtoul stops at the first character that is not a hex digit, so "#12G456" leaves end on
        // the G and falls through to the default colour.
        if (end != nullptr && *end == '\0') {
            return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(value & 0xFF) / 255.0f, 1.0f};
        }
    }
    // Dark blue-grey for text that does not parse, so a creative with a bad colour still gets a
    // background that its light text can be read on.
    return {0.12f, 0.16f, 0.22f, 1.0f};
}

// A child object with a rectangle: anchors, pivot, offset and size in canvas units.
GameObject& Child(GameObject& parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
    GameObject& object = GameObject::Create(std::move(name));
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(sizeDelta);
    return object;
}

// Fills the parent, less `inset` on every side. The size delta is relative to the parent's size,
// so the inset counts twice: 10 units on each side become -20.
GameObject& Stretched(GameObject& parent, std::string name, glm::vec2 inset = {0.0f, 0.0f}) {
    return Child(parent, std::move(name), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                 -2.0f * inset);
}

ui::Text& Label(GameObject& object, float size, ui::TextAnchor alignment, bool bold,
                const glm::vec4& color) {
    auto& text = object.AddComponent<ui::Text>();
    text.SetFontSize(size);
    text.SetAlignment(alignment);
    text.SetBold(bold);
    text.SetRichText(false);  // creatives come from a file; their text is shown as written
    text.SetColor(color);
    return text;
}

// Anchor and pivot of a strip at `position`: x 0 left .. 1 right, y 0 bottom .. 1 top.
glm::vec2 AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomCenter:
            return {0.5f, 0.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::MiddleCenter:
            return {0.5f, 0.5f};
        case AdPosition::MiddleLeft:
            return {0.0f, 0.5f};
        case AdPosition::MiddleRight:
            return {1.0f, 0.5f};
        case AdPosition::TopCenter:
            break;
    }
    // TopCenter breaks out of the switch to reach this line, which also gives a value outside the
    // enum a defined result.
    return {0.5f, 1.0f};
}

}  // namespace

CanvasAdView::CanvasAdView() = default;

// The strips and the full-screen page are children of the root, so destroying it covers them too.
// Get() gives null if no root was built or it is already gone.
CanvasAdView::~CanvasAdView() {
    if (GameObject* root = _root.Get()) {
        Destroy(*root);
    }
}

// Returns false without a current world, since no objects can be created then; callers must give
// up in that case. Otherwise _root is set on return.
bool CanvasAdView::EnsureRoot() {
    if (_root) {
        return true;
    }
    if (!World::HasCurrent()) {
        return false;
    }
    // Strips left from an earlier root belong to objects that hung under it; clearing them also
    // drops their click subscriptions.
    _strips.clear();
    GameObject& root = GameObject::Create("HouseAds");
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(kReference);
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.SetRenderMode(ui::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(kSortingOrder);
    canvas.SetScaleMode(ui::ScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(kReference);
    canvas.SetMatchWidthOrHeight(0.5f);
    DontDestroyOnLoad(root);
    // Must come before BuildFullScreen, which parents the page to *_root.
    _root = Ref<GameObject>(&root);
    BuildFullScreen();
    return true;
}

void CanvasAdView::BuildFullScreen() {
    GameObject& page = Stretched(*_root, "FullScreen");
    auto& shade = page.AddComponent<ui::Image>();
    shade.SetColor(kShade);  // also keeps taps off the game below

    // Title and text each take one half of this 480-unit-high panel. A half is 240 high, less 40
    // makes 200, and the offsets of -20 and +20 push both against the middle line, leaving 40
    // units free at the top and bottom.
    GameObject& body = Child(page, "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -10.0f},
                             {900.0f, 480.0f});
    body.AddComponent<ui::Image>();
    auto& bodyButton = body.AddComponent<ui::Button>();
    // The page can be built before Attach is called, so the manager is looked up at the time of
    // the tap, and a tap without one does nothing.
    _bodyClick = bodyButton.OnClick().Subscribe([this] {
        if (_manager != nullptr) {
            _manager->ClickFullScreenAd();
        }
    });
    GameObject& title = Child(body, "Title", {0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                              {0.0f, -20.0f}, {-80.0f, -40.0f});
    _fullTitle = &Label(title, 64.0f, ui::TextAnchor::LowerCenter, true, kWhite);
    GameObject& line = Child(body, "Text", {0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f},
                             {-80.0f, -40.0f});
    _fullLine = &Label(line, 32.0f, ui::TextAnchor::UpperCenter, false, kMuted);
    GameObject& tag = Child(body, "Tag", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {16.0f, -12.0f},
                            {120.0f, 32.0f});
    _tag = &Label(tag, 22.0f, ui::TextAnchor::UpperLeft, true, kMuted);

    GameObject& countdown = Child(page, "Countdown", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f},
                                  {-120.0f, -28.0f}, {360.0f, 48.0f});
    _countdown = &Label(countdown, 30.0f, ui::TextAnchor::MiddleRight, false, kWhite);

    // The button covers 24 to 96 units from the right edge; the countdown ends 120 units from it,
    // so the two never overlap.
    GameObject& close = Child(page, "Close", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f},
                              {-24.0f, -24.0f}, {72.0f, 72.0f});
    close.AddComponent<ui::Image>().SetColor({0.9f, 0.92f, 0.95f, 1.0f});
    auto& closeButton = close.AddComponent<ui::Button>();
    _closeClick = closeButton.OnClick().Subscribe([this] {
        if (_manager != nullptr) {
            _manager->CloseFullScreenAd();
        }
    });
    GameObject& cross = Stretched(close, "Label");
    Label(cross, 44.0f, ui::TextAnchor::MiddleCenter, true, {0.1f, 0.12f, 0.15f, 1.0f})
        .SetText("X");
    _close = Ref<GameObject>(&close);
    _fullScreen = Ref<GameObject>(&page);
    // Stays hidden until ShowFullScreen, as the root may have been built just to show a banner.
    page.SetActive(false);
}

// Without a text source or a key the creative's own text is used; otherwise the source is also
// handed the fallback.
std::string CanvasAdView::Say(std::string_view key, std::string_view fallback) const {
    if (_texts == nullptr || key.empty()) {
        return std::string(fallback);
    }
    return _texts->Text(key, fallback);
}

// Replaces the first "{0}" only: "Close in {0}" with 5 gives "Close in 5". A pattern without the
// mark is returned unchanged, so a translation may leave the number out.
std::string CanvasAdView::WithSeconds(const std::string& pattern, int seconds) {
    std::string text = pattern;
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(seconds));
    }
    return text;
}

// A strip whose object has been destroyed counts as not found, which makes ShowBanner build a new
// one. The pointer is valid only until _strips next changes.
CanvasAdView::Strip* CanvasAdView::FindStrip(const BannerView& banner) {
    for (Strip& strip : _strips) {
        if (strip.banner == &banner && strip.object) {
            return &strip;
        }
    }
    return nullptr;
}

CanvasAdView::Strip& CanvasAdView::MakeStrip(BannerView& banner) {
    // Removes an entry whose object is gone, keeping at most one strip per banner.
    std::erase_if(_strips, [&banner](const Strip& s) { return s.banner == &banner; });
    GameObject& object =
        Child(*_root, "Banner" + std::string(EnumToString(banner.Size())), {0.5f, 1.0f},
              {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, banner.SizeInPoints());
    object.AddComponent<ui::Image>();
    auto& button = object.AddComponent<ui::Button>();
    GameObject& title = Child(object, "Title", {0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                              {0.0f, 0.0f}, {-24.0f, 0.0f});
    GameObject& line = Child(object, "Text", {0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                             {-24.0f, 0.0f});
    // Font sizes follow the strip's height: 50 units give an 18-unit title and a 13-unit line.
    const float height = banner.SizeInPoints().y;
    Strip strip{
        &banner,
        Ref<GameObject>(&object),
        Ref<ui::Text>(&Label(title, height * 0.36f, ui::TextAnchor::LowerLeft, true, kWhite)),
        Ref<ui::Text>(&Label(line, height * 0.26f, ui::TextAnchor::UpperLeft, false, kMuted)),
        {}};
    // Captures the banner and not the strip, because strips move when the vector grows or erases.
    // The banner must stay alive until ForgetBanner drops this subscription.
    BannerView* target = &banner;
    strip.click = button.OnClick().Subscribe([target] { target->Click(); });
    _strips.push_back(std::move(strip));
    return _strips.back();
}

// Does nothing until the banner has a creative. Every call applies position, size, colour and
// texts again, so calling it after a change of any of them updates the existing strip.
void CanvasAdView::ShowBanner(BannerView& banner) {
    if (!EnsureRoot() || banner.Creative() == nullptr) {
        return;
    }
    Strip* strip = FindStrip(banner);
    if (strip == nullptr) {
        strip = &MakeStrip(banner);
    }
    GameObject& object = *strip->object;
    auto* rect = object.GetComponent<ui::RectTransform>();
    const glm::vec2 anchor = AnchorOf(banner.Position());
    // Using one point as both anchors and pivot sets the strip flush against its edge or corner:
    // BottomRight gives (1, 0), the strip's lower right corner on the screen's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(banner.SizeInPoints());
    const HouseCreative& creative = *banner.Creative();
    object.GetComponent<ui::Image>()->SetColor(ParseColor(creative.color));
    strip->title->SetText(Say(creative.titleKey, creative.title));
    strip->line->SetText(Say(creative.textKey, creative.text));
    object.SetActive(true);
    object.GetTransform().SetAsLastSibling();
}

void CanvasAdView::HideBanner(BannerView& banner) {
    if (Strip* strip = FindStrip(banner)) {
        strip->object->SetActive(false);
    }
}

void CanvasAdView::ForgetBanner(BannerView& banner) {
    if (Strip* strip = FindStrip(banner)) {
        Destroy(*strip->object);
    }
    // Runs even when FindStrip found nothing, since an entry with a destroyed object must not keep
    // a pointer to the banner.
    std::erase_if(_strips, [&banner](const Strip& s) { return s.banner == &banner; });
}

// The length is ignored here, as the remaining time arrives with each UpdateFullScreen.
void CanvasAdView::ShowFullScreen(AdFormat format, const HouseCreative& creative, double) {
    if (!EnsureRoot() || !_fullScreen) {
        return;
    }
    _format = format;
    // No real count is negative, so the first update always differs from this and writes the
    // countdown.
    _shownSeconds = -1;
    _fullScreen->GetComponent<ui::Image>()->SetColor(kShade);
    _fullScreen->Find("Body")->GetComponent<ui::Image>()->SetColor(ParseColor(creative.color));
    _fullTitle->SetText(Say(creative.titleKey, creative.title));
    _fullLine->SetText(Say(creative.textKey, creative.text));
    _tag->SetText(Say(IHouseAdTexts::kAdTag, "Ad"));
    // Fetched once per showing, so the countdown keeps one language while the page is up and
    // updates need no lookup.
    _closeIn = Say(IHouseAdTexts::kCloseIn, "Close in {0}");
    _rewardIn = Say(IHouseAdTexts::kRewardIn, "Reward in {0}");
    _rewardEarned = Say(IHouseAdTexts::kRewardEarned, "Reward earned");
    _countdown->SetText("");
    _close->SetActive(false);
    _shownCanClose = false;
    _shownEarned = false;
    _fullScreen->SetActive(true);
    _fullScreen->GetTransform().SetAsLastSibling();  // above the banners
}

void CanvasAdView::UpdateFullScreen(double remainingSeconds, bool canClose, bool rewardEarned) {
    if (!_fullScreen || !_countdown || !_close) {
        return;
    }
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is over; negative
    // values are clamped to 0.
    const int seconds = static_cast<int>(std::ceil(std::max(remainingSeconds, 0.0)));
    if (seconds == _shownSeconds && canClose == _shownCanClose && rewardEarned == _shownEarned) {
        return;  // the text changes once a second at most
    }
    _shownSeconds = seconds;
    _shownCanClose = canClose;
    _shownEarned = rewardEarned;
    _close->SetActive(canClose);
    // A rewarded ad switches its text on the earned flag, not on the count reaching 0. Other
    // formats clear the text at 0.
    if (_format == AdFormat::Rewarded) {
        _countdown->SetText(rewardEarned ? _rewardEarned : WithSeconds(_rewardIn, seconds));
    } else {
        _countdown->SetText(seconds > 0 ? WithSeconds(_closeIn, seconds) : std::string());
    }
}

void CanvasAdView::HideFullScreen() {
    if (_fullScreen) {
        _fullScreen->SetActive(false);
    }
}

}  // namespace engine::sdk
