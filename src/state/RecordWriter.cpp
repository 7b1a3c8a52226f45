#include "src/state/RecordWriter.h"

#include <utility>

#include "engine/platform/SaveStore.h"
#include "engine/platform/ThreadCrypto.h"

// The workers' store: used by one worker at a time, never by the frame thread; it keeps the
// derived cipher keys from one write to the next. Made again when the folder or the password
// changes (tests point the saves elsewhere).
struct RecordWriter::WorkerStore {
    std::unique_ptr<gh::SaveStore> store;
    std::filesystem::path folder;
    std::string password;
    std::uint32_t iterations = 0;

    gh::SaveStore& For(const gh::SaveSettings& settings) {
        if (!store || folder != settings.folder || password != settings.password ||
            iterations != settings.iterations) {
            store = std::make_unique<gh::SaveStore>(settings);
            folder = settings.folder;
            password = settings.password;
            iterations = settings.iterations;
        }
        return *store;
    }
};

RecordWriter& RecordWriter::Shared() {
    static RecordWriter writer;
    return writer;
}

RecordWriter::RecordWriter() : store_(std::make_unique<WorkerStore>()) {}

RecordWriter::~RecordWriter() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        worker = std::move(worker_);
    }
    if (worker.joinable()) worker.join();
}

void RecordWriter::Submit(gh::SaveSettings settings, std::string file, std::string key, std::string type,
                          gh::Json value) {
    auto held = std::make_shared<gh::Json>(std::move(value));
    Submit(std::move(settings), std::move(file), std::move(key), std::move(type),
           [held]() mutable { return std::move(*held); });
}

void RecordWriter::Submit(gh::SaveSettings settings, std::string file, std::string key, std::string type,
                          std::function<gh::Json()> serialise) {
    std::thread finished;
    {
        std::lock_guard lock(mutex_);
        if (pending_) ++results_.replaced;
        pending_ = Job{std::move(settings), std::move(file), std::move(key), std::move(type), std::move(serialise)};
        if (running_) return;  // the worker takes it after its current write
        running_ = true;
        finished = std::move(worker_);
        worker_ = std::thread([this] { Run(); });
    }
    if (finished.joinable()) finished.join();  // it has ended already
}

void RecordWriter::Wait() {
    std::thread finished;
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !running_; });
        finished = std::move(worker_);
    }
    if (finished.joinable()) finished.join();
}

bool RecordWriter::Busy() {
    std::lock_guard lock(mutex_);
    return running_;
}

RecordWriter::Results RecordWriter::Peek() {
    std::lock_guard lock(mutex_);
    return results_;
}

RecordWriter::Results RecordWriter::Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, Results{});
}

void RecordWriter::Run() {
    std::unique_lock lock(mutex_);
    while (pending_) {
        Job job = std::move(*pending_);
        pending_.reset();
        lock.unlock();

        std::string error;
        try {
            store_->For(job.settings).SaveValue(job.file, job.key, job.type, job.serialise());
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The cipher state of this thread goes with each write: the library's exit clean-up may
        // come before this thread ends.
        gh::ReleaseThreadCrypto();

        lock.lock();
        if (error.empty()) {
            ++results_.written;
        } else {
            ++results_.failed;
            results_.lastError = std::move(error);
        }
    }
    running_ = false;
    idle_.notify_all();
}
