/*
 * Subscribes to screen-show signals and, for each one, calls the handlers whose declared presenter
 * class equals that of the shown presenter. The subscription is made in Initialize, and the
 * handlers are gathered when the container builds the service.
 */
#include "template/services/screen_show/pelmora_screen_show_services.h"

#include "framework/di/container.h"
#include "framework/ui/ui_interfaces.h"

namespace apptemplate {

void PelmoraScreenShowServices::Initialize() {
    signalBus_->Subscribe<&PelmoraScreenShowServices::OnScreenShow>(this);
}

void PelmoraScreenShowServices::OnScreenShow(const framework::ScreenShowSignal& signal) {
    if (!signal.ScreenPresenter) {
        return;
    }
    const auto& presenter = *signal.ScreenPresenter;
    // Taking typeid of the dereferenced presenter gives its runtime class. The match is exact, so
    // a handler naming a base class is not run.
    const std::type_index shown(typeid(presenter));
    for (const auto& handler : handlers_) {
        if (handler->ScreenPresenter() == shown) {
            handler->OnProcessScreenShow();
        }
    }
}

void RegisterPelmoraScreenShowServices(framework::di::ContainerBuilder& builder) {
    builder
        .Register<PelmoraScreenShowServices>(framework::di::Lifetime::Singleton,
                                             [](framework::di::Scope& scope) {
                                                 return std::make_shared<PelmoraScreenShowServices>(
                                                     scope.ResolveAll<IPelmoraScreenShow>(),
                                                     scope.Resolve<framework::SignalBus>());
                                             })
        .AsImplementedInterfaces()
        .AsSelf();
}

} // namespace apptemplate
