#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/text_rasterizer.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace engine {

struct UiSystem::DrawItem {
    Graphic* graphic;
    float alpha;
    bool raycasts;
    float pixelsPerUnit;
    // The element's rectangle as laid out by the walk; nullptr when it has no RectTransform.
    RectTransform* rectTransform;
    Rect rect;
};

namespace {

// Frame walks see the active elements; the dump sees every element and names its path.
enum class Walk { Active, EverythingWithPaths };

// What the walk down a UI tree carries from parents to children.
struct Node {
    float alpha = 1;
    bool raycasts = true;
    float pixelsPerUnit = 1;
    // The rectangle this node's children are laid out in (RectTransform::parentRect of a child), and this
    // node's own as laid out (its RectTransform::rect, when it has one).
    Rect childArea;
    Rect rect;
    RectTransform* rectTransform = nullptr;
    // Only the walk's root may hold a root canvas: any canvas below it is inside its tree.
    bool top = true;
    std::string path;
};

// Visits the object and its subtree, parents first, laying each one out before it is visited. Each
// rectangle is worked out once, from its parent's, instead of up the whole chain.
template <class Visit>
void walkTree(GameObject& object, Walk walk, const Node& parent, Visit& visit) {
    if (walk == Walk::Active && !object.activeInHierarchy()) {
        return;
    }
    Node node = parent;
    if (walk == Walk::EverythingWithPaths) {
        node.path = parent.path.empty() ? object.name() : parent.path + "/" + object.name();
    }
    // One pass over the components finds the groups, the first RectTransform and (at the top) the first
    // Canvas: the walk runs several times a frame.
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    for (const auto& component : object.components()) {
        if (component->destroyed()) {
            continue;
        }
        const ComponentType& type = component->type();
        if (const CanvasGroup* group = type.as<CanvasGroup>(*component); group && group->enabled()) {
            node.alpha *= group->alpha();
            node.raycasts = node.raycasts && group->blocksRaycasts();
        }
        if (!rect) {
            rect = type.as<RectTransform>(*component);
        }
        if (parent.top && !canvas) {
            canvas = type.as<Canvas>(*component);
        }
    }
    const bool rootCanvas = canvas && canvas->isRoot();
    node.top = false;
    if (rootCanvas) {
        canvas->place();
    } else if (rect) {
        rect->layoutIn(parent.childArea);
    }
    node.rectTransform = rect;
    if (rootCanvas) {
        node.rect = node.childArea = canvas->rect();
    } else if (rect) {
        node.rect = node.childArea = rect->rectIn(parent.childArea);
    } else {
        node.rect = node.childArea = Rect{};
    }
    visit(object, node);
    for (Transform* child : object.transform().children()) {
        walkTree(child->gameObject(), walk, node, visit);
    }
}

void sortByDrawingOrder(std::vector<Canvas*>& canvases) {
    // Stable, as an insertion sort: a handful of canvases, sorted on every walk, need no buffer.
    const auto before = [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); };
    for (auto it = canvases.begin(); it != canvases.end(); ++it) {
        std::rotate(std::upper_bound(canvases.begin(), it, *it, before), it, it + 1);
    }
}

template <class Visit>
void walkCanvases(const std::vector<Canvas*>& canvases, Walk walk, Visit visit) {
    for (Canvas* canvas : canvases) {
        if (walk == Walk::Active && !canvas->isActiveAndEnabled()) {
            continue;
        }
        Node root;
        root.pixelsPerUnit = canvas->scaleFactor();
        walkTree(canvas->gameObject(), walk, root, visit);
    }
}

void sendPointerHook(GameObject* object, void (Component::*hook)()) {
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    // Refs: a hook may add or destroy components of the object.
    std::vector<Ref<Component>> components;
    for (const auto& c : object->components()) {
        components.emplace_back(c.get());
    }
    for (const auto& ref : components) {
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) {
            (c->*hook)();
        }
    }
}

double fraction(float value, float whole) {
    return std::round(static_cast<double>(value) / whole * 1e4) / 1e4;
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    runtime_.input().setUiHitTest([this](Vec2 screen) { return pointerOverUi(screen); });
}

UiSystem::~UiSystem() {
    runtime_.input().setUiHitTest(nullptr);
}

void UiSystem::setWindowSize(Vec2 pixels) {
    if (!(pixels.x > 0 && pixels.y > 0)) {
        Log::error("UI window size must be positive; keeping " + std::to_string(static_cast<int>(window_.x)) +
                   "x" + std::to_string(static_cast<int>(window_.y)));
        return;
    }
    window_ = pixels;
    layout();
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> found;
    runtime_.forEachObject([&](GameObject& object) {
        if (Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRoot()) {
            found.push_back(canvas);
        }
    });
    sortByDrawingOrder(found);
    return found;
}

const std::vector<Canvas*>& UiSystem::liveCanvases() {
    liveCanvases_.clear();
    runtime_.forEachLive<Canvas>([&](Canvas& canvas) {
        if (canvas.isRoot()) {
            liveCanvases_.push_back(&canvas);
        }
    });
    sortByDrawingOrder(liveCanvases_);
    return liveCanvases_;
}

void UiSystem::layout() {
    walkCanvases(liveCanvases(), Walk::Active, [](GameObject& object, const Node&) {
        object.forEachComponent<Selectable>([](Selectable& s) { s.refreshTint(); });
    });
}

std::vector<UiSystem::DrawItem> UiSystem::drawList() {
    std::vector<DrawItem> items;
    walkCanvases(liveCanvases(), Walk::Active, [&](GameObject& object, const Node& node) {
        // What layout() does, and the graphics, in one pass over the components.
        for (const auto& component : object.components()) {
            if (component->destroyed()) {
                continue;
            }
            const ComponentType& type = component->type();
            if (Selectable* s = type.as<Selectable>(*component)) {
                s->refreshTint();
            }
            if (Graphic* g = type.as<Graphic>(*component); g && g->isActiveAndEnabled()) {
                items.push_back(
                    {g, node.alpha, node.raycasts, node.pixelsPerUnit, node.rectTransform, node.rect});
            }
        }
    });
    return items;
}

std::vector<Graphic*> UiSystem::raycast(Vec2 screen) {
    return hitsAmong(drawList(), screen);
}

std::vector<Graphic*> UiSystem::hitsAmong(const std::vector<DrawItem>& items, Vec2 screen) {
    std::vector<Graphic*> hits;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycasts || !it->graphic->raycastTarget()) {
            continue;
        }
        // The walk has just laid the element out, so its rectangle and matrix are current.
        if (it->rectTransform && it->rectTransform->containsLaidOutPoint(screen, it->rect)) {
            hits.push_back(it->graphic);
        }
    }
    return hits;
}

bool UiSystem::pointerOverUi(Vec2 screen) {
    return !raycast(screen).empty();
}

void UiSystem::collectQuads(std::vector<ScreenQuad>& out) {
    for (const DrawItem& item : drawList()) {
        UiDrawContext context{item.alpha, item.pixelsPerUnit, nullptr};
        if (dynamic_cast<Text*>(item.graphic)) {
            context.text = &textRasterizer();
        }
        item.graphic->appendQuads(context, out);
    }
}

void UiSystem::collectAllQuads(std::vector<ScreenQuad>& out) {
    walkCanvases(canvases(), Walk::EverythingWithPaths, [&](GameObject& object, const Node& node) {
        for (Graphic* g : object.getComponents<Graphic>()) {
            g->appendQuads({1, node.pixelsPerUnit, &textRasterizer()}, out);
        }
    });
}

std::vector<nlohmann::json> UiSystem::dump() {
    std::vector<nlohmann::json> records;
    walkCanvases(canvases(), Walk::EverythingWithPaths, [&](GameObject& object, const Node& node) {
        auto* rect = object.getComponent<RectTransform>();
        Canvas* canvas = object.getComponent<Canvas>();
        if (!rect && !(canvas && canvas->isRoot())) {
            return;
        }
        Rect box{{0, 0}, window_};
        if (rect) {
            box = rect->screenRect();
        }
        nlohmann::json record;
        record["name"] = object.name();
        record["path"] = node.path;
        record["active"] = object.activeInHierarchy();
        if (const Button* button = object.getComponent<Button>()) {
            record["interactable"] = button->isInteractable();
        }
        if (const Text* text = object.getComponent<Text>()) {
            record["text"] = text->visibleText();
        }
        record["rect"] = {fraction(box.min.x, window_.x), fraction(window_.y - box.max().y, window_.y),
                          fraction(box.size.x, window_.x), fraction(box.size.y, window_.y)};
        records.push_back(std::move(record));
    });
    return records;
}

std::string UiSystem::dumpLines() {
    std::string lines;
    for (const auto& record : dump()) {
        lines += record.dump();
        lines += '\n';
    }
    return lines;
}

TextRasterizer& UiSystem::textRasterizer() {
    if (!text_) {
        text_ = std::make_unique<TextRasterizer>();
    }
    return *text_;
}

void UiSystem::beginFrame(Runtime& /*runtime*/) {
    layout();
}

void UiSystem::pointerPhase(Runtime& /*runtime*/) {
    // Lays everything out as layout() does. Until a pointer hook runs, nothing can move, so the same
    // items answer the hover test at the end.
    const std::vector<DrawItem> laidOut = drawList();
    const Input& input = runtime_.input();
    const Vec2 screen = input.pointerPosition();
    bool hooksRan = false;
    if (input.pointerPressedThisFrame()) {
        beginPress(screen);
        hooksRan = true;
    } else if (pressing_ && input.pointerHeld()) {
        holdPress(screen);
        hooksRan = true;
    }
    if (pressing_ && input.pointerReleasedThisFrame()) {
        endPress(screen);
        hooksRan = true;
    }
    const std::vector<Graphic*> hits = hooksRan ? raycast(screen) : hitsAmong(laidOut, screen);
    updatePointerStates(topSelectable(hits), input.pointerHeld());
}

Selectable* UiSystem::selectableAbove(GameObject& object) const {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (Selectable* s : t->gameObject().getComponents<Selectable>()) {
            if (s->isActiveAndEnabled()) {
                return s;
            }
        }
    }
    return nullptr;
}

Selectable* UiSystem::topSelectable(const std::vector<Graphic*>& hits) const {
    return hits.empty() ? nullptr : selectableAbove(hits.front()->gameObject());
}

Selectable* UiSystem::selectableUnder(Vec2 screen) {
    return topSelectable(raycast(screen));
}

void UiSystem::beginPress(Vec2 screen) {
    if (pressing_) {
        // The release of the last press never arrived; end it where the pointer is now.
        endPress(screen);
    }
    const auto hits = raycast(screen);
    if (hits.empty()) {
        return;
    }
    GameObject& hit = hits.front()->gameObject();
    Selectable* selectable = selectableAbove(hit);
    pressing_ = true;
    pressObject_.reset(selectable ? &selectable->gameObject() : &hit);
    pressSelectable_.reset(selectable && selectable->isInteractable() ? selectable : nullptr);
    if (Selectable* s = pressSelectable_.get()) {
        s->pressBegan(screen);
    }
    sendPointerHook(pressObject_.get(), &Component::onPointerDown);
}

void UiSystem::holdPress(Vec2 screen) {
    if (Selectable* s = pressSelectable_.get(); s && s->isActiveAndEnabled() && s->isInteractable()) {
        s->pressHeld(screen);
    }
    sendPointerHook(pressObject_.get(), &Component::onPointerDrag);
}

void UiSystem::endPress(Vec2 screen) {
    const Ref<GameObject> object = pressObject_;
    const Ref<Selectable> pressed = pressSelectable_;
    const bool releasedOver = pressed && selectableUnder(screen) == pressed.get();
    pressing_ = false;
    pressObject_.reset();
    pressSelectable_.reset();
    sendPointerHook(object.get(), &Component::onPointerUp);
    // The up hooks may have destroyed the selectable; Button::click checks that it is still live.
    if (Selectable* s = pressed.get(); s && !s->destroyed()) {
        s->pressEnded(releasedOver);
    }
}

void UiSystem::updatePointerStates(Selectable* over, bool held) {
    Selectable* hovered = held ? nullptr : over;
    Selectable* pressedOver = pressing_ && held && over == pressSelectable_.get() ? over : nullptr;
    for (Selectable* old : {hovered_.get(), pressedOver_.get()}) {
        if (old && old != hovered && old != pressedOver) {
            old->setPointerState(false, false);
        }
    }
    for (Selectable* now : {hovered, pressedOver}) {
        if (now) {
            now->setPointerState(now == hovered, now == pressedOver);
        }
    }
    hovered_.reset(hovered);
    pressedOver_.reset(pressedOver);
}

}  // namespace engine
