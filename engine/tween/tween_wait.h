#pragma once

#include "engine/tasks/awaitables.h"
#include "engine/tween/tween.h"

namespace engine {

// A wait that ends once the tween has completed or been killed (or its target is gone), checked once per frame
// with the other wait-untils; at once when the tween has already ended or there is none.
//     co_await waitForTween(tweenIn, token);
inline detail::WaitUntilAwaiter waitForTween(Tween tween, CancellationToken token = {}) {
    auto ended = [tween] { return !tween.isActive(); };
    return waitUntil(ended, std::move(token));
}

} // namespace engine
