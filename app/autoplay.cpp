/*
 * Plays by looking at the screen and sending pointer input, one frame at a time. beforeFrame
 * refreshes the clock, watchdog and camera count, then spends the frame on a pending release, an
 * advertisement or the one handler that step_ names. Handlers find buttons through an
 * AutoplayScreen built anew for the frame and move on with goTo, which restarts the step's clock
 * and the watchdog. A customer's report opens in beginCustomer and closes in finishCustomer, which
 * picks the next step or ends the run in finish; fail is the other way out.
 */
#include "app/autoplay.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "app/autoplay_screen.hpp"
#include "kitchen/order_manager.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/save_manager.hpp"

namespace app {
namespace {

using Level = game::PancakeLevelManager;

// An advertisement asked for that has not covered the screen by then was not ready.
constexpr double kAdvertWaitSeconds = 3.0;
// After an advertisement closes, its reward has this long to show its effect.
constexpr double kRewardWaitSeconds = 3.0;
// A tap whose effect has not shown by then is made again.
constexpr double kRetapSeconds = 1.0;
// The camera counts as settled after this many frames without moving: the stage's tools are then where
// the player sees them.
constexpr int kSettledFrames = 3;
// A stir goes round its circle once a second.
constexpr int kStirFrames = 60;

// Accepts a number only when it fills the whole text: "1250" gives 1250, while "1,250" stops at
// the comma and gives the fallback. Empty text, a leading space or plus sign, and a value too
// large for 64 bits give the fallback too.
std::int64_t parseNumber(const std::string& text, std::int64_t fallback) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(AutoplaySettings settings, Output output)
    : settings_(settings), output_(std::move(output)), random_(settings.seed) {}

// The phrases complete the "while ..." of the stuck message in beforeFrame, so each must read on
// from that word.
std::string_view AutoplayPlayer::describe(Step step) {
    switch (step) {
        case Step::Counter:
            return "waiting at the counter for an order with its Cook or VIP panel";
        case Step::VipAdvert:
            return "waiting for the VIP advertisement and its reward, the kitchen";
        case Step::VipRefused:
            return "waiting for the next customer after refusing a VIP";
        case Step::EnterKitchen:
            return "waiting for the batter dispenser after pressing Cook (the filling stage)";
        case Step::Pour:
            return "pouring batter until the cook button shows (the filling stage)";
        case Step::Cook:
            return "pressing the cook button (the cooking stage)";
        case Step::Flip:
            return "waiting for the flip meter's arrow to tap (the flipping stage)";
        case Step::SyrupWait:
            return "waiting for the syrup bottles after the flip (the syrup stage)";
        case Step::Syrup:
            return "pouring syrup from a bottle (the syrup stage)";
        case Step::SyrupNext:
            return "pressing Next after the syrup (the syrup stage)";
        case Step::ToppingWait:
            return "waiting for the topping shakers (the topping stage)";
        case Step::Topping:
            return "shaking a topping over the pancake (the topping stage)";
        case Step::Serve:
            return "pressing Serve after the topping (the topping stage)";
        case Step::Verdicts:
            return "waiting for the verdicts at the counter";
        case Step::Payout:
            return "waiting for the payout screen";
        case Step::TripleAdvert:
            return "waiting for the triple-coins advertisement and its reward";
        case Step::Collected:
            return "waiting for the next customer after the payout";
        case Step::ToStore:
            return "on the way to the diner shop (Claim on the upgrade panel, or the Shop button)";
        case Step::Store:
            return "buying in the diner shop";
        case Step::StoreBack:
            return "going back from the diner shop to the kitchen";
    }
    return "playing";
}

// The order of the checks matters: ending the run comes before any input, a pending release before
// anything that could press again, and an advertisement before the step it covers. Whatever
// returns early leaves step_ as it is, so the step resumes in a later frame.
void AutoplayPlayer::beforeFrame(engine::Runtime& runtime) {
    if (finished_) {
        return;
    }
    runtime_ = &runtime;
    input_ = &runtime.input();
    const engine::Time& time = runtime.time();
    // On the first call no frame has been watched yet, so its delta times are left out of the
    // watchdog's count.
    if (started_) {
        watchdog_.advance(time.deltaTime(), time.unscaledDeltaTime());
    }
    started_ = true;
    // Set before anything below, because tap, goTo and the advertisement's closing time all stamp
    // themselves with now_.
    now_ = time.time();
    // Runs even in frames spent on a release or an advertisement, so that the count of still
    // frames has no gaps.
    trackCamera();
    if (watchdog_.stuck()) {
        // The customer being played is not in the tally yet, hence the plus one: with two
        // finished, the message names customer 3.
        fail("stuck: nothing moved on for " + std::to_string(static_cast<int>(watchdog_.limitSeconds())) +
             " s of game time at customer " + std::to_string(tally_.customers + 1) + " while " +
             std::string(describe(step_)));
        return;
    }
    if (const std::string& problem = game::SaveManager::UnsavedProblem(); !problem.empty()) {
        fail("progress cannot be saved (" + engine::escapeForLog(problem) + ")");
        return;
    }
    // The second half of a tap takes a frame of its own, so the game sees the press and the
    // release in separate frames. No handler runs in between, and none has to finish a tap it
    // began.
    if (releasePending_) {
        release();
        return;
    }
    AutoplayScreen screen(runtime);
    if (handleAdvert(screen)) {
        return;
    }
    Level* level = Level::Instance.get();
    // The shop's steps run in the store scene, which has no kitchen.
    switch (step_) {
        case Step::ToStore:
            return toStore(screen, level);
        case Step::Store:
            return store(screen);
        case Step::StoreBack:
            return storeBack(screen);
        default:
            break;
    }
    // Without a kitchen the remaining steps have nothing to look at, so the frame passes idle. The
    // watchdog has already been advanced above, so a long wait here still counts towards being
    // stuck.
    if (!level) {
        return;
    }
    switch (step_) {
        case Step::Counter:
            return counter(screen, *level);
        case Step::VipAdvert:
            return vipAdvert(screen, *level);
        case Step::VipRefused:
            return vipRefused(screen, *level);
        case Step::EnterKitchen:
            return enterKitchen(screen, *level);
        case Step::Pour:
            return pour(screen, *level);
        case Step::Cook:
            return cook(screen, *level);
        case Step::Flip:
            return flip(screen, *level);
        case Step::SyrupWait:
            return syrupWait(*level);
        case Step::Syrup:
            return syrup(screen);
        case Step::SyrupNext:
            return syrupNext(screen, *level);
        case Step::ToppingWait:
            return toppingWait(*level);
        case Step::Topping:
            return topping(screen);
        case Step::Serve:
            return serve(screen, *level);
        case Step::Verdicts:
            return verdicts(*level);
        case Step::Payout:
            return payout(screen, *level);
        case Step::TripleAdvert:
            return tripleAdvert(screen, *level);
        case Step::Collected:
            return collected(screen, *level);
        case Step::ToStore:
        case Step::Store:
        case Step::StoreBack:
            break;
    }
}

void AutoplayPlayer::stop(std::string_view reason) {
    if (finished_) {
        return;
    }
    fail("stopped after " + std::to_string(tally_.customers) + " of " + std::to_string(settings_.customers) +
         " customers: " + std::string(reason));
}

// --- The hand ------------------------------------------------------------------------------------------

void AutoplayPlayer::press(engine::Vec2 at) {
    input_->pressPointer(at);
    held_ = true;
    pressedAt_ = at;
    stirFrame_ = 0;
}

void AutoplayPlayer::moveTo(engine::Vec2 at) {
    input_->movePointer(at);
}

// Lets go where the pointer already is, so that the release adds no movement to a drag.
void AutoplayPlayer::release() {
    input_->releasePointer(input_->pointerPosition());
    held_ = false;
    releasePending_ = false;
}

// Only the press happens here; beforeFrame sends the release on its next call. lastTap_ is shared
// by all taps, so an advertisement's Close also holds back the next tap of a handler that asks
// retapDue.
void AutoplayPlayer::tap(engine::Vec2 at) {
    press(at);
    releasePending_ = true;
    lastTap_ = now_;
}

// The circle's centre lies one radius to the left of the press. With a radius of 40, frame 15 is
// at (-40, +40) from the press, frame 30 at (-80, 0), and frame 60 back at the start.
void AutoplayPlayer::stir(AutoplayScreen& screen, float radius) {
    ++stirFrame_;
    const float angle = glm::two_pi<float>() * static_cast<float>(stirFrame_) / kStirFrames;
    // Starts where the press began and comes back there once a turn.
    const engine::Vec2 at = pressedAt_ + radius * engine::Vec2(std::cos(angle) - 1.0f, std::sin(angle));
    // A point off the screen or over the UI is skipped and the pointer stays put, but stirFrame_
    // has moved on, so the drag rejoins the circle further round.
    if (screen.contains(at) && !screen.overUi(at)) {
        moveTo(at);
    }
}

// --- Bookkeeping ---------------------------------------------------------------------------------------

void AutoplayPlayer::goTo(Step step) {
    step_ = step;
    stepStarted_ = now_;
    watchdog_.progress();
}

double AutoplayPlayer::secondsInStep() const {
    return now_ - stepStarted_;
}

// lastTap_ starts far in the past, so the first tap of a run is due at once.
bool AutoplayPlayer::retapDue() const {
    return now_ - lastTap_ >= kRetapSeconds;
}

// Which clock applies depends on whether an advertisement has shown since the request. Asked for
// at 10.0 and never seen, it is given up at 13.0; seen and closed at 40.0, at 43.0; while it still
// shows, not at all. Taps repeated during the wait do not extend it, as they leave stepStarted_
// alone.
bool AutoplayPlayer::advertGaveUp() const {
    return advertSeen_ ? !advertShowing_ && now_ - advertClosedAt_ >= kRewardWaitSeconds
                       : secondsInStep() >= kAdvertWaitSeconds;
}

// Each call draws from the stream seeded by the settings, which the tool choice in the kitchen
// shares. Adding, dropping or reordering a draw therefore changes the later choices of a run with
// the same seed.
bool AutoplayPlayer::chance(double p) {
    return random_.chance(p);
}

void AutoplayPlayer::trackCamera() {
    const engine::Camera* camera = engine::Camera::main(*runtime_);
    if (!camera) {
        cameraStillFrames_ = 0;
        return;
    }
    const engine::Vec3 position = camera->transform().position();
    const engine::Quat rotation = camera->transform().rotation();
    // The comparison is exact, so even a slow drift counts as movement. Before the first pose is
    // stored the optionals are empty and compare unequal, so a pose first seen in one frame counts
    // as settled three frames later.
    const bool still = cameraPosition_ == position && cameraRotation_ == rotation;
    cameraStillFrames_ = still ? cameraStillFrames_ + 1 : 0;
    cameraPosition_ = position;
    cameraRotation_ = rotation;
}

bool AutoplayPlayer::cameraSettled() const {
    return cameraStillFrames_ >= kSettledFrames;
}

// The sandbox network's full-screen advertisement covers everything: wait for its Close button and press
// it. A rewarded one says "Skip" until it has paid; skipping would lose the reward, so it waits.
bool AutoplayPlayer::handleAdvert(AutoplayScreen& screen) {
    if (!advertPanel_) {
        advertPanel_.reset(runtime_->persistentScene().find("AdPanel", true));
    }
    engine::GameObject* panel = advertPanel_.get();
    // The panel stays in the scene while hidden, so finding it is not enough: it must also be
    // active.
    if (panel && (panel->destroyed() || !panel->activeInHierarchy())) {
        panel = nullptr;
    }
    if (!panel) {
        // True only in the first frame after the panel goes, so the closing time is taken once and
        // the wait for the reward runs from there.
        if (advertShowing_) {
            advertShowing_ = false;
            advertClosedAt_ = now_;
        }
        return false;
    }
    advertSeen_ = true;
    advertShowing_ = true;
    // A drag interrupted by the advertisement is ended first; the Close button needs a fresh press
    // in a later frame.
    if (held_) {
        release();
        return true;
    }
    const engine::Transform* label = panel->transform().find("AdCloseButton/AdCloseLabel");
    const auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr;
    const engine::Transform* button = panel->transform().find("AdCloseButton");
    if (text && text->text() == "Close" && button && retapDue()) {
        if (const auto at = screen.uiPoint(button->gameObject())) {
            tap(*at);
        }
    }
    // Also true when nothing was pressed, which keeps the step handlers from tapping at things
    // beneath the advertisement.
    return true;
}

// --- The counter ---------------------------------------------------------------------------------------

bool AutoplayPlayer::counterReady(AutoplayScreen& screen, Level& level) {
    if (!isShown(level.OrderCanvas)) {
        return false;
    }
    if (isShown(level.VipCustomerCanvas)) {
        return screen.uiPoint(level.VipCustomerCanvas, "VipPanel/NoThanksButton").has_value();
    }
    return isShown(level.NormalCustomerCanvas) &&
           screen.uiPoint(level.NormalCustomerCanvas, "CustomerPanel/CookBtn").has_value();
}

void AutoplayPlayer::counter(AutoplayScreen& screen, Level& level) {
    // Checked before the order, since the upgrade panel leads to the shop whether or not a
    // customer is ready.
    if (isShown(level.UpgradeDinerStore)) {
        goTo(Step::ToStore);
        return;
    }
    if (!counterReady(screen, level)) {
        return;
    }
    if (!startSeen_) {
        // The counter shows the saved balance from the kitchen's first frame on.
        startSeen_ = true;
        tally_.startBalance = readBalance(level);
        tally_.balance = tally_.startBalance;
    }
    if (wantsToShop(level)) {
        // Shopping comes first; a tap a moment ago (an advertisement's Close) only delays it.
        if (const auto shop = screen.uiPoint(level.StoreCanvas, "StoreButton")) {
            if (retapDue()) {
                goTo(Step::ToStore);
                tap(*shop);
            }
            return;
        }
    }
    const bool vip = isShown(level.VipCustomerCanvas);
    // Comes before the tap so that the order and the opening balance are read while the counter is
    // still as the customer found it. Both branches below leave this step, so it runs once per
    // customer.
    beginCustomer(level, vip);
    if (!vip) {
        // counterReady found this same point earlier in the frame, which is why the result is used
        // without a check. The refusal below relies on it in the same way.
        tap(*screen.uiPoint(level.NormalCustomerCanvas, "CustomerPanel/CookBtn"));
        goTo(Step::EnterKitchen);
        return;
    }
    if (chance(settings_.serveVipChance)) {
        if (const auto watch = screen.uiPoint(level.VipCustomerCanvas, "VipPanel/WatchAdButton")) {
            tap(*watch);
            // Forgets earlier advertisements, so that advertGaveUp judges only the one just asked
            // for.
            advertSeen_ = false;
            goTo(Step::VipAdvert);
            return;
        }
    }
    tap(*screen.uiPoint(level.VipCustomerCanvas, "VipPanel/NoThanksButton"));
    panelsLeft_ = false;
    goTo(Step::VipRefused);
}

// The reward opens the kitchen, which hides the panel. No advertisement, or one without its reward, and
// the VIP is refused after all.
void AutoplayPlayer::vipAdvert(AutoplayScreen& screen, Level& level) {
    if (!isShown(level.VipCustomerCanvas)) {
        goTo(Step::EnterKitchen);
        return;
    }
    if (!advertGaveUp()) {
        // An advertisement that was still loading may be ready a moment later.
        if (!advertSeen_ && retapDue()) {
            if (const auto watch = screen.uiPoint(level.VipCustomerCanvas, "VipPanel/WatchAdButton")) {
                tap(*watch);
            }
        }
        return;
    }
    if (const auto refuse = screen.uiPoint(level.VipCustomerCanvas, "VipPanel/NoThanksButton")) {
        tap(*refuse);
        panelsLeft_ = false;
        goTo(Step::VipRefused);
    }
}

void AutoplayPlayer::vipRefused(AutoplayScreen& screen, Level& level) {
    // Remembers that the panel has been gone at least once. Without this the refused VIP's own
    // panel, still up in the frame after the tap, would pass counterReady as the next customer.
    panelsLeft_ = panelsLeft_ || !isShown(level.VipCustomerCanvas);
    if (panelsLeft_ && counterReady(screen, level)) {
        customer_.refused = true;
        finishCustomer(level);
    }
}

// --- Back at the counter -------------------------------------------------------------------------------

Verdict AutoplayPlayer::readVerdict(const Level& level, const engine::Ref<engine::UiImage>& face) {
    if (!face) {
        return Verdict::Unknown;
    }
    const auto& picture = face->sprite().image;
    const std::pair<const engine::UiSprite*, Verdict> faces[] = {
        {&level.GoodEvaluationSprite, Verdict::Good},
        {&level.HeartEyesEvaluationSprite, Verdict::HeartEyes},
        {&level.SadEvaluationSprite, Verdict::Sad},
        {&level.AngryEvaluationSprite, Verdict::Angry},
    };
    for (const auto& [sprite, verdict] : faces) {
        // The check on picture keeps an empty face from matching a level sprite that has no image
        // either.
        if (picture && sprite->image == picture) {
            return verdict;
        }
    }
    return Verdict::Unknown;
}

void AutoplayPlayer::verdicts(Level& level) {
    if (!isShown(level.ResultCanvas)) {
        return;
    }
    // Copied as soon as the result shows, because the report is printed only once the next order
    // or the upgrade panel is up.
    customer_.servedSyrup = level.SyrupOrder;
    customer_.servedTopping = level.SweetsOrder;
    customer_.rightFlip = level.RightFlip;
    customer_.flipVerdict = readVerdict(level, level.FlippingStateImage);
    customer_.syrupVerdict = readVerdict(level, level.SyrupStateImage);
    customer_.toppingVerdict = readVerdict(level, level.SweetsStateImage);
    goTo(Step::Payout);
}

// Collect, or now and then the triple coins through a rewarded advertisement. A plate with nothing right
// skips the payout screen and the next customer comes.
void AutoplayPlayer::payout(AutoplayScreen& screen, Level& level) {
    if (isShown(level.UpgradeDinerStore) || counterReady(screen, level)) {
        finishCustomer(level);
        return;
    }
    const auto collect = screen.uiPoint(level.CollectCanvas, "CollectPanel/CollectButton");
    if (!collect) {
        return;
    }
    // Drawn once per payout: it is reached only when Collect can be pressed, and both outcomes
    // leave the step. If the triple button cannot be pressed, the plain Collect below is used
    // instead.
    if (chance(settings_.tripleChance)) {
        if (const auto triple = screen.uiPoint(level.CollectCanvas, "CollectPanel/TripleButton")) {
            tap(*triple);
            advertSeen_ = false;
            goTo(Step::TripleAdvert);
            return;
        }
    }
    tap(*collect);
    goTo(Step::Collected);
}

// The reward pays and hides the payout screen. Without an advertisement, or without its reward, the bot
// collects instead.
void AutoplayPlayer::tripleAdvert(AutoplayScreen& screen, Level& level) {
    if (!isShown(level.CollectCanvas)) {
        // Set only when the payout screen went away during the wait, not when the bot falls back
        // to Collect. It also tells collected that there is no Collect tap to repeat.
        customer_.tripled = true;
        goTo(Step::Collected);
        return;
    }
    if (!advertGaveUp()) {
        if (!advertSeen_ && retapDue()) {
            if (const auto triple = screen.uiPoint(level.CollectCanvas, "CollectPanel/TripleButton")) {
                tap(*triple);
            }
        }
        return;
    }
    if (const auto collect = screen.uiPoint(level.CollectCanvas, "CollectPanel/CollectButton")) {
        tap(*collect);
        goTo(Step::Collected);
    }
}

void AutoplayPlayer::collected(AutoplayScreen& screen, Level& level) {
    if (isShown(level.UpgradeDinerStore) || counterReady(screen, level)) {
        finishCustomer(level);
        return;
    }
    // A Collect tap that did not take is made again.
    if (!customer_.tripled && retapDue()) {
        if (const auto collect = screen.uiPoint(level.CollectCanvas, "CollectPanel/CollectButton")) {
            tap(*collect);
        }
    }
}

// --- Reporting -----------------------------------------------------------------------------------------

std::int64_t AutoplayPlayer::readBalance(Level& level) const {
    return level.Coinstext ? parseNumber(level.Coinstext->text(), tally_.balance) : tally_.balance;
}

void AutoplayPlayer::beginCustomer(Level& level, bool vip) {
    // Clears what the previous customer left, so that fields a refused VIP never fills do not
    // carry old verdicts.
    customer_ = {};
    customer_.number = tally_.customers + 1;
    customer_.vip = vip;
    // The names are kept as text because chooseSyrup and chooseTopping later compare them with the
    // tools' own type names.
    if (level.OrderManager) {
        customer_.orderSyrup =
            std::string(level.OrderManager->NameOf(level.OrderManager->CustomerSyrupOrder));
        customer_.orderTopping =
            std::string(level.OrderManager->NameOf(level.OrderManager->CustomerSweetsOrder));
    }
    customerStartBalance_ = readBalance(level);
}

void AutoplayPlayer::finishCustomer(Level& level) {
    customer_.balance = readBalance(level);
    // The payout is measured, not calculated: a balance going from 120 to 165 reports 45. Shop
    // visits start before beginCustomer or after finishCustomer, so spending there stays out of
    // the difference.
    customer_.payout = customer_.balance - customerStartBalance_;
    tally_.add(customer_);
    print(formatCustomerLine(customer_));
    // Tested before the shop, so the last customer ends the run even when the upgrade panel is
    // showing.
    if (tally_.customers >= settings_.customers) {
        finish();
        return;
    }
    goTo(isShown(level.UpgradeDinerStore) ? Step::ToStore : Step::Counter);
}

// The last word: the summary, then whether the save file holds the balance the lines add up to.
void AutoplayPlayer::finish() {
    if (held_) {
        release();
    }
    print(formatSummary(tally_));
    const std::int64_t saved = game::SaveManager::Load().PlayerCurrency;
    finished_ = true;
    // The saved amount must match both the last balance read from the counter and the sum of the
    // reported changes; either mismatch gives exit code 1.
    if (saved != tally_.balance || saved != tally_.expectedBalance()) {
        print("autoplay: the save file holds a balance of " + std::to_string(saved) + ", not the " +
              std::to_string(tally_.expectedBalance()) + " the lines add up to");
        exitCode_ = 1;
        return;
    }
    print("autoplay: the save file holds the balance of " + std::to_string(saved) + ", as printed");
    exitCode_ = 0;
}

void AutoplayPlayer::fail(const std::string& why) {
    // stop can end the run before the first frame, when input_ is still null. A pointer still held
    // is let go so that the press does not outlast the player.
    if (held_ && input_) {
        release();
    }
    print("autoplay: " + why);
    print(formatSummary(tally_));
    finished_ = true;
    exitCode_ = 1;
}

void AutoplayPlayer::print(const std::string& line) {
    // An empty std::function would throw when called, so without an output the lines are dropped.
    if (output_) {
        output_(line);
    }
}

}  // namespace app
