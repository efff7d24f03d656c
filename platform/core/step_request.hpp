#pragma once

#include "platform/core/time.hpp"

namespace engine {

// A request made in a frame hook (a held control) for the physics steps that follow. It holds for every
// fixed step of the first frame that runs any, so a control held for a second acts on the same number of
// steps at 20 frames a second, with three steps a frame, as at 60, where some frames have none.
class StepRequest {
public:
    void request() {
        requested_ = true;
        takenInFrame_ = kNotTaken;
    }

    // From a fixed-step hook: whether this step acts on the request.
    bool take(const Time& time) {
        if (!requested_) {
            return false;
        }
        if (takenInFrame_ == kNotTaken) {
            takenInFrame_ = time.frameCount();
        }
        if (takenInFrame_ != time.frameCount()) {
            requested_ = false;
        }
        return requested_;
    }

private:
    static constexpr long kNotTaken = -1;

    bool requested_ = false;
    // The frame whose steps act on the request; a later frame's steps find it used up.
    long takenInFrame_ = kNotTaken;
};

}  // namespace engine
