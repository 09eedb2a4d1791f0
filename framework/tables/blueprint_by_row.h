/*
 * Holds table records in memory, in one class that finds them by key and one that only lists them.
 * Add must get the rows in text order, because a continuation row extends the record read just
 * before it. The keyed class keeps its records in a vector and a KeyIndex of positions into that
 * vector, so the two must change together. Converting single records from and to rows is left to
 * BlueprintRecordReader.
 */
#pragma once

#include "framework/tables/blueprint_record_reader.h"
#include "framework/tables/key_index.h"

#include <fmt/format.h>
#include <string>
#include <utility>
#include <vector>

namespace framework {

// Records keyed by the key column, kept in row order (enumeration gives the key-record pairs as the text lists them).
template <class Key, class Record>
class BlueprintByRow : public IBlueprintCollection {
public:
    using value_type = std::pair<Key, Record>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    BlueprintByRow() : blueprintRecordReader(FullTypeName<BlueprintByRow>()) {}

    void Add(const CsvRow& row) override {
        // A continuation row belongs to the last record; one that comes before any record is
        // dropped without an error.
        if (blueprintRecordReader.IsContinuation(row)) {
            if (!records.empty()) {
                blueprintRecordReader.AddContinuationRow(row, records.back().second);
            }
            return;
        }
        // The record is read where it will stay; a row that fails leaves nothing behind.
        auto& entry = records.emplace_back();
        try {
            blueprintRecordReader.ReadInto(row, entry.second);
            // The key must be in the entry before the insert, since the index is given a position
            // and keyOf reads the key from there. The third record, for example, goes in at
            // position 2. A false result means the key is taken.
            entry.first = blueprintRecordReader.template ReadKey<Key>(row, entry.second);
            if (!index.insert(entry.first, records.size() - 1, keyOf())) {
                throw DuplicateKeyException(fmt::format("An item with the same key has already been added. Key: {0}",
                                                        ConvertToString(entry.first)));
            }
        } catch (...) {
            // This also undoes a duplicate: the earlier record with that key stays and the new one
            // goes. The exception text is built before this point, while the entry still exists.
            records.pop_back();
            throw;
        }
    }

    // Room for about this many records, so reading a text moves none of them.
    void Reserve(std::size_t count) {
        records.reserve(count);
        index.reserve(count, keyOf());
    }

    RawRows ToRawData(bool containHeader) const override {
        RawRows rows;
        bool first = true;
        for (const auto& entry : records) {
            // Only the first record is asked for the header, so it appears once; an empty table
            // gives no rows at all, even with containHeader set.
            auto recordRows = blueprintRecordReader.ToRawData(entry.second, containHeader && first);
            rows.insert(rows.end(), recordRows.begin(), recordRows.end());
            first = false;
        }
        return rows;
    }

    void CleanUp() override {
        // Both are cleared together, as positions left in the index would refer to removed
        // records.
        records.clear();
        index.clear();
    }

    std::size_t Count() const { return records.size(); }
    bool ContainsKey(const Key& key) const { return index.find(key, keyOf()) >= 0; }
    // The record of the key, or null.
    const Record* Find(const Key& key) const {
        const auto found = index.find(key, keyOf());
        // The pointer leads into the vector, so CleanUp or an Add that makes the vector grow
        // invalidates it.
        return found < 0 ? nullptr : &records[static_cast<std::size_t>(found)].second;
    }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }

protected:
    // Lets a derived class pass its own table name and header key in place of this template's full
    // type name.
    BlueprintByRow(std::string tableClass, std::string_view tableHeaderKey)
        : blueprintRecordReader(std::move(tableClass), tableHeaderKey) {}

    BlueprintRecordReader<Record> blueprintRecordReader;

private:
    auto keyOf() const {
        // The explicit return type matters: without it the lambda would return a copy of the key.
        // It captures this, so it is made afresh for each call and must not outlive the table.
        return [this](std::size_t position) -> const Key& { return records[position].first; };
    }

    std::vector<value_type> records;
    KeyIndex<Key> index;
};

// Records in row order, without a key.
template <class Record>
class BlueprintByRowList : public IBlueprintCollection {
public:
    using const_iterator = typename std::vector<Record>::const_iterator;

    BlueprintByRowList() : blueprintRecordReader(FullTypeName<BlueprintByRowList>()) {}

    void Add(const CsvRow& row) override {
        if (blueprintRecordReader.IsContinuation(row)) {
            if (!records.empty()) {
                blueprintRecordReader.AddContinuationRow(row, records.back());
            }
            return;
        }
        auto& record = records.emplace_back();
        try {
            blueprintRecordReader.ReadInto(row, record);
        } catch (...) {
            // Removes the half-read record, so Count and enumeration cover only rows that were
            // read completely.
            records.pop_back();
            throw;
        }
    }

    void Reserve(std::size_t count) { records.reserve(count); }

    RawRows ToRawData(bool containHeader) const override {
        RawRows rows;
        bool first = true;
        for (const auto& record : records) {
            auto recordRows = blueprintRecordReader.ToRawData(record, containHeader && first);
            rows.insert(rows.end(), recordRows.begin(), recordRows.end());
            first = false;
        }
        return rows;
    }

    void CleanUp() override { records.clear(); }

    std::size_t Count() const { return records.size(); }
    // An index past the end throws std::out_of_range, because at checks the range.
    const Record& operator[](std::size_t i) const { return records.at(i); }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }

private:
    BlueprintRecordReader<Record> blueprintRecordReader;
    std::vector<Record> records;
};

} // namespace framework
