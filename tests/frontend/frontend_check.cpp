// End-to-end checks of the desktop front end on a small test scene. Each mode runs the front end in this
// process, as the game's binary would, then checks what it left behind:
//
//   frontend-check headless-input DIR   an --input script presses the button in a headless run; its
//                                       listener fires and --ui-dump lists it around the pressed point
//   frontend-check usage-errors DIR     bad options, input scripts and scene names exit with code 2
//   frontend-check rendered DIR         a windowed run (under xvfb-run) writes a screenshot in which the
//                                       box fills the middle and the button's label is drawn
//   frontend-check headless-screenshot DIR   the same screenshot from a headless run, with no display
//
// DIR is a scratch folder of the check's own. Exit code 0 when every check holds; failures are printed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "app/desktop.hpp"
#include "tests/frontend/test_scene.hpp"

namespace {

namespace fs = std::filesystem;

// Shared by all checks of a run; main turns it into the exit code.
int failures = 0;

// Prints passes as well as failures and lets the run go on, so one run reports everything that is
// wrong. A caller that needs the checked value afterwards has to test it again itself.
void check(bool holds, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", holds ? "ok" : "FAILED", what.c_str());
    failures += holds ? 0 : 1;
}

// Takes the arguments by value because argv holds pointers into these very strings, which must
// stay alive and writable until runDesktop returns. The program name goes in before the pointers
// are taken, since inserting moves the strings.
int runFrontEnd(std::vector<std::string> args) {
    args.insert(args.begin(), "frontend-check");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    return app::runDesktop(static_cast<int>(argv.size()), argv.data(), frontend_check::registerTestScene);
}

void writeFile(const fs::path& file, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // front end opens the file.
    std::ofstream(file) << text;
}

std::vector<nlohmann::json> readJsonLines(const fs::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not JSON becomes a discarded value, which findRecord
        // passes over. A file that cannot be opened gives an empty list, and the checks that look
        // for a record then fail.
        records.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return records;
}

// Returns the first match as a pointer into records, so the vector must outlive it and stay
// unchanged; null when there is none. The is_object test comes first because value() throws on
// anything else.
const nlohmann::json* findRecord(const std::vector<nlohmann::json>& records, const std::string& name) {
    for (const auto& record : records) {
        if (record.is_object() && record.value("name", "") == name) {
            return &record;
        }
    }
    return nullptr;
}

// rect is [x, y, w, h] as fractions of the window from its top-left corner, like the input script.
bool rectContains(const nlohmann::json& rect, double x, double y) {
    // Edges count as inside: [0.3, 0.8, 0.4, 0.1] spans x from 0.3 to 0.7 and y from 0.8 to 0.9,
    // and so contains (0.5, 0.84).
    if (!rect.is_array() || rect.size() != 4) {
        return false;
    }
    const double left = rect[0];
    const double top = rect[1];
    return x >= left && x <= left + rect[2].get<double>() && y >= top && y <= top + rect[3].get<double>();
}

void headlessInput(const fs::path& dir) {
    // The button sits at the bottom middle of a 540 x 960 window.
    const double pressX = 0.5;
    // Measured from the top, so 0.84 * 960 is about 806 pixels down.
    const double pressY = 0.84;
    const fs::path script = dir / "press.txt";
    const fs::path dump = dir / "ui.jsonl";
    std::ostringstream text;
    // Each line gives a frame, an action and a point. Frames 5 and 8 are in rising order and both
    // within the 20 frames of the run.
    text << "# press and release the button\n5 down " << pressX << " " << pressY << "\n8 up " << pressX << " "
         << pressY << "\n";
    writeFile(script, text.str());

    const int code = runFrontEnd({"--headless", "--frames", "20", "--input", script.string(), "--ui-dump",
                                  dump.string(), "--data-dir", (dir / "data").string()});
    check(code == 0, "headless run with an input script exits 0 (got " + std::to_string(code) + ")");
    // The count can be read here because the front end ran in this process. Exactly one is asked
    // for, so a listener firing twice fails as well as one that stays silent.
    check(frontend_check::buttonPresses() == 1,
          "the button's listener fired once (" + std::to_string(frontend_check::buttonPresses()) + ")");

    const auto records = readJsonLines(dump);
    const nlohmann::json* button = findRecord(records, frontend_check::kButtonName);
    check(button != nullptr, "the UI dump lists the button");
    // A failed check does not stop the function, so the pointer is tested again before use.
    if (button) {
        check(rectContains((*button)["rect"], pressX, pressY),
              "the button's rectangle " + (*button)["rect"].dump() + " contains the pressed point");
    }
    const nlohmann::json* label = findRecord(records, frontend_check::kLabelName);
    check(label && label->value("text", "") == frontend_check::kLabelText,
          "the UI dump lists the label's text");
}

// An image as four bytes per pixel, row after row from the top. rgba is empty when the file could
// not be loaded.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Fraction of the pixels inside rect (fractions of the picture from its top-left corner) that pass.
    double share(const nlohmann::json& rect, const std::function<bool(const unsigned char*)>& passes) const {
        // The far edges are exclusive, so neighbouring rectangles share no pixels. In a 540 x 960
        // picture [0.25, 0.5, 0.5, 0.25] covers columns 135 to 404 and rows 480 to 719.
        const int x0 = static_cast<int>(rect[0].get<double>() * width);
        const int y0 = static_cast<int>(rect[1].get<double>() * height);
        const int x1 = static_cast<int>((rect[0].get<double>() + rect[2].get<double>()) * width);
        const int y1 = static_cast<int>((rect[1].get<double>() + rect[3].get<double>()) * height);
        long passing = 0;
        long total = 0;
        // Clamping keeps the index inside rgba when a rectangle reaches past the picture; only the
        // part on the picture is counted.
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                // The cast makes the whole index a size_t. At width 540, x = 3 and y = 2 give (2 *
                // 540 + 3) * 4 = 4332, the pixel's red byte.
                passing += passes(&rgba[(static_cast<std::size_t>(y) * width + x) * 4]) ? 1 : 0;
                ++total;
            }
        }
        // A rectangle that covers no pixel gives 0, which fails a minimum share instead of
        // dividing by zero.
        return total == 0 ? 0 : static_cast<double>(passing) / total;
    }
};

Picture loadPng(const fs::path& file) {
    Picture picture;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the fixed step of four bytes in
    // share relies on; channels only receives the file's own count.
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (data) {
        // The pixels are copied so that the decoder's buffer can be released here and Picture owns
        // its memory.
        picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
        stbi_image_free(data);
    }
    return picture;
}

// Makes a test for share that compares red, green and blue separately and ignores alpha. The
// captures are copies, so it can outlive this call. With the default tolerance a channel wanted at
// 200 accepts 176 to 224.
std::function<bool(const unsigned char*)> near(engine::Color color, int tolerance = 24) {
    return [=](const unsigned char* p) {
        const engine::Rgba8 want = color.toRgba8();
        return std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
               std::abs(p[2] - want.b) <= tolerance;
    };
}

std::string percent(double share) {
    // Adding 0.5 before the cast rounds to the nearest whole: 0.906 gives 91%. This is for
    // messages only; the checks compare the exact share.
    return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%";
}

// What every screenshot of the test scene must show, whatever made it.
void checkScreenshot(const fs::path& png, const fs::path& dump, int width, int height) {
    const Picture picture = loadPng(png);
    check(picture.width == width && picture.height == height,
          "the screenshot is " + std::to_string(width) + " x " + std::to_string(height) + " (got " +
              std::to_string(picture.width) + " x " + std::to_string(picture.height) + ")");
    // The size check above has already counted the failure, and there are no pixels to look at.
    if (picture.rgba.empty()) {
        return;
    }
    // A tenth of the picture each way around its middle, small enough to lie well inside the box.
    const nlohmann::json centre = {0.45, 0.45, 0.1, 0.1};
    const double box = picture.share(centre, near(frontend_check::kBoxColor));
    check(box >= 0.9, "the box's colour fills the middle of the picture (" + percent(box) + ")");

    const auto records = readJsonLines(dump);
    const nlohmann::json* label = findRecord(records, frontend_check::kLabelName);
    const nlohmann::json* button = findRecord(records, frontend_check::kButtonName);
    const nlohmann::json* sprite = findRecord(records, "Sprite");
    check(label && button && sprite, "the UI dump lists the label, the button and the sprite");
    // The lines below dereference all three records, so a missing one ends the checks here after
    // being counted once.
    if (!label || !button || !sprite) {
        return;
    }
    // Half is enough because the label's pixels cover part of the button.
    const double background = picture.share((*button)["rect"], near(frontend_check::kButtonColor));
    check(background >= 0.5, "the button is drawn in its colour (" + percent(background) + ")");
    // The wider tolerance also takes in edge pixels where the text blends into its background. The
    // upper limit fails a region filled with the text's colour, which would not be lettering.
    const double ink = picture.share((*label)["rect"], near(frontend_check::kLabelColor, 60));
    check(ink >= 0.01 && ink <= 0.6, "the label's region holds text-coloured pixels (" + percent(ink) + ")");
    // Both colours have to reach 30%, so a sprite drawn in one flat colour fails.
    const double green = picture.share((*sprite)["rect"], near({0.1f, 0.6f, 0.2f}));
    const double white = picture.share((*sprite)["rect"], near({1, 1, 1}));
    check(green >= 0.3 && white >= 0.3,
          "the sprite shows both checker colours (" + percent(green) + ", " + percent(white) + ")");
}

// Serves both screenshot modes. Only the --headless option and the message differ, so the two ways
// of drawing are held to the same picture.
void rendered(const fs::path& dir, bool headless) {
    const fs::path png = dir / "frame.png";
    const fs::path dump = dir / "ui.jsonl";
    std::vector<std::string> args{"--frames",  "10",          "--screenshot", png.string(),
                                  "--ui-dump", dump.string(), "--data-dir",   (dir / "data").string(),
                                  "--mute"};
    if (headless) {
        args.insert(args.begin(), "--headless");
    }
    const int code = runFrontEnd(args);
    check(code == 0, std::string(headless ? "headless" : "windowed") +
                         " run with a screenshot exits 0 (got " + std::to_string(code) + ")");
    checkScreenshot(png, dump, 540, 960);
}

void usageErrors(const fs::path& dir) {
    const std::string data = (dir / "data").string();
    check(runFrontEnd({"--headless", "--frames", "0"}) == 2, "--frames 0 exits 2");
    check(runFrontEnd({"--headless", "--no-such-option"}) == 2, "an unknown option exits 2");
    // Each line is fine by itself; only the step back from frame 3 to frame 2 is wrong.
    writeFile(dir / "bad.txt", "3 down 0.5 0.5\n2 up 0.5 0.5\n");
    check(runFrontEnd({"--headless", "--frames", "5", "--data-dir", data, "--input",
                       (dir / "bad.txt").string()}) == 2,
          "frames going back in an input script exit 2");
    check(runFrontEnd({"--headless", "--frames", "5", "--data-dir", data, "--scene", "Nowhere"}) == 2,
          "an unknown scene exits 2");
    // The counterpart of the run above: with the same options and a registered name the code is 0,
    // so the 2 came from the name.
    check(runFrontEnd({"--headless", "--frames", "5", "--data-dir", data, "--scene", "FrontendCheck"}) == 0,
          "a known scene by name runs");
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void(const fs::path&)>> modes{
        {"headless-input", headlessInput},
        {"usage-errors", usageErrors},
        {"rendered", [](const fs::path& dir) { rendered(dir, false); }},
        {"headless-screenshot", [](const fs::path& dir) { rendered(dir, true); }},
    };
    // argc is tested first, so argv[1] is read only when both arguments are there. A wrong count
    // and an unknown mode both end up at the usage text.
    const auto mode = argc == 3 ? modes.find(argv[1]) : modes.end();
    if (mode == modes.end()) {
        std::fprintf(stderr, "usage: %s headless-input|usage-errors|rendered|headless-screenshot DIR\n",
                     argc > 0 ? argv[0] : "frontend-check");
        // Differs from the 1 for failed checks, so a caller can tell a wrong command line from a
        // failing front end.
        return 2;
    }
    const fs::path dir = argv[2];
    std::error_code ignored;
    // Empties DIR so that a dump or screenshot from an earlier run cannot satisfy the checks.
    // Everything in the folder is lost, so it must hold nothing else.
    fs::remove_all(dir, ignored);
    // Called without an error code, so it throws if the folder cannot be made and no check runs
    // without one.
    fs::create_directories(dir);
    mode->second(dir);
    std::fprintf(stderr, "%s: %d failed\n", argv[1], failures);
    return failures == 0 ? 0 : 1;
}
