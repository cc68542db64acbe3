/*
 * Plays the refusal beep through one program-wide hook, and falls back to the system beep while
 * that hook is empty.
 */
#include "editing/Beep.h"

#include <QApplication>

#include <utility>

namespace tavro::editing {

namespace {

std::function<void()> &beepHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void refuseBeep()
{
    if (const auto &hook = beepHook())
        hook();
    else
        QApplication::beep();
}

std::function<void()> setBeepHook(std::function<void()> hook)
{
    return std::exchange(beepHook(), std::move(hook));
}

} // namespace tavro::editing
