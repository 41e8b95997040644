/*
 * Gives error kinds their standard Chinese text, builds the exception that carries it, and shows
 * an exception that no handler took. The text is settled at construction, so reading it later is
 * just a matter of returning stored members.
 */
#include "errors.h"

#include "messagebox.h"

namespace forms {

QString standardMessage(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::Overflow:
        return QStringLiteral("溢出");
    case ErrorKind::DivisionByZero:
        return QStringLiteral("除数为零");
    case ErrorKind::TypeMismatch:
        return QStringLiteral("类型不匹配");
    case ErrorKind::InvalidArgument:
        return QStringLiteral("无效的过程调用或参数");
    case ErrorKind::FileNotFound:
        return QStringLiteral("文件未找到");
    case ErrorKind::PathNotFound:
        return QStringLiteral("路径未找到");
    case ErrorKind::PermissionDenied:
        return QStringLiteral("没有访问权限");
    case ErrorKind::DeviceNotReady:
        return QStringLiteral("设备未准备好");
    case ErrorKind::FileCannotBeRead:
        return QStringLiteral("无法读取文件");
    case ErrorKind::FileCannotBeWritten:
        return QStringLiteral("无法写入文件");
    case ErrorKind::InvalidFileFormat:
        return QStringLiteral("无效的文件格式");
    case ErrorKind::PrinterError:
        return QStringLiteral("打印机错误");
    case ErrorKind::ClipboardUnavailable:
        return QStringLiteral("无法使用剪贴板");
    case ErrorKind::CannotStartProgram:
        return QStringLiteral("无法启动程序");
    case ErrorKind::DeviceError:
        return QStringLiteral("设备错误");
    }
    // Reached when the value matches no enumerator. With no default label, a compiler can warn
    // about a new kind that has no text here.
    return QStringLiteral("运行时错误");
}

// Members are initialised in declaration order, and utf8_ is made from message_, so message_ must
// stay declared before it. The pointer from what() points into utf8_.
RuntimeError::RuntimeError(ErrorKind kind, QString message)
    : kind_(kind)
    , message_(message.isEmpty() ? standardMessage(kind) : std::move(message))
    , utf8_(message_.toUtf8()) {}

void reportUnhandled(const RuntimeError& error) {
    messageBox(error.message());
}

} // namespace forms
