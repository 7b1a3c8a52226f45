#include "src/state/RecordWriter.h"

#include <utility>

#include "engine/platform/SaveStore.h"
#include "engine/platform/ThreadCrypto.h"

namespace {

// The worker's own store: a store is used from one thread. Made again when the folder or the
// password changes (tests point the saves elsewhere).
struct WorkerStore {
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

}  // namespace

RecordWriter& RecordWriter::Shared() {
    static RecordWriter writer;
    return writer;
}

RecordWriter::RecordWriter() : worker_([this] { Run(); }) {}

RecordWriter::~RecordWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void RecordWriter::Submit(gh::SaveSettings settings, std::string file, std::string key, std::string type,
                          gh::Json value) {
    {
        std::lock_guard lock(mutex_);
        if (pending_) ++results_.replaced;
        pending_ = Job{std::move(settings), std::move(file), std::move(key), std::move(type), std::move(value)};
    }
    wake_.notify_one();
}

void RecordWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

bool RecordWriter::Busy() {
    std::lock_guard lock(mutex_);
    return pending_.has_value() || writing_;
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
    WorkerStore store;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (!pending_) {
            if (stop_) return;
            continue;
        }
        Job job = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();

        std::string error;
        try {
            store.For(job.settings).SaveValue(job.file, job.key, job.type, std::move(job.value));
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The cipher state of this thread goes with each write: the library's exit clean-up may
        // come before this thread ends.
        gh::ReleaseThreadCrypto();

        lock.lock();
        writing_ = false;
        if (error.empty()) {
            ++results_.written;
        } else {
            ++results_.failed;
            results_.lastError = std::move(error);
        }
        if (!pending_) idle_.notify_all();
    }
}
