#pragma once
// Writes save records off the frame thread. The frame hands over a snapshot of the record (a copy
// that shares nothing with the live record, or its JSON value); a worker thread enciphers and writes it through its own save store, one write
// at a time. The worker lives only while there is something to write (it ends, with whatever the
// cipher library keeps per thread, once the last record is written). A record handed over while an older one still waits replaces it (the newest wins).
// Wait() blocks until nothing waits or is being written: a pause, the quit and a map change call
// it, so the file is complete before the app may be killed or the next map reads it. A write that
// fails leaves the previous file in place (the store writes whole files atomically); the next
// save writes again.
//
//     auto copy = std::make_shared<SaveSceneDomain>(record.Snapshot());
//     RecordWriter::Shared().Submit(settings, "ghvn", "qorv123", "SaveSceneDomain",
//                                   [copy] { return gh::ToJson(*copy); });
//     RecordWriter::Shared().Wait();

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Json.h"
#include "engine/platform/SaveSettings.h"

class RecordWriter {
public:
    struct Results {
        std::uint64_t written = 0;   // writes that reached the file
        std::uint64_t failed = 0;    // writes that did not
        std::uint64_t replaced = 0;  // records dropped for a newer one before they were written
        std::string lastError;       // why the last failed write failed
    };

    // The writer of the whole program.
    static RecordWriter& Shared();

    RecordWriter();
    ~RecordWriter();  // finishes what was handed over
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Queues `value` (a record of JSON type name `type`) for key `key` of record file `file`.
    void Submit(gh::SaveSettings settings, std::string file, std::string key, std::string type, gh::Json value);
    // The same with the record's serialisation left to the worker: `serialise` must only read
    // data that nothing else changes (a snapshot it owns).
    void Submit(gh::SaveSettings settings, std::string file, std::string key, std::string type,
                std::function<gh::Json()> serialise);
    // Blocks until every record handed over has been written or has failed.
    void Wait();
    // True while a record waits or is being written.
    bool Busy();
    // The counts so far; Take also resets them (the caller logs what happened).
    Results Peek();
    Results Take();

private:
    struct Job {
        gh::SaveSettings settings;
        std::string file, key, type;
        std::function<gh::Json()> serialise;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable idle_;  // the worker has written everything and ends
    std::optional<Job> pending_;
    bool running_ = false;  // a worker is on its way (writing or about to take the pending record)
    struct WorkerStore;
    std::unique_ptr<WorkerStore> store_;
    Results results_;
    std::thread worker_;
};
