/*
 * Keeps a small canvas of test ads in step with an ad network. create() makes the canvas object
 * and attaches the component to it; awake() builds two docked views and a full-screen panel, all
 * inactive. From then on refresh() reads the network's state and shows, hides and fills those
 * views. Presses travel the other way: the button listeners call the network, and the changed
 * state reaches the screen with the next refresh().
 */
#include "app/ad_overlay.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"

namespace app {
namespace {

// Canvas units of the default 1080 x 1920 reference: a phone banner of 320 x 50 and a medium rectangle of
// 300 x 250 at three units a point.
constexpr engine::Vec2 kBannerSize{960, 150};
constexpr engine::Vec2 kMediumRectangleSize{900, 750};
constexpr engine::Color kPanelColor{0.08f, 0.08f, 0.1f, 0.96f};
constexpr engine::Color kLightText{1, 1, 1, 1};
constexpr engine::Color kDimText{0.75f, 0.75f, 0.8f, 1};
constexpr engine::Color kDarkText{0.2f, 0.2f, 0.22f, 1};

// With equal anchors, size is the rectangle's own size. With anchors {0, 0} and {1, 1} it is added
// to the parent's size, so a size of {0, 0} fills the parent exactly.
engine::RectTransform& addRect(engine::GameObject& object, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                               engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot(pivot);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

// A label filling its parent.
engine::Text& addLabel(engine::Scene& scene, engine::GameObject& parent, const char* name, std::string text,
                       float fontSize, engine::Color color) {
    engine::GameObject& object = scene.createObject(name, &parent.transform());
    addRect(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& label = object.addComponent<engine::Text>();
    label.setText(std::move(text));
    label.setFontSize(fontSize);
    label.setColor(color);
    // Presses belong to the panel or button beneath.
    label.setRaycastTarget(false);
    return label;
}

// A centred label at a height on the panel.
engine::Text& addPanelLine(engine::Scene& scene, engine::GameObject& panel, const char* name, float y,
                           float fontSize, engine::Color color) {
    engine::GameObject& line = scene.createObject(name, &panel.transform());
    // The height follows the font so that neighbouring lines stay apart: the title (font 80, at
    // 300) is 128 high and ends at 236, while the kind (font 48, at 180) is 76.8 high and starts
    // at 218.4.
    addRect(line, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {1000, fontSize * 1.6f});
    auto& text = line.addComponent<engine::Text>();
    text.setFontSize(fontSize);
    text.setColor(color);
    text.setRaycastTarget(false);
    return text;
}

// The default also takes the docked formats, but refresh() passes only the ad that
// network_.showing() reports.
const char* kindOf(engine::AdFormat format) {
    switch (format) {
        case engine::AdFormat::Rewarded:
            return "Rewarded video";
        case engine::AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        default:
            return "Interstitial";
    }
}

// Anchor and pivot share one y, so the same edge of ad and canvas meet without knowing the ad's
// height: 0 puts bottom on bottom, 1 top on top, 0.5 centre on centre. The offset is cleared
// because anything left in it would move the ad off that edge.
void dock(engine::RectTransform& rect, engine::AdPosition position) {
    const float y = position == engine::AdPosition::BottomCenter ? 0.0f
                    : position == engine::AdPosition::TopCenter  ? 1.0f
                                                                 : 0.5f;
    rect.setAnchors({0.5f, y}, {0.5f, y});
    rect.setPivot({0.5f, y});
    rect.setAnchoredPosition({0, 0});
}

}  // namespace

AdOverlay& AdOverlay::create(engine::Scene& scene, engine::SandboxAdNetwork& network) {
    engine::GameObject& object = scene.createObject("AdOverlay");
    // Scaled as the game's canvases are, so the game can keep its own elements clear of it.
    auto& canvas = object.addComponent<engine::Canvas>();
    canvas.setSortOrder(kSortOrder);
    canvas.setScaleMode(engine::Canvas::ScaleMode::Expand);
    object.dontDestroyOnLoad();
    return object.addComponent<AdOverlay>(network);
}

// Close wins when both are available. With neither, the text is "Close" too, but refresh() hides
// the button then.
std::string AdOverlay::buttonLabel(const engine::ShowingAd& ad) {
    return ad.closeAvailable || !ad.skipAvailable ? "Close" : "Skip";
}

std::string AdOverlay::countdownText(const engine::ShowingAd& ad) {
    // Rounded up, so 2.1 seconds left reads "3 s" and "0 s" cannot appear while time remains.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft))) + " s";
    if (engine::isRewarded(ad.format)) {
        return ad.rewardEarned ? "Reward earned" : "Reward in " + seconds;
    }
    return ad.closeAvailable ? "" : "Close in " + seconds;
}

void AdOverlay::awake() {
    // Docked ads first, so the full-screen panel draws over them.
    banner_ = buildDocked(engine::AdFormat::Banner, "AdBanner", "Test banner");
    mediumRectangle_ =
        buildDocked(engine::AdFormat::MediumRectangle, "AdMediumRectangle", "Test medium rectangle");
    buildPanel();
}

void AdOverlay::buildPanel() {
    engine::GameObject& panel = scene().createObject("AdPanel", &transform());
    addRect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A raycast target, so no press reaches the game while an ad covers it.
    panel.addComponent<engine::UiImage>().setColor(kPanelColor);

    engine::Text& title = addPanelLine(scene(), panel, "AdTitle", 300, 80, kLightText);
    title.setText("Test advertisement");
    title.setBold(true);
    kind_ = &addPanelLine(scene(), panel, "AdKind", 180, 48, kDimText);
    countdown_ = &addPanelLine(scene(), panel, "AdCountdown", 0, 64, kLightText);

    // A window 720 px high scales the 1920 reference units by 0.375, so the button's 130 units
    // come to 48.75 px. A lower height would have to be checked against that.
    engine::GameObject& button = scene().createObject("AdCloseButton", &panel.transform());
    // At least 48 px high in a 1280 x 720 window.
    addRect(button, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {240, 130});
    button.addComponent<engine::UiImage>().setColor(engine::Color::white);
    // The listener belongs to the button, not to this component, so it holds a Ref and tests it; a
    // press after the overlay is gone does nothing.
    engine::Ref<AdOverlay> self(this);
    button.addComponent<engine::Button>().addListener([self] {
        if (self) {
            self->pressPanelButton();
        }
    });
    buttonLabel_ = &addLabel(scene(), button, "AdCloseLabel", "Close", 44, kDarkText);
    button_ = &button;
    panel_ = &panel;
    panel.setActive(false);
}

// Returns the view by value with adUnitId still empty; awake() stores it in the member and
// refreshDocked() fills in the id once an ad is visible.
AdOverlay::DockedView AdOverlay::buildDocked(engine::AdFormat format, const char* name, const char* label) {
    engine::GameObject& object = scene().createObject(name, &transform());
    auto& rect = addRect(object, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0},
                         format == engine::AdFormat::Banner ? kBannerSize : kMediumRectangleSize);
    dock(rect, engine::AdPosition::BottomCenter);
    DockedView view;
    view.object = &object;
    view.image = &object.addComponent<engine::UiImage>();
    engine::Ref<AdOverlay> self(this);
    object.addComponent<engine::Button>().addListener([self, format] {
        if (!self) {
            return;
        }
        // Read from the member at press time. The local view above is only the copy being
        // returned, and would never see the id that refreshDocked() stores later.
        const DockedView& pressed =
            format == engine::AdFormat::Banner ? self->banner_ : self->mediumRectangle_;
        self->network_.clickDocked(format, pressed.adUnitId);
    });
    addLabel(scene(), object, "Label", label, 44, kDarkText);
    object.setActive(false);
    return view;
}

// Brings the docked ads up to date before looking at the panel, so they keep following the network
// while a full-screen ad covers them. One list serves both kinds, so they are judged from the same
// moment.
void AdOverlay::refresh() {
    const std::vector<engine::DockedAdView> visible = network_.visibleDockedAds();
    refreshDocked(banner_, engine::AdFormat::Banner, visible);
    refreshDocked(mediumRectangle_, engine::AdFormat::MediumRectangle, visible);

    const std::optional<engine::ShowingAd>& ad = network_.showing();
    if (!panel_) {
        return;
    }
    panel_->setActive(ad.has_value());
    if (!ad) {
        return;
    }
    kind_->setText(kindOf(ad->format));
    countdown_->setText(countdownText(*ad));
    // The button is hidden while neither action is allowed, so the player sees only the countdown
    // until the network offers one.
    button_->setActive(ad->closeAvailable || ad->skipAvailable);
    buttonLabel_->setText(buttonLabel(*ad));
}

void AdOverlay::refreshDocked(DockedView& view, engine::AdFormat format,
                              const std::vector<engine::DockedAdView>& visible) {
    if (!view.object) {
        return;
    }
    // One docked ad of a kind at a time, as on a phone: the first the network lists.
    const engine::DockedAdView* shown = nullptr;
    for (const engine::DockedAdView& candidate : visible) {
        if (candidate.format == format) {
            shown = &candidate;
            break;
        }
    }
    view.object->setActive(shown != nullptr);
    if (!shown) {
        return;
    }
    // Updated on every refresh, so a press clicks the ad that is on screen now even if another
    // unit has replaced the earlier one. When no ad of the kind is visible the old id stays, but
    // the object is inactive.
    view.adUnitId = shown->adUnitId;
    view.image->setColor(
        {shown->background.r, shown->background.g, shown->background.b, shown->background.a});
    // Docked again each time, as the network may list the next ad at another position.
    dock(*view.object->getComponent<engine::RectTransform>(), shown->position);
}

// Asks the network afresh rather than trusting the label drawn last frame. The order matches
// buttonLabel(): if both actions are open, the button reads "Close" and closes.
void AdOverlay::pressPanelButton() {
    const std::optional<engine::ShowingAd>& ad = network_.showing();
    if (!ad) {
        return;
    }
    if (ad->closeAvailable) {
        network_.close();
    } else if (ad->skipAvailable) {
        network_.skip();
    }
}

}  // namespace app
