#pragma once

#include "framework/tables/blueprint_by_row.h"
#include "framework/tables/csv_reader.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <fmt/format.h>

namespace framework {

// The base of every keyed table. Table is the derived class itself: its name goes into the messages, and its
// CsvHeaderKey names the key column when the record declares none.
template <class Table, class Key, class Record>
class GenericBlueprintReaderByRow : public BlueprintByRow<Key, Record>, public IGenericBlueprintReader {
public:
    void DeserializeFromCsv(std::string_view rawCsv) override {
        this->CleanUp();
        CsvReader reader(rawCsv);
        if (!reader.ReadHeader()) {
            return;
        }
        this->Reserve(CsvReader::CountLines(rawCsv));
        while (reader.Read()) {
            this->Add(reader.Row());
        }
    }

    RawRows SerializeToRawData() const { return this->ToRawData(true); }

    // The record of the id; an absent id fails with "Blueprint {0} doesn't contain Id {1}".
    const Record& GetDataById(const Key& id) const {
        if (const Record* record = this->Find(id)) {
            return *record;
        }
        throw InvalidDataException(
            fmt::format("Blueprint {0} doesn't contain Id {1}", ShortTypeName<Table>(), ConvertToString(id)));
    }

    const Record& operator[](const Key& id) const { return GetDataById(id); }

protected:
    GenericBlueprintReaderByRow() : BlueprintByRow<Key, Record>(FullTypeName<Table>(), CsvHeaderKeyOf<Table>()) {}
};

// A settings table read by columns: each row names one of the table's own described members in its first cell and
// holds the value in its second. Rows naming no member are ignored; nothing is cleared first.
template <class Table>
class GenericBlueprintReaderByCol : public IGenericBlueprintReader {
public:
    void DeserializeFromCsv(std::string_view rawCsv) override {
        CsvReader reader(rawCsv);
        if (!reader.ReadHeader()) {
            return;
        }
        while (reader.Read()) {
            ReadSetting(reader.Row());
        }
    }

private:
    void ReadSetting(const CsvRow& row) {
        auto name = row.Cell(0);
        if (!name) {
            return;
        }
        auto& table = static_cast<Table&>(*this);
        using Members = boost::describe::describe_members<Table, boost::describe::mod_public>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (*name == member.name) {
                using M = std::remove_cvref_t<decltype(table.*member.pointer)>;
                table.*member.pointer = CsvHelper::GetField<M>(row, 1);
            }
        });
    }
};

} // namespace framework
