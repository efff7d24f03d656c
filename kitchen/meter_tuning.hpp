#pragma once

#include <array>

namespace game {

// The flip meter: a track the arrow swings along, and the green areas a right flip is tapped in. For each
// flip one green area is shown, and one, drawn apart from it, sets the arrow's pace.
struct MeterTuning {
    struct GreenArea {
        // Its middle, from the track's left end.
        float centre;
        // The arrow's time for one pass along the whole track when this area sets the pace.
        float passSeconds;
    };

    // Metres; the arrow swings from one end of the track to the other.
    static constexpr float kTrackLength = 1.4f;
    // A green area's width along the track: both what is drawn and what counts as inside.
    static constexpr float kGreenAreaWidth = 0.2f;
    static constexpr std::array<GreenArea, 3> kGreenAreas{{{0.32f, 1.0f}, {0.7f, 0.85f}, {1.08f, 1.15f}}};
};

}  // namespace game
