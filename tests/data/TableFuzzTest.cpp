#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "src/data/OxTable.h"
#include "src/data/TableBytesSource.h"
#include "tests/data/TableBytes.h"

namespace {

const std::set<std::string> kErrors = {"Invalid molven file", "Invalid molven version", "Invalid tag type",
                                       "Out of struct bound"};

// Reads `bytes`; records the error message, fails the test on anything but the four errors.
void ReadDamaged(const std::vector<std::uint8_t>& bytes, std::map<std::string, int>& outcomes) {
    auto table = std::make_shared<Table>();
    TableFileReader reader(bytes);
    try {
        table->Deserialize(reader);
        ++outcomes["ok"];
    } catch (const TableFileError& e) {
        ASSERT_TRUE(kErrors.count(e.what())) << e.what();
        ++outcomes[e.what()];
    } catch (const std::exception& e) {
        FAIL() << "unexpected exception: " << e.what();
    }
}

// Damaged files index duplicate keys by the hundred; keep those warnings off the console.
class QuietConsole {
public:
    QuietConsole() { gh::Log::SetConsoleEnabled(false); }
    ~QuietConsole() { gh::Log::SetConsoleEnabled(true); }
};

std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at)) | static_cast<std::uint32_t>(b.at(at + 1)) << 8 |
           static_cast<std::uint32_t>(b.at(at + 2)) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}

// The built file with only the first rows of each table, so that the runs over every byte stay
// short however many rows the game's tables hold.
std::vector<std::uint8_t> FirstRowsOf(const std::vector<std::uint8_t>& file, std::uint32_t rowsPerTable) {
    TableBytes out;
    std::size_t at = 4 + ReadU32(file, 0) + 4;  // header text and version
    out.bytes.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at));
    while (at + 4 <= file.size()) {
        const std::size_t nameAt = at + 4;
        const std::size_t countAt = nameAt + 4 + ReadU32(file, nameAt);
        const std::uint32_t count = ReadU32(file, countAt);
        std::size_t row = countAt + 4;
        out.bytes.insert(out.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                         file.begin() + static_cast<std::ptrdiff_t>(countAt));
        out.U32(std::min(count, rowsPerTable));
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t end = row + 4 + ReadU32(file, row);
            if (i < rowsPerTable)
                out.bytes.insert(out.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(row),
                                 file.begin() + static_cast<std::ptrdiff_t>(end));
            row = end;
        }
        at = row;
    }
    return out.bytes;
}

std::vector<std::uint8_t> RealTable() {
    auto bytes = ReadTableFileFromDir(GH_RES_DIR, "GameTableK1");
    EXPECT_TRUE(bytes.has_value()) << "the build writes GameTableK1 to " << GH_RES_DIR;
    return bytes ? FirstRowsOf(*bytes, 4) : std::vector<std::uint8_t>{};
}

}  // namespace

TEST(TableFuzz, TruncatedCopiesFailCleanly) {
    QuietConsole quiet;
    const auto good = RealTable();
    ASSERT_GT(good.size(), 100u);
    std::map<std::string, int> outcomes;
    ReadDamaged(good, outcomes);
    ASSERT_EQ(outcomes["ok"], 1);
    for (std::size_t n = 0; n < good.size(); ++n) {
        ReadDamaged(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)),
                    outcomes);
    }
    EXPECT_GT(outcomes["Out of struct bound"], 0);
    EXPECT_GT(outcomes["ok"], 1);  // a cut between two blocks is a shorter, valid file
}

TEST(TableFuzz, CorruptedWordsFailCleanly) {
    QuietConsole quiet;
    const auto good = RealTable();
    std::map<std::string, int> outcomes;
    const std::uint32_t words[] = {0xFFFFFFFFu, 0u, 0x006F0000u, 0x000B0001u};
    for (std::size_t at = 0; at + 4 <= good.size(); at += 7) {  // every alignment, in turn
        for (std::uint32_t w : words) {
            auto bytes = good;
            for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(w >> (8 * i));
            ReadDamaged(bytes, outcomes);
        }
    }
    EXPECT_GT(outcomes["Invalid tag type"], 0);
    EXPECT_GT(outcomes["Out of struct bound"], 0);
}

TEST(TableFuzz, RandomDamageFailsCleanly) {
    QuietConsole quiet;
    const auto good = RealTable();
    ASSERT_FALSE(good.empty());
    std::mt19937 random(20240611);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::map<std::string, int> outcomes;
    for (int round = 0; round < 4000; ++round) {
        auto bytes = good;
        const int edits = 1 + static_cast<int>(pick(6));
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            switch (pick(4)) {
                case 0:
                    bytes[pick(bytes.size())] = static_cast<std::uint8_t>(pick(256));
                    break;
                case 1:
                    bytes[pick(bytes.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
                    break;
                case 2: {  // drop a span
                    const std::size_t at = pick(bytes.size());
                    const std::size_t len = std::min(bytes.size() - at, 1 + pick(16));
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + len));
                    break;
                }
                default: {  // insert random bytes
                    const std::size_t at = pick(bytes.size());
                    std::vector<std::uint8_t> extra(1 + pick(8));
                    for (auto& b : extra) b = static_cast<std::uint8_t>(pick(256));
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
                }
            }
        }
        ReadDamaged(bytes, outcomes);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(outcomes["Out of struct bound"] + outcomes["Invalid tag type"], 0);
}
