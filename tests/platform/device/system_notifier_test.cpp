/*
 * Checks how a desktop session bus is detected from environment values, and what showing a
 * notification does without one. The environment is passed in as a fixed table, so the results do
 * not depend on the session running the tests, and a socket bound in a temporary directory stands
 * for the bus.
 */
#include "platform/device/system_notifier.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/log.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace engine {
namespace {

// A listening socket named bus in dir, as a session bus leaves one.
class FakeBusSocket {
public:
    explicit FakeBusSocket(const std::filesystem::path& dir) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (dir / "bus").string();
        // Copies at most one byte less than the field holds; as address starts zeroed, the path
        // stays terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        // Binding is what creates the socket file. Nothing listens on it, so detection has to
        // succeed without a connection.
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~FakeBusSocket() { ::close(fd_); }
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

TEST(SystemNotifier, TheSessionBusIsFoundByItsAddressOrItsUsualSocket) {
    testing::TempDataDir dir;
    const std::string runtimeDir = dir.path().string();
    EXPECT_TRUE(sessionBusReachable(fixedEnvironment({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/x"}})));
    // A variable that is set but empty counts as no address.
    EXPECT_FALSE(sessionBusReachable(fixedEnvironment({{"DBUS_SESSION_BUS_ADDRESS", ""}})));
    EXPECT_FALSE(sessionBusReachable(fixedEnvironment({})));
    EXPECT_FALSE(sessionBusReachable(fixedEnvironment({{"XDG_RUNTIME_DIR", runtimeDir}}))) << "no socket yet";
    FakeBusSocket bus(dir.path());
    ASSERT_TRUE(bus.bound());
    EXPECT_TRUE(sessionBusReachable(fixedEnvironment({{"XDG_RUNTIME_DIR", runtimeDir}})));
}

// On a machine with no desktop session the notification is not shown, and nothing is reported as wrong.
TEST(SystemNotifier, WithoutASessionBusNothingIsShownAndNoErrorIsLogged) {
    LogCapture log;
    FreedesktopNotifier notifier("Pancake Diner", fixedEnvironment({}));
    EXPECT_FALSE(notifier.show("We miss you!", "lets pancake and chill"));
    for (const LogLine& line : log.lines()) {
        // Lines below Warning are allowed, so the notifier may still note that it showed nothing.
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }
}

}  // namespace
}  // namespace engine
