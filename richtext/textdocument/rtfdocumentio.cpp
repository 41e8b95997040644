/*
 * Converts between QTextDocument and RTF, in memory and in files. Loading a file reads its bytes
 * and passes them to fromRtf(), where the reader drives a TextDocumentBuilder. Saving first makes
 * the complete RTF with toRtf() and only then opens the target. Errors are returned as Failure
 * values, which failureMessage() turns into text for the user.
 */
#include "rtfdocumentio.h"

#include "richtext/reader.h"
#include "richtext/writer.h"
#include "textdocumentbuilder.h"
#include "textdocumentsource.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCursor>

namespace richtext {

QString failureMessage(const Failure& failure) {
    const QString position = QString::number(failure.offset);
    // The switch has no default, so compilers can warn about a code that lacks a message; a value
    // outside the enum gets the general sentence at the end.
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
        return QStringLiteral("无法写入文件，原有文件保持不变。");
    }
    return QStringLiteral("无法处理 RTF 文档。");
}

LoadResult fromRtf(const QByteArray& rtf) {
    auto document = std::make_unique<QTextDocument>();
    // The load must not become something the user can undo, so no undo steps are recorded until it
    // is done.
    document->setUndoRedoEnabled(false);
    // One edit block for the whole load: otherwise every insertion lays out its paragraph again,
    // which is quadratic in a paragraph of many runs.
    QTextCursor editBlock(document.get());
    editBlock.beginEditBlock();
    TextDocumentBuilder builder(*document);
    const std::optional<Error> error =
        readRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())), builder);
    // Closed before the error check, so the edit block ends on both paths.
    editBlock.endEditBlock();
    // The partly filled document is destroyed here and never reaches the caller.
    if (error)
        return LoadResult{nullptr, Failure{error->code, error->offset}};
    document->setUndoRedoEnabled(true);
    // The insertions marked the document as modified, though it matches what was just read.
    document->setModified(false);
    return LoadResult{std::move(document), std::nullopt};
}

QByteArray toRtf(const QTextDocument& document) {
    RtfWriter writer;
    writeTextDocument(document, writer);
    const std::string rtf = writer.finish();
    // Copies the bytes, since the string ends with this function.
    return QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size()));
}

LoadResult loadRtfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult{nullptr, Failure{ErrorCode::CannotOpen, 0}};
    const QByteArray bytes = file.readAll();
    // readAll() reports no error itself: a failed read can look like an empty or shorter file.
    if (file.error() != QFileDevice::NoError)
        return LoadResult{nullptr, Failure{ErrorCode::CannotRead, 0}};
    return fromRtf(bytes);
}

std::optional<Failure> saveRtfFile(const QTextDocument& document, const QString& path) {
    const QByteArray rtf = toRtf(document);
    // QSaveFile writes beside the target and renames only after a complete, flushed write.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{ErrorCode::CannotWrite, 0};
    // A short write counts as a failure too. Cancelling drops the temporary file and leaves the
    // target alone.
    if (file.write(rtf) != rtf.size()) {
        file.cancelWriting();
        return Failure{ErrorCode::CannotWrite, 0};
    }
    if (!file.commit())
        return Failure{ErrorCode::CannotWrite, 0};
    return std::nullopt;
}

} // namespace richtext
