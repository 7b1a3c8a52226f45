#include "app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "app/AppModules.h"
#include "app/GameEntry.h"
#include "app/StatusLine.h"
#include "engine/backend_sdl/SdlFrontEnd.h"
#include "engine/core/Core.h"
#include "engine/platform/DataDir.h"
#include "src/services/GameServices.h"

namespace gearhaven {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxStepsPerDisplayFrame = 5;  // a slow frame catches up at most this far
constexpr double kMaxFrameSeconds = 0.25;
constexpr double kTimeEpsilon = 1e-6;

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int) {
    g_stopSignal = 1;
}

// Installs the stop handlers for one run and puts the old ones back after it.
class StopSignals {
public:
    StopSignals() {
        g_stopSignal = 0;
        int_ = std::signal(SIGINT, OnStopSignal);
        term_ = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, int_);
        std::signal(SIGTERM, term_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*int_)(int) = SIG_DFL;
    void (*term_)(int) = SIG_DFL;
};

std::string Seconds(double s) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << s;
    return o.str();
}

class Run {
public:
    Run(const AppOptions& options, const AppIo& io)
        : options_(options),
          out_(io.out ? *io.out : std::cout),
          err_(io.err ? *io.err : std::cerr),
          io_(io) {}

    int Execute() {
        if (options_.logLevel) gh::Log::SetConsoleLevel(*options_.logLevel);
        if (options_.devScene && !options_.dataDir) {
            // A developer scene never touches the player's files.
            std::error_code ec;
            std::filesystem::path dir = std::filesystem::temp_directory_path(ec) /
                                        ("gearhaven-dev-" + std::to_string(static_cast<long long>(::getpid())));
            if (ec || !gh::DataDir::Ensure(dir)) {
                err_ << "gearhaven: cannot make a scratch data folder for the developer scene\n";
                return 1;
            }
            gh::DataDir::Set(dir);
        }
        if (options_.dataDir) {
            std::error_code ec;
            std::filesystem::path dir = std::filesystem::absolute(*options_.dataDir, ec);
            if (ec || !gh::DataDir::Ensure(dir)) {
                err_ << "gearhaven: cannot use the data folder " << *options_.dataDir << "\n";
                return 1;
            }
            gh::DataDir::Set(dir);
        }

        gh::Engine engine;
        RegisterAllModules(engine);
        GameServices::Install(
            engine, GameServices::Parts::ForDesktop(GameServices::ServerAddressSetting(
                        options_.server ? std::optional<std::string_view>(*options_.server) : std::nullopt)));
        std::unique_ptr<gh::SdlFrontEnd> window = OpenWindow(engine);
        window_ = window.get();
        if (window && (options_.speed != 1 || options_.unpaced))
            gh::Log::Warning(
                "gearhaven: --speed applies to headless runs only; the window runs in real time");

        if (options_.devScene) {
            if (!DevSceneEntry(engine, *options_.devScene)) {
                err_ << "gearhaven: no developer scene '" << *options_.devScene << "' in content/scenes/dev\n";
                return 2;
            }
        } else {
            GameEntry(engine);
        }
        int code = window ? RunWindow(engine, *window) : RunHeadless(engine);
        window_ = nullptr;
        window.reset();
        return code;
    }

private:
    std::unique_ptr<gh::SdlFrontEnd> OpenWindow(gh::Engine& engine) {
        if (options_.headless || !io_.allowWindow) return nullptr;
        if (!DisplayNamed()) {
            gh::Log::Info("gearhaven: no display; running headless");
            return nullptr;
        }
        std::string error;
        auto fe = gh::SdlFrontEnd::Create(engine, {}, &error);
        if (!fe)
            gh::Log::Info("gearhaven: no window (" + error + "); running headless");
        else
            gh::Log::Info("gearhaven: window of " + std::to_string(fe->outputWidth()) + "x" +
                          std::to_string(fe->outputHeight()) + " pixels");
        return fe;
    }

    // One fixed step; true when the run should end after it.
    bool StepOnce(gh::Engine& engine) {
        engine.Step(kFixedStep);
        ++frames_;
        simulated_ = frames_ * static_cast<double>(kFixedStep);
        if (statusLines_ && simulated_ + kTimeEpsilon >= nextStatus_) {
            nextStatus_ += kStatusInterval;
            out_ << "gearhaven [" << Seconds(simulated_) << " s] " << StatusLine(engine) << std::endl;
        }
        if (options_.screenshot && simulated_ + kTimeEpsilon >= options_.at) {
            screenshotOk_ = TakeScreenshot(engine);
            return true;
        }
        if (options_.seconds && simulated_ + kTimeEpsilon >= *options_.seconds) return true;
        return engine.quitRequested() || g_stopSignal != 0;
    }

    // From the window when there is one, else drawn off-screen at the game's screen size.
    bool TakeScreenshot(gh::Engine& engine) {
        if (window_) return SaveScreenshot(*window_);
        gh::SdlFrontEndSettings s;
        s.target = gh::SdlFrontEndSettings::Target::Offscreen;
        s.audio = false;
        s.events = false;
        std::string error;
        auto fe = gh::SdlFrontEnd::Create(engine, s, &error);
        if (!fe) {
            err_ << "gearhaven: no picture can be drawn (" << error << ")\n";
            return false;
        }
        fe->Draw();
        return SaveScreenshot(*fe);
    }

    bool SaveScreenshot(gh::SdlFrontEnd& fe) {
        if (!fe.SaveScreenshot(*options_.screenshot)) {
            err_ << "gearhaven: the screenshot cannot be written to " << *options_.screenshot << "\n";
            return false;
        }
        out_ << "gearhaven: screenshot at " << Seconds(simulated_) << " s written to " << *options_.screenshot
             << " (" << fe.outputWidth() << "x" << fe.outputHeight() << ")" << std::endl;
        return true;
    }

    // The quit notice reaches the game in one more frame (saves on the way out).
    void Finish(gh::Engine& engine, bool quitPosted) {
        if (engine.quitRequested()) return;
        if (!quitPosted) engine.PostApplicationQuit();
        engine.Step(kFixedStep);
    }

    int ExitCode() const { return options_.screenshot && !screenshotOk_ ? 1 : 0; }

    int RunHeadless(gh::Engine& engine) {
        statusLines_ = true;
        nextStatus_ = kStatusInterval;
        StopSignals signals;
        if (!options_.seconds && !options_.screenshot)
            out_ << "gearhaven: running headless; a status line every " << Seconds(kStatusInterval)
                 << " s of game time; Ctrl+C stops" << std::endl;
        const auto start = Clock::now();
        long long wallFrames = 0;
        bool done = false;
        if (options_.unpaced) {
            while (!done) done = StepOnce(engine);  // back to back, no waiting
        }
        while (!done) {
            for (int k = 0; k < options_.speed && !done; ++k) done = StepOnce(engine);
            ++wallFrames;
            if (io_.pace && !done)
                std::this_thread::sleep_until(
                    start + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(wallFrames * static_cast<double>(kFixedStep))));
        }
        Finish(engine, false);
        return ExitCode();
    }

    int RunWindow(gh::Engine& engine, gh::SdlFrontEnd& window) {
        StopSignals signals;
        auto last = Clock::now();
        double owed = 0.0;
        bool done = false;
        while (!done) {
            const auto frameStart = Clock::now();
            window.PumpEvents();
            if (window.closeRequested()) break;
            owed += std::min(kMaxFrameSeconds, std::chrono::duration<double>(frameStart - last).count());
            last = frameStart;
            int steps = 0;
            while (owed >= kFixedStep && steps < kMaxStepsPerDisplayFrame && !done) {
                done = StepOnce(engine);
                owed -= kFixedStep;
                ++steps;
            }
            if (steps == kMaxStepsPerDisplayFrame) owed = 0.0;  // too slow: let the backlog go
            window.PlayAudio();
            // One picture per new game state: never two of the same step.
            if (steps > 0) window.Draw();
            // Wait until the next step falls due (a synced present may already have waited).
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(kFixedStep - owed)));
        }
        Finish(engine, window.closeRequested());
        window.PlayAudio();
        return ExitCode();
    }

    const AppOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    AppIo io_;
    gh::SdlFrontEnd* window_ = nullptr;
    long long frames_ = 0;
    double simulated_ = 0.0;
    bool statusLines_ = false;
    double nextStatus_ = kStatusInterval;
    bool screenshotOk_ = false;
};

}  // namespace

bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

int RunApp(const AppOptions& options, const AppIo& io) {
    return Run(options, io).Execute();
}

int AppMain(const std::vector<std::string>& args, const AppIo& io) {
    std::ostream& out = io.out ? *io.out : std::cout;
    std::ostream& err = io.err ? *io.err : std::cerr;
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        err << "gearhaven: " << parsed.error << "\nTry 'gearhaven --help' for the options.\n";
        return 2;
    }
    if (parsed.options.help) {
        out << UsageText();
        return 0;
    }
    return RunApp(parsed.options, io);
}

}  // namespace gearhaven
