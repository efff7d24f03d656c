/*
 * Exercises an RGBA image as a plain value, from construction and bounds-checked pixels to
 * blending, flipping and premultiplying, and then pictures whose paint callback is put off until
 * the first read. Problems are observed through LogCapture, so the place where a capture is
 * declared decides which log lines a test counts. The painted tests count callback runs in a
 * captured local, which has to outlive the picture's first read. That local is atomic where
 * another thread may run the callback.
 */
#include "platform/render/image.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/deferred.hpp"
#include "platform/core/log.hpp"

namespace engine {

TEST(Image, BadSizesGiveAnEmptyImageAndAnError) {
    for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {Image::kMaxSide + 1, 1}}) {
        // A fresh capture for each size keeps the count below at one error per bad image, not a
        // running total.
        LogCapture capture;
        Image image(w, h, Color::red);
        EXPECT_TRUE(image.empty());
        EXPECT_TRUE(image.bytes().empty());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    }
}

TEST(Image, PixelsOutsideAreRefusedWithAWarning) {
    Image image(2, 2, Color::red);
    // Declared after the image, so that only the two refused accesses can add lines.
    LogCapture capture;
    // Column 2 is one past the last column of a picture two wide; the read gives a
    // value-initialised pixel and does not touch the bytes.
    EXPECT_EQ(image.pixel(2, 0), (Rgba8{}));
    image.setPixel(-1, 0, Color::blue);
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(image.pixel(0, 0), (Rgba8{255, 0, 0, 255}));
}

TEST(Image, BlitBlendsSourceOverInStraightAlpha) {
    struct Case {
        Color destination;
        Color source;
        float opacity;
        Rgba8 expected;
    };
    const Case cases[] = {
        // Half red over opaque blue mixes the colours and stays opaque.
        {Color::blue, Color(1, 0, 0, 0.5f), 1.0f, {128, 0, 128, 255}},
        // Over nothing the colour is kept as it is, only the alpha shows the coverage.
        {Color::clear, Color(1, 0, 0, 0.5f), 1.0f, {255, 0, 0, 128}},
        // Two halves make three quarters, the colour weighted by each layer's share.
        {Color(0, 0, 1, 0.5f), Color(1, 0, 0, 0.5f), 1.0f, {170, 0, 85, 191}},
        {Color::blue, Color::red, 1.0f, {255, 0, 0, 255}},
        {Color::blue, Color::red, 0.25f, {64, 0, 191, 255}},
        {Color::blue, Color::clear, 1.0f, {0, 0, 255, 255}},
    };
    // The third case worked out: alpha is 0.5 + 0.5 * 0.5 = 0.75, which is 191. Red holds 0.5 /
    // 0.75 of the colour, which is 170, and blue holds 0.25 / 0.75, which is 85.
    for (const Case& c : cases) {
        Image destination(1, 1, c.destination);
        destination.blit(Image(1, 1, c.source), 0, 0, c.opacity);
        Rgba8 got = destination.pixel(0, 0);
        // Half opacity has no exact byte value, so each channel may be off by one through
        // rounding.
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
}

TEST(Image, BlitIsClippedOnEverySide) {
    Image destination(4, 4, Color::clear);
    Image source(3, 3, Color::red);
    // The source lands on columns -2 to 0 and rows 3 to 5, so (0, 3) is the single pixel both
    // pictures share.
    destination.blit(source, -2, 3);
    int covered = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            covered += destination.pixel(x, y).a == 255;
        }
    }
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(destination.pixel(0, 3).a, 255);
    destination.blit(source, 100, -100);  // wholly outside: nothing, no crash
}

TEST(Image, SelfBlitReadsTheOriginalPixels) {
    Image image(3, 1, Color::clear);
    image.setPixel(0, 0, Color::red);
    // Red moves from column 0 to 1, the clear pixel from 1 to 2, and the last pixel is clipped
    // off.
    image.blit(image, 1, 0);
    EXPECT_EQ(image.pixel(1, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.pixel(2, 0).a, 0);  // a moving copy would have smeared red on
}

TEST(Image, PremultipliedScalesColourByAlpha) {
    Image image(1, 1);
    image.setPixel(0, 0, Rgba8{255, 128, 10, 128});
    // Each colour channel becomes channel * 128 / 255, so 128 gives 64 and 10 gives 5; alpha is
    // left as it was.
    EXPECT_EQ(image.premultiplied().pixel(0, 0), (Rgba8{128, 64, 5, 128}));
    // The result is a new image, and the source keeps its straight-alpha values.
    EXPECT_EQ(image.pixel(0, 0), (Rgba8{255, 128, 10, 128}));
}

TEST(Image, FlipVerticallySwapsRows) {
    Image image(2, 3, Color::clear);
    image.setPixel(1, 0, Color::red);
    image.setPixel(0, 1, Color::green);
    image.flipVertically();
    // With three rows, row 0 goes to row 2, while the middle row has no partner and stays where it
    // is.
    EXPECT_EQ(image.pixel(1, 2), Color::red.toRgba8());
    EXPECT_EQ(image.pixel(0, 1), Color::green.toRgba8());
    EXPECT_EQ(image.pixel(1, 0).a, 0);
}

TEST(Image, FromBytesChecksTheSize) {
    Image ok = Image::fromBytes(1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    // Pixels are stored row by row, four bytes each, so the second row of a one-wide image starts
    // at the fifth byte.
    EXPECT_EQ(ok.pixel(0, 1), (Rgba8{5, 6, 7, 8}));
    LogCapture capture;
    // A 2 by 2 image needs 16 bytes, and four are refused, not padded.
    EXPECT_TRUE(Image::fromBytes(2, 2, {1, 2, 3, 4}).empty());
    EXPECT_EQ(capture.lines().size(), 1u);
}

// ---- Pictures painted when first read ----

TEST(Image, PaintedPictureKnowsItsSizeAndPaintsOnceWhenFirstRead) {
    int paints = 0;
    const auto image = Image::painted(3, 2, [&paints](Image& canvas) {
        ++paints;
        EXPECT_EQ(canvas.color(0, 0), Color::clear);
        canvas.setPixel(2, 1, Color::red);
    });
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
    EXPECT_FALSE(image->empty());
    // Asking for the size or for emptiness must not count as a read, or layout code would trigger
    // painting.
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(image->pixel(2, 1), Color::red.toRgba8());
    // 3 * 2 pixels of four bytes make 24; this second read must reuse the painted pixels.
    EXPECT_EQ(image->bytes().size(), 24u);
    EXPECT_EQ(paints, 1);

    // A copy is a plain picture of what was painted.
    Image copy = *image;
    copy.setPixel(0, 0, Color::blue);
    EXPECT_EQ(copy.pixel(2, 1), Color::red.toRgba8());
    EXPECT_EQ(image->pixel(0, 0), Color::clear.toRgba8());
    EXPECT_EQ(paints, 1);
}

TEST(Image, PaintedPictureReadFromTwoThreadsIsPaintedOnce) {
    std::atomic<int> paints = 0;
    const auto image = Image::painted(64, 64, [&paints](Image& canvas) {
        ++paints;
        canvas.fill(Color::green);
    });
    // Both threads race for the first read. Whichever loses has to wait for the finished picture,
    // or it would see clear pixels.
    std::thread other([&] { EXPECT_EQ(image->pixel(5, 5), Color::green.toRgba8()); });
    EXPECT_EQ(image->pixel(60, 60), Color::green.toRgba8());
    other.join();
    EXPECT_EQ(paints, 1);
}

TEST(Image, PaintedPictureIsPaintedAtOnceOrByTheWorkerWhenAsked) {
    deferred::setImmediate(true);
    bool painted = false;
    const auto now = Image::painted(1, 1, [&painted](Image&) { painted = true; });
    // The switch is shared by the whole program, so it is turned back before the worker is tried.
    // Nothing reads the picture, which leaves immediate mode as the only cause of the painting.
    deferred::setImmediate(false);
    EXPECT_TRUE(painted);

    deferred::startWorker();
    std::atomic<bool> ahead = false;
    const auto early = Image::painted(1, 1, [&ahead](Image&) { ahead = true; });
    // The picture is not read here either, so the loop ends only when the worker has run the
    // callback by itself.
    while (!ahead) {
        std::this_thread::yield();
    }
    deferred::stopWorker();
    EXPECT_TRUE(ahead);
}

TEST(Image, PaintedPictureOfABadSizeIsEmptyAndNeverPainted) {
    LogCapture capture;
    bool painted = false;
    const auto image = Image::painted(0, 5, [&painted](Image&) { painted = true; });
    EXPECT_TRUE(image->empty());
    EXPECT_TRUE(image->bytes().empty());
    EXPECT_FALSE(painted);
    // The error comes once, and the reads above add no lines of their own.
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace engine
