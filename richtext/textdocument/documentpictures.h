#pragma once
// Pictures in a QTextDocument: each is an image character whose QTextImageFormat names a
// document resource (the decoded image, or a plain frame of the picture's size when Qt cannot
// draw it) and carries what a save writes: a PNG's or JPEG's own bytes, or the group it was read
// from. Sizes are pixels of the screen's logical resolution, which is what Qt lays images out in.

#include "richtext/picture.h"

#include <QByteArray>
#include <QSize>
#include <QTextImageFormat>

#include <map>
#include <optional>
#include <utility>

class QTextDocument;

namespace richtext {

// The picture's data, held for a sink call.
struct StoredPicture {
    PictureFormat format = PictureFormat::Other;
    QByteArray data;
    QByteArray original;
    int widthTwips = 0;
    int heightTwips = 0;

    // Views into this object.
    Picture view() const;
};

// Makes the image formats of one document, adding their resources to it.
class PictureResources {
public:
    // Memory for the decoded pictures and frames of one document.
    static constexpr qsizetype budgetBytes = qsizetype{512} * 1024 * 1024;

    explicit PictureResources(QTextDocument& document, qsizetype budget = budgetBytes)
        : document_(document)
        , budget_(budget) {}

    // Each picture's decoding is bounded by Qt's image allocation limit and all of them by a
    // budget for the document; what is not decoded gets a frame.
    QTextImageFormat add(const Picture& picture);

private:
    QString frameResource(QSize pixels);

    QTextDocument& document_;
    qsizetype budget_;
    int count_ = 0;
    std::map<std::pair<int, int>, QString> frames_;
};

// What the writer needs of an image format; empty for an image that is not one of ours.
std::optional<StoredPicture> storedPicture(const QTextImageFormat& format);

// Gives `to` the resources of `from` that its image formats name (for a copied selection).
void copyPictureResources(const QTextDocument& from, QTextDocument& to);

} // namespace richtext
