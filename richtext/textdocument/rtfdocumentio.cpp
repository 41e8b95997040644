#include "rtfdocumentio.h"

#include "richtext/reader.h"
#include "richtext/writer.h"
#include "textdocumentbuilder.h"
#include "textdocumentsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCursor>

#include <cerrno>

namespace richtext {

namespace {

QString reasonText(WriteProblem problem) {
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

QString writeFailureMessage(const Failure& failure) {
    QString message = QStringLiteral("无法写入文件，原有文件保持不变。");
    if (!failure.path.isEmpty())
        message += QStringLiteral("\n文件：") + QDir::toNativeSeparators(failure.path);
    if (const QString reason = reasonText(failure.problem); !reason.isEmpty())
        message += QStringLiteral("\n原因：") + reason;
    return message;
}

// QSaveFile keeps only an English error text; the system's error number, read right after the
// step that failed, and the state of the folder and the file say what the user can do about it.
WriteProblem writeProblem(const QString& path, int systemError) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return WriteProblem::FolderMissing;
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return WriteProblem::DiskFull;
    case EFBIG:
        return WriteProblem::FileTooLarge;
    case EROFS:
        return WriteProblem::ReadOnlyDisk;
    default:
        break;
    }
    if (!folder.isWritable())
        return WriteProblem::FolderNotWritable;
    if (target.exists() && !target.isWritable())
        return WriteProblem::FileNotWritable;
    if (systemError == EACCES || systemError == EPERM)
        return WriteProblem::FolderNotWritable;
    return WriteProblem::Unknown;
}

Failure writeFailure(const QString& path, int systemError) {
    return Failure{ErrorCode::CannotWrite, 0, path, writeProblem(path, systemError)};
}

} // namespace

QString failureMessage(const Failure& failure) {
    const QString position = QString::number(failure.offset);
    switch (failure.code) {
    case ErrorCode::NotRtf:
        return QStringLiteral("不是有效的 RTF 文档。");
    case ErrorCode::TooDeep:
        return QStringLiteral("RTF 文档的分组嵌套过深（第 %1 字节），无法读取。").arg(position);
    case ErrorCode::BadBinary:
        return QStringLiteral("RTF 文档中的二进制数据不完整（第 %1 字节），无法读取。").arg(position);
    case ErrorCode::CannotOpen:
        return QStringLiteral("无法打开文件。");
    case ErrorCode::CannotRead:
        return QStringLiteral("无法读取文件。");
    case ErrorCode::CannotWrite:
        return writeFailureMessage(failure);
    }
    return QStringLiteral("无法处理 RTF 文档。");
}

LoadResult fromRtf(const QByteArray& rtf) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    // One edit block for the whole load: otherwise every insertion lays out its paragraph again,
    // which is quadratic in a paragraph of many runs.
    QTextCursor editBlock(document.get());
    editBlock.beginEditBlock();
    TextDocumentBuilder builder(*document);
    const std::optional<Error> error =
        readRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())), builder);
    editBlock.endEditBlock();
    if (error)
        return LoadResult{nullptr, Failure{error->code, error->offset}};
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    return LoadResult{std::move(document), std::nullopt};
}

QByteArray toRtf(const QTextDocument& document) {
    RtfWriter writer;
    writeTextDocument(document, writer);
    const std::string rtf = writer.finish();
    return QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size()));
}

LoadResult loadRtfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult{nullptr, Failure{ErrorCode::CannotOpen, 0}};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadResult{nullptr, Failure{ErrorCode::CannotRead, 0}};
    return fromRtf(bytes);
}

std::optional<Failure> saveRtfFile(const QTextDocument& document, const QString& path) {
    const QByteArray rtf = toRtf(document);
    // QSaveFile writes beside the target and renames only after a complete, flushed write.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(path, errno);
    // A document smaller than the write buffer reaches the disk only at the flush, and commit()
    // would rename a short file over the old one when that flush fails: flush here and check.
    if (file.write(rtf) != rtf.size() || !file.flush()) {
        const int systemError = errno;
        file.cancelWriting();
        return writeFailure(path, systemError);
    }
    if (!file.commit())
        return writeFailure(path, errno);
    return std::nullopt;
}

} // namespace richtext
