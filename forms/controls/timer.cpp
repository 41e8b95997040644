#include "forms/controls/timer.h"

namespace forms {

Timer::Timer(const ControlDecl& decl, QObject* parent)
    : QObject(parent)
    , enabled_(decl.enabled) {
    setObjectName(decl.name);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(decl.interval);
    connect(&timer_, &QTimer::timeout, this, &Timer::Tick);
    update();
}

void Timer::setEnabled(Truth value) {
    enabled_ = isTrue(value);
    update();
}

void Timer::setInterval(int milliseconds) {
    timer_.setInterval(milliseconds);
    // Restarts the count, so a full new interval passes before the next Tick.
    if (timer_.isActive())
        timer_.start();
    update();
}

void Timer::update() {
    // A QTimer at interval 0 would fire on every event-loop pass, so 0 counts as stopped.
    const bool shouldRun = enabled_ && timer_.interval() > 0;
    if (shouldRun && !timer_.isActive())
        timer_.start();
    else if (!shouldRun)
        timer_.stop();
}

} // namespace forms
