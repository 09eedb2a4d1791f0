/*
 * Converts zoneless date-times to and from text by way of the offset type.
 */
#include "framework/userdata/local_date_time.h"

namespace framework {

std::string LocalDateTime::ToString() const {
    // The offset form at offset zero, without its "+00:00".
    std::string text = DateTimeOffset{Value, std::chrono::minutes{0}}.ToString();
    return text.substr(0, text.size() - 6);
}

std::optional<LocalDateTime> LocalDateTime::TryParse(std::string_view text) {
    auto parsed = DateTimeOffset::TryParse(text);
    if (!parsed) {
        return std::nullopt;
    }
    // Adding the offset restores the written clock time: 10:00+02:00 is 08:00 UTC, and 08:00 plus
    // 2 hours is 10:00.
    return LocalDateTime{parsed->UtcDateTime + parsed->Offset};
}

} // namespace framework
