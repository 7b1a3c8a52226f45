#pragma once
// Holds the current map's Table. Every map load reads that map's table file into a new Table and makes
// it current only once the whole file has been read: a missing or damaged file is logged and the
// previous Table stays.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "src/data/Table.h"
#include "src/framework/OxSingleton.h"

class OxTable : public Oxbow::OxSingleton<OxTable> {
public:
    // The current tables; never null (empty until the first load).
    std::shared_ptr<Table> GameTable = std::make_shared<Table>();

    // Loads the table file of that name ("GameTableK1", "GameTableK2") and makes it GameTable.
    // False, with an error logged and GameTable unchanged, when the file is missing or damaged.
    bool Init(std::string_view tableName);
    bool Init() { return Init("GameTableK"); }

    // Reads a whole table file into a new Table; null when it is damaged, with the reader's message
    // and the byte position in `error`.
    static std::shared_ptr<Table> ReadTable(std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);

private:
    friend class Oxbow::OxSingleton<OxTable>;
    OxTable() = default;
};
