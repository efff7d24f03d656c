/*
 * Draws the sandbox network's ads as ordinary UI objects: one view for each docked format and one
 * full-screen panel. awake() builds them all hidden, and refresh() then copies the network's
 * current state into them, switching objects on and off rather than creating new ones. Presses go
 * the other way, from the buttons to the network, and change nothing on screen themselves; the
 * result shows at a later refresh().
 */
#include "platform/device/ad_overlay.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"

namespace engine {
namespace {

// Canvas units of the default 1080 x 1920 reference: a phone banner of 320 x 50 and a medium rectangle of
// 300 x 250 at three units a point.
constexpr Vec2 kBannerSize{960, 150};
constexpr Vec2 kMediumRectangleSize{900, 750};
constexpr Color kPanelColor{0.08f, 0.08f, 0.1f, 0.96f};
constexpr Color kLightText{1, 1, 1, 1};
constexpr Color kDimText{0.75f, 0.75f, 0.8f, 1};
constexpr Color kDarkText{0.2f, 0.2f, 0.22f, 1};

RectTransform& addRect(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                       Vec2 size) {
    auto& rect = object.addComponent<RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot(pivot);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

// A label filling its parent.
Text& addLabel(Scene& scene, GameObject& parent, const char* name, std::string text, float fontSize,
               Color color) {
    GameObject& object = scene.createObject(name, &parent.transform());
    // Anchors on the parent's corners with a size of zero make the label follow the parent's size.
    addRect(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& label = object.addComponent<Text>();
    label.setText(std::move(text));
    label.setFontSize(fontSize);
    label.setColor(color);
    // Presses belong to the panel or button beneath.
    label.setRaycastTarget(false);
    return label;
}

// A centred label at a height on the panel.
Text& addPanelLine(Scene& scene, GameObject& panel, const char* name, float y, float fontSize, Color color) {
    GameObject& line = scene.createObject(name, &panel.transform());
    // The height grows with the font so that lines stay apart: the 80 unit title at 300 is 128
    // high and reaches down to 236, while the 48 unit line at 180 reaches up to about 218.
    addRect(line, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {1000, fontSize * 1.6f});
    auto& text = line.addComponent<Text>();
    text.setFontSize(fontSize);
    text.setColor(color);
    text.setRaycastTarget(false);
    return text;
}

const char* kindOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        // Only full-screen ads get a kind line, so the docked formats have no text of their own
        // here.
        default:
            return "Interstitial";
    }
}

void dock(RectTransform& rect, AdPosition position) {
    // The same height serves as anchor and pivot, so the ad's own edge meets the screen's: 0 puts
    // bottom on bottom, 1 top on top, and 0.5 centres it.
    const float y = position == AdPosition::BottomCenter ? 0.0f
                    : position == AdPosition::TopCenter  ? 1.0f
                                                         : 0.5f;
    rect.setAnchors({0.5f, y}, {0.5f, y});
    rect.setPivot({0.5f, y});
    rect.setAnchoredPosition({0, 0});
}

}  // namespace

AdOverlay& AdOverlay::create(Scene& scene, SandboxAdNetwork& network) {
    GameObject& object = scene.createObject("AdOverlay");
    // Scaled as the game's canvases are, so the game can keep its own elements clear of it.
    auto& canvas = object.addComponent<Canvas>();
    canvas.setSortOrder(kSortOrder);
    canvas.setScaleMode(Canvas::ScaleMode::Expand);
    object.dontDestroyOnLoad();
    return object.addComponent<AdOverlay>(network);
}

std::string AdOverlay::buttonLabel(const ShowingAd& ad) {
    // Close wins when both are available, the same order as in pressPanelButton(), so the label
    // matches what a press does. With neither available the text is "Close", but refresh() hides
    // the button.
    return ad.closeAvailable || !ad.skipAvailable ? "Close" : "Skip";
}

std::string AdOverlay::countdownText(const ShowingAd& ad) {
    // Rounded up, so 4.2 seconds reads "5 s" and "0 s" cannot appear while time is left.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft))) + " s";
    // A rewarded ad counts down to its reward and keeps saying so once earned; the others count
    // down to closing and then show nothing.
    if (isRewarded(ad.format)) {
        return ad.rewardEarned ? "Reward earned" : "Reward in " + seconds;
    }
    return ad.closeAvailable ? "" : "Close in " + seconds;
}

void AdOverlay::awake() {
    // Docked ads first, so the full-screen panel draws over them.
    banner_ = buildDocked(AdFormat::Banner, "AdBanner", "Test banner");
    mediumRectangle_ = buildDocked(AdFormat::MediumRectangle, "AdMediumRectangle", "Test medium rectangle");
    buildPanel();
}

void AdOverlay::buildPanel() {
    GameObject& panel = scene().createObject("AdPanel", &transform());
    addRect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A raycast target, so no press reaches the game while an ad covers it.
    panel.addComponent<UiImage>().setColor(kPanelColor);

    Text& title = addPanelLine(scene(), panel, "AdTitle", 300, 80, kLightText);
    title.setText("Test advertisement");
    title.setBold(true);
    kind_ = &addPanelLine(scene(), panel, "AdKind", 180, 48, kDimText);
    countdown_ = &addPanelLine(scene(), panel, "AdCountdown", 0, 64, kLightText);

    // The 1920 unit reference height over 720 px gives 0.375 px a unit, so a height of 130 units
    // comes to 48.75 px.
    GameObject& button = scene().createObject("AdCloseButton", &panel.transform());
    // At least 48 px high in a 1280 x 720 window.
    addRect(button, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {240, 130});
    button.addComponent<UiImage>().setColor(Color::white);
    // The listener holds a Ref instead of a bare this, so a press after the overlay is gone does
    // nothing.
    Ref<AdOverlay> self(this);
    button.addComponent<Button>().addListener([self] {
        if (self) {
            self->pressPanelButton();
        }
    });
    buttonLabel_ = &addLabel(scene(), button, "AdCloseLabel", "Close", 44, kDarkText);
    button_ = &button;
    panel_ = &panel;
    // Stays hidden until refresh() finds a showing ad.
    panel.setActive(false);
}

AdOverlay::DockedView AdOverlay::buildDocked(AdFormat format, const char* name, const char* label) {
    GameObject& object = scene().createObject(name, &transform());
    auto& rect = addRect(object, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0},
                         format == AdFormat::Banner ? kBannerSize : kMediumRectangleSize);
    // Only the size given above lasts: dock() replaces anchors, pivot and position, and
    // refreshDocked() calls it again with the ad's own position.
    dock(rect, AdPosition::BottomCenter);
    DockedView view;
    view.object = &object;
    view.image = &object.addComponent<UiImage>();
    Ref<AdOverlay> self(this);
    object.addComponent<Button>().addListener([self, format] {
        if (!self) {
            return;
        }
        // Looked up at press time, because the local view is returned to the caller and its ad
        // unit id is filled in later by refreshDocked().
        const DockedView& pressed = format == AdFormat::Banner ? self->banner_ : self->mediumRectangle_;
        self->network_.clickDocked(format, pressed.adUnitId);
    });
    addLabel(scene(), object, "Label", label, 44, kDarkText);
    object.setActive(false);
    return view;
}

void AdOverlay::refresh() {
    // Taken once, so both docked views are judged from the same list.
    const std::vector<DockedAdView> visible = network_.visibleDockedAds();
    refreshDocked(banner_, AdFormat::Banner, visible);
    refreshDocked(mediumRectangle_, AdFormat::MediumRectangle, visible);

    const std::optional<ShowingAd>& ad = network_.showing();
    if (!panel_) {
        return;
    }
    // Set before the early return, so the panel also disappears once no ad is showing.
    panel_->setActive(ad.has_value());
    if (!ad) {
        return;
    }
    kind_->setText(kindOf(ad->format));
    countdown_->setText(countdownText(*ad));
    // During the part of an ad that can be neither closed nor skipped there is no button to press.
    button_->setActive(ad->closeAvailable || ad->skipAvailable);
    buttonLabel_->setText(buttonLabel(*ad));
}

void AdOverlay::refreshDocked(DockedView& view, AdFormat format, const std::vector<DockedAdView>& visible) {
    if (!view.object) {
        return;
    }
    // One docked ad of a kind at a time, as on a phone: the first the network lists.
    const DockedAdView* shown = nullptr;
    // With two visible banners the second is not drawn; it takes the view at the first refresh
    // after the other leaves the list.
    for (const DockedAdView& candidate : visible) {
        if (candidate.format == format) {
            shown = &candidate;
            break;
        }
    }
    view.object->setActive(shown != nullptr);
    if (!shown) {
        return;
    }
    // Kept for the click listener, so a press is reported for the ad now on screen.
    view.adUnitId = shown->adUnitId;
    view.image->setColor(
        {shown->background.r, shown->background.g, shown->background.b, shown->background.a});
    // Repeated at each refresh, since the next ad to use this view may sit elsewhere.
    dock(*view.object->getComponent<RectTransform>(), shown->position);
}

void AdOverlay::pressPanelButton() {
    // Asks the network again instead of relying on the label, which dates from the last refresh;
    // the ad may have ended or become closable since.
    const std::optional<ShowingAd>& ad = network_.showing();
    if (!ad) {
        return;
    }
    // The ad may refer to the network's own state, so nothing reads it after close() or skip().
    if (ad->closeAvailable) {
        network_.close();
    } else if (ad->skipAvailable) {
        network_.skip();
    }
}

}  // namespace engine
