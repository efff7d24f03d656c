// The autoplay player in the kitchen: the batter, the cook button, the flip.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/autoplay.hpp"
#include "app/autoplay_screen.hpp"
#include "kitchen/meter.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"

namespace app {
namespace {

using Level = game::PancakeLevelManager;

constexpr double kFlipRetrySeconds = 1.0;
// The batter is stirred round a circle this large. In pixels, as the tools' drag gains are: a tool moves
// by its gain times the pointer's movement.
constexpr float kPourRadius = 40.0f;

// The world x extent of the object's box collider; nullopt without one. The meter and arrow stand upright.
std::optional<std::pair<float, float>> colliderSpanX(const engine::GameObject& object) {
    const auto* box = object.getComponent<engine::BoxCollider>();
    if (!box) {
        return std::nullopt;
    }
    const float middle = object.transform().transformPoint(box->center()).x;
    const float half = 0.5f * box->size().x * std::abs(object.transform().lossyScale().x);
    return std::pair(middle - half, middle + half);
}

bool overlaps(const std::pair<float, float>& a, const std::pair<float, float>& b) {
    return a.first <= b.second && b.first <= a.second;
}

float gap(const std::pair<float, float>& a, const std::pair<float, float>& b) {
    return std::max({0.0f, b.first - a.second, a.first - b.second});
}

}  // namespace

void AutoplayPlayer::enterKitchen(AutoplayScreen& screen, Level& level) {
    // A Cook tap that did not take is made again while the panel is still there.
    if (retapDue() && !isShown(level.Filler)) {
        if (const auto cook = screen.uiPoint(level.NormalCustomerCanvas, "CustomerPanel/CookBtn")) {
            tap(*cook);
            return;
        }
    }
    if (isShown(level.Filler) && level.currentState == Level::State::FillingState && cameraSettled()) {
        goTo(Step::Pour);
    }
}

// Holds the pointer down anywhere off the UI, stirring, so the dispenser pours over the pan; lets go once
// the poured amount has brought up the cook button.
void AutoplayPlayer::pour(AutoplayScreen& screen, Level& level) {
    const bool cookShown = screen.uiPoint(level.CookingCanvas, "CookButton").has_value();
    if (!held_) {
        if (cookShown) {
            goTo(Step::Cook);
        } else if (const auto at = screen.freePoint(screen.size() * 0.5f)) {
            press(*at);
        }
        return;
    }
    if (cookShown) {
        release();
        goTo(Step::Cook);
        return;
    }
    stir(screen, kPourRadius);
}

void AutoplayPlayer::cook(AutoplayScreen& screen, Level& level) {
    if (level.currentState == Level::State::CookingState ||
        level.currentState == Level::State::FlippingState) {
        aim_ = chance(settings_.skill);
        arrowSpan_.reset();
        goTo(Step::Flip);
        return;
    }
    if (retapDue()) {
        if (const auto button = screen.uiPoint(level.CookingCanvas, "CookButton")) {
            tap(*button);
        }
    }
}

// The flip counts by whether the arrow's trigger overlaps the shown green area's when the tap lands, as
// the physics saw them in that frame's steps: where the arrow is now or was a frame ago. A right flip taps
// when both overlap and so does the next frame's place at the same speed; a miss when the arrow is clear of
// the area by more than two frames' travel.
void AutoplayPlayer::flip(AutoplayScreen& screen, Level& level) {
    if (level.currentState != Level::State::FlippingState || !isShown(level.Arrow)) {
        return;
    }
    std::optional<Span> green;
    for (const auto& meter : level.Meter) {
        if (meter && meter->gameObject().activeInHierarchy()) {
            green = colliderSpanX(meter->gameObject());
        }
    }
    const std::optional<Span> arrow = colliderSpanX(*level.Arrow);
    const std::optional<Span> before = std::exchange(arrowSpan_, arrow);
    if (!green || !arrow || !before) {
        return;
    }
    const float travel = arrow->first - before->first;
    const Span next{arrow->first + travel, arrow->second + travel};
    const bool now = aim_ ? overlaps(*before, *green) && overlaps(*arrow, *green) && overlaps(next, *green)
                          : !overlaps(*before, *green) && gap(*arrow, *green) > 2.0f * std::abs(travel);
    if (!now) {
        return;
    }
    if (const auto at = screen.freePoint(screen.size() * 0.5f)) {
        engine::Log::debug(
            std::string("Autoplay: taps the flip ") +
            (aim_ ? "with the arrow in the green area" : "with the arrow outside the green area"));
        tap(*at);
        goTo(Step::SyrupWait);
    }
}

void AutoplayPlayer::syrupWait(Level& level) {
    if (level.currentState == Level::State::FlippingState && secondsInStep() >= kFlipRetrySeconds) {
        // The tap did not land in time: try the flip again.
        goTo(Step::Flip);
    }
}

}  // namespace app
