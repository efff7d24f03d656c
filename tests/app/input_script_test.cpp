/*
 * Checks pointer scripts that replay input by frame number. parseInputScript() turns text into
 * events or into an error naming file and line, loadInputScript() does the same for a file on
 * disk, and InputScriptPlayer hands the events out as frames go by. One bad line empties the whole
 * script, so no part of it plays.
 */
#include "app/input_script.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_data_dir.hpp"

namespace app {
namespace {

TEST(InputScript, ParsesEventsCommentsAndBlankLines) {
    // The text mixes forms the parser has to accept: a comment after the values, leading spaces, a
    // tab between fields and a Windows line end.
    const InputScript script = parseInputScript(
        "# press the cook button\n"
        "\n"
        "10 down 0.5 0.25   # centre, a quarter from the top\n"
        "  11\tmove 0.6 0.25\r\n"
        "11 move 0.7 0.25\n"
        "20 up 1 0\n",
        "clicks.txt");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.events.size(), 4u);
    EXPECT_EQ(script.events[0].frame, 10);
    EXPECT_EQ(script.events[0].action, PointerAction::Down);
    EXPECT_FLOAT_EQ(script.events[0].fraction.x, 0.5f);
    EXPECT_FLOAT_EQ(script.events[0].fraction.y, 0.25f);
    EXPECT_EQ(script.events[1].action, PointerAction::Move);
    EXPECT_EQ(script.events[2].frame, 11) << "several events may share a frame";
    EXPECT_EQ(script.events[3].action, PointerAction::Up);
    EXPECT_FLOAT_EQ(script.events[3].fraction.x, 1.0f);
}

TEST(InputScript, EmptyScriptIsGood) {
    EXPECT_TRUE(parseInputScript("", "a.txt").ok());
    EXPECT_TRUE(parseInputScript("# nothing\n\n", "a.txt").ok());
}

// The error is compared whole, so a change to a message's wording has to be made here as well.
struct BadScript {
    const char* text;
    const char* error;
};

TEST(InputScript, BadLinesNameFileAndLine) {
    const std::vector<BadScript> cases{
        {"1 press 0.5 0.5\n", "s.txt:1: unknown action 'press' (expected down, move or up)"},
        {"# ok\n1 down 0.5\n", "s.txt:2: expected 'FRAME down|move|up X Y', got 3 fields"},
        {"1 down 0.5 0.5 0.5\n", "s.txt:1: expected 'FRAME down|move|up X Y', got 5 fields"},
        {"1 down 1.5 0.5\n", "s.txt:1: X '1.5' is not a fraction from 0 to 1"},
        {"1 down 0.5 -0.1\n", "s.txt:1: Y '-0.1' is not a fraction from 0 to 1"},
        {"1 down nan 0.5\n", "s.txt:1: X 'nan' is not a fraction from 0 to 1"},
        {"1 down 0.5x 0.5\n", "s.txt:1: X '0.5x' is not a fraction from 0 to 1"},
        {"-1 down 0.5 0.5\n", "s.txt:1: frame '-1' is not a whole number 0 or more"},
        {"one down 0.5 0.5\n", "s.txt:1: frame 'one' is not a whole number 0 or more"},
        {"2.5 down 0.5 0.5\n", "s.txt:1: frame '2.5' is not a whole number 0 or more"},
        {"5 down 0.5 0.5\n\n4 up 0.5 0.5\n", "s.txt:3: frame 4 comes after frame 5; frames must not go back"},
        {"1 Down 0.5 0.5\n", "s.txt:1: unknown action 'Down' (expected down, move or up)"},
        {"1 \x1b[2Jdown 0.5 0.5\n", "s.txt:1: unknown action '\\x1b[2Jdown' (expected down, move or up)"},
    };
    for (const BadScript& c : cases) {
        const InputScript script = parseInputScript(c.text, "s.txt");
        EXPECT_EQ(script.error, c.error) << c.text;
        EXPECT_TRUE(script.events.empty()) << "a bad script plays nothing";
    }
}

TEST(InputScript, UnreadableFileIsAnError) {
    engine::testing::TempDataDir dir;
    const InputScript script = loadInputScript(dir / "missing.txt");
    EXPECT_FALSE(script.ok());
    EXPECT_NE(script.error.find("missing.txt"), std::string::npos) << script.error;
}

TEST(InputScript, AFifoIsRefusedAtOnce) {
    engine::testing::TempDataDir dir;
    const auto fifo = dir / "clicks.fifo";
    // A plain blocking open of a FIFO for reading waits for a writer, and none comes here, so a
    // loader that did that would hang this test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const InputScript script = loadInputScript(fifo);
    EXPECT_FALSE(script.ok());
    EXPECT_NE(script.error.find("not a regular file"), std::string::npos) << script.error;
}

TEST(InputScript, LoadedFileErrorsCarryItsPath) {
    engine::testing::TempDataDir dir;
    const auto file = dir / "clicks.txt";
    // The temporary stream is destroyed at the end of the statement, which writes out and closes
    // the file before it is loaded.
    std::ofstream(file) << "0 down 0.5 0.5\n0 wiggle 0.5 0.5\n";
    const InputScript script = loadInputScript(file);
    EXPECT_EQ(script.error, file.string() + ":2: unknown action 'wiggle' (expected down, move or up)");
}

TEST(InputScriptPlayer, HandsOutEachFramesEventsOnce) {
    InputScriptPlayer player({{2, PointerAction::Down, {0, 0}},
                              {2, PointerAction::Up, {0, 0}},
                              {5, PointerAction::Move, {0, 0}},
                              {7, PointerAction::Move, {0, 0}}});
    // This is the frame of the last event, not the number of events.
    EXPECT_EQ(player.lastFrame(), 7);
    EXPECT_TRUE(player.take(0).empty());
    EXPECT_EQ(player.take(2).size(), 2u);
    EXPECT_TRUE(player.take(2).empty()) << "taken already";
    // Asking for frame 6 drops the event of frame 5 for good. The player is still unfinished after
    // that, because the event of frame 7 remains.
    EXPECT_TRUE(player.take(6).empty()) << "frame 5 was skipped, never played late";
    EXPECT_FALSE(player.finished());
    EXPECT_EQ(player.take(7).size(), 1u);
    EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace app
