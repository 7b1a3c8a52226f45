#pragma once
// The gearhaven command line: what a run does, read from the arguments, or a message saying
// what is wrong with them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace gearhaven {

struct AppOptions {
    bool headless = false;                  // --headless
    std::optional<double> seconds;          // --seconds N: stop after N seconds of game time
    int speed = 1;                          // --speed K: headless fixed steps per wall-clock frame
    bool unpaced = false;                   // --speed max: headless steps back to back, no waiting
    std::optional<std::string> dataDir;     // --data-dir DIR
    std::optional<std::string> server;      // --server URL
    std::optional<std::string> screenshot;  // --screenshot FILE
    double at = 1.0;                        // --at SECONDS: when the screenshot is taken
    std::optional<gh::LogLevel> logLevel;   // --log-level info|warning|error
    std::optional<std::string> devScene;    // --dev-scene NAME: a developer scene instead of the game
    bool help = false;                      // --help
};

// The longest --seconds or --at accepted: a year of game time.
inline constexpr double kMaxRunSeconds = 365.0 * 24.0 * 3600.0;

struct CommandLineResult {
    AppOptions options;
    std::string error;  // empty when the arguments are good
    bool ok() const { return error.empty(); }
};

// `args` without the program name. Options take their value as the next argument (one that
// does not start with "--") or after "=" (--seconds=30).
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// An http or https address with a host (and, if given, a port from 1 to 65535).
bool IsServerUrl(std::string_view url);

// What `gearhaven --help` prints.
std::string UsageText();

}  // namespace gearhaven
