// The autoplay player in the kitchen: the batter, the cook button, the flip, a syrup bottle, a topping
// shaker, then Serve.

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/autoplay.hpp"
#include "app/autoplay_screen.hpp"
#include "kitchen/meter.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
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
constexpr double kSyrupPourSeconds = 1.5;
constexpr double kShakeSeconds = 1.2;
// A press that brought up no Next button by then did not take: the tool is pressed again.
constexpr double kToolRetrySeconds = 2.0;
constexpr double kNextRetapSeconds = 1.0;
// Small enough that a tool stirred round it stays inside its drag bounds over the pancake.
constexpr float kToolStirRadius = 15.0f;

template <class Tool, class Ordered>
engine::GameObject* pick(const std::vector<Tool*>& tools, Ordered ordered, bool aim,
                         engine::RandomStream& random) {
    std::vector<Tool*> candidates;
    for (int pass = 0; pass < 2 && candidates.empty(); ++pass) {
        for (Tool* tool : tools) {
            // The first pass keeps to the aim; when no tool fits it, any plain tool will do.
            if (pass == 1 || ordered(*tool) == aim) {
                candidates.push_back(tool);
            }
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    engine::GameObject& chosen =
        candidates[random.below(static_cast<std::uint32_t>(candidates.size()))]->gameObject();
    engine::Log::debug("Autoplay: picks " + chosen.name() +
                       (aim ? ", as ordered" : ", not the ordered kind"));
    return &chosen;
}

template <class Tool, class Special>
std::vector<Tool*> plainTools(const engine::Ref<engine::GameObject>& stage, Special special) {
    std::vector<Tool*> plain;
    if (!stage) {
        return plain;
    }
    for (Tool* tool : stage->getComponentsInChildren<Tool>()) {
        if (!special(*tool) && tool->gameObject().activeInHierarchy()) {
            plain.push_back(tool);
        }
    }
    return plain;
}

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

// The span of the last green area of the meter that is shown now.
std::optional<std::pair<float, float>> shownGreenArea(const game::PancakeLevelManager& level) {
    for (auto it = level.Meter.rbegin(); it != level.Meter.rend(); ++it) {
        if (*it && (*it)->gameObject().activeInHierarchy()) {
            return colliderSpanX((*it)->gameObject());
        }
    }
    return std::nullopt;
}

// Touching is not overlapping, as for the physics.
bool overlaps(const std::pair<float, float>& a, const std::pair<float, float>& b) {
    return a.first < b.second && b.first < a.second;
}

engine::Button* nextOf(const engine::Ref<engine::GameObject>& bottle) {
    const game::Syrup* syrup = bottle ? bottle->getComponent<game::Syrup>() : nullptr;
    return syrup ? syrup->nextButton.get() : nullptr;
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
        goTo(Step::Flip);
        return;
    }
    if (retapDue()) {
        if (const auto button = screen.uiPoint(level.CookingCanvas, "CookButton")) {
            tap(*button);
        }
    }
}

// The flip counts by whether the arrow's trigger overlaps the shown green area's where the screen shows
// them when the tap lands, which is where they are now: a right flip taps when they overlap, a miss when
// they do not.
void AutoplayPlayer::flip(AutoplayScreen& screen, Level& level) {
    if (level.currentState != Level::State::FlippingState || !isShown(level.Arrow)) {
        return;
    }
    const std::optional<std::pair<float, float>> green = shownGreenArea(level);
    const std::optional<std::pair<float, float>> arrow = colliderSpanX(*level.Arrow);
    if (!green || !arrow || overlaps(*arrow, *green) != aim_) {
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

engine::GameObject* AutoplayPlayer::chooseSyrup(Level& level) {
    const auto bottles =
        plainTools<game::Syrup>(level.SyrupStage, [](const game::Syrup& s) { return s.IsSpecialSyrup; });
    const std::string& wanted = customer_.orderSyrup;
    return pick(
        bottles, [&](const game::Syrup& s) { return s.SyrupTypeName() == wanted; }, chance(settings_.skill),
        random_);
}

engine::GameObject* AutoplayPlayer::chooseTopping(Level& level) {
    const auto shakers = plainTools<game::Sweeter>(level.SweetsStage,
                                                   [](const game::Sweeter& s) { return s.IsSpecialSweeter; });
    const std::string& wanted = customer_.orderTopping;
    return pick(
        shakers, [&](const game::Sweeter& s) { return s.OrderType == wanted; }, chance(settings_.skill),
        random_);
}

void AutoplayPlayer::syrupWait(Level& level) {
    if (level.currentState == Level::State::FlippingState && secondsInStep() >= kFlipRetrySeconds) {
        // The tap did not land in time: try the flip again.
        goTo(Step::Flip);
        return;
    }
    // The camera carries the pancake to the plate first; the bottles are pressed where they then stand.
    if (isShown(level.SyrupStage) && isShown(level.OrderNoteCanvas) && cameraSettled()) {
        tool_ = chooseSyrup(level);
        toolUntil_.reset();
        goTo(Step::Syrup);
    }
}

// Press the bottle, stir it over the pancake while it pours, let go.
void AutoplayPlayer::syrup(AutoplayScreen& screen) {
    if (!tool_) {
        return;
    }
    if (!held_) {
        if (const auto at = screen.colliderPoint(*tool_)) {
            press(*at);
            toolUntil_ = now_ + kSyrupPourSeconds;
        }
        return;
    }
    if (now_ < *toolUntil_) {
        stir(screen, kToolStirRadius);
        return;
    }
    release();
    goTo(Step::SyrupNext);
}

void AutoplayPlayer::syrupNext(AutoplayScreen& screen, Level& level) {
    if (isShown(level.SweetsStage)) {
        goTo(Step::ToppingWait);
        return;
    }
    engine::Button* next = nextOf(tool_);
    const auto at = next ? screen.uiPoint(next->gameObject()) : std::nullopt;
    if (at && now_ - lastTap_ >= kNextRetapSeconds) {
        tap(*at);
    } else if (!at && secondsInStep() >= kToolRetrySeconds) {
        goTo(Step::Syrup);
    }
}

void AutoplayPlayer::toppingWait(Level& level) {
    if (isShown(level.SweetsStage) && cameraSettled()) {
        tool_ = chooseTopping(level);
        toolUntil_.reset();
        goTo(Step::Topping);
    }
}

// Press the shaker and hold it while it flies over the pancake; once there, stir it while it shakes out
// its pieces; let go.
void AutoplayPlayer::topping(AutoplayScreen& screen) {
    if (!tool_) {
        return;
    }
    if (!held_) {
        if (const auto at = screen.colliderPoint(*tool_)) {
            press(*at);
        }
        return;
    }
    const game::Sweeter* shaker = tool_->getComponent<game::Sweeter>();
    if (!toolUntil_) {
        if (shaker && shaker->arrived) {
            toolUntil_ = now_ + kShakeSeconds;
        } else if (secondsInStep() >= kToolRetrySeconds) {
            // The press did not pick the shaker: let go and press again.
            release();
            goTo(Step::Topping);
        }
        return;
    }
    if (now_ < *toolUntil_) {
        stir(screen, kToolStirRadius);
        return;
    }
    release();
    goTo(Step::Serve);
}

void AutoplayPlayer::serve(AutoplayScreen& screen, Level& level) {
    if (!isShown(level.SweetsStage)) {
        goTo(Step::Verdicts);
        return;
    }
    const auto at = level.nextButton ? screen.uiPoint(level.nextButton->gameObject()) : std::nullopt;
    if (at && now_ - lastTap_ >= kNextRetapSeconds) {
        tap(*at);
    } else if (!at && secondsInStep() >= kToolRetrySeconds) {
        toolUntil_.reset();
        goTo(Step::Topping);
    }
}

}  // namespace app
