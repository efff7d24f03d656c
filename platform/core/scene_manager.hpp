#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// The scenes of the build, each built in code by a function, registered by name with a build index.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a name or index twice replaces the earlier entry.
    void registerScene(std::string name, int buildIndex, Builder builder);

    // Requests take effect at the end of the frame; the last request of a frame wins. Unknown names or
    // indices log an error and change nothing; both return false then.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    void reloadScene();

    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    const Entry* find(std::string_view name) const;
    const Entry* find(int buildIndex) const;
    int sceneCount() const { return static_cast<int>(entries_.size()); }

    // Runtime use.
    std::optional<int> takeRequest();
    void setCurrent(int buildIndex) { current_ = buildIndex; }
    int currentBuildIndex() const { return current_; }

private:
    std::vector<Entry> entries_;
    std::optional<int> requested_;
    int current_ = -1;
};

}  // namespace engine
