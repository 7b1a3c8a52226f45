#include "src/data/OxTable.h"

#include "engine/core/Log.h"
#include "src/data/TableBytesSource.h"

std::shared_ptr<Table> OxTable::ReadTable(std::span<const std::uint8_t> bytes, std::string* error) {
    auto table = std::make_shared<Table>();
    TableFileReader reader(bytes);
    try {
        table->Deserialize(reader);
    } catch (const TableFileError& e) {
        if (error) *error = std::string(e.what()) + " at byte " + std::to_string(reader.Position());
        return nullptr;
    }
    return table;
}

bool OxTable::Init(std::string_view tableName) {
    const std::string prefix = "OxTable.Init(" + std::string(tableName) + "): ";
    const auto bytes = LoadTableBytes(tableName);
    if (!bytes) {
        gh::Log::Error(prefix + "table file not found; the previous table is kept");
        return false;
    }
    std::string error;
    auto table = ReadTable(*bytes, &error);
    if (!table) {
        gh::Log::Error(prefix + error + "; the previous table is kept");
        return false;
    }
    GameTable = std::move(table);
    return true;
}
