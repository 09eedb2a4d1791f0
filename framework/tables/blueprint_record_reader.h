#pragma once

#include "framework/tables/blueprint_attributes.h"
#include "framework/tables/blueprint_collection.h"
#include "framework/tables/blueprint_errors.h"
#include "framework/tables/csv_helper.h"
#include "framework/tables/type_converter.h"

#include <algorithm>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <exception>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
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
            if (IsContinuation(row)) {
                return std::nullopt;
            }
            Record record{};
            ReadInto(row, record);
            return record;
        }
    }

    // A row whose key cell is empty continues the record before it.
    bool IsContinuation(const CsvRow& row) {
        if constexpr (HasCustomTypeConverter<Record>) {
            return false;
        } else {
            Bind(row.Header());
            return KeyCell(row).empty();
        }
    }
    // Reads a row that is not a continuation into a default record, which the caller may keep in place.
    void ReadInto(const CsvRow& row, Record& record) {
        if constexpr (HasCustomTypeConverter<Record>) {
            record = Record::CustomTypeConverter::ConvertFromCsv(row);
        } else {
            Bind(row.Header());
            ReadPlainMembers(row, record);
            ReadNestedMembers(row, record);
            AddToSubTables(row, record);
        }
    }
    // The key cell of the row as a Key (after IsContinuation has bound the row's header).
    template <class Key>
    Key ReadKey(const CsvRow& row, const Record& record) const {
        // The key column is usually a member of the same type, read by the same rule: take it from there.
        if (keyMember && plainMembers[*keyMember].type == typeid(Key)) {
            return *static_cast<const Key*>(plainMembers[*keyMember].address(record));
        }
        return ReadKey<Key>(row);
    }
    template <class Key>
    Key ReadKey(const CsvRow& row) const {
        if (!keyColumn) {
            return CsvHelper::GetField<Key>(row, requireKey);
        }
        return CsvHelper::GetField<Key>(row, *keyColumn);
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
                plainMembers.push_back(MakePlainMember<decltype(member), M>());
            }
        });
    }

    // How one plain member is read from its cell's text: straight through the type's built-in rule, or through
    // the converter cache where a converter may be registered for the type. The choice is made when a header is
    // bound, so a row costs no lookup per cell.
    using CellSetter = void (*)(Record&, std::string_view);
    struct PlainMember {
        CellSetter builtIn;
        CellSetter registered;
        std::type_index type;
        // The member itself, so that the key can be taken from it when the key column is one of the members.
        const void* (*address)(const Record&);
    };
    template <class Descriptor, class M>
    static PlainMember MakePlainMember() {
        return {[](Record& record, std::string_view text) {
                    if constexpr (std::is_same_v<M, std::string>) {
                        (record.*Descriptor::pointer).assign(text); // reuses the member's own room
                    } else {
                        record.*Descriptor::pointer = CellConverter<M>::FromString(text);
                    }
                },
                [](Record& record, std::string_view text) { record.*Descriptor::pointer = ConvertFromString<M>(text); },
                typeid(M), [](const Record& record) -> const void* { return &(record.*Descriptor::pointer); }};
    }

    // Where each member's cell is and how it is converted, found once per header rather than once per cell.
    struct BoundColumn {
        std::optional<std::size_t> column;
        CellSetter set;
    };
    void Bind(const CsvHeader& header) {
        if (boundHeader == header.Id()) {
            return;
        }
        bound.clear();
        cellsNeeded = 0;
        allColumnsFound = true;
        keyMember.reset();
        const auto& converters = TypeConverterCache::Instance();
        for (std::size_t i = 0; i < plainMemberNames.size(); ++i) {
            const PlainMember& member = plainMembers[i];
            const auto column = header.IndexOf(plainMemberNames[i]);
            bound.push_back({column, converters.FindConverter(member.type) ? member.registered : member.builtIn});
            allColumnsFound = allColumnsFound && column.has_value();
            cellsNeeded = std::max(cellsNeeded, column.value_or(0) + 1);
            if (plainMemberNames[i] == requireKey && !keyMember) {
                keyMember = i;
            }
        }
        keyColumn = header.IndexOf(requireKey);
        boundHeader = header.Id();
    }

    // A text without the key column would read as nothing but continuation rows, an empty table that looks loaded;
    // it fails like any other missing column.
    std::string_view KeyCell(const CsvRow& row) const {
        if (!keyColumn) {
            throw FieldDontExistInBlueprint(
                Message(requireKey, "Field with name '" + requireKey + "' does not exist."));
        }
        if (auto cell = row.Cell(*keyColumn)) {
            return *cell;
        }
        CsvHelper::GetField(row, requireKey); // logs the short row
        return {};
    }

    std::string Message(std::string_view member, std::string_view failure) const {
        return fmt::format("{0} - {1}- {2}", blueprintType, member, failure);
    }

    void ReadPlainMembers(const CsvRow& row, Record& record) const {
        if (allColumnsFound && row.CellCount() >= cellsNeeded) {
            // Every cell is there: no checks per cell.
            const auto cells = row.Cells();
            std::size_t index = 0;
            try {
                for (; index < bound.size(); ++index) {
                    bound[index].set(record, cells[*bound[index].column]);
                }
            } catch (const std::exception& e) {
                throw std::runtime_error(Message(plainMemberNames[index], e.what()));
            }
            return;
        }
        for (std::size_t index = 0; index < bound.size(); ++index) {
            const auto& column = bound[index].column;
            auto name = plainMemberNames[index];
            if (!column) {
                throw FieldDontExistInBlueprint(
                    Message(name, "Field with name '" + std::string(name) + "' does not exist."));
            }
            try {
                const auto cell = row.Cell(*column);
                if (!cell) {
                    throw std::out_of_range("Field at index '" + std::to_string(*column) + "' does not exist.");
                }
                bound[index].set(record, *cell);
            } catch (const std::exception& e) {
                throw std::runtime_error(Message(name, e.what()));
            }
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
    std::vector<PlainMember> plainMembers;
    std::vector<BoundColumn> bound;
    std::size_t cellsNeeded = 0;
    bool allColumnsFound = false;
    std::vector<std::shared_ptr<void>> nestedReaders;
    std::optional<std::size_t> keyColumn;
    std::optional<std::size_t> keyMember;
    std::uint64_t boundHeader = 0;
};

} // namespace framework
