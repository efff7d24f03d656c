/*
 * These tests check which backend Audio picks from its options and the environment, and what it
 * logs about the choice. Mute and headless lead to the silent backend; otherwise SDL opens a
 * device, with its dummy driver as the fallback. SDL_AUDIODRIVER steers SDL here, so it has to be
 * set before the Audio object is built.
 */
#include "platform/audio/audio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // The value is copied before setenv runs, because the pointer from getenv may no
            // longer be valid once the variable changes.
            old_ = old;
        }
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again rather than left empty, since programs
    // can tell the two apart.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object. The callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

AudioClip oneSecond() {
    return AudioClip::fromFloat("second", std::vector<float>(44100, 0.1f));
}

// The clock reads the local variable by reference, so assigning to it moves time without waiting.
// The one-second clip still plays at 0.99 and has ended at exactly 1.0.
TEST(Audio, MuteUsesTheSilentBackendOnTheInjectedClock) {
    double now = 0.0;
    LogCapture log;
    Audio audio(AudioOptions{.mute = true, .realTime = [&] { return now; }});
    EXPECT_EQ(audio.kind(), AudioBackendKind::Silent);
    EXPECT_TRUE(log.contains("Audio: muted (--mute); using the silent backend."));

    AudioSource source = audio.createSource();
    source.setClip(oneSecond());
    source.play();
    now = 0.99;
    EXPECT_TRUE(source.isPlaying());
    now = 1.0;
    EXPECT_FALSE(source.isPlaying());
}

TEST(Audio, HeadlessRunsAreSilentWithoutTouchingTheDevice) {
    LogCapture log;
    Audio audio(AudioOptions{.headless = true});
    EXPECT_EQ(audio.kind(), AudioBackendKind::Silent);
    EXPECT_TRUE(log.contains("Audio: headless run; using the silent backend."));
}

// A dummy driver that SDL was told to use counts as Device; DummyDevice is reserved for the
// fallback. The variable is declared before Audio, so it is restored only after Audio has been
// destroyed.
TEST(Audio, OpensTheDeviceSdlChooses) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    Audio audio;
    EXPECT_EQ(audio.kind(), AudioBackendKind::Device);
    EXPECT_TRUE(log.contains("Audio: SDL_mixer on driver 'dummy'."));
}

// An unknown driver name makes the first open fail. The log then holds two lines, the retry notice
// at Info level and the driver finally in use, and sources play as usual.
TEST(Audio, FallsBackToTheDummyDriverWhenTheDeviceFails) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    Audio audio;
    EXPECT_EQ(audio.kind(), AudioBackendKind::DummyDevice);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_NE(log.lines()[0].text.find("retrying with SDL's dummy driver"), std::string::npos);
    EXPECT_NE(log.lines()[1].text.find("driver 'dummy'"), std::string::npos);

    AudioSource source = audio.createSource();
    source.setClip(oneSecond());
    source.play();
    EXPECT_TRUE(source.isPlaying());
}

// Resetting the optional destroys the Audio object while the source lives on, so the source itself
// has to keep the backend alive.
TEST(Audio, SourcesOutliveTheSystemThatMadeThem) {
    std::optional<Audio> audio(AudioOptions{.mute = true});
    AudioSource source = audio->createSource();
    audio.reset();
    source.setClip(oneSecond());
    source.play();
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace engine
