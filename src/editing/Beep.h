#pragma once

#include <functional>

namespace tavro::editing {

/// Sounds the beep that refuses a typed or pasted character (QApplication::beep by default).
void refuseBeep();

/// Replaces what refuseBeep does (an empty function restores the system beep); returns the
/// function that was set before, so tests can count the beeps and put it back.
std::function<void()> setBeepHook(std::function<void()> hook);

} // namespace tavro::editing
