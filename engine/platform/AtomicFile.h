#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to "<file>.tmp", is synced,
// then renamed over the file and the folder synced, so a reader sees the old content or the
// new, never a mix; a crash leaves at most a stale ".tmp", which the next write replaces.
// A read never blocks and takes regular files only: a FIFO, a device or a link that leads out
// of the file's folder is refused, and so is a file larger than the reader's limit.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <functional>
#include <string>
#include <string_view>

namespace gh {

class AtomicFile {
public:
    enum class WriteResult {
        Written,
        Interrupted,  // the beforeReplace hook stopped the write: the old file is untouched
        Failed,
    };

    struct WriteOptions {
        // When set and the file exists, the old file is kept under this name (atomically
        // replacing what was there) just before the new one takes its place.
        std::filesystem::path keepPreviousAs;
        // Called once the temporary file is written and synced, before it replaces the file.
        // Returning false stops right there, as a crash at that moment would (tests).
        std::function<bool()> beforeReplace;
    };

    enum class ReadStatus {
        Ok,
        Missing,
        Failed,
        NotRegular,  // a FIFO, device, folder or a link out of the folder: not read
        TooLarge,    // larger than the limit: bytes holds the first `maxBytes`
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;
        std::string error;  // why a read failed
    };
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    static WriteResult Write(const std::filesystem::path& file, std::string_view bytes,
                             const WriteOptions& options = {}, std::string* error = nullptr);
    static ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes = kNoLimit);
    static std::filesystem::path TempPathOf(const std::filesystem::path& file);
};

}  // namespace gh
