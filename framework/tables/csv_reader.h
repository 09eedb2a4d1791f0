#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace framework {

// The header row of a CSV text: column names, found by exact name. A name given twice finds its first column.
class CsvHeader {
public:
    CsvHeader();
    void Assign(std::vector<std::string> names);

    std::optional<std::size_t> IndexOf(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }
    // Different for every header read in the process, so readers can cache column indices per header.
    std::uint64_t Id() const { return id_; }

private:
    std::uint64_t id_;
    std::vector<std::string> names_;
    std::unordered_map<std::string_view, std::size_t> index_;
};

// One data row: its cells and the header that names them.
class CsvRow {
public:
    const CsvHeader& Header() const { return *header_; }
    std::size_t CellCount() const { return count_; }
    // Cell by column index; a row shorter than the header has no cell there.
    std::optional<std::string_view> Cell(std::size_t index) const;
    std::optional<std::string_view> Cell(std::string_view columnName) const;
    // Every cell of the row, in column order.
    std::span<const std::string_view> Cells() const { return {cells_.data(), count_}; }
    // 1-based line of the row in the text, for messages.
    std::size_t LineNumber() const { return line_; }

private:
    friend class CsvReader;
    const CsvHeader* header_ = nullptr;
    // Views into the text, or into `unescaped_` for the cells whose quotes had to be undone (a deque, so a view
    // stays valid while later cells of the row are added).
    std::vector<std::string_view> cells_;
    std::deque<std::string> unescaped_;
    std::size_t count_ = 0;
    std::size_t unescapedCount_ = 0;
    std::size_t line_ = 0;
};

// Reads comma-separated text: a header row, then data rows. Cells may be enclosed in double quotes (a quote inside
// is written twice; delimiters and line breaks inside stay in the cell). Lines end with LF, CRLF or CR; blank lines
// are skipped; a leading UTF-8 byte-order mark is dropped. A text that ends inside a quoted cell fails.
class CsvReader {
public:
    explicit CsvReader(std::string_view text);

    // Reads the header row; false for a text without any row.
    bool ReadHeader();
    // Moves to the next data row; false at the end of the text.
    bool Read();
    const CsvRow& Row() const { return row_; }
    const CsvHeader& Header() const { return header_; }

    // About how many rows a text holds (its line breaks), for reserving room; never more than kMaxRowsEstimate, so
    // a text of blank lines cannot make a reader reserve more than the table could ever hold.
    static constexpr std::size_t kMaxRowsEstimate = 65536;
    static std::size_t CountLines(std::string_view text);

private:
    bool ReadRecord();
    // A cell from the reading position: a view of the text where it can be, else the unescaped copy.
    std::string_view ReadCell();
    // The quoted part; false when it needs unescaping into `cell` (a doubled quote inside), true for a plain view.
    bool ReadQuotedCell(std::string_view& view, std::string& cell);
    std::string_view ReadPlainCell();
    std::string& UnescapedCell();
    bool AtLineEnd() const;
    void SkipLineEnd();

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t line_ = 1;
    CsvHeader header_;
    CsvRow row_;
};

} // namespace framework
