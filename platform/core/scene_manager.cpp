/*
 * Keeps the registered scenes and at most one pending load request. loadScene and reloadScene only
 * store a build index; the caller of takeRequest does the actual load and reports it through
 * setCurrent, which reloadScene relies on.
 */
#include "platform/core/scene_manager.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace engine {

void SceneManager::registerScene(std::string name, int buildIndex, Builder builder) {
    // Can drop two entries: with A at 1 and B at 2, registering A at 2 removes both.
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name || e.buildIndex == buildIndex; });
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const SceneManager::Entry* SceneManager::find(std::string_view name) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    // Points into entries_, so the next registerScene may invalidate it.
    return it == entries_.end() ? nullptr : &*it;
}

const SceneManager::Entry* SceneManager::find(int buildIndex) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.buildIndex == buildIndex; });
    return it == entries_.end() ? nullptr : &*it;
}

bool SceneManager::loadScene(std::string_view name) {
    const Entry* entry = find(name);
    if (!entry) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return false;
    }
    requested_ = entry->buildIndex;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    // A failed lookup leaves an earlier request standing: after loadScene(2), an unregistered 9
    // still leaves 2 pending.
    if (!find(buildIndex)) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not registered");
        return false;
    }
    requested_ = buildIndex;
    return true;
}

void SceneManager::reloadScene() {
    if (current_ < 0) {
        Log::error("reloadScene before any scene was loaded; nothing to reload");
        return;
    }
    requested_ = current_;
}

std::optional<int> SceneManager::takeRequest() {
    auto r = requested_;
    // Emptied on reading, so one request leads to one load.
    requested_.reset();
    return r;
}

}  // namespace engine
