#include "handlers.h"

#include <QDebug>

namespace forms {

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& error) {
        reportUnhandled(error);
    } catch (const std::exception& error) {
        // Not a run-time error of ours, but it must not unwind through Qt's event loop either.
        qWarning() << "unexpected exception in a handler:" << error.what();
        reportUnhandled(RuntimeError(ErrorKind::DeviceError, QString::fromLocal8Bit(error.what())));
    }
}

} // namespace forms
