#pragma once

#include "framework/ui/screen_manager_interface.h"
#include "game/progress/notice_popups.h"

#include <memory>

namespace game {

// Opens the notice popup and the achievement toast over the screen manager, with game time running and without
// queueing.
class ScreenNoticePopups : public INoticePopups {
public:
    using Interfaces = framework::di::TypeList<INoticePopups>;
    using Dependencies = framework::di::Deps<framework::IScreenManager>;

    explicit ScreenNoticePopups(std::shared_ptr<framework::IScreenManager> screenManager)
        : screenManager_(std::move(screenManager)) {}

    void OpenNotice(std::shared_ptr<PopupNoticeModel> model) override;
    void OpenAchievementNotice(std::shared_ptr<AchievementNoticeModel> model) override;

private:
    std::shared_ptr<framework::IScreenManager> screenManager_;
};

} // namespace game
