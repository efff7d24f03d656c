// The game's pictures and sounds are made when first needed, or ahead of that on the background worker.
// Either way they must come out exactly as when they are made at once, as they were before deferral:
// each way runs in a child process of its own, so that no picture cached by an earlier one is reused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "art/order_art.hpp"
#include "art/settings_art.hpp"
#include "art/shop_art.hpp"
#include "art/ui_art.hpp"
#include "platform/core/deferred.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "scenes/store_scene.hpp"
#include "services/sfx_manager.hpp"
#include "sound/sound_bank.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

// fingerprint() turns AtOnce into setImmediate(true), OnWorker into startWorker(), and WhenNeeded
// into neither, which leaves deferral on with no worker to run ahead of it.
enum class Making { AtOnce, WhenNeeded, OnWorker };

// Each byte is xored in before the multiply, so the order of the bytes counts as well as their
// values. The unsigned product wraps modulo 2^64, and an empty span returns the starting value.
// Results are compared only between children of one test run, so they have to agree with one
// another and not with a stored number.
std::uint64_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 1469598103934665603ULL;
    for (std::uint8_t b : bytes) {
        h = (h ^ b) * 1099511628211ULL;
    }
    return h;
}

// No image gives an empty string, so a picture missing in one way of making shows up as a line
// missing from its fingerprint. The size stands beside the hash because the bytes alone need not
// tell a 2x3 picture from a 3x2 one.
std::string imageLine(const std::string& what, const std::shared_ptr<const engine::Image>& image) {
    if (!image) {
        return "";
    }
    return what + " " + std::to_string(image->width()) + "x" + std::to_string(image->height()) + " " +
           std::to_string(fnv1a(image->bytes())) + "\n";
}

// The hash runs over the raw bytes of the floats, so there is no tolerance for rounding: clips
// must agree bit for bit.
std::string clipLine(const std::string& what, const engine::AudioClip& clip) {
    const std::span<const float> samples = clip.samples();
    return what + " " + clip.name() + " " + std::to_string(clip.channels()) + "ch " +
           std::to_string(clip.frameCount()) + " " +
           std::to_string(
               fnv1a({reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size_bytes()})) +
           "\n";
}

// Every picture and sound the loaded scenes hold, object by object in scene order.
std::string sceneFingerprint(engine::Runtime& runtime) {
    std::string out;
    runtime.forEachObject([&](engine::GameObject& object) {
        // The scene and object names lead the line, so a mismatch in the test's output points to
        // the object that holds the picture.
        const std::string at = object.scene().name() + ":" + object.name();
        for (const auto* image : object.getComponents<engine::UiImage>()) {
            out += imageLine(at + " ui", image->sprite().image);
        }
        for (const auto* sprite : object.getComponents<engine::SpriteRenderer>()) {
            out += imageLine(at + " sprite", sprite->sprite().image);
        }
        for (const auto* mesh : object.getComponents<engine::MeshRenderer>()) {
            // A renderer may have no material and a particle system no sprite; both are tested
            // before being read, while a missing image is left to imageLine().
            if (mesh->sharedMaterial()) {
                out += imageLine(at + " texture", mesh->sharedMaterial()->mainTexture);
            }
        }
        for (const auto* particles : object.getComponents<engine::ParticleSystem>()) {
            if (particles->settings().sprite) {
                out += imageLine(at + " particle", particles->settings().sprite->image);
            }
        }
        if (const auto* sfx = object.getComponent<SFXManager>()) {
            for (const engine::AudioClip& clip : sfx->AudioClips2) {
                out += clipLine(at + " effect", clip);
            }
            out += clipLine(at + " music", sfx->MusicAudioSource.clip());
        }
    });
    return out;
}

// The pictures shown only later in play (verdicts, shop items), by their makers.
std::string artFingerprint() {
    std::string out;
    const auto add = [&](const char* name, const engine::UiSprite& sprite) {
        out += imageLine(name, sprite.image);
    };
    add("SadFace", art::SadFace());
    add("AngryFace", art::AngryFace());
    add("GoodFace", art::GoodFace());
    add("HeartEyesFace", art::HeartEyesFace());
    for (int kind = 0; kind < 4; ++kind) {
        // The names repeat for kinds 0 to 3; the lines are told apart by their order, which is the
        // same in each child.
        add("SyrupIcon", art::SyrupIcon(kind));
        add("ToppingIcon", art::ToppingIcon(kind));
    }
    add("FlipIcon", art::FlipIcon());
    add("Heart", art::Heart());
    add("Confetti", art::Confetti());
    add("RoundedPanel", art::RoundedPanel({333, 121}, 40));
    add("Circle", art::Circle());
    add("Store", art::Store());
    add("SpeechBubble", art::SpeechBubble());
    add("NoteCard", art::NoteCard());
    add("GearButton", paintGearButton());
    add("SettingsCard", paintSettingsCard());
    for (SettingsIcon icon : {SettingsIcon::Music, SettingsIcon::SoundEffects, SettingsIcon::Haptics}) {
        add("SwitchOn", paintSwitchFace(icon, true));
        add("SwitchOff", paintSwitchFace(icon, false));
    }
    add("RateButton", paintRateButton());
    add("CloseButton", paintCloseButton());
    add("Tables", shop_art::Tables(engine::Color::hex(0x3DD6C8), engine::Color::hex(0xE8484A), true));
    add("Tables", shop_art::Tables(engine::Color::hex(0xFFD23F), engine::Color::hex(0x3A2E2A), false));
    using Maker = engine::UiSprite (*)();
    const std::pair<const char*, Maker> shopItems[] = {
        {"Plant", shop_art::Plant},
        {"Clock", shop_art::Clock},
        {"Painting", shop_art::Painting},
        {"Lamps", shop_art::Lamps},
        {"NeonSign", shop_art::NeonSign},
        {"Jukebox", shop_art::Jukebox},
        {"CheckerTiles", shop_art::CheckerTiles},
        {"Rug", shop_art::Rug},
        {"Mat", shop_art::Mat},
        {"Planks", shop_art::Planks},
        {"Tick", shop_art::Tick},
        {"BackArrow", shop_art::BackArrow},
        {"Chevron", shop_art::Chevron},
    };
    for (const auto& [name, make] : shopItems) {
        add(name, make());
    }
    for (int index = 0; index < SoundIndex::Count; ++index) {
        out += clipLine("effect", BuildSoundEffect(index));
    }
    out += clipLine("music", BuildMusic());
    return out;
}

// Loads the kitchen and then the store, as a player does, and reads back everything they show.
std::string fingerprint(Making making) {
    // The same first order in every child.
    engine::Random::seed(1);
    // The mode is set before the harness and the scenes exist, so whatever they make while loading
    // already follows it.
    engine::deferred::setImmediate(making == Making::AtOnce);
    if (making == Making::OnWorker) {
        engine::deferred::startWorker();
    }
    std::string out;
    {
        // The harness lives in this inner block so that the scenes and systems are gone before
        // stopWorker() is called below.
        testing::GameHarness harness;
        auto& ui = harness.runtime().addSystem(std::make_unique<engine::UiSystem>(harness.runtime()));
        harness.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        ui.setWindowSize({540, 960});
        engine::RenderSettings::of(harness.runtime()).setScreenSize({540, 960});
        registerGameScenes(harness.runtime().sceneManager());
        if (!harness.runtime().start(kKitchenSceneName)) {
            // This text is far shorter than the 1000 characters the test asks for, so a kitchen
            // that fails to start cannot pass as a match.
            return "no kitchen scene";
        }
        harness.step();
        out += sceneFingerprint(harness.runtime());
        harness.runtime().sceneManager().loadScene(kStoreSceneName);
        harness.step(2);
        out += sceneFingerprint(harness.runtime());
        out += artFingerprint();
    }
    engine::deferred::stopWorker();
    return out;
}

// Runs fingerprint(making) in a child process and returns what it wrote.
std::string fingerprintInChild(Making making) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "pipe failed";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string out = fingerprint(making);
        std::size_t written = 0;
        // write() may take less than it was given, so the loop goes on from the first unwritten
        // byte.
        while (written < out.size()) {
            const ssize_t n = write(pipeEnds[1], out.data() + written, out.size() - written);
            if (n <= 0) {
                _exit(1);
            }
            written += static_cast<std::size_t>(n);
        }
        // _exit() skips the atexit handlers and the stdio buffers copied by fork(), so the child
        // cannot print the parent's pending output a second time.
        _exit(0);
    }
    // The parent must give up its own write end, or read() would never report end of file and the
    // loop below would hang once the child is done.
    close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after reading: a pipe holds a limited amount, so a parent that waited first
    // could block for ever on a child stuck in write().
    waitpid(child, &status, 0);
    // WIFEXITED is false when a signal ended the child, so a crash is reported as well as a
    // non-zero exit.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child failed: " + out;
    }
    return out;
}

TEST(DeferredArt, PicturesAndSoundsComeOutAsWhenMadeAtOnce) {
    const std::string atOnce = fingerprintInChild(Making::AtOnce);
    // The size check stops equal failures from passing: if each child run gave only "pipe failed",
    // the two comparisons below would hold with nothing compared.
    ASSERT_GT(atOnce.size(), 1000u) << atOnce;
    EXPECT_EQ(fingerprintInChild(Making::WhenNeeded), atOnce);
    EXPECT_EQ(fingerprintInChild(Making::OnWorker), atOnce);
}

}  // namespace
}  // namespace game
