#include "platform/audio/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/wav.hpp"
#include "platform/core/log.hpp"

namespace engine {
namespace {

// 1024 frames is about 23 ms of latency: short enough for taps, long enough not to starve on slow frames.
constexpr int kBufferFrames = 1024;
// Stopping ramps down over a few milliseconds instead of cutting, which would click.
constexpr int kStopFadeMs = 8;

class SdlAudioBackend final : public AudioBackend {
public:
    explicit SdlAudioBackend(std::string driver) : driver_(std::move(driver)) {}
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string description() const override { return "SDL_mixer on driver '" + driver_ + "'"; }
    int createVoice() override;
    void destroyVoice(int voice) override;
    void play(int voice, const AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setLoop(int voice, bool loop) override;
    bool isPlaying(int voice) const override;

private:
    struct Voice {
        bool alive = false;
        // False once stopped, while the mixer may still be fading the channel out.
        bool playing = false;
        bool startedLooping = false;
        bool looping = false;
        AudioClip clip;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t startTicks = 0;
        std::uint64_t lengthMs = 1;
    };

    Voice* find(int voice);
    const Voice* find(int voice) const;
    Mix_Chunk* chunkFor(Voice& voice, const AudioClip& clip);
    static void release(Voice& voice);

    std::string driver_;
    std::vector<Voice> voices_;
};

int mixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (Voice& voice : voices_) {
        release(voice);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::createVoice() {
    std::size_t id = 0;
    while (id < voices_.size() && voices_[id].alive) {
        ++id;
    }
    if (id == voices_.size()) {
        voices_.emplace_back();
    }
    voices_[id] = Voice{};
    voices_[id].alive = true;
    if (static_cast<int>(id) >= Mix_AllocateChannels(-1)) {
        Mix_AllocateChannels(static_cast<int>(id) + 1);
    }
    return static_cast<int>(id);
}

void SdlAudioBackend::destroyVoice(int voice) {
    if (Voice* v = find(voice)) {
        Mix_HaltChannel(voice);
        release(*v);
        *v = Voice{};
    }
}

void SdlAudioBackend::play(int voice, const AudioClip& clip, bool loop, float volume) {
    Voice* v = find(voice);
    if (!v) {
        return;
    }
    // Halting first also ends a stop's fade-out, which would otherwise carry its lowered volume over.
    Mix_HaltChannel(voice);
    v->playing = false;
    Mix_Chunk* chunk = chunkFor(*v, clip);
    if (!chunk) {
        return;
    }
    Mix_Volume(voice, mixVolume(volume));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
        Log::warning("Audio: could not play '" + clip.name() + "': " + Mix_GetError());
        return;
    }
    v->playing = true;
    v->startedLooping = loop;
    v->looping = loop;
    v->startTicks = SDL_GetTicks64();
    v->lengthMs = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::lround(clip.length() * 1000.0)));
}

void SdlAudioBackend::stop(int voice) {
    if (Voice* v = find(voice); v && v->playing) {
        v->playing = false;
        Mix_FadeOutChannel(voice, kStopFadeMs);
    }
}

void SdlAudioBackend::setVolume(int voice, float volume) {
    if (find(voice)) {
        Mix_Volume(voice, mixVolume(volume));
    }
}

void SdlAudioBackend::setLoop(int voice, bool loop) {
    Voice* v = find(voice);
    if (!v || !v->startedLooping || v->looping == loop || !isPlaying(voice)) {
        return;
    }
    v->looping = loop;
    if (loop) {
        Mix_ExpireChannel(voice, 0);  // cancels the pending end of the last pass
        return;
    }
    const std::uint64_t elapsed = SDL_GetTicks64() - v->startTicks;
    const std::uint64_t remaining = v->lengthMs - elapsed % v->lengthMs;
    Mix_ExpireChannel(voice, static_cast<int>(remaining));
}

bool SdlAudioBackend::isPlaying(int voice) const {
    const Voice* v = find(voice);
    return v && v->playing && Mix_Playing(voice) != 0;
}

SdlAudioBackend::Voice* SdlAudioBackend::find(int voice) {
    return const_cast<Voice*>(std::as_const(*this).find(voice));
}

const SdlAudioBackend::Voice* SdlAudioBackend::find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].alive) {
        return nullptr;
    }
    return &voices_[voice];
}

// The mixer wants its own sample format; handing it a WAV in memory lets SDL convert for us. One chunk per
// voice is kept, so replaying the same clip costs nothing.
Mix_Chunk* SdlAudioBackend::chunkFor(Voice& voice, const AudioClip& clip) {
    if (voice.chunk && voice.clip.sameAs(clip)) {
        return voice.chunk;
    }
    release(voice);
    const std::vector<std::uint8_t> wav = encodeWav(clip);
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    voice.chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!voice.chunk) {
        Log::warning("Audio: could not prepare '" + clip.name() + "' for the mixer: " + Mix_GetError());
        return nullptr;
    }
    voice.clip = clip;
    return voice.chunk;
}

void SdlAudioBackend::release(Voice& voice) {
    if (voice.chunk) {
        Mix_FreeChunk(voice.chunk);
        voice.chunk = nullptr;
    }
    voice.clip = AudioClip();
}

// Starts SDL's audio with `driver` (empty: SDL's choice). When something else already runs SDL audio on
// another driver, that driver is switched, since its device is the one that just failed.
bool startDriver(const std::string& driver, std::string& error) {
    if (!driver.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    if (!driver.empty() && (!current || driver != current) && SDL_AudioInit(driver.c_str()) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioBackend> openSdlAudioBackend(const std::string& driver, std::string& error) {
    static std::weak_ptr<AudioBackend> open;
    if (auto live = open.lock()) {
        return live;
    }
    if (!startDriver(driver, error)) {
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    auto backend = std::make_shared<SdlAudioBackend>(name ? name : "unknown");
    open = backend;
    return backend;
}

}  // namespace engine
