#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace engine::testing {

// Base of fixtures over one harness (a SceneHarness or one built on it): the harness as harness_, and its
// look-ups and taps under the short names the tests read with.
template <class Harness>
class SceneTest : public ::testing::Test {
protected:
    bool visible(std::string_view name) { return harness_.visible(name); }
    Vec2 centreOf(std::string_view name) { return harness_.centreOf(name); }
    void tapAt(Vec2 screen) { harness_.tapAt(screen); }
    void tap(std::string_view name) { harness_.tap(name); }
    void tap(const GameObject& object) { harness_.tap(object); }

    Harness harness_;
};

}  // namespace engine::testing
