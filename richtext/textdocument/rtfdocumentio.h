#pragma once
// Loading and saving QTextDocuments as RTF: what the rich-text control calls.
//
// Loading reads the whole file into a new document and hands it over only when everything was
// read; on failure nothing but the result is touched. Saving writes to a temporary file in the
// target's folder, flushes it and renames it over the target, so a failed save leaves an
// existing file as it was. Failures are values with a Chinese message for the user.

#include "richtext/error.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <memory>
#include <optional>

namespace richtext {

struct Failure {
    ErrorCode code;
    std::uint64_t offset; // byte in the file where reading stopped; 0 for file errors
};

// A sentence for a message box, e.g. "不是有效的 RTF 文档。".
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
