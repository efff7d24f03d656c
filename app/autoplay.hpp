#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/autoplay_report.hpp"
#include "app/autoplay_watchdog.hpp"
#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
class Input;
class Runtime;
class UiImage;
}  // namespace engine

namespace game {
class PancakeLevelManager;
}

namespace app {

class AutoplayScreen;

struct AutoplaySettings {
    int customers = 1;
    // The chance of aiming for each right item: the green area, the ordered syrup, the ordered topping.
    double skill = 0.8;
    // Seeds the player's own choices, so a run with --seed repeats.
    std::uint32_t seed = 0;
    // The chance of asking for the triple coins at a payout, and of serving a VIP rather than refusing.
    double tripleChance = 0.3;
    double serveVipChance = 0.7;
};

// Plays the game as a player would: before each frame it looks at the screen and the kitchen's state and
// queues at most one pointer event (press, move or release) on the runtime's input. It never calls game
// operations. It serves customers through every stage, takes payouts (now and then the triple coins),
// serves or refuses VIP customers through the sandbox advertisement, closes every advertisement once it
// may, and after the diner upgrade buys in the shop what the balance covers.
//
// Prints one line per customer and per purchase, and a summary at the end, through `output`. Finishes
// after the asked number of customers, once the save file's balance is checked against the printed sum
// (exit code 0, or 1 when they differ); or when it gets nowhere for AutoplayWatchdog::kStuckSeconds of game
// time, saying what it was waiting for, or when progress cannot be saved (exit code 1). Main thread only.
class AutoplayPlayer {
public:
    using Output = std::function<void(const std::string& line)>;

    AutoplayPlayer(AutoplaySettings settings, Output output);

    // Call before every frame, with the runtime about to run it. Does nothing once finished().
    void beforeFrame(engine::Runtime& runtime);

    bool finished() const { return finished_; }
    // 0 when every customer was played and the save file agrees; 1 otherwise. Meaningful once finished().
    int exitCode() const { return exitCode_; }
    // The run is ending before the player is done (for example --frames ran out): prints why, what was
    // played so far and the summary; exit code 1. Does nothing once finished().
    void stop(std::string_view reason);

    const AutoplayTally& tally() const { return tally_; }

private:
    enum class Step {
        Counter,
        VipAdvert,
        VipRefused,
        EnterKitchen,
        Pour,
        Cook,
        Flip,
        SyrupWait,
        Syrup,
        SyrupNext,
        ToppingWait,
        Topping,
        Serve,
        Verdicts,
        Payout,
        TripleAdvert,
        Collected,
        ToStore,
        Store,
        StoreBack,
    };
    static std::string_view describe(Step step);

    // The hand on the pointer: one event a frame.
    void press(engine::Vec2 at);
    void moveTo(engine::Vec2 at);
    void release();
    // Press now, release in the next frame.
    void tap(engine::Vec2 at);

    void goTo(Step step);
    double secondsInStep() const;
    bool retapDue() const;
    // An advertisement asked for did not show in time, or closed without its reward taking effect.
    bool advertGaveUp() const;
    bool handleAdvert(AutoplayScreen& screen);
    void trackCamera();
    bool cameraSettled() const;
    bool chance(double p);

    // One handler per step; each queues at most one pointer event.
    void counter(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void vipAdvert(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void vipRefused(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void enterKitchen(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void pour(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void cook(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void flip(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void syrupWait(game::PancakeLevelManager& level);
    void syrup(AutoplayScreen& screen);
    void syrupNext(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void toppingWait(game::PancakeLevelManager& level);
    void topping(AutoplayScreen& screen);
    void serve(AutoplayScreen& screen, game::PancakeLevelManager& level);
    // The bottle or shaker to use: with the skill's chance one of the ordered kind, else another kind.
    // Special tools, locked behind an advertisement, are left alone.
    engine::GameObject* chooseSyrup(game::PancakeLevelManager& level);
    engine::GameObject* chooseTopping(game::PancakeLevelManager& level);
    void verdicts(game::PancakeLevelManager& level);
    void payout(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void tripleAdvert(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void collected(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void toStore(AutoplayScreen& screen, game::PancakeLevelManager* level);
    void store(AutoplayScreen& screen);
    void storeBack(AutoplayScreen& screen);
    // Whether the bot should visit the shop before the next customer: after the diner upgrade, while the
    // balance covers the cheapest item it has not bought.
    bool wantsToShop(game::PancakeLevelManager& level) const;

    // Drags the held pointer round a small circle (radius in pixels) from where the press began, keeping
    // off the UI.
    void stir(AutoplayScreen& screen, float radius);
    // Whether the counter shows an order with its customer panel, ready for the bot.
    bool counterReady(AutoplayScreen& screen, game::PancakeLevelManager& level);
    void beginCustomer(game::PancakeLevelManager& level, bool vip);
    void finishCustomer(game::PancakeLevelManager& level);
    std::int64_t readBalance(game::PancakeLevelManager& level) const;
    static Verdict readVerdict(const game::PancakeLevelManager& level,
                               const engine::Ref<engine::UiImage>& face);
    void finish();
    void fail(const std::string& why);
    void print(const std::string& line);

    AutoplaySettings settings_;
    Output output_;
    engine::RandomStream random_;
    AutoplayWatchdog watchdog_;
    engine::Runtime* runtime_ = nullptr;
    engine::Input* input_ = nullptr;

    Step step_ = Step::Counter;
    double stepStarted_ = 0.0;
    double now_ = 0.0;
    bool finished_ = false;
    int exitCode_ = 0;
    bool started_ = false;
    bool startSeen_ = false;

    bool held_ = false;
    bool releasePending_ = false;
    engine::Vec2 pressedAt_{0.0f, 0.0f};
    double lastTap_ = -1.0e9;
    int stirFrame_ = 0;

    // The camera's pose last frame and for how many frames it has not moved.
    std::optional<engine::Vec3> cameraPosition_;
    std::optional<engine::Quat> cameraRotation_;
    int cameraStillFrames_ = 0;

    // The ad overlay's full-screen panel, found once: it lives in the persistent scene, shown or hidden,
    // and a search for it by name each frame walks every object of the game while it is hidden.
    engine::Ref<engine::GameObject> advertPanel_;
    bool advertSeen_ = false;
    bool advertShowing_ = false;
    double advertClosedAt_ = 0.0;

    // Per-step decisions and observations.
    bool aim_ = false;
    bool panelsLeft_ = false;
    // The bottle or shaker in hand, and until when it pours or shakes.
    engine::Ref<engine::GameObject> tool_;
    std::optional<double> toolUntil_;

    // The shop: what it still sells and whether a purchase is waiting for the shop to take it.
    std::optional<std::int64_t> cheapestLeft_;
    bool shopVisited_ = false;
    struct PendingPurchase {
        int catalogue = 0;
        std::size_t index = 0;
    };
    std::optional<PendingPurchase> purchase_;

    CustomerReport customer_;
    std::int64_t customerStartBalance_ = 0;
    AutoplayTally tally_;
};

}  // namespace app
