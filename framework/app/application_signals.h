#pragma once

namespace framework {

// Fired on every pause (true: going to the background) and resume, before anything else.
struct ApplicationPauseSignal {
    bool PauseStatus = false;
};

// Fired on resume, after ApplicationPauseSignal: the seconds spent in the background.
struct UpdateTimeAfterFocusSignal {
    double MinimizeTime = 0.0;
};

// Fired on quit, before the save.
struct ApplicationQuitSignal {};

} // namespace framework
