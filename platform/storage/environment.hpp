#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads one environment variable; nullopt when it is not set. Injected so that start-up rules can be tested
// without touching the process environment.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The real process environment. Call from the main thread only (getenv is not safe against setenv).
EnvLookup processEnvironment();

// A fixed table, for tests.
EnvLookup fixedEnvironment(std::map<std::string, std::string, std::less<>> variables);

}  // namespace engine
