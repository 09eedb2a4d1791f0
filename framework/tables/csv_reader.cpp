#include "framework/tables/csv_reader.h"

#include <atomic>
#include <stdexcept>

namespace framework {

namespace {
std::atomic<std::uint64_t> nextHeaderId{1};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
} // namespace

CsvHeader::CsvHeader() : id_(nextHeaderId.fetch_add(1)) {}

void CsvHeader::Assign(std::vector<std::string> names) {
    id_ = nextHeaderId.fetch_add(1);
    names_ = std::move(names);
    index_.clear();
    for (std::size_t i = 0; i < names_.size(); ++i) {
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
    if (index >= count_) {
        return std::nullopt;
    }
    return cells_[index];
}

std::optional<std::string_view> CsvRow::Cell(std::string_view columnName) const {
    auto index = header_ ? header_->IndexOf(columnName) : std::nullopt;
    return index ? Cell(*index) : std::nullopt;
}

CsvReader::CsvReader(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) {
        text_.remove_prefix(kByteOrderMark.size());
    }
    row_.header_ = &header_;
}

bool CsvReader::ReadHeader() {
    if (!ReadRecord()) {
        return false;
    }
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

std::string& CsvReader::NextCell() {
    if (row_.count_ == row_.cells_.size()) {
        row_.cells_.emplace_back();
    }
    std::string& cell = row_.cells_[row_.count_++];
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
    row_.line_ = line_;
    while (true) {
        std::string& cell = NextCell();
        if (position_ < text_.size() && text_[position_] == '"') {
            ReadQuotedCell(cell);
        }
        ReadPlainCell(cell);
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

void CsvReader::ReadQuotedCell(std::string& cell) {
    std::size_t startLine = line_;
    ++position_;
    while (true) {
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
        cell.append(part);
        position_ = quote + 1;
        if (position_ < text_.size() && text_[position_] == '"') {
            cell += '"';
            ++position_;
            continue;
        }
        return;
    }
}

// Text after a closing quote, or a cell that does not start with one, runs to the next delimiter or line end.
void CsvReader::ReadPlainCell(std::string& cell) {
    std::size_t start = position_;
    while (position_ < text_.size()) {
        char c = text_[position_];
        if (c == ',' || c == '\n' || c == '\r') {
            break;
        }
        ++position_;
    }
    cell.append(text_.substr(start, position_ - start));
}

} // namespace framework
