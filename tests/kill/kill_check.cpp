// Stops and kills the real game at its save writes and checks what each leaves on disk. The game runs
// headless under strace's syscall fault injection, playing the autoplay; every rename that puts a new save
// file in place is a save write.
//
//   kill-check stops GAME DIR KIND N [K...]
//       One run stopped (SIGSTOP) right after each of its first N save writes: the save on disk then is
//       exactly what a kill at the next write leaves, and each must read as a record that whole steps of the
//       run reach, one step per write. Then, for each K, a fresh run of the same game killed (SIGKILL) as it
//       renames save write K: the save must be the one before write K, and a clean start must remove the
//       temporary file the kill left without touching the save.
//   kill-check bad-files GAME DIR
//       A notifications file with an array as an id, and a FIFO in place of the save: the game starts and
//       runs with an error logged for each, leaving both where they are or kept aside. A FIFO as --input
//       stops the start with exit code 2.
//
// KIND is "payout" (a first start, then customers and the purchases the autoplay makes) or "shopping" (a save
// with the upgrade done and coins for the whole shop, so every item is bought first, then customers).
// DIR is a scratch folder of the check's own. Exit code 0 when every check holds; failures are printed.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "progress/save_object.hpp"
#include "scenes/kitchen_scene.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSeed = "7";
constexpr const char* kCustomers = "500";
constexpr std::int32_t kShoppingCoins = 100000;

int failures = 0;

bool check(bool holds, const std::string& what) {
    if (!holds) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
    return holds;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

fs::path saveFile(const fs::path& dataDir) {
    return dataDir / "SaveData" / "MyData.txt";
}

// The temporary files of atomic writes in the data folders.
std::vector<std::string> temporaryFiles(const fs::path& dataDir) {
    std::vector<std::string> found;
    for (const fs::path& folder : {dataDir, dataDir / "SaveData"}) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->path().filename().string().find(".tmp-") != std::string::npos) {
                found.push_back(it->path().filename().string());
            }
        }
    }
    return found;
}

// --- What whole steps of the run reach -------------------------------------------------------------------

// The part of the record a step changes, as the autoplay's lines tell it.
struct Progress {
    std::int64_t balance = 0;
    std::int32_t paidCustomers = 0;
    int tables = 0;
    int placedTables = 0;
    int decorations = 0;
    int floors = 0;
    bool music = true;
    bool effects = true;

    bool operator==(const Progress&) const = default;
};

std::string describe(const Progress& p) {
    return "balance " + std::to_string(p.balance) + ", " + std::to_string(p.paidCustomers) +
           " paid customers, " + std::to_string(p.tables) + " tables (" + std::to_string(p.placedTables) +
           " placed), " + std::to_string(p.decorations) + " decorations, " + std::to_string(p.floors) +
           " floors, music " + (p.music ? "on" : "off") + ", effects " + (p.effects ? "on" : "off");
}

int owned(const std::vector<bool>& list) {
    int count = 0;
    for (const bool entry : list) {
        count += entry ? 1 : 0;
    }
    return count;
}

Progress progressOf(const game::SaveObject& record) {
    return {record.PlayerCurrency,     record.NumberOfInitialCustomers,
            owned(record.Tables),      owned(record.CurrentlyUsedTables),
            owned(record.Decorations), owned(record.Floors),
            record.CanPlayMusic,       record.CanPlaySFX};
}

// The progress after each whole step the autoplay printed that changed it, the start first.
std::vector<Progress> stepsOf(const std::string& autoplayLines, const Progress& start) {
    static const std::regex customer(
        R"(^customer \d+.*\| payout (-?\d+)( \(triple coins\))? \| balance (-?\d+)$)");
    static const std::regex purchase(
        R"(^store: bought \S+ \((table|decoration|floor)\) for \d+ \| balance (-?\d+)$)");
    std::vector<Progress> steps{start};
    std::istringstream in(autoplayLines);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        Progress next = steps.back();
        if (std::regex_match(line, match, customer)) {
            next.balance = std::stoll(match[3]);
            const bool refused = line.find("| refused |") != std::string::npos;
            next.paidCustomers += refused || match[2].matched ? 0 : 1;
        } else if (std::regex_match(line, match, purchase)) {
            next.balance = std::stoll(match[2]);
            const std::string kind = match[1];
            if (kind == "table") {
                ++next.tables;
                next.placedTables = 1;
            } else if (kind == "decoration") {
                ++next.decorations;
            } else {
                ++next.floors;
            }
        } else {
            continue;
        }
        // A step that changes nothing (a refused VIP) writes nothing.
        if (!(next == steps.back())) {
            steps.push_back(next);
        }
    }
    return steps;
}

// --- Running the game under strace ----------------------------------------------------------------------

struct RunKind {
    std::string name;
    // The save the run starts from, if any.
    std::optional<game::SaveObject> startSave;
};

RunKind runKind(const std::string& name) {
    if (name == "shopping") {
        game::SaveObject rich = game::KitchenInitialRecord();
        rich.PlayerCurrency = kShoppingCoins;
        rich.NumberOfInitialCustomers = 4;
        return {name, rich};
    }
    return {name, std::nullopt};
}

// A fresh data folder for one run of kind.
fs::path prepare(const fs::path& dataDir, const RunKind& kind) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    if (kind.startSave) {
        writeBytes(saveFile(dataDir), game::ToJson(*kind.startSave));
    }
    return dataDir;
}

Progress startOf(const RunKind& kind) {
    return progressOf(kind.startSave ? *kind.startSave : game::KitchenInitialRecord());
}

std::vector<std::string> gameArgs(const std::string& game, const fs::path& dataDir) {
    return {game, "--headless", "--autoplay", kCustomers, "--seed", kSeed, "--data-dir", dataDir.string()};
}

// A process started with its standard output and error in files and, for strace, its trace on a pipe.
class Child {
public:
    Child(const std::vector<std::string>& args, const fs::path& out, const fs::path& err, bool tracePipe) {
        int pipeFds[2] = {-1, -1};
        if (tracePipe && ::pipe(pipeFds) != 0) {
            std::perror("pipe");
            std::exit(2);
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(outFd, 1);
            ::dup2(errFd, 2);
            if (tracePipe) {
                ::close(pipeFds[0]);
                if (pipeFds[1] != 3) {
                    ::dup2(pipeFds[1], 3);
                    ::close(pipeFds[1]);
                }
            }
            std::vector<char*> argv;
            for (const std::string& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            std::perror(argv[0]);
            std::_Exit(127);
        }
        if (tracePipe) {
            ::close(pipeFds[1]);
            trace_ = ::fdopen(pipeFds[0], "r");
        }
    }
    ~Child() {
        if (trace_) {
            std::fclose(trace_);
        }
    }

    // The next line of the trace, or nullopt at its end.
    std::optional<std::string> traceLine() {
        char* line = nullptr;
        std::size_t capacity = 0;
        const ssize_t got = ::getline(&line, &capacity, trace_);
        std::optional<std::string> text;
        if (got >= 0) {
            text = std::string(line, static_cast<std::size_t>(got));
        }
        std::free(line);
        return text;
    }

    // How the process ended: its exit code, or 128 + the signal that ended it. One still running after
    // seconds is killed.
    int wait(double seconds = 600) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            ::usleep(10000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    FILE* trace_ = nullptr;
};

struct TracedRename {
    pid_t pid = 0;
    std::string target;
};

// "PID rename("from", "to") = 0" as strace -f writes it to a file.
std::optional<TracedRename> parseRename(const std::string& line) {
    static const std::regex rename(R"re(^(\d+) +rename(?:at2?)?\(.*"([^"]*)"(?:, \w+)?\) += )re");
    std::smatch match;
    if (!std::regex_search(line, match, rename)) {
        return std::nullopt;
    }
    return TracedRename{static_cast<pid_t>(std::stol(match[1])), match[2]};
}

bool isSaveTarget(const std::string& path) {
    return path.ends_with("/SaveData/MyData.txt");
}

std::vector<std::string> straced(const std::string& inject, std::vector<std::string> args) {
    std::vector<std::string> command{"strace",
                                     "-f",
                                     "-qq",
                                     "-e",
                                     "trace=rename,renameat,renameat2",
                                     "-e",
                                     "inject=rename,renameat,renameat2:" + inject,
                                     "-o",
                                     "/dev/fd/3",
                                     "--"};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

// --- stops ------------------------------------------------------------------------------------------------

struct StopsResult {
    // The save after each save write, in order.
    std::vector<std::string> saves;
    // Which rename of the run each save write was, counting every file's renames from 1.
    std::vector<int> renameOrdinals;
    std::vector<Progress> steps;
};

StopsResult stops(const std::string& game, const fs::path& dir, const RunKind& kind, int writes) {
    const fs::path dataDir = prepare(dir / ("stops-" + kind.name), kind);
    Child run(straced("signal=STOP", gameArgs(game, dataDir)), dir / ("stops-" + kind.name + ".out"),
              dir / ("stops-" + kind.name + ".log"), true);
    StopsResult result;
    int renames = 0;
    std::optional<TracedRename> last;
    while (auto line = run.traceLine()) {
        if (auto rename = parseRename(*line)) {
            last = rename;
            ++renames;
            continue;
        }
        if (line->find("--- stopped by SIGSTOP ---") == std::string::npos || !last) {
            continue;
        }
        if (isSaveTarget(last->target)) {
            result.saves.push_back(bytesOf(saveFile(dataDir)));
            result.renameOrdinals.push_back(renames);
            check(temporaryFiles(dataDir).empty(), kind.name + " save write " +
                                                       std::to_string(result.saves.size()) +
                                                       " left a temporary file after its rename");
        }
        const bool done = static_cast<int>(result.saves.size()) > writes;
        ::kill(last->pid, done ? SIGKILL : SIGCONT);
        last.reset();
    }
    run.wait();
    result.saves.resize(std::min<std::size_t>(result.saves.size(), static_cast<std::size_t>(writes)));
    check(static_cast<int>(result.saves.size()) == writes,
          kind.name + " run made " + std::to_string(result.saves.size()) + " save writes, not " +
              std::to_string(writes) + " (see " + (dir / ("stops-" + kind.name + ".out")).string() + ")");
    result.steps = stepsOf(bytesOf(dir / ("stops-" + kind.name + ".out")), startOf(kind));
    return result;
}

// Each save must be a record, and write j must hold the progress after step j of the run (a first start
// writes the start itself first).
void checkStops(const RunKind& kind, const StopsResult& run) {
    const std::size_t offset = kind.startSave ? 1 : 0;
    for (std::size_t j = 0; j < run.saves.size(); ++j) {
        const std::string what = kind.name + " save write " + std::to_string(j + 1);
        const game::ParsedSave parsed = game::ParseSaveObject(run.saves[j]);
        if (!check(parsed.ok(), what + " is not a record: " + parsed.problem)) {
            continue;
        }
        const game::SaveObject first = game::KitchenInitialRecord();
        check(parsed.record.Tables.size() == first.Tables.size() &&
                  parsed.record.CurrentlyUsedTables.size() == first.CurrentlyUsedTables.size() &&
                  parsed.record.Decorations.size() == first.Decorations.size() &&
                  parsed.record.Floors.size() == first.Floors.size(),
              what + " has lists of other lengths than the shop's catalogues");
        const std::size_t step = j + offset;
        if (!check(step < run.steps.size(), what + " comes after the last step the run printed")) {
            continue;
        }
        const Progress saved = progressOf(parsed.record);
        check(saved == run.steps[step],
              what + " holds " + describe(saved) + ", but whole steps give " + describe(run.steps[step]));
    }
}

// --- kills ------------------------------------------------------------------------------------------------

void killAt(const std::string& game, const fs::path& dir, const RunKind& kind, const StopsResult& reference,
            int write) {
    const std::string what = kind.name + " run killed at save write " + std::to_string(write);
    if (!check(write >= 1 && write <= static_cast<int>(reference.renameOrdinals.size()),
               what + ": no such write in the stopped run")) {
        return;
    }
    const fs::path dataDir = prepare(dir / ("kill-" + kind.name + "-" + std::to_string(write)), kind);
    const std::string when = "signal=KILL:when=" + std::to_string(reference.renameOrdinals[write - 1]);
    Child run(straced(when, gameArgs(game, dataDir)), dataDir.string() + ".out", dataDir.string() + ".log",
              true);
    while (run.traceLine()) {
    }
    const int code = run.wait();
    check(code == 128 + SIGKILL, what + ": the game was not killed (exit " + std::to_string(code) + ")");
    check(!temporaryFiles(dataDir).empty(),
          what + ": the kill left no temporary file, so it missed the write");

    // Before write `write` the file held the save after the write before it (or none, or the start save).
    std::optional<std::string> before;
    if (write >= 2) {
        before = reference.saves[write - 2];
    } else if (kind.startSave) {
        before = game::ToJson(*kind.startSave);
    }
    const bool exists = fs::exists(saveFile(dataDir));
    check(exists == before.has_value() && (!exists || bytesOf(saveFile(dataDir)) == *before),
          what + ": the save is not the one of the write before");

    Child restart({game, "--headless", "--frames", "1", "--data-dir", dataDir.string()},
                  dataDir.string() + ".restart.out", dataDir.string() + ".restart.log", false);
    check(restart.wait() == 0, what + ": a clean start afterwards failed");
    check(temporaryFiles(dataDir).empty(), what + ": a clean start left the killed write's temporary file");
    if (before) {
        check(bytesOf(saveFile(dataDir)) == *before, what + ": a clean start changed the save");
    } else {
        check(game::ParseSaveObject(bytesOf(saveFile(dataDir))).record == game::KitchenInitialRecord(),
              what + ": a clean start did not write the first-start record");
    }
}

int runStops(const std::string& game, const fs::path& dir, const std::string& kindName, int writes,
             const std::vector<int>& kills) {
    const RunKind kind = runKind(kindName);
    const auto began = std::chrono::steady_clock::now();
    const StopsResult reference = stops(game, dir, kind, writes);
    checkStops(kind, reference);
    const double stopSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    for (const int write : kills) {
        killAt(game, dir, kind, reference, write);
    }
    std::fprintf(stderr, "%s run: %zu save writes checked (%.1f s), %zu killed runs checked%s\n",
                 kind.name.c_str(), reference.saves.size(), stopSeconds, kills.size(),
                 failures ? "" : ": all consistent");
    return failures == 0 ? 0 : 1;
}

// --- bad files --------------------------------------------------------------------------------------------

int runBadFiles(const std::string& game, const fs::path& dir) {
    const fs::path dataDir = dir / "bad-files";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir / "SaveData");
    writeBytes(dataDir / "notifications.json", R"({"nextId":2,"notifications":[{"id":[1],"fireTimeMs":0}]})");
    check(::mkfifo(saveFile(dataDir).c_str(), 0600) == 0, "a FIFO could be made for the save");

    const auto began = std::chrono::steady_clock::now();
    // A start that waits on the FIFO never ends; a minute covers the slowest (sanitizer) build's start.
    Child run({game, "--headless", "--frames", "60", "--data-dir", dataDir.string()}, dir / "bad-files.out",
              dir / "bad-files.log", false);
    const int code = run.wait(60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const std::string log = bytesOf(dir / "bad-files.log");
    check(code == 0,
          "the game with bad files ran its 60 frames and exited 0 (exit " + std::to_string(code) + ")");
    check(log.find("notifications.json is not usable") != std::string::npos,
          "the notifications file's problem is logged");
    check(log.find("MyData.txt: not a regular file") != std::string::npos,
          "the FIFO save's problem is logged");
    check(fs::is_fifo(saveFile(dataDir)), "the FIFO is left where it is");
    check(!fs::exists(dataDir / "notifications.json") ||
              bytesOf(dataDir / "notifications.json").find("[1]") == std::string::npos,
          "the bad notifications file is kept aside");

    const fs::path fifo = dir / "input.fifo";
    fs::remove(fifo);
    ::mkfifo(fifo.c_str(), 0600);
    Child input(
        {game, "--headless", "--frames", "1", "--input", fifo.string(), "--data-dir", dataDir.string()},
        dir / "input-fifo.out", dir / "input-fifo.log", false);
    check(input.wait(60) == 2, "a FIFO as --input stops the start with exit code 2");
    std::fprintf(stderr, "bad files: the game ran 60 frames in %.2f s\n", seconds);
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Exit code for CTest's skip: the machine does not let strace trace (a container without ptrace).
constexpr int kSkipped = 77;

bool straceWorks() {
    return std::system("strace -f -qq -o /dev/null true >/dev/null 2>&1") == 0;
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 5 && args[0] == "stops") {
        if (!straceWorks()) {
            std::fprintf(stderr,
                         "skipped: strace cannot trace processes here (install strace; allow ptrace)\n");
            return kSkipped;
        }
        std::vector<int> kills;
        for (std::size_t i = 5; i < args.size(); ++i) {
            kills.push_back(std::stoi(args[i]));
        }
        fs::create_directories(args[2]);
        return runStops(fs::absolute(args[1]).string(), fs::absolute(args[2]), args[3], std::stoi(args[4]),
                        kills);
    }
    if (args.size() == 3 && args[0] == "bad-files") {
        fs::create_directories(args[2]);
        return runBadFiles(fs::absolute(args[1]).string(), fs::absolute(args[2]));
    }
    std::fprintf(stderr, "usage: kill-check stops GAME DIR payout|shopping N [K...] | bad-files GAME DIR\n");
    return 2;
}
