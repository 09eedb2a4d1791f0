/*
 * Looks up a named cell in two steps, column name to index and index to cell, and logs which step
 * failed instead of throwing. A cell that exists but is empty is returned without a log entry.
 */
#include "framework/tables/csv_helper.h"

#include "engine/log/log.h"

namespace framework::CsvHelper {

std::string GetField(const CsvRow& row, std::string_view name) {
    auto index = row.Header().IndexOf(name);
    std::optional<std::string_view> cell;
    std::string failure;
    if (!index) {
        failure = "Field with name '" + std::string(name) + "' does not exist.";
    } else if (!(cell = row.Cell(*index))) {
        failure = "Field at index '" + std::to_string(*index) + "' does not exist.";
    }
    if (!cell) {
        engine::log::error("GetField - " + std::string(name) + ":" + failure);
        return {};
    }
    return std::string(*cell);
}

} // namespace framework::CsvHelper
