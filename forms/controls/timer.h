#pragma once
// A user-interface timer: while enabled with an interval above 0 it raises Tick once per
// interval, on the user-interface thread. Enabling a running timer leaves its interval running.

#include "forms/controls/control.h"

#include <QObject>
#include <QTimer>

namespace forms {

class Timer : public QObject {
    Q_OBJECT
public:
    Timer(const ControlDecl& decl, QObject* parent);

    Truth enabled() const { return truth(enabled_); }
    void setEnabled(Truth value);
    int interval() const { return timer_.interval(); }
    void setInterval(int milliseconds);

signals:
    void Tick();

private:
    void update();

    QTimer timer_;
    bool enabled_;
};

} // namespace forms
