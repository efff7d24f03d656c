/*
 * Shows a timed message on a canvas of its own. create sets up the canvas object, and awake builds
 * the strip and its two text lines beneath it. show stores the message and its time, update counts
 * that time down, and refresh copies the stored state into the strip whenever a message starts or
 * ends.
 */
#include "platform/ui/toast.hpp"

#include <cmath>
#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/text_rasterizer.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {
namespace {

// Canvas units of the default 1080 x 1920 reference: below the top row of game buttons.
constexpr Vec2 kStripSize{960, 190};
// Measured from the top edge of the canvas, since awake puts the strip's anchors and pivot at top
// centre. The strip therefore spans 230 to 420 units below that edge.
constexpr float kStripTop = -230;
constexpr Color kStripColor{0.1f, 0.09f, 0.08f, 0.88f};

UiSprite roundedStrip() {
    // A function-local static, so the picture is made on first use and shared by any later toast.
    static const UiSprite sprite = [] {
        // Half the strip's size, 480 by 95 pixels, stretched over the strip when drawn. It is
        // painted white so that the image's colour alone decides the tint.
        Image image(static_cast<int>(kStripSize.x / 2), static_cast<int>(kStripSize.y / 2));
        fillRoundedRect(image, {0, 0}, {image.width(), image.height()}, 28, Color::white);
        return UiSprite::whole(std::make_shared<const Image>(std::move(image)));
    }();
    return sprite;
}

Text& addLine(Scene& scene, GameObject& strip, const char* name, float y, float height, float fontSize,
              bool bold) {
    GameObject& line = scene.createObject(name, &strip.transform());
    auto& rect = line.addComponent<RectTransform>();
    // Both anchors meet at the strip's centre, so y is an offset from there and the size delta is
    // the line's full size, 900 units wide.
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setSizeDelta({kStripSize.x - 60, height});
    rect.setAnchoredPosition({0, y});
    auto& text = line.addComponent<Text>();
    text.setFontSize(fontSize);
    text.setBold(bold);
    text.setColor(Color::white);
    text.setRaycastTarget(false);
    return text;
}

}  // namespace

Toast& Toast::create(Scene& scene) {
    GameObject& object = scene.createObject("Toast");
    // Scaled as the game's canvases are, so it stays below their top row in any window.
    auto& canvas = object.addComponent<Canvas>();
    canvas.setSortOrder(kSortOrder);
    canvas.setScaleMode(Canvas::ScaleMode::Expand);
    object.dontDestroyOnLoad();
    // Added after the canvas, so the canvas is already in place when awake builds the strip.
    return object.addComponent<Toast>();
}

void Toast::awake() {
    GameObject& strip = scene().createObject("ToastStrip", &transform());
    auto& rect = strip.addComponent<RectTransform>();
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta(kStripSize);
    rect.setAnchoredPosition({0, kStripTop});
    auto& background = strip.addComponent<UiImage>();
    background.setSprite(roundedStrip());
    background.setColor(kStripColor);
    // Presses go to the game beneath.
    background.setRaycastTarget(false);
    title_ = addLine(scene(), strip, "ToastTitle", 34, 70, 44, true);
    text_ = addLine(scene(), strip, "ToastText", -40, 60, 36, false);
    // Set before refresh, which does nothing while strip_ is empty. The refresh hides the strip,
    // or shows a message that was given before awake ran.
    strip_ = strip;
    refresh();
}

void Toast::show(const std::string& title, const std::string& text, double seconds) {
    // The negated test catches NaN as well. Infinity is refused because its countdown would never
    // end.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::warning(
            "Toast: a message needs more than 0 seconds on screen; this one shows for the default "
            "4 s");
        seconds = kDefaultSeconds;
    }
    shownTitle_ = title;
    shownText_ = text;
    secondsLeft_ = seconds;
    refresh();
}

void Toast::update() {
    if (secondsLeft_ <= 0) {
        return;
    }
    secondsLeft_ -= time().unscaledDeltaTime();
    if (secondsLeft_ <= 0) {
        // The last step usually overshoots: 0.01 s left minus a 0.016 s frame is -0.006, reset to
        // 0. Refreshing only here means the strip is hidden once, not on each idle frame.
        secondsLeft_ = 0;
        refresh();
    }
}

void Toast::refresh() {
    if (!strip_) {
        return;
    }
    strip_->setActive(showing());
    // Reminders end in emoji that the desktop font cannot draw; they are left out rather than boxed.
    if (auto* ui = runtime().system<UiSystem>()) {
        // Each line is filtered with the weight it is drawn in. The stored strings stay whole, so
        // title() returns the message as given.
        title_->setText(ui->textRasterizer().withoutMissingGlyphs(shownTitle_, FontWeight::Bold));
        text_->setText(ui->textRasterizer().withoutMissingGlyphs(shownText_, FontWeight::Regular));
    } else {
        title_->setText(shownTitle_);
        text_->setText(shownText_);
    }
}

}  // namespace engine
