#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/screen_quad.hpp"
#include "platform/runtime/system.hpp"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Runtime;
class Selectable;
class TextRasterizer;

// The UI of every loaded scene: lays out the canvases, answers the UI raycast, hands the pointer to
// buttons and sliders, and flattens the canvases into screen quads. Add one to the runtime before
// loading a scene with canvases: runtime.addSystem(std::make_unique<UiSystem>(runtime)).
//
// Drawing order, which is also the raycast's order from the bottom: root canvases by ascending sort
// order (equal orders in scene order), each tree parents before children, siblings in order.
//
// Pointer: a press goes to the topmost raycast hit; the nearest enabled Button or Slider on its object
// or above it takes it, else the hit element's own object. That object's components get onPointerDown
// in the press frame, onPointerDrag in every later frame while it is held, and onPointerUp when it ends,
// wherever the pointer is. Such a press belongs to the UI until it ends: the system makes itself the
// Input's UI hit test, so the world's accessors leave it out. A press that starts over no UI element is
// left to the rest of the game.
class UiSystem : public System {
public:
    static constexpr Vec2 kDefaultWindowSize{540, 960};

    // The runtime must outlive the system (it owns it).
    explicit UiSystem(Runtime& runtime);
    ~UiSystem() override;

    Vec2 windowSize() const { return window_; }
    // Pixels; sizes that are not positive are refused with a log line. Lays the canvases out at once.
    void setWindowSize(Vec2 pixels);

    // Every root canvas of the loaded scenes, active or not, in drawing order. Pointers for this call only.
    std::vector<Canvas*> canvases() const;
    // Places every active canvas and element for the current window. Runs at the start of each frame and
    // of the pointer phase, and before quads, raycasts and dumps; call it after moving things mid-frame
    // only if you read world positions of UI elements yourself.
    void layout();

    // Every active raycast-target element under a screen point, topmost first. Left out: elements that
    // are inactive or disabled, whose raycastTarget is off, or that sit under a canvas group that does
    // not block raycasts. Pointers for this call only.
    std::vector<Graphic*> raycast(Vec2 screen);
    // Whether a screen point is over any raycast-target element: presses there belong to the UI.
    bool pointerOverUi(Vec2 screen);

    // Appends the quads of every active canvas in drawing order: colours multiplied by the tint and by
    // the canvas-group alphas above; fully transparent elements are left out. Images and text pictures
    // the quads point to stay valid until the next call or until their element changes.
    void collectQuads(std::vector<ScreenQuad>& out);
    // The quads of every element, shown or hidden, at full alpha: what the canvases may ever draw, so
    // the renderer can upload their pictures when a scene loads. Labels are drawn into their pictures now.
    void collectAllQuads(std::vector<ScreenQuad>& out);

    // One record per UI element of every root canvas (the canvas objects and every object with a
    // RectTransform beneath, active or not), in drawing order: name, path (object names from the root
    // joined by '/'), active (in the hierarchy), interactable (buttons only), text (labels only, as the
    // player reads it) and rect [x, y, w, h]: the element's screen box as fractions of the window,
    // measured from its top-left corner.
    std::vector<nlohmann::json> dump();
    // The same records as JSON lines: one compact object per line, each ending in '\n'.
    std::string dumpLines();

    // The rasteriser labels use; opened on first use.
    TextRasterizer& textRasterizer();

    void beginFrame(Runtime& runtime) override;
    void pointerPhase(Runtime& runtime) override;

private:
    struct DrawItem;
    // The enabled root canvases on active objects, in drawing order; valid until the next call.
    const std::vector<Canvas*>& liveCanvases();
    std::vector<DrawItem> drawList();
    // The raycast among items of the drawList: topmost first.
    static std::vector<Graphic*> hitsAmong(const std::vector<DrawItem>& items, Vec2 screen);
    Selectable* selectableAbove(GameObject& object) const;
    // The selectable that takes a press on the topmost hit, if any.
    Selectable* topSelectable(const std::vector<Graphic*>& hits) const;
    Selectable* selectableUnder(Vec2 screen);
    void beginPress(Vec2 screen);
    void holdPress(Vec2 screen);
    void endPress(Vec2 screen);
    // over: the selectable under the pointer.
    void updatePointerStates(Selectable* over, bool held);

    Runtime& runtime_;
    Vec2 window_ = kDefaultWindowSize;
    std::unique_ptr<TextRasterizer> text_;
    bool pressing_ = false;
    Ref<GameObject> pressObject_;
    Ref<Selectable> pressSelectable_;
    Ref<Selectable> hovered_;
    Ref<Selectable> pressedOver_;
    std::vector<Canvas*> liveCanvases_;
};

}  // namespace engine
