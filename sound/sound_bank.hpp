#pragma once

#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace game {

// Indices into the effect clip list, as the kitchen and the shop play them.
namespace SoundIndex {
inline constexpr int ToppingRattle = 0;
inline constexpr int SoftClink = 1;
inline constexpr int CoinJingle = 2;
inline constexpr int Whoosh = 3;
inline constexpr int SpareBlip = 4;  // never played; a soft blip keeps the slot harmless
inline constexpr int SyrupGlug = 5;
inline constexpr int Pop = 6;
inline constexpr int BatterPour = 7;    // made to loop seamlessly
inline constexpr int SpareBlipLow = 8;  // never played, like 4
inline constexpr int Fanfare = 9;
inline constexpr int Chime = 10;
inline constexpr int Count = 11;
}  // namespace SoundIndex

// The game's sounds are made in code; no sound files ship. Every clip is mono, peaks at about -3 dBFS and
// starts and ends without a click. The clips come back deferred: each is synthesised when its samples are
// first needed (or ahead of that on the background worker), deterministically, in a few milliseconds.

// Effect `index` (0 to SoundIndex::Count - 1). Other indices log a warning and give the empty clip.
engine::AudioClip BuildSoundEffect(int index);
// All effects, in index order.
std::vector<engine::AudioClip> BuildSoundEffects();
// The background music: 32 s of a soft chord progression with a melody, made to loop seamlessly.
engine::AudioClip BuildMusic();

}  // namespace game
