#pragma once

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

// An OpenGL 3.3 core context on SDL's offscreen driver (EGL, no display needed) for tests that draw. The
// renderer itself never sees SDL; only the tests make its context. It is made on first use, at the size
// of the largest frame a test draws, and lives as long as the process: the system's EGL driver does not
// free all it allocates on teardown, which the leak checker of the sanitizer build would report.
class OffscreenGl {
public:
    // Frames up to this size fit in the context's window.
    static constexpr int kMaxWidth = 1080;
    static constexpr int kMaxHeight = 1920;

    // Makes the context current, creating it the first time; false when the machine has none.
    static bool makeCurrent();
    // Why there is no context; empty when there is one.
    static const std::string& unavailableReason();
};

// Base of fixtures that draw: each test is skipped, with the reason, on a machine with no context.
class OffscreenGlTest : public ::testing::Test {
protected:
    // Call first in SetUp: false (and the test is skipped) when there is nothing to draw into.
    bool contextReady() {
        if (OffscreenGl::makeCurrent()) {
            return true;
        }
        skip();
        return false;
    }
    void SetUp() override { contextReady(); }

private:
    void skip() { GTEST_SKIP() << OffscreenGl::unavailableReason(); }
};

}  // namespace engine::testing
