#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace gearhaven {

namespace {

constexpr int kMaxSpeed = 10000;

bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseWhole(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A scene name that cannot leave its folder: letters, digits, '-' and '_' only.
bool IsPlainName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace

bool IsServerUrl(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    std::string lower = Lower(url.substr(0, 8));
    std::size_t schemeEnd = lower.starts_with("http://") ? 7 : lower.starts_with("https://") ? 8 : 0;
    if (schemeEnd == 0) return false;
    std::string_view rest = url.substr(schemeEnd);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority, port;
    if (authority.starts_with('[')) {  // [v6 address]
        auto close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return false;
            port = after.substr(1);
            if (port.empty()) return false;
        }
    } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty()) return false;
    }
    if (host.empty()) return false;
    if (!port.empty()) {
        int p = 0;
        if (!ParseWhole(port, p) || p < 1 || p > 65535) return false;
    }
    return true;
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    AppOptions& o = r.options;
    bool atGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg == "-h") {
            o.help = true;
            return r;
        }
        if (arg.starts_with("--")) {
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
        } else {
            r.error = "unexpected argument '" + std::string(arg) + "'";
            return r;
        }
        // The value of an option that takes one.
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
                out = args[++i];
            } else {
                r.error = std::string(name) + " needs a value";
                return false;
            }
            if (out.empty()) {
                r.error = std::string(name) + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&] {
            if (!inlineValue) return true;
            r.error = std::string(name) + " takes no value";
            return false;
        };

        std::string_view v;
        if (name == "--help") {
            o.help = true;
            return r;
        } else if (name == "--headless") {
            if (!flag()) return r;
            o.headless = true;
        } else if (name == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseNumber(v, s) || s <= 0) {
                r.error = "--seconds: '" + std::string(v) + "' is not a number of seconds greater than 0";
                return r;
            }
            if (s > kMaxRunSeconds) {
                r.error = "--seconds: '" + std::string(v) + "' is more than the most, " +
                          std::to_string(static_cast<long long>(kMaxRunSeconds)) + " (a year of game time)";
                return r;
            }
            o.seconds = s;
        } else if (name == "--speed") {
            if (!value(v)) return r;
            if (v == "max") {
                o.unpaced = true;
                continue;
            }
            int k = 0;
            if (!ParseWhole(v, k) || k < 1 || k > kMaxSpeed) {
                r.error = "--speed: '" + std::string(v) + "' is not a whole number from 1 to " +
                          std::to_string(kMaxSpeed) + ", nor max";
                return r;
            }
            o.speed = k;
            o.unpaced = false;
        } else if (name == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = std::string(v);
        } else if (name == "--server") {
            if (!value(v)) return r;
            if (!IsServerUrl(v)) {
                r.error = "--server: '" + std::string(v) + "' is not an http or https address with a host";
                return r;
            }
            o.server = std::string(v);
        } else if (name == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = std::string(v);
        } else if (name == "--at") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseNumber(v, s) || s < 0) {
                r.error = "--at: '" + std::string(v) + "' is not a number of seconds (0 or more)";
                return r;
            }
            if (s > kMaxRunSeconds) {
                r.error = "--at: '" + std::string(v) + "' is more than the most, " +
                          std::to_string(static_cast<long long>(kMaxRunSeconds)) + " (a year of game time)";
                return r;
            }
            o.at = s;
            atGiven = true;
        } else if (name == "--dev-scene") {
            if (!value(v)) return r;
            if (!IsPlainName(v)) {
                r.error = "--dev-scene: '" + std::string(v) + "' is not a scene name (letters, digits, - and _)";
                return r;
            }
            o.devScene = std::string(v);
        } else if (name == "--log-level") {
            if (!value(v)) return r;
            if (v == "info") {
                o.logLevel = gh::LogLevel::Info;
            } else if (v == "warning") {
                o.logLevel = gh::LogLevel::Warning;
            } else if (v == "error") {
                o.logLevel = gh::LogLevel::Error;
            } else {
                r.error = "--log-level: '" + std::string(v) + "' is not one of info, warning, error";
                return r;
            }
        } else {
            r.error = "unknown option '" + std::string(name) + "'";
            return r;
        }
    }
    if (atGiven && !o.screenshot) r.error = "--at needs --screenshot";
    return r;
}

std::string UsageText() {
    return "Usage: gearhaven [options]\n"
           "Starts the game in a window, or headless when there is no display.\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window (the default when no display is available)\n"
           "  --seconds N         stop after N seconds of game time (N x 60 fixed steps), at most 31536000\n"
           "  --speed K           headless: K fixed steps per wall-clock frame, 1 to 10000 (fast-forward)\n"
           "  --speed max         headless: steps back to back with no waiting, as fast as the machine can\n"
           "  --data-dir DIR      keep saves and settings in DIR (default $XDG_DATA_HOME/gearhaven)\n"
           "  --server URL        the report server, an http:// or https:// address (default: the\n"
           "                      GEARHAVEN_SERVER setting, else none)\n"
           "  --screenshot FILE   write a PNG picture of the game to FILE and exit\n"
           "  --at SECONDS        when the screenshot is taken, in seconds of game time (default 1)\n"
           "  --log-level LEVEL   the least important log lines shown: info, warning or error\n"
           "  --dev-scene NAME    start the developer scene NAME of content/scenes/dev/ instead of the game\n"
           "                      (saves go to a scratch folder unless --data-dir is given)\n"
           "  --help              show this text\n"
           "\n"
           "Headless runs print a status line every 5 seconds of game time.\n"
           "In a window, F3 shows the names of world objects.\n";
}

}  // namespace gearhaven
