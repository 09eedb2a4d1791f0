/*
 * Declares the row layout and the reader class of the BubbleChatData table, with an int key and a
 * BubbleChatRecord for each row.
 */
#pragma once

#include "framework/tables/generic_blueprint_reader.h"

#include <string>
#include <string_view>

namespace game {

struct BubbleChatRecord {
    // Lower case here, matching the member id exactly; AchievementRecord uses Id instead.
    static constexpr std::string_view CsvHeaderKey = "id";
    int id = 0;
    std::string chatKey;
    std::string avatar;
    float interval = 0;
};
BOOST_DESCRIBE_STRUCT(BubbleChatRecord, (), (id, chatKey, avatar, interval))

// Chat bubbles; nothing in the game reads them.
class BubbleChatBlueprint : public framework::GenericBlueprintReaderByRow<BubbleChatBlueprint, int, BubbleChatRecord> {
public:
    static constexpr framework::BlueprintReaderAttribute BlueprintReader{"BubbleChatData", true,
                                                                         framework::BlueprintScope::Both};
};

} // namespace game
