/*
 * Checks the PNG writer through real files: a test builds a small image, writes it with writePng
 * and, where the content matters, decodes the file with stb_image and compares raw bytes. The
 * fixture gives each test its own temporary folder and removes it afterwards, so no test sees
 * another's files. The failure cases look at the return value, the log and what is left on disk.
 */
#include "platform/render/png_writer.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Asks stb for four channels whatever the file stores, so the buffer is w * h * 4 bytes. An
// unreadable file gives a default Image, which makes the caller's comparison fail.
Image readPng(const fs::path& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        return {};
    }
    // The pixels are copied out before stb's buffer is freed. The cast makes the product a size_t
    // rather than an int.
    std::vector<std::uint8_t> bytes(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return Image::fromBytes(w, h, std::move(bytes));
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pancake-png-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // pattern is the real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The set pixels are not symmetric in either direction, so a mirrored or flipped result cannot
    // match.
    Image sample() const {
        Image image(3, 2, Color::clear);
        image.setPixel(0, 0, Color::red);
        image.setPixel(2, 0, Color(0.0f, 1.0f, 0.0f, 0.5f));
        image.setPixel(1, 1, Rgba8{10, 20, 30, 40});
        return image;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(PngWriterTest, RoundTripKeepsEveryPixel) {
    Image image = sample();
    fs::path path = dir_ / "shot.png";
    ASSERT_TRUE(writePng(path.string(), image));
    Image back = readPng(path);
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.bytes(), image.bytes());
    EXPECT_FALSE(fs::exists(dir_ / "shot.png.tmp"));
}

TEST_F(PngWriterTest, BottomFirstRowsAreFlippedIntoTheFile) {
    Image image = sample();
    fs::path path = dir_ / "readback.png";
    ASSERT_TRUE(writePng(path.string(), image, PngRows::BottomFirst));
    // With BottomFirst the first row in memory is the bottom one, so the file should equal the
    // flipped image.
    image.flipVertically();
    EXPECT_EQ(readPng(path).bytes(), image.bytes());
}

TEST_F(PngWriterTest, ReplacesAnExistingFile) {
    fs::path path = dir_ / "shot.png";
    std::ofstream(path) << "old";
    ASSERT_TRUE(writePng(path.string(), sample()));
    EXPECT_EQ(readPng(path).bytes(), sample().bytes());
}

TEST_F(PngWriterTest, FailuresAreReportedAndLeaveNothingBehind) {
    LogCapture capture;
    EXPECT_FALSE(writePng((dir_ / "empty.png").string(), Image()));
    EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
    EXPECT_FALSE(writePng((dir_ / "missing" / "shot.png").string(), sample()));
    // A folder in the way: the write succeeds, the rename cannot replace it.
    fs::create_directory(dir_ / "taken.png");
    EXPECT_FALSE(writePng((dir_ / "taken.png").string(), sample()));
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.png"));
    EXPECT_FALSE(fs::exists(dir_ / "taken.png.tmp"));
    // One line for each failure: the empty image, the missing folder and the folder in the way.
    ASSERT_EQ(capture.lines().size(), 3u);
    for (const LogLine& line : capture.lines()) {
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("writePng: cannot write"), std::string::npos) << line.text;
    }
}

}  // namespace engine
