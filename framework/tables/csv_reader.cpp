/*
 * Splits CSV text into rows in a single forward pass, with one reading position and one line
 * counter shared by all the parsing methods. ReadRecord refills the same row each time: plain
 * cells become views of the source text, and cells whose quotes must be undone become views of the
 * row's own string buffers. The source text must therefore outlive the reader, and a row's cells
 * must be copied if they are needed after the next read. ReadHeader has to come before Read, or
 * the first line is taken as data and no column has a name.
 */
#include "framework/tables/csv_reader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace framework {

namespace {
// Atomic, so headers created on different threads still get different ids.
std::atomic<std::uint64_t> nextHeaderId{1};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The first delimiter or line break from `at`, or `last`.
inline const char* FindCellEnd(const char* at, const char* last) {
#ifdef __SSE2__
    // Sixteen bytes a step while none of them ends the cell.
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    // A load takes a full sixteen bytes, so it must not start closer than that to the end; the
    // plain loop below handles the rest.
    while (last - at >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, comma), _mm_cmpeq_epi8(chunk, lineFeed)),
                                          _mm_cmpeq_epi8(chunk, carriageReturn));
        const int mask = _mm_movemask_epi8(ends);
        if (mask != 0) {
            // Bit i of the mask stands for byte i, so the count of trailing zeros is the offset of
            // the first hit. For "ab,cd\n" bits 2 and 5 are set and the result is at + 2.
            return at + __builtin_ctz(static_cast<unsigned>(mask));
        }
        at += 16;
    }
#endif
    while (at < last && *at != ',' && *at != '\n' && *at != '\r') {
        ++at;
    }
    return at;
}

} // namespace

CsvHeader::CsvHeader() : id_(nextHeaderId.fetch_add(1)) {}

void CsvHeader::Assign(std::vector<std::string> names) {
    // A fresh id keeps column indices cached for the previous names from being used with the new
    // ones.
    id_ = nextHeaderId.fetch_add(1);
    names_ = std::move(names);
    index_.clear();
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // The keys are views into names_, so names_ must not change without rebuilding the index.
        // emplace keeps an existing entry: for "a,b,a" the name "a" stays at 0.
        index_.emplace(names_[i], i);
    }
}

std::optional<std::size_t> CsvHeader::IndexOf(std::string_view name) const {
    auto found = index_.find(name);
    if (found == index_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string_view> CsvRow::Cell(std::size_t index) const {
    // Compared with count_, not the size of cells_, which keeps stale slots from longer rows read
    // earlier.
    if (index >= count_) {
        return std::nullopt;
    }
    return cells_[index];
}

std::optional<std::string_view> CsvRow::Cell(std::string_view columnName) const {
    auto index = header_ ? header_->IndexOf(columnName) : std::nullopt;
    return index ? Cell(*index) : std::nullopt;
}

std::size_t CsvReader::CountLines(std::string_view text) {
    const auto count = [text](char end) {
        std::size_t found = 0;
        const char* at = text.data();
        const char* last = text.data() + text.size();
        while (found < kMaxRowsEstimate && (at = static_cast<const char*>(std::memchr(at, end, last - at)))) {
            ++found;
            ++at;
        }
        return found;
    };
    // CR is counted only when there is no LF, so CRLF is not counted twice. The extra one covers a
    // last line without a break: "a\nb" has one break and gives 2.
    std::size_t breaks = count('\n');
    if (breaks == 0) {
        breaks = count('\r');
    }
    return std::min(breaks + 1, kMaxRowsEstimate);
}

CsvReader::CsvReader(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) {
        text_.remove_prefix(kByteOrderMark.size());
    }
    // The row stores the address of this reader's own header, so it is tied to this reader object.
    row_.header_ = &header_;
}

bool CsvReader::ReadHeader() {
    if (!ReadRecord()) {
        return false;
    }
    // Copied into strings, because unescaped header cells lie in buffers that the next row
    // overwrites.
    std::vector<std::string> names(row_.cells_.begin(), row_.cells_.begin() + static_cast<long>(row_.count_));
    header_.Assign(std::move(names));
    return true;
}

bool CsvReader::Read() {
    return ReadRecord();
}

bool CsvReader::AtLineEnd() const {
    return position_ >= text_.size() || text_[position_] == '\n' || text_[position_] == '\r';
}

void CsvReader::SkipLineEnd() {
    if (position_ < text_.size() && text_[position_] == '\r') {
        ++position_;
    }
    if (position_ < text_.size() && text_[position_] == '\n') {
        ++position_;
    }
    ++line_;
}

std::string& CsvReader::UnescapedCell() {
    // Buffers from earlier rows are reused, and a new one is added only when all are taken.
    if (row_.unescapedCount_ == row_.unescaped_.size()) {
        row_.unescaped_.emplace_back();
    }
    std::string& cell = row_.unescaped_[row_.unescapedCount_++];
    cell.clear();
    return cell;
}

bool CsvReader::ReadRecord() {
    while (position_ < text_.size() && AtLineEnd()) {
        SkipLineEnd();
    }
    if (position_ >= text_.size()) {
        return false;
    }
    row_.count_ = 0;
    row_.unescapedCount_ = 0;
    // Taken before any cell is read, since a quoted cell may move line_ further down.
    row_.line_ = line_;
    const char* const first = text_.data();
    const char* const last = first + text_.size();
    while (true) {
        // Grows 0, 8, 24, 56 and never shrinks, so later rows of similar width need no allocation.
        if (row_.count_ == row_.cells_.size()) {
            row_.cells_.resize(row_.cells_.size() * 2 + 8);
        }
        const char* at = first + position_;
        // At the end of the text, as after the comma in "a,", ReadCell supplies the empty last
        // cell, so that row has two cells.
        if (at < last && *at != '"') {
            const char* end = FindCellEnd(at, last);
            row_.cells_[row_.count_++] = std::string_view(at, static_cast<std::size_t>(end - at));
            position_ = static_cast<std::size_t>(end - first);
        } else {
            const std::string_view cell = ReadCell();
            row_.cells_[row_.count_++] = cell;
        }
        if (position_ < text_.size() && text_[position_] == ',') {
            ++position_;
            continue;
        }
        if (position_ < text_.size()) {
            SkipLineEnd();
        }
        return true;
    }
}

std::string_view CsvReader::ReadCell() {
    if (position_ >= text_.size() || text_[position_] != '"') {
        return ReadPlainCell();
    }
    std::string_view quoted;
    std::string* unescaped = nullptr;
    std::string& buffer = UnescapedCell();
    if (!ReadQuotedCell(quoted, buffer)) {
        unescaped = &buffer;
    } else {
        --row_.unescapedCount_; // the view needs no copy: give the buffer back
    }
    const std::string_view tail = ReadPlainCell();
    if (tail.empty()) {
        return unescaped ? std::string_view(*unescaped) : quoted;
    }
    // Text after the closing quote joins the cell.
    if (!unescaped) {
        // `"ab"cd` becomes abcd: the two pieces are not adjacent in the text, so no single view
        // can cover them.
        unescaped = &UnescapedCell();
        unescaped->assign(quoted);
    }
    unescaped->append(tail);
    return *unescaped;
}

bool CsvReader::ReadQuotedCell(std::string_view& view, std::string& cell) {
    std::size_t startLine = line_;
    ++position_;
    bool escaped = false;
    while (true) {
        // For `"a""b"` the first turn appends a and one quote, and the second appends b and
        // returns false. Without a doubled quote the first turn returns the view and leaves the
        // buffer untouched.
        auto quote = text_.find('"', position_);
        if (quote == std::string_view::npos) {
            throw std::runtime_error("The CSV text ends inside a quoted cell that starts on line " +
                                     std::to_string(startLine) + ".");
        }
        auto part = text_.substr(position_, quote - position_);
        // Line breaks inside the cell count as outside it: "\r\n", "\n" and a bare "\r" are one each.
        for (std::size_t i = 0; i < part.size(); ++i) {
            line_ += part[i] == '\n' || (part[i] == '\r' && (i + 1 == part.size() || part[i + 1] != '\n')) ? 1 : 0;
        }
        position_ = quote + 1;
        const bool doubled = position_ < text_.size() && text_[position_] == '"';
        if (!doubled && !escaped) {
            view = part;
            return true;
        }
        cell.append(part);
        if (doubled) {
            escaped = true;
            cell += '"';
            ++position_;
            continue;
        }
        return false;
    }
}

// Text after a closing quote, or a cell that does not start with one, runs to the next delimiter or line end.
std::string_view CsvReader::ReadPlainCell() {
    const char* begin = text_.data() + position_;
    const char* end = FindCellEnd(begin, text_.data() + text_.size());
    position_ += static_cast<std::size_t>(end - begin);
    return {begin, static_cast<std::size_t>(end - begin)};
}

} // namespace framework
