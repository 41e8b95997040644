#include "documentpictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace richtext {

namespace {

enum PictureProperty {
    FormatProperty = QTextFormat::UserProperty + 0x5000,
    DataProperty,
    OriginalProperty,
};

// Where a picture's size or its data says nothing: an inch square.
constexpr int defaultTwips = 1440;

qsizetype imageBytes(QSize size) {
    return qsizetype{size.width()} * size.height() * 4;
}

qreal pixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

qreal pixelsOf(int twips) {
    return twips * pixelsPerInch() / 1440.0;
}

int twipsOf(qreal pixels) {
    return static_cast<int>(std::lround(pixels * 1440.0 / pixelsPerInch()));
}

QByteArray bytesOf(std::string_view view) {
    return QByteArray(view.data(), static_cast<qsizetype>(view.size()));
}

std::string_view viewOf(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The size the picture is shown at, in twips: the file's, or the image's own (its proportions
// kept where the file gives one side), or an inch.
std::pair<int, int> shownTwips(const Picture& picture, QSize image) {
    std::int64_t width = picture.widthTwips;
    std::int64_t height = picture.heightTwips;
    if (!image.isEmpty() && (width <= 0 || height <= 0)) {
        if (width > 0)
            height = width * image.height() / image.width();
        else if (height > 0)
            width = height * image.width() / image.height();
        else
            std::tie(width, height) = std::pair{twipsOf(image.width()), twipsOf(image.height())};
    }
    const auto shown = [](std::int64_t twips) {
        return twips > 0 ? static_cast<int>(std::clamp<std::int64_t>(twips, 1, maximumPictureTwips))
                         : defaultTwips;
    };
    return {shown(width), shown(height)};
}

} // namespace

Picture StoredPicture::view() const {
    return Picture{format, viewOf(data), viewOf(original), widthTwips, heightTwips};
}

QTextImageFormat PictureResources::add(const Picture& picture) {
    // Read in place: only what is kept is copied.
    QByteArray data =
        QByteArray::fromRawData(picture.data.data(), static_cast<qsizetype>(picture.data.size()));
    QBuffer buffer(&data);
    QImageReader reader;
    QSize declared;
    QByteArray decodedAs;
    PictureFormat format = picture.format;
    if (format != PictureFormat::Other) {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        decodedAs = reader.format();
        declared = reader.size();
    }
    const auto [widthTwips, heightTwips] = shownTwips(picture, declared);
    const QSizeF pixels(pixelsOf(widthTwips), pixelsOf(heightTwips));

    QImage image;
    const qsizetype limit = qsizetype{QImageReader::allocationLimit()} * 1024 * 1024;
    if (!declared.isEmpty() && (limit == 0 || imageBytes(declared) <= limit)) {
        // Past the budget a picture is decoded at the size it is shown at; past that too it is
        // framed, and written back as it was read.
        const QSize shown = pixels.toSize().expandedTo(QSize(1, 1));
        QSize decoded = declared;
        if (imageBytes(declared) > budget_ && shown.width() < declared.width() &&
            shown.height() < declared.height()) {
            decoded = shown;
            reader.setScaledSize(shown);
        }
        // A failed read may leave the rows it did decode.
        if (imageBytes(decoded) > budget_ || !reader.read(&image))
            image = QImage();
        budget_ -= image.sizeInBytes();
    }
    // The bytes say what they are, whichever blip word stood before them; what is not drawn is
    // written back as it was read.
    if (image.isNull())
        format = PictureFormat::Other;
    else if (format != PictureFormat::Bitmap)
        format = decodedAs == "png"    ? PictureFormat::Png
                 : decodedAs == "jpeg" ? PictureFormat::Jpeg
                                       : PictureFormat::Other;

    QTextImageFormat imageFormat;
    if (image.isNull()) {
        imageFormat.setName(frameResource(pixels.toSize().expandedTo(QSize(1, 1))));
    } else {
        const QString name = QStringLiteral("richtext-picture-%1").arg(++count_);
        document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        imageFormat.setName(name);
    }
    imageFormat.setWidth(pixels.width());
    imageFormat.setHeight(pixels.height());
    imageFormat.setProperty(FormatProperty, static_cast<int>(format));
    if (format == PictureFormat::Png || format == PictureFormat::Jpeg)
        imageFormat.setProperty(DataProperty, bytesOf(picture.data));
    else
        imageFormat.setProperty(OriginalProperty, bytesOf(picture.original));
    return imageFormat;
}

QString PictureResources::frameResource(QSize pixels) {
    // One bit a pixel: a frame as large as a page costs a few hundred kilobytes. Past the budget
    // every frame is one small image drawn larger.
    const auto bytesOfFrame = [](QSize size) { return (qsizetype{size.width()} + 32) * size.height() / 8; };
    if (bytesOfFrame(pixels) > budget_)
        pixels = QSize(16, 16);
    const auto [found, inserted] = frames_.try_emplace({pixels.width(), pixels.height()});
    if (!inserted)
        return found->second;
    budget_ -= bytesOfFrame(pixels);
    found->second = QStringLiteral("richtext-frame-%1x%2").arg(pixels.width()).arg(pixels.height());
    QImage frame(pixels, QImage::Format_MonoLSB);
    frame.setColorTable({qRgba(0, 0, 0, 0), qRgb(128, 128, 128)});
    frame.fill(0);
    for (int x = 0; x < frame.width(); ++x) {
        frame.setPixel(x, 0, 1);
        frame.setPixel(x, frame.height() - 1, 1);
    }
    for (int y = 0; y < frame.height(); ++y) {
        frame.setPixel(0, y, 1);
        frame.setPixel(frame.width() - 1, y, 1);
    }
    document_.addResource(QTextDocument::ImageResource, QUrl(found->second), frame);
    return found->second;
}

std::optional<StoredPicture> storedPicture(const QTextImageFormat& format) {
    if (!format.hasProperty(FormatProperty))
        return std::nullopt;
    StoredPicture picture;
    picture.format = static_cast<PictureFormat>(format.intProperty(FormatProperty));
    picture.data = format.property(DataProperty).toByteArray();
    picture.original = format.property(OriginalProperty).toByteArray();
    picture.widthTwips = twipsOf(format.width());
    picture.heightTwips = twipsOf(format.height());
    return picture;
}

void copyPictureResources(const QTextDocument& from, QTextDocument& to) {
    for (QTextBlock block = to.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            to.addResource(QTextDocument::ImageResource, name,
                           from.resource(QTextDocument::ImageResource, name));
        }
    }
}

} // namespace richtext
