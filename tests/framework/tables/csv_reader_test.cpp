/*
 * Runs CSV texts through the reader row by row and checks the cells, the line numbers and the
 * failure on an open quote. The tests call ReadHeader first and then Read, which returns false at
 * the end; Row gives the row just read. A helper gathers a whole text into nested vectors, so most
 * of the dialect can be checked from a list of cases.
 */
#include "framework/tables/csv_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace framework {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows ReadAll(std::string_view text) {
    CsvReader reader(text);
    Rows rows;
    // An empty text has no header, so the result has no rows at all, not one empty row.
    if (!reader.ReadHeader()) {
        return rows;
    }
    rows.push_back(reader.Header().Names());
    while (reader.Read()) {
        std::vector<std::string> cells;
        // Asks each row for its own count, since rows may be shorter or longer than the header.
        // Below that count Cell has a value, so it can be dereferenced.
        for (std::size_t i = 0; i < reader.Row().CellCount(); ++i) {
            cells.emplace_back(*reader.Row().Cell(i));
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST(CsvReader, ReadsTheDialectOfTheTables) {
    struct Case {
        std::string name;
        std::string text;
        Rows rows;
    };
    // In the doubled quote case the last three quotes are one escaped quote and the closing one. A
    // line of only commas is a row of empty cells, while a blank line is no row. A quote opens a
    // quoted cell only at the cell's start, so x"y stays as it is.
    std::vector<Case> cases = {
        {"plain", "Id,Name\n1,a\n2,b\n", {{"Id", "Name"}, {"1", "a"}, {"2", "b"}}},
        {"no final line end", "Id,Name\n1,a", {{"Id", "Name"}, {"1", "a"}}},
        {"byte-order mark and CRLF", "\xEF\xBB\xBFId,Name\r\n1,a\r\n", {{"Id", "Name"}, {"1", "a"}}},
        {"CR only", "Id,Name\r1,a\r", {{"Id", "Name"}, {"1", "a"}}},
        {"quoted delimiter", "Id,List\n1,\"1,2,3\"\n", {{"Id", "List"}, {"1", "1,2,3"}}},
        {"doubled quote", "Id,Text\n1,\"say \"\"hi\"\"\"\n", {{"Id", "Text"}, {"1", "say \"hi\""}}},
        {"line break in quotes", "Id,Text\n1,\"a\r\nb\"\n2,c\n", {{"Id", "Text"}, {"1", "a\r\nb"}, {"2", "c"}}},
        {"blank lines skipped", "Id\n\n1\n\r\n2\n", {{"Id"}, {"1"}, {"2"}}},
        {"empty cells", "A,B,C\n,,\n", {{"A", "B", "C"}, {"", "", ""}}},
        {"spaces kept", "A,B\n 1 , x\n", {{"A", "B"}, {" 1 ", " x"}}},
        {"ragged rows", "A,B\n1\n1,2,3\n", {{"A", "B"}, {"1"}, {"1", "2", "3"}}},
        {"quote inside a plain cell", "A\nx\"y\n", {{"A"}, {"x\"y"}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.rows) << c.name;
    }
}

TEST(CsvReader, ATextEndingInsideQuotesFails) {
    // The open quote takes in the line break and the whole next line, so the text ends before the
    // cell does.
    EXPECT_THROW(ReadAll("Id,Text\n1,\"open\n2,x\n"), std::runtime_error);
}

TEST(CsvReader, CellsAreFoundByExactColumnName) {
    CsvReader reader("Id,name,Id\n1,a,2\n");
    ASSERT_TRUE(reader.ReadHeader());
    ASSERT_TRUE(reader.Read());
    // Two columns are called Id; the first one wins, giving 1 and not 2.
    EXPECT_EQ(reader.Row().Cell("Id"), "1");
    EXPECT_EQ(reader.Row().Cell("name"), "a");
    EXPECT_FALSE(reader.Row().Cell("Name").has_value());
    // An index past the three cells gives an empty optional instead of throwing.
    EXPECT_FALSE(reader.Row().Cell(7).has_value());
    EXPECT_EQ(reader.Row().LineNumber(), 2u);
}

TEST(CsvReader, RowLineNumbersCountEveryLineBreakInsideQuotedCells) {
    struct Case {
        const char* name;
        std::string text;
    };
    // In every text the rows start on lines 1, 2 and 4: the quoted cell of row 2 spans two lines.
    const Case cases[] = {
        {"LF", "Id,Text\n1,\"a\nb\"\n2,c\n"},
        {"CRLF", "Id,Text\r\n1,\"a\r\nb\"\r\n2,c\r\n"},
        {"bare CR", "Id,Text\r1,\"a\rb\"\r2,c\r"},
        {"bare CR just before the closing quote", "Id,Text\n1,\"ab\r\"\n2,c\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CsvReader reader(c.text);
        ASSERT_TRUE(reader.ReadHeader());
        // After ReadHeader, Row is the header row itself.
        EXPECT_EQ(reader.Row().LineNumber(), 1u);
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.Row().LineNumber(), 2u);
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.Row().LineNumber(), 4u);
        EXPECT_EQ(reader.Row().Cell(1), "c");
    }
}

} // namespace
} // namespace framework
