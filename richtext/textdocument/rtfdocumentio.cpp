#include "rtfdocumentio.h"

#include "richtext/reader.h"
#include "richtext/writer.h"
#include "textdocumentbuilder.h"
#include "textdocumentsource.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCursor>

#include <cerrno>

namespace richtext {

namespace {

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

FileError writeFailure(const QString& path, int systemError) {
    return FileError{FileErrorCode::CannotWrite, path, writeProblem(path, systemError)};
}

} // namespace

std::string_view errorName(FileErrorCode code) {
    switch (code) {
    case FileErrorCode::CannotOpen:
        return "cannot-open";
    case FileErrorCode::CannotRead:
        return "cannot-read";
    case FileErrorCode::CannotWrite:
        return "cannot-write";
    }
    return "unknown";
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
        return LoadResult{nullptr, *error};
    document->setUndoRedoEnabled(true);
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
        return LoadResult{nullptr, FileError{FileErrorCode::CannotOpen, path}};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadResult{nullptr, FileError{FileErrorCode::CannotRead, path}};
    return fromRtf(bytes);
}

std::optional<FileError> saveRtfFile(const QTextDocument& document, const QString& path) {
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
