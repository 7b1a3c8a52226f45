#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace gearhaven {
namespace {

TEST(CommandLineTest, GoodArguments) {
    auto r = ParseCommandLine({"--headless", "--seconds", "30", "--speed=8", "--data-dir", "/tmp/d",
                               "--server", "https://example.test", "--screenshot", "shot.png", "--at", "2.5",
                               "--log-level", "warning"});
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seconds, 30.0);
    EXPECT_EQ(o.speed, 8);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.server, "https://example.test");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(o.at, 2.5);
    EXPECT_EQ(o.logLevel, gh::LogLevel::Warning);
    EXPECT_FALSE(o.help);

    auto none = ParseCommandLine({});
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.seconds);
    EXPECT_EQ(none.options.speed, 1);
    EXPECT_FALSE(none.options.screenshot);

    auto shot = ParseCommandLine({"--screenshot=a.png"});
    ASSERT_TRUE(shot.ok());
    EXPECT_DOUBLE_EQ(shot.options.at, 1.0) << "the default moment";
    EXPECT_TRUE(ParseCommandLine({"--at", "0", "--screenshot", "a.png"}).ok()) << "any order";
}

TEST(CommandLineTest, SpeedMaxRunsUnpacedAndLimitsAtTheMostAreTaken) {
    auto r = ParseCommandLine({"--speed", "max", "--seconds", "31536000"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.unpaced);
    EXPECT_EQ(r.options.seconds, kMaxRunSeconds);
    auto later = ParseCommandLine({"--speed=max", "--speed", "20"});
    ASSERT_TRUE(later.ok());
    EXPECT_FALSE(later.options.unpaced) << "the last --speed counts";
    EXPECT_EQ(later.options.speed, 20);
    EXPECT_FALSE(ParseCommandLine({"--speed", "7"}).options.unpaced);

    for (const char* url : {"http://localhost:8080/api", "https://[::1]:443/x?y#z", "HTTPS://Example.test",
                            "http://user@host/path", "http://10.0.0.1"})
        EXPECT_TRUE(ParseCommandLine({"--server", url}).ok()) << url;
}

TEST(CommandLineTest, HelpWinsOverEverythingAfterIt) {
    auto r = ParseCommandLine({"--help", "--bogus"});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.help);
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"game.sav"}, "unexpected argument 'game.sav'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds="}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "--seconds: 'abc' is not a number of seconds greater than 0"},
        {{"--seconds", "0"}, "--seconds: '0' is not a number of seconds greater than 0"},
        {{"--seconds", "-3"}, "--seconds: '-3' is not"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not"},
        {{"--seconds", "5s"}, "--seconds: '5s' is not"},
        {{"--speed", "0"}, "--speed: '0' is not a whole number from 1 to 10000"},
        {{"--speed", "2.5"}, "--speed: '2.5' is not a whole number"},
        {{"--speed", "99999"}, "--speed: '99999' is not"},
        {{"--at", "-1", "--screenshot", "a.png"}, "--at: '-1' is not a number of seconds (0 or more)"},
        {{"--at", "3"}, "--at needs --screenshot"},
        {{"--log-level", "debug"}, "--log-level: 'debug' is not one of info, warning, error"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--server", "--headless"}, "--server needs a value"},  // the next option is not its value
        // Limits that would never come are refused.
        {{"--seconds", "1e308"}, "--seconds: '1e308' is more than the most, 31536000"},
        {{"--seconds", "18446744073709551616"}, "--seconds: '18446744073709551616' is more than the most"},
        {{"--seconds", "31536000.5"}, "is more than the most"},
        {{"--at", "1e308", "--screenshot", "a.png"}, "--at: '1e308' is more than the most"},
        {{"--speed", "maximum"}, "--speed: 'maximum' is not a whole number from 1 to 10000, nor max"},
        // The report server is an http or https address with a host.
        {{"--server", "ftp://example.test"}, "--server: 'ftp://example.test' is not an http or https address"},
        {{"--server", "example.test"}, "is not an http or https address"},
        {{"--server", "http://"}, "is not an http or https address"},
        {{"--server", "https:///path"}, "is not an http or https address"},
        {{"--server", "http://:8080"}, "is not an http or https address"},
        {{"--server", "http://user@"}, "is not an http or https address"},
        {{"--server", "http://host:0"}, "is not an http or https address"},
        {{"--server", "http://host:65536"}, "is not an http or https address"},
        {{"--server", "http://host:"}, "is not an http or https address"},
        {{"--server", "http://ho st"}, "is not an http or https address"},
        {{"--server", "http://host\n"}, "is not an http or https address"},
        {{"--server", "http://[::1"}, "is not an http or https address"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.message), std::string::npos) << "got: " << r.error;
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    std::string usage = UsageText();
    for (const char* option : {"--headless", "--seconds N", "--speed K", "--speed max", "--data-dir DIR", "--server URL",
                               "--screenshot FILE", "--at SECONDS", "--log-level LEVEL", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace gearhaven
