#pragma once
// Connecting event handlers. Every handler is connected through on(), which is the single place
// where a RuntimeError leaving a handler is caught: it is reported and the rest of that handler
// is abandoned, while the steps already done stay done.

#include "errors.h"

#include <QObject>

#include <functional>

namespace forms {

// Runs one event's handler; an error that leaves it is reported here.
void runHandler(const std::function<void()>& handler);

template <class Sender, class Signal, class Receiver, class... Args>
QMetaObject::Connection on(Sender* sender, Signal signal, Receiver* receiver,
                           void (Receiver::*handler)(Args...)) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        runHandler([&] { (receiver->*handler)(args...); });
    });
}

} // namespace forms
