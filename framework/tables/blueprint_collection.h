#pragma once

#include "framework/tables/csv_reader.h"

#include <string>
#include <vector>

namespace framework {

using RawRows = std::vector<std::vector<std::string>>;

// A collection of records read row by row; also the type of a record's sub-table member.
class IBlueprintCollection {
public:
    virtual ~IBlueprintCollection() = default;
    // Reads one more row.
    virtual void Add(const CsvRow& row) = 0;
    virtual RawRows ToRawData(bool containHeader) const = 0;
    // Removes all records.
    virtual void CleanUp() = 0;
};

// A table filled from one CSV text.
class IGenericBlueprintReader {
public:
    virtual ~IGenericBlueprintReader() = default;
    // Clears the table and reads every row of the text. On a failure the rows read before it stay.
    virtual void DeserializeFromCsv(std::string_view rawCsv) = 0;
};

} // namespace framework
