#pragma once
// Engine log: three levels, any number of sinks. The default sink writes to stderr;
// tests capture lines with LogCapture.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gh {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Text that comes from outside (server replies, codes, messages), fit for one log line: at
    // most `maxBytes` of it (never half a character; the full length is noted after "..."),
    // with control characters, backslashes and bytes that are no UTF-8 written as escapes.
    static std::string Outside(std::string_view text, std::size_t maxBytes = 200);

    // Lines below this level are not written to stderr (sinks still see every line).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every log line while alive (test helper, also used by tools).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<LogLevel, std::string>> Lines() const;
    bool Contains(std::string_view text) const;  // any line containing text
    bool Has(LogLevel level, std::string_view exactLine) const;
    int Count(std::string_view text) const;      // lines containing text
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
    int sinkId_ = 0;
};

}  // namespace gh
