#pragma once
// Loading and saving QTextDocuments as RTF: what the rich-text control calls.
//
// Loading reads the whole file into a new document and hands it over only when everything was
// read; on failure nothing but the result is touched. Saving writes to a temporary file in the
// target's folder, flushes it and renames it over the target, so a failed save leaves an
// existing file as it was. Failures are values with a Chinese message for the user; a failed
// save names the file and, where the system says, why it could not be written.

#include "richtext/error.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <memory>
#include <optional>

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

struct Failure {
    ErrorCode code;
    std::uint64_t offset; // byte in the file where reading stopped; 0 for file errors
    QString path{};       // the file a save could not write
    WriteProblem problem = WriteProblem::Unknown;
};

// A message for a message box, e.g. "不是有效的 RTF 文档。"; for a failed save, the sentence
// "无法写入文件，原有文件保持不变。" followed by lines with the file's name and the reason.
QString failureMessage(const Failure& failure);

struct LoadResult {
    std::unique_ptr<QTextDocument> document; // set exactly when failure is not
    std::optional<Failure> failure;
};

LoadResult loadRtfFile(const QString& path);
std::optional<Failure> saveRtfFile(const QTextDocument& document, const QString& path);

QByteArray toRtf(const QTextDocument& document);
LoadResult fromRtf(const QByteArray& rtf);

} // namespace richtext
