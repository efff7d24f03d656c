#pragma once

#include <string>

#include "platform/audio/audio_clip.hpp"

namespace engine {

// What plays the sound: a device through SDL_mixer, or the silent timed stand-in. Sources talk to it
// through voice ids it hands out; each voice plays one clip at a time. Main thread only.
//
// Loop rule, the same for every backend: the loop flag given to play() decides whether the clip repeats.
// Clearing it during a looping play lets the current pass finish, then the voice stops; setting it again
// before that keeps looping. Setting it during a one-shot play changes nothing until the next play.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // For the log, e.g. "SDL_mixer on driver 'pulseaudio'".
    virtual std::string description() const = 0;

    // A new idle voice. Ids are small non-negative numbers, reused after destroyVoice.
    virtual int createVoice() = 0;
    // Stops the voice and frees its id. Unknown ids are ignored.
    virtual void destroyVoice(int voice) = 0;

    // Plays `clip` from its start, replacing whatever the voice played. The clip is not empty.
    virtual void play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    // Volume in [0, 1]; applies at once, also to a sound already playing.
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setLoop(int voice, bool loop) = 0;
    virtual bool isPlaying(int voice) const = 0;
};

}  // namespace engine
