#include "services/events/events_log.h"

#include <fstream>

namespace services {

void EventsLog::append(const std::string& jsonObject) {
    if (!enabled()) {
        return;
    }
    std::lock_guard lock(mutex_);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) {
        out << jsonObject << '\n';
    }
}

} // namespace services
