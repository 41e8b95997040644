#include "documenterror.h"

#include <QDir>

namespace forms {

namespace {

QString reasonText(richtext::WriteProblem problem) {
    using richtext::WriteProblem;
    switch (problem) {
    case WriteProblem::DiskFull:
        return QStringLiteral("磁盘空间已满。请腾出空间，或保存到其他磁盘。");
    case WriteProblem::FileTooLarge:
        return QStringLiteral("文件超过了系统允许的大小。");
    case WriteProblem::ReadOnlyDisk:
        return QStringLiteral("该磁盘是只读的。请保存到其他磁盘。");
    case WriteProblem::FolderMissing:
        return QStringLiteral("该文件夹已不存在。请选择其他文件夹保存。");
    case WriteProblem::FolderNotWritable:
        return QStringLiteral("没有在该文件夹中写入的权限。请保存到其他文件夹。");
    case WriteProblem::FileNotWritable:
        return QStringLiteral("该文件是只读的。请用另一个文件名保存。");
    case WriteProblem::Unknown:
        break;
    }
    return {};
}

QString writeFailureMessage(const richtext::FileError& error) {
    QString message = QStringLiteral("无法写入文件，原有文件保持不变。");
    if (!error.path.isEmpty())
        message += QStringLiteral("\n文件：") + QDir::toNativeSeparators(error.path);
    if (const QString reason = reasonText(error.problem); !reason.isEmpty())
        message += QStringLiteral("\n原因：") + reason;
    return message;
}

RuntimeError fileError(const richtext::FileError& error) {
    switch (error.code) {
    case richtext::FileErrorCode::CannotOpen:
        return RuntimeError(ErrorKind::FileCannotBeRead, QStringLiteral("无法打开文件。"));
    case richtext::FileErrorCode::CannotRead:
        return RuntimeError(ErrorKind::FileCannotBeRead, QStringLiteral("无法读取文件。"));
    case richtext::FileErrorCode::CannotWrite:
        return RuntimeError(ErrorKind::FileCannotBeWritten, writeFailureMessage(error));
    }
    return RuntimeError(ErrorKind::FileCannotBeRead);
}

QString refusedMessage(const richtext::Error& error) {
    const QString position = QString::number(error.offset);
    switch (error.code) {
    case richtext::ErrorCode::NotRtf:
        return QStringLiteral("不是有效的 RTF 文档。");
    case richtext::ErrorCode::TooDeep:
        return QStringLiteral("RTF 文档的分组嵌套过深（第 %1 字节），无法读取。").arg(position);
    case richtext::ErrorCode::BadBinary:
        return QStringLiteral("RTF 文档中的二进制数据不完整（第 %1 字节），无法读取。").arg(position);
    }
    return QStringLiteral("无法处理 RTF 文档。");
}

} // namespace

RuntimeError documentError(const richtext::Failure& failure) {
    if (const auto* file = std::get_if<richtext::FileError>(&failure))
        return fileError(*file);
    return RuntimeError(ErrorKind::InvalidFileFormat, refusedMessage(std::get<richtext::Error>(failure)));
}

} // namespace forms
