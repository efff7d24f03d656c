/*
 * Runs whole frames over two scenes: a persistent one that outlives loads and an active one that
 * loadNow replaces. A component arrives through queueStart, runStarts marks it started, and
 * componentChanged then puts it in the hook lists that frame walks. Type lists, which serve
 * forEachLive, ask only that a component is live. Each component carries a flag and a bit mask
 * saying which lists hold it, so lists and marks have to change together. Scenes are swapped
 * directly by start, or near the end of frame when the scene manager holds a request.
 */
#include "platform/runtime/runtime.hpp"

#include <cstdlib>

#include "platform/core/log.hpp"

namespace engine {

// The scene receives *this during construction, so the members it may reach have to be declared
// before persistentScene_, as the scheduler, systems and component lists are.
Runtime::Runtime() : persistentScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {}

// The scenes go first, while every other member still exists. Left to member destruction,
// pendingStarts_ would be gone before the objects its entries refer to.
Runtime::~Runtime() {
    activeScene_.reset();
    persistentScene_.reset();
}

// The name is resolved to a build index so that both overloads end in loadNow. An unknown name
// leaves the current scene untouched.
bool Runtime::start(std::string_view sceneName) {
    const SceneManager::Entry* entry = sceneManager_.find(sceneName);
    if (!entry) {
        Log::error("Scene '" + std::string(sceneName) + "' couldn't be started because it is not registered");
        return false;
    }
    loadNow(entry->buildIndex);
    return true;
}

bool Runtime::start(int buildIndex) {
    if (!sceneManager_.find(buildIndex)) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be started because it is not registered");
        return false;
    }
    loadNow(buildIndex);
    return true;
}

// The index must belong to a registered scene, because the entry is used without a check.
void Runtime::loadNow(int buildIndex) {
    const SceneManager::Entry* entry = sceneManager_.find(buildIndex);
    if (activeScene_) {
        // Systems are told while the old scene is still whole, so they can let go of its objects.
        forEachSystem([&](System& s) { s.sceneUnloading(*this, *activeScene_); });
        // What unload hands over moves to the persistent scene before the reset destroys the old
        // one.
        persistentScene_->adopt(activeScene_->unload());
        activeScene_.reset();
    }
    activeScene_ = std::make_unique<Scene>(*this, entry->name, entry->buildIndex);
    // Counted before the build, so builder code and start hooks already see the new number.
    ++scenesLoaded_;
    sceneManager_.setCurrent(entry->buildIndex);
    // Copy: a builder may register scenes.
    auto builder = entry->builder;
    activeScene_->build(builder);
    // Start hooks wait until the builder has returned, so they can find objects built after their
    // own.
    runStarts();
}

// The size is read again each round, so a system added by a hook is called in this same pass.
void Runtime::forEachSystem(const std::function<void(System&)>& f) {
    // Index loop: a hook may add a system, which would invalidate iterators.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        f(*systems_[i]);
    }
}

void Runtime::queueStart(Component& component) {
    pendingStarts_.emplace_back(component);
}

// An entry that is gone, inactive or destroyed when its turn comes is dropped with the rest by the
// final clear. It stays unstarted unless it is queued again.
void Runtime::runStarts() {
    // Start hooks may activate objects that queue more starts; those run in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (c && c->isActiveAndEnabled() && !c->started_ && !c->gameObject().destroyed()) {
            // Set before the hook runs, so a second entry for the same component is skipped.
            // componentChanged needs the flag too, as it lists only started components for frame
            // hooks.
            c->started_ = true;
            componentChanged(*c);
            c->start();
        }
    }
    pendingStarts_.clear();
}

// Brings list membership in line with the component's present state. Repeated calls without a
// change do nothing, because both halves compare with what the component remembers.
void Runtime::componentChanged(Component& c) {
    const bool hooked = c.live_ && c.started_;
    if (hooked != c.inHookLists_) {
        c.inHookLists_ = hooked;
        // Only the hooks named in the type's mask are touched, so a component with just an update
        // hook enters updates_ alone.
        const unsigned hooks = c.type().hooks();
        for (auto [bit, list] : {std::pair{ComponentType::FixedUpdate, &fixedUpdates_},
                                 std::pair{ComponentType::Update, &updates_},
                                 std::pair{ComponentType::LateUpdate, &lateUpdates_}}) {
            if (hooks & bit) {
                hooked ? list->add(c) : list->remove(c);
            }
        }
    }
    // Not live and in no type list means there is nothing to add or remove, which saves the walk
    // below.
    if (!c.live_ && c.typeLists_ == 0) {
        return;
    }
    for (std::size_t i = 0; i < typeLists_.size(); ++i) {
        TypeList& list = *typeLists_[i];
        // Bit i stands for typeLists_[i]. With a mask of 0b101, a component leaving list 2 has bit
        // 4 flipped and keeps 0b001.
        const std::uint64_t bit = std::uint64_t{1} << i;
        const bool member = c.live_ && list.matches(c);
        if (member != ((c.typeLists_ & bit) != 0)) {
            c.typeLists_ ^= bit;
            member ? list.components.add(c) : list.components.remove(c);
        }
    }
}

// Finds the list for a type or makes it on first use. If type id 5 comes first, the index grows to
// six entries and entry 5 becomes 1, meaning typeLists_[0] and mask bit 0.
Runtime::TypeList& Runtime::typeList(int typeId, bool (*matches)(Component&)) const {
    const auto id = static_cast<std::size_t>(typeId);
    if (id < typeListIndex_.size() && typeListIndex_[id] != 0) {
        return *typeLists_[typeListIndex_[id] - 1];
    }
    if (typeLists_.size() == 64) {
        // The component masks hold 64 lists; a 65th type would go unnoticed, so stop here loudly.
        Log::error("Runtime::forEachLive: more than 64 component types are walked; merge some lists");
        std::abort();
    }
    if (id >= typeListIndex_.size()) {
        typeListIndex_.resize(id + 1, 0);
    }
    // Held by pointer, so references to earlier lists stay valid when the vector grows.
    typeLists_.push_back(std::make_unique<TypeList>(TypeList{matches, {}}));
    typeListIndex_[id] = typeLists_.size();
    const std::uint64_t bit = std::uint64_t{1} << (typeLists_.size() - 1);
    TypeList& list = *typeLists_.back();
    // Picks up components that went live before the list existed. Setting the bit with each add
    // lets componentChanged remove them later.
    forEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (c->live_ && matches(*c)) {
                c->typeLists_ |= bit;
                list.components.add(*c);
            }
        }
    });
    return list;
}

// The top bit separates the two groups: a fifth object made in the persistent scene gets 5, a
// sixth made in another scene gets 2^63 + 6.
std::uint64_t Runtime::nextObjectOrder(const Scene& scene) {
    // Survivors of scene loads come first, as forEachObject visits them.
    const std::uint64_t sceneRank = &scene == persistentScene_.get() ? 0 : std::uint64_t{1} << 63;
    return sceneRank | ++objectSequence_;
}

void Runtime::reorderComponentLists() {
    for (ComponentRegistry* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        list->reorder();
    }
    for (auto& list : typeLists_) {
        list->components.reorder();
    }
}

void Runtime::forEachObject(const std::function<void(GameObject&)>& f) const {
    for (const Scene* scene : {persistentScene_.get(), activeScene_.get()}) {
        // There is no active scene before the first load, nor while loadNow is between two scenes.
        if (!scene) {
            continue;
        }
        // Index loop up to the size at the start: objects made by f wait for the next walk.
        const auto& objects = scene->objects();
        const std::size_t count = objects.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Asked when the object's turn comes, so one destroyed earlier in this walk is
            // skipped.
            if (!objects[i]->destroyed()) {
                f(*objects[i]);
            }
        }
    }
}

// State is checked again at each call, since a hook that ran earlier in the walk may have disabled
// or destroyed this component.
void Runtime::runHook(ComponentRegistry& hooked, void (Component::*hook)()) {
    hooked.forEach([hook](Component& c) {
        if (c.isActiveAndEnabled() && c.started_ && !c.gameObject().destroyed()) {
            (c.*hook)();
        }
    });
}

void Runtime::frame(double realDelta) {
    time_.beginFrame(realDelta);
    input_.latch();
    forEachSystem([&](System& s) { s.beginFrame(*this); });
    // Components queued since the last pass start here, ahead of their first fixed update.
    runStarts();

    // Runs as many steps as the clock grants, which can be none in a short frame.
    while (time_.takeFixedStep()) {
        runHook(fixedUpdates_, &Component::fixedUpdate);
        forEachSystem([&](System& s) { s.fixedStep(*this, time_.fixedDeltaTime()); });
    }
    time_.endFixedSteps();

    forEachSystem([&](System& s) { s.pointerPhase(*this); });
    // A second pass, so objects activated by fixed steps or pointer hooks are started before the
    // update hooks.
    runStarts();

    runHook(updates_, &Component::update);
    scheduler_.runTimedCalls(time_);
    scheduler_.runFrameTasks(time_);
    tweens_.advance(time_.deltaTime(), time_.unscaledDeltaTime());
    runHook(lateUpdates_, &Component::lateUpdate);

    forEachSystem([&](System& s) { s.render(*this); });
    scheduler_.runEndOfFrame(time_);

    // Last, so that every earlier phase may still reach an object destroyed during this frame.
    persistentScene_->removeDestroyed();
    if (activeScene_) {
        activeScene_->removeDestroyed();
    }
    // Loading here, outside the hook and system walks, means no walk is under way over the scene
    // being replaced.
    if (auto request = sceneManager_.takeRequest()) {
        loadNow(*request);
    }
    time_.endFrame();
}

// Quit is looked at between frames, so a frame that requests it still finishes.
void Runtime::runFrames(int count, double realDelta) {
    for (int i = 0; i < count && !quitRequested_; ++i) {
        frame(realDelta);
    }
}

// Components still waiting for their start hook are told as well, because started_ is not checked.
void Runtime::sendApplicationPause(bool paused) {
    forEachObject([paused](GameObject& o) {
        if (!o.activeInHierarchy()) {
            return;
        }
        for (const auto& c : o.components()) {
            if (c->isActiveAndEnabled()) {
                c->onApplicationPause(paused);
            }
        }
    });
}

void Runtime::sendApplicationFocus(bool focused) {
    forEachObject([focused](GameObject& o) {
        if (!o.activeInHierarchy()) {
            return;
        }
        // Each component is checked just before its call, so one disabled by an earlier handler is
        // passed over.
        for (const auto& c : o.components()) {
            if (c->isActiveAndEnabled()) {
                c->onApplicationFocus(focused);
            }
        }
    });
}

// A match in the persistent scene wins over one of the same name in the active scene.
GameObject* Runtime::find(std::string_view name) const {
    GameObject* found = persistentScene_->find(name);
    return found || !activeScene_ ? found : activeScene_->find(name);
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    GameObject* found = persistentScene_->findWithTag(tag);
    return found || !activeScene_ ? found : activeScene_->findWithTag(tag);
}

// Matches from the persistent scene come first in the result.
std::vector<GameObject*> Runtime::findObjectsWithTag(std::string_view tag) const {
    auto out = persistentScene_->findObjectsWithTag(tag);
    if (activeScene_) {
        auto more = activeScene_->findObjectsWithTag(tag);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace engine
