#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/device/sandbox_ad_network.hpp"

namespace engine {
class GameObject;
class Scene;
class Text;
class UiImage;
}  // namespace engine

namespace app {

// Draws the sandbox ad network on top of the game: while a full-screen test ad is on screen, a panel
// "Test advertisement" covering the window (and catching every press) with the ad's kind, its countdown
// and a button that closes it once the network allows, or skips a rewarded ad before its end (no
// reward); while the banner or medium rectangle is visible, a strip of its background colour docked at
// its position. Pressing a docked ad clicks it. Reads the network's state every frame after the update
// hooks, so it needs a UiSystem in the runtime to be drawn and pressed.
class AdOverlay : public engine::Component {
public:
    // Above every game canvas.
    static constexpr int kSortOrder = 10000;

    // The network must outlive the overlay (the front end owns both).
    explicit AdOverlay(engine::SandboxAdNetwork& network) : network_(network) {}

    // Makes the overlay's object in scene with its Canvas, marked to survive scene loads. Make one per
    // runtime, e.g. in persistentScene() before the first scene starts.
    static AdOverlay& create(engine::Scene& scene, engine::SandboxAdNetwork& network);

    void awake() override;
    void start() override { refresh(); }
    void lateUpdate() override { refresh(); }

    // The label of the full-screen panel's button: "Close", or "Skip" before a rewarded ad has paid.
    static std::string buttonLabel(const engine::ShowingAd& ad);
    // "Reward in 3 s", "Reward earned", "Close in 2 s", or empty once an interstitial may be closed.
    static std::string countdownText(const engine::ShowingAd& ad);

private:
    struct DockedView {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::UiImage> image;
        std::string adUnitId;  // what a press on it clicks
    };

    void buildPanel();
    DockedView buildDocked(engine::AdFormat format, const char* name, const char* label);
    void refresh();
    void refreshDocked(DockedView& view, engine::AdFormat format,
                       const std::vector<engine::DockedAdView>& visible);
    void pressPanelButton();

    engine::SandboxAdNetwork& network_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::Text> kind_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> button_;
    engine::Ref<engine::Text> buttonLabel_;
    DockedView banner_;
    DockedView mediumRectangle_;
};

}  // namespace app
