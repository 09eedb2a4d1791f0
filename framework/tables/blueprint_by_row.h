#pragma once

#include "framework/tables/blueprint_record_reader.h"

#include <fmt/format.h>
#include <string>
#include <unordered_map>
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
        auto record = blueprintRecordReader.GetRecord(row);
        if (!record) {
            if (!records.empty()) {
                blueprintRecordReader.AddContinuationRow(row, records.back().second);
            }
            return;
        }
        auto key = CsvHelper::GetField<Key>(row, blueprintRecordReader.RequireKey());
        if (index.contains(key)) {
            throw DuplicateKeyException(
                fmt::format("An item with the same key has already been added. Key: {0}", ConvertToString(key)));
        }
        index.emplace(key, records.size());
        records.emplace_back(std::move(key), std::move(*record));
    }

    RawRows ToRawData(bool containHeader) const override {
        RawRows rows;
        bool first = true;
        for (const auto& entry : records) {
            auto recordRows = blueprintRecordReader.ToRawData(entry.second, containHeader && first);
            rows.insert(rows.end(), recordRows.begin(), recordRows.end());
            first = false;
        }
        return rows;
    }

    void CleanUp() override {
        records.clear();
        index.clear();
    }

    std::size_t Count() const { return records.size(); }
    bool ContainsKey(const Key& key) const { return index.contains(key); }
    // The record of the key, or null.
    const Record* Find(const Key& key) const {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &records[found->second].second;
    }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }

protected:
    BlueprintByRow(std::string tableClass, std::string_view tableHeaderKey)
        : blueprintRecordReader(std::move(tableClass), tableHeaderKey) {}

    BlueprintRecordReader<Record> blueprintRecordReader;

private:
    std::vector<value_type> records;
    std::unordered_map<Key, std::size_t> index;
};

// Records in row order, without a key.
template <class Record>
class BlueprintByRowList : public IBlueprintCollection {
public:
    using const_iterator = typename std::vector<Record>::const_iterator;

    BlueprintByRowList() : blueprintRecordReader(FullTypeName<BlueprintByRowList>()) {}

    void Add(const CsvRow& row) override {
        auto record = blueprintRecordReader.GetRecord(row);
        if (!record) {
            if (!records.empty()) {
                blueprintRecordReader.AddContinuationRow(row, records.back());
            }
            return;
        }
        records.push_back(std::move(*record));
    }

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
    const Record& operator[](std::size_t i) const { return records.at(i); }
    const_iterator begin() const { return records.begin(); }
    const_iterator end() const { return records.end(); }

private:
    BlueprintRecordReader<Record> blueprintRecordReader;
    std::vector<Record> records;
};

} // namespace framework
