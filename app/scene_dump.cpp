/*
 * Writes the objects of the runtime's persistent scene and then of its active scene as text, one
 * JSON record per line. Each record is built from the object's parent chain, its components and
 * its transform, and is appended to a single string that goes back to the caller.
 */
#include "app/scene_dump.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"

namespace app {
namespace {

// Climbs to the root, putting each parent's name in front: Lid under Pot under Kitchen gives
// "Kitchen/Pot/Lid". Siblings with the same name share a path.
std::string pathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* parent = object.transform().parent(); parent; parent = parent->parent()) {
        path = parent->gameObject().name() + "/" + path;
    }
    return path;
}

nlohmann::json recordOf(const engine::GameObject& object) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        if (!component->destroyed()) {
            components.push_back(ComponentTypeName(*component));
        }
    }
    const engine::Vec3 position = object.transform().position();
    return {{"path", pathOf(object)},
            {"active", object.activeInHierarchy()},
            {"components", std::move(components)},
            {"position", {position.x, position.y, position.z}}};
}

void appendScene(const engine::Scene* scene, std::string& lines) {
    // Null, as when there is no active scene, adds no lines.
    if (!scene) {
        return;
    }
    for (const auto& object : scene->objects()) {
        if (!object->destroyed()) {
            // dump() without an indent stays on one line and escapes line breaks inside names,
            // which keeps one record per line.
            lines += recordOf(*object).dump();
            lines += '\n';
        }
    }
}

}  // namespace

std::string ComponentTypeName(const engine::Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free. If it
    // fails, the mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template arguments never name a component here, so the last "::" ends the namespace.
    if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

std::string SceneDumpLines(engine::Runtime& runtime) {
    std::string lines;
    appendScene(&runtime.persistentScene(), lines);
    appendScene(runtime.activeScene(), lines);
    return lines;
}

}  // namespace app
