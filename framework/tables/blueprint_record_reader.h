#pragma once

#include "framework/tables/blueprint_attributes.h"
#include "framework/tables/blueprint_collection.h"
#include "framework/tables/blueprint_errors.h"
#include "framework/tables/csv_helper.h"
#include "framework/tables/type_converter.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <exception>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace framework {

template <class M>
constexpr bool IsSubTableMember = std::is_base_of_v<IBlueprintCollection, M>;
template <class M>
constexpr bool IsNestedMember = IsNestedBlueprint<M>::value;
template <class M>
constexpr bool IsPlainMember = !IsSubTableMember<M> && !IsNestedMember<M>;

template <class Record>
concept HasCustomTypeConverter = requires(const CsvRow& row) {
    { Record::CustomTypeConverter::ConvertFromCsv(row) } -> std::convertible_to<Record>;
};

// Maps the columns of a row onto the public members of a described record (BOOST_DESCRIBE_STRUCT), in declaration
// order: plain members from the cell of the same name, nested records from the same row, and sub-tables from this
// row and the continuation rows after it (rows whose key cell is empty).
template <class Record>
class BlueprintRecordReader {
    using Members = boost::describe::describe_members<Record, boost::describe::mod_public>;

public:
    // tableClass: full name of the table, for messages. tableHeaderKey: the table class's key column, used when the
    // record declares none.
    explicit BlueprintRecordReader(std::string tableClass, std::string_view tableHeaderKey = {})
        : blueprintType(std::move(tableClass)) {
        Setup(tableHeaderKey);
    }

    const std::string& RequireKey() const { return requireKey; }
    const std::vector<std::string_view>& PlainMemberNames() const { return plainMemberNames; }

    // The record of a row, or nothing for a continuation row.
    std::optional<Record> GetRecord(const CsvRow& row) {
        if constexpr (HasCustomTypeConverter<Record>) {
            return Record::CustomTypeConverter::ConvertFromCsv(row);
        } else {
            Bind(row.Header());
            if (KeyText(row).empty()) {
                return std::nullopt;
            }
            Record record{};
            ReadPlainMembers(row, record);
            ReadNestedMembers(row, record);
            AddToSubTables(row, record);
            return record;
        }
    }

    // A continuation row goes to the sub-tables of the record read last.
    void AddContinuationRow(const CsvRow& row, Record& lastRecord) { AddToSubTables(row, lastRecord); }

    RawRows ToRawData(const Record& record, bool containHeader) const {
        RawRows rows;
        if (containHeader) {
            rows.emplace_back(plainMemberNames.begin(), plainMemberNames.end());
        }
        rows.push_back(PlainValues(record));
        std::size_t width = plainMemberNames.size();
        AppendNestedRows(record, containHeader, rows, width);
        AppendSubTableRows(record, containHeader, rows, width);
        return rows;
    }

private:
    void Setup(std::string_view tableHeaderKey) {
        requireKey = std::string(CsvHeaderKeyOf<Record>());
        if (requireKey.empty()) {
            requireKey = std::string(tableHeaderKey);
        }
        boost::mp11::mp_for_each<Members>([&](auto member) {
            using M = std::remove_cvref_t<decltype(std::declval<Record&>().*member.pointer)>;
            if constexpr (IsNestedMember<M>) {
                using Nested = typename decltype(M::Value)::value_type;
                nestedReaders.push_back(std::make_shared<BlueprintRecordReader<Nested>>(FullTypeName<Nested>()));
            } else if constexpr (IsPlainMember<M>) {
                if (requireKey.empty()) {
                    requireKey = member.name;
                }
                plainMemberNames.push_back(member.name);
            }
        });
    }

    // Column indices are found once per header rather than once per cell.
    void Bind(const CsvHeader& header) {
        if (boundHeader == header.Id()) {
            return;
        }
        columns.clear();
        for (auto name : plainMemberNames) {
            columns.push_back(header.IndexOf(name));
        }
        keyColumn = header.IndexOf(requireKey);
        boundHeader = header.Id();
    }

    // A text without the key column would read as nothing but continuation rows, an empty table that looks loaded;
    // it fails like any other missing column.
    std::string KeyText(const CsvRow& row) const {
        if (!keyColumn) {
            throw FieldDontExistInBlueprint(
                Message(requireKey, "Field with name '" + requireKey + "' does not exist."));
        }
        return CsvHelper::GetField(row, requireKey);
    }

    std::string Message(std::string_view member, std::string_view failure) const {
        return fmt::format("{0} - {1}- {2}", blueprintType, member, failure);
    }

    void ReadPlainMembers(const CsvRow& row, Record& record) const {
        std::size_t index = 0;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            using M = std::remove_cvref_t<decltype(record.*member.pointer)>;
            if constexpr (IsPlainMember<M>) {
                ReadPlainMember(row, record.*member.pointer, index++);
            }
        });
    }

    template <class M>
    void ReadPlainMember(const CsvRow& row, M& target, std::size_t index) const {
        const auto& column = columns[index];
        auto name = plainMemberNames[index];
        if (!column) {
            throw FieldDontExistInBlueprint(
                Message(name, "Field with name '" + std::string(name) + "' does not exist."));
        }
        try {
            target = CsvHelper::GetField<M>(row, *column);
        } catch (const std::exception& e) {
            throw std::runtime_error(Message(name, e.what()));
        }
    }

    void ReadNestedMembers(const CsvRow& row, Record& record) {
        std::size_t index = 0;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            using M = std::remove_cvref_t<decltype(record.*member.pointer)>;
            if constexpr (IsNestedMember<M>) {
                using Nested = typename decltype(M::Value)::value_type;
                (record.*member.pointer).Value = NestedReader<Nested>(index++).GetRecord(row);
            }
        });
    }

    void AddToSubTables(const CsvRow& row, Record& record) const {
        boost::mp11::mp_for_each<Members>([&](auto member) {
            using M = std::remove_cvref_t<decltype(record.*member.pointer)>;
            if constexpr (IsSubTableMember<M>) {
                (record.*member.pointer).Add(row);
            }
        });
    }

    std::vector<std::string> PlainValues(const Record& record) const {
        std::vector<std::string> values;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            using M = std::remove_cvref_t<decltype(record.*member.pointer)>;
            if constexpr (IsPlainMember<M>) {
                values.push_back(ConvertToString<M>(record.*member.pointer));
            }
        });
        return values;
    }

    void AppendNestedRows(const Record& record, bool containHeader, RawRows& rows, std::size_t& width) const {
        std::size_t index = 0;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            using M = std::remove_cvref_t<decltype(record.*member.pointer)>;
            if constexpr (IsNestedMember<M>) {
                using Nested = typename decltype(M::Value)::value_type;
                const auto& reader = NestedReader<Nested>(index++);
                const auto& value = (record.*member.pointer).Value;
                RawRows nestedRows = value ? reader.ToRawData(*value, containHeader) : reader.EmptyRows(containHeader);
                AppendRows(rows, nestedRows, width);
                width += reader.PlainMemberNames().size();
            }
        });
    }

    void AppendSubTableRows(const Record& record, bool containHeader, RawRows& rows, std::size_t width) const {
        boost::mp11::mp_for_each<Members>([&](auto member) {
            using M = std::remove_cvref_t<decltype(record.*member.pointer)>;
            if constexpr (IsSubTableMember<M>) {
                AppendRows(rows, (record.*member.pointer).ToRawData(containHeader), width);
            }
        });
    }

    // Row i of the addition goes after row i; rows that do not exist yet start with width empty cells.
    static void AppendRows(RawRows& rows, const RawRows& addition, std::size_t width) {
        for (std::size_t i = 0; i < addition.size(); ++i) {
            if (i >= rows.size()) {
                rows.emplace_back(width);
            }
            rows[i].insert(rows[i].end(), addition[i].begin(), addition[i].end());
        }
    }

public:
    // The rows of an absent nested record: its header and empty cells.
    RawRows EmptyRows(bool containHeader) const {
        RawRows rows;
        if (containHeader) {
            rows.emplace_back(plainMemberNames.begin(), plainMemberNames.end());
        }
        rows.emplace_back(plainMemberNames.size());
        return rows;
    }

private:
    template <class Nested>
    BlueprintRecordReader<Nested>& NestedReader(std::size_t index) const {
        return *std::static_pointer_cast<BlueprintRecordReader<Nested>>(nestedReaders[index]);
    }

    std::string blueprintType;
    std::string requireKey;
    std::vector<std::string_view> plainMemberNames;
    std::vector<std::shared_ptr<void>> nestedReaders;
    std::vector<std::optional<std::size_t>> columns;
    std::optional<std::size_t> keyColumn;
    std::uint64_t boundHeader = 0;
};

} // namespace framework
