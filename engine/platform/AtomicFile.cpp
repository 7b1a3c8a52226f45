/*
 * Replaces whole files through a temporary file and a rename, and reads them with checks on type
 * and size. Write keeps a strict order: sync the new bytes, run the hook, keep the old content if
 * asked, rename, sync the folder. The temporary name is fixed for each target, so writes to one
 * file must not overlap. KeepPrevious falls back on Read and WriteSynced where a hard link cannot
 * be made.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace gh {
namespace {

// Applies when open creates the temporary file; the rename then carries that file's mode over to
// the target, whatever mode the old file had.
constexpr mode_t kFileMode = 0600;  // the player's files are private

// Reads errno, so callers build the text before close or unlink can overwrite it.
std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all bytes to a new file and syncs it.
bool WriteSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        error = ErrnoText("cannot create", path);
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // A write may take only part of the data: of 100000 bytes it may accept 65536, leaving 34464
    // for the next round. A result of 0 counts as failure, so the loop cannot spin; empty input
    // skips it and leaves an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = ErrnoText("cannot write", path);
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Must succeed before the rename, or a crash could leave the final name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        error = ErrnoText("cannot sync", path);
        ::close(fd);
        return false;
    }
    // Some file systems report a late write error only on close, so this too fails the write.
    if (::close(fd) != 0) {
        error = ErrnoText("cannot close", path);
        return false;
    }
    return true;
}

// Makes the rename itself durable, since the name lives in the folder. Errors are ignored: the new
// file is already in place by then.
void SyncFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes `keep` hold the current content of `file`, replacing `keep` atomically.
bool KeepPrevious(const std::filesystem::path& file, const std::filesystem::path& keep, std::string& error) {
    // The link is made under a staging name because link refuses an existing target, while rename
    // replaces one in a single step. Both names then share the old content, and it stays under
    // `keep` when Write renames the new file over `file`.
    std::filesystem::path staged = AtomicFile::TempPathOf(keep);
    ::unlink(staged.c_str());
    if (::link(file.c_str(), staged.c_str()) != 0) {
        // No hard links here: copy instead.
        AtomicFile::ReadResult old = AtomicFile::Read(file);
        if (old.status != AtomicFile::ReadStatus::Ok) {
            error = old.error;
            return false;
        }
        if (!WriteSynced(staged, old.bytes, error)) return false;
    }
    if (::rename(staged.c_str(), keep.c_str()) != 0) {
        error = ErrnoText("cannot rename", staged);
        ::unlink(staged.c_str());
        return false;
    }
    return true;
}

// Whether `path` lies inside `folder` (both canonical).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path components: from /a/b, the path /a/b/c gives "c" and is inside, /a/bc
    // gives "../bc" and is not, and the folder itself gives ".".
    std::filesystem::path rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::filesystem::path AtomicFile::TempPathOf(const std::filesystem::path& file) {
    // Appended, not swapped for the extension: save.dat becomes save.dat.tmp. Staying in the same
    // folder keeps the rename within one directory.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    return tmp;
}

AtomicFile::WriteResult AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes,
                                          const WriteOptions& options, std::string* error) {
    std::string why;
    std::filesystem::path tmp = TempPathOf(file);
    if (!WriteSynced(tmp, bytes, why)) {
        ::unlink(tmp.c_str());
        if (error) *error = why;
        return WriteResult::Failed;
    }
    // Leaves the temporary file behind and `error` unset.
    if (options.beforeReplace && !options.beforeReplace()) return WriteResult::Interrupted;
    if (!options.keepPreviousAs.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec) && !KeepPrevious(file, options.keepPreviousAs, why)) {
            // The new content still goes in; only the copy of the old one is missing.
            Log::Warning("Could not keep the previous " + file.filename().string() + ": " + why);
        }
    }
    // If this fails the old file still stands, though keepPreviousAs may already hold its content.
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        why = ErrnoText("cannot rename", tmp);
        ::unlink(tmp.c_str());
        if (error) *error = why;
        return WriteResult::Failed;
    }
    SyncFolder(file);
    return WriteResult::Written;
}

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    ReadResult result;
    // Never blocks (a FIFO), never follows a link out of the file's folder, reads regular files only.
    std::filesystem::path target = file;
    // With O_NOFOLLOW a link as the last component fails with ELOOP, which leads to the folder
    // check below.
    int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP) {
        std::error_code ec;
        std::filesystem::path resolved = std::filesystem::canonical(file, ec);
        std::filesystem::path folder = std::filesystem::canonical(
            file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), ec);
        // A dangling link leaves `resolved` empty. That needs its own test, because the second
        // canonical call resets `ec` when it succeeds.
        if (ec || resolved.empty() || !Inside(resolved, folder)) {
            result.status = ReadStatus::NotRegular;
            result.error = file.string() + " is a link that leads out of its folder";
            return result;
        }
        target = resolved;
        // The resolved path should no longer end in a link; if one has appeared since, this open
        // fails and the result is NotRegular.
        fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    }
    if (fd < 0) {
        if (errno == ENOENT) {
            result.status = ReadStatus::Missing;
        } else if (errno == ELOOP || errno == ENXIO) {
            result.status = ReadStatus::NotRegular;
            result.error = file.string() + " is not a regular file";
        } else {
            result.status = ReadStatus::Failed;
            result.error = ErrnoText("cannot open", file);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.status = ReadStatus::Failed;
        result.error = ErrnoText("cannot read", file);
        ::close(fd);
        return result;
    }
    // Tested on the open descriptor, so the file checked is the file read. Folders are caught
    // here, since opening one for reading succeeds.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::NotRegular;
        result.error = file.string() + " is not a regular file";
        return result;
    }
    // Only saves reallocations; the loop reads to the real end even if the size changes meanwhile.
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) <= maxBytes)
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        // With a limit of 100000, a first read of 65536 leaves room for 34464; once that is used,
        // the one-byte probe decides between Ok and TooLarge. A limit of 0 probes at once, so an
        // empty file is still Ok.
        std::size_t room = maxBytes - std::min(maxBytes, result.bytes.size());
        if (room == 0) {
            // One byte more tells a file of exactly the limit from a larger one.
            char extra;
            ssize_t n = ::read(fd, &extra, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                ::close(fd);
                result.status = ReadStatus::TooLarge;
                result.error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
                return result;  // bytes holds the first maxBytes
            }
            break;
        }
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Bytes read before the error stay in the result, so callers must look at the status
            // first.
            result.status = ReadStatus::Failed;
            result.error = ErrnoText("cannot read", file);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

}  // namespace gh
