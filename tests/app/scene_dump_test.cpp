/*
 * Checks the scene dump, which holds one JSON object per line for each game object, and then uses
 * it to check the game itself. The first test builds a small hierarchy by hand and compares the
 * records. The last runs the whole application headless in two scenes, gathers the component types
 * from both dumps and compares them with the classes declared in the presentation headers.
 */
#include "app/scene_dump.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/application.hpp"
#include "platform/render/camera.hpp"
#include "presentation/camera_shake.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/store_scene.hpp"
#include "tests/support/scene_harness.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace app {
namespace {

// json::parse throws on a blank or broken line, which fails the calling test.
std::vector<nlohmann::json> parseLines(const std::string& text) {
    std::vector<nlohmann::json> records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

TEST(SceneDump, EachObjectHasItsPathActivityComponentsAndWorldPosition) {
    engine::testing::SceneHarness harness;
    harness.load([](engine::Scene& scene) {
        engine::GameObject& rig = scene.createObject("Rig");
        rig.transform().setPosition({1, 2, 3});
        // The quotes in the name test the escaping: written raw, they would end the JSON string
        // early and the line would not parse.
        engine::GameObject& eye = scene.createObject("Eye \"left\"", &rig.transform());
        // Added to the parent's (1, 2, 3), this gives the world position (1, 3, 3) expected below.
        eye.transform().setLocalPosition({0, 1, 0});
        eye.addComponent<engine::Camera>();
        eye.addComponent<game::CameraShake>();
        scene.createObject("Hidden", &eye.transform());
        rig.setActive(false);
    });
    harness.runtime().persistentScene().createObject("Survivor");

    const std::vector<nlohmann::json> records = parseLines(SceneDumpLines(harness.runtime()));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["path"], "Survivor") << "survivors come first";
    EXPECT_EQ(records[1]["path"], "Rig");
    EXPECT_EQ(records[2]["path"], "Rig/Eye \"left\"");
    EXPECT_EQ(records[2]["components"], nlohmann::json::array({"Camera", "CameraShake"}));
    EXPECT_EQ(records[2]["position"], nlohmann::json::array({1.0, 3.0, 3.0}));
    EXPECT_EQ(records[3]["path"], "Rig/Eye \"left\"/Hidden");
    EXPECT_EQ(records[3]["components"], nlohmann::json::array());
    EXPECT_FALSE(records[3]["active"]) << "inactive in the hierarchy through its parent";
    EXPECT_TRUE(records[0]["active"]);
}

// The component classes declared in presentation/, read from its headers, so a new one that no scene
// places fails the check below.
std::set<std::string> presentationComponentTypes() {
    std::set<std::string> names;
    // A class is found only when written as 'class Name : public engine::Component', though line
    // breaks may stand between the words. One that derives through another class is not collected.
    const std::regex declaration(R"(class\s+(\w+)\s*:\s*public\s+engine::Component)");
    for (const auto& entry : std::filesystem::directory_iterator(PANCAKE_SOURCE_DIR "/presentation")) {
        if (entry.path().extension() != ".hpp") {
            continue;
        }
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
            // Group 1 is the bare class name without a namespace, the same form the dump uses, so
            // the two sets can be compared.
            names.insert((*it)[1]);
        }
    }
    return names;
}

std::set<std::string> componentsInDump(const std::optional<std::string>& scene,
                                       const std::filesystem::path& folder) {
    const std::string file = (folder / "scene.jsonl").string();
    // The options are filled in directly, so the checks made by parseOptions() do not run here.
    Options o;
    o.headless = true;
    o.mute = true;
    o.frames = 120;
    o.scene = scene;
    o.sceneDump = file;
    // Each run has a data folder of its own, so nothing saved by the first reaches the second.
    o.dataDir = (folder / "data").string();
    Application app(o, game::registerGameScenes);
    // ASSERT cannot be used in a function that returns a value, so this is EXPECT.
    EXPECT_EQ(app.init(), kExitOk);
    while (!app.finished()) {
        // The dereference relies on headless being set above, which makes fixedFrameDelta() return
        // 1/60 s.
        app.update(*o.fixedFrameDelta());
    }
    EXPECT_EQ(app.shutdown(), kExitOk);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> types;
    for (const nlohmann::json& record : parseLines(text)) {
        for (const auto& type : record["components"]) {
            types.insert(type.get<std::string>());
        }
    }
    return types;
}

TEST(SceneDump, TheKitchenAndTheStoreSceneHoldEveryPresentationComponent) {
    engine::testing::TempDataDir dumps;
    std::set<std::string> placed = componentsInDump(std::nullopt, dumps / "kitchen");
    placed.merge(componentsInDump(std::string(game::kStoreSceneName), dumps / "store"));
    const std::set<std::string> declared = presentationComponentTypes();
    // Without this floor an empty set, from a wrong folder or a pattern that matches nothing,
    // would pass the loop below unchecked.
    ASSERT_GE(declared.size(), 25u) << "the headers were read";
    for (const std::string& type : declared) {
        EXPECT_TRUE(placed.count(type)) << type << " is in neither scene";
    }
}

}  // namespace
}  // namespace app
