#pragma once
// Loading and saving QTextDocuments as RTF: what the rich-text control calls.
//
// Loading reads the whole file into a new document and hands it over only when everything was
// read; on failure nothing but the result is touched. Saving writes to a temporary file in the
// target's folder, flushes it and renames it over the target, so a failed save leaves an
// existing file as it was. Failures are values, either the codec's error in the bytes read or
// the bridge's own error with the file: which file, and where the system says, why it could not
// be written. The rich-text control turns them into run-time errors with a Chinese message.

#include "richtext/error.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <memory>
#include <optional>
#include <string_view>
#include <variant>

namespace richtext {

// Why a file could not be written, as the user can act on it.
enum class WriteProblem {
    Unknown,
    DiskFull,          // no space left on the disk, or the user's quota used up
    FileTooLarge,      // beyond the largest file the system allows
    ReadOnlyDisk,      // the disk is mounted read-only
    FolderMissing,     // the folder no longer exists
    FolderNotWritable, // no permission to write in the folder
    FileNotWritable,   // the existing file is read-only
};

enum class FileErrorCode {
    CannotOpen,  // the file could not be opened
    CannotRead,  // reading the file failed
    CannotWrite, // writing, flushing or renaming the file failed
};

struct FileError {
    FileErrorCode code;
    QString path;                                 // the file that could not be opened, read or written
    WriteProblem problem = WriteProblem::Unknown; // why a write failed, where the system says
};

// A short English name for logs and tools ("cannot-open", ...), beside the codec's errorName.
std::string_view errorName(FileErrorCode code);

// A load fails on the file or on the RTF in it; a save only on the file.
using Failure = std::variant<FileError, Error>;

struct LoadResult {
    std::unique_ptr<QTextDocument> document; // set exactly when failure is not
    std::optional<Failure> failure;
};

LoadResult loadRtfFile(const QString& path);
std::optional<FileError> saveRtfFile(const QTextDocument& document, const QString& path);

QByteArray toRtf(const QTextDocument& document);
LoadResult fromRtf(const QByteArray& rtf);

} // namespace richtext
