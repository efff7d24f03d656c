#pragma once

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

    // Makes the context current, creating it the first time; false when the machine has none. A fixture
    // that draws starts its SetUp with:
    //   if (!OffscreenGl::makeCurrent()) GTEST_SKIP() << OffscreenGl::unavailableReason();
    static bool makeCurrent();
    // Why there is no context; empty when there is one.
    static const std::string& unavailableReason();
};

}  // namespace engine::testing
