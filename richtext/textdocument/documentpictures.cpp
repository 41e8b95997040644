#include "documentpictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

namespace richtext {

namespace {

enum PictureProperty {
    FormatProperty = QTextFormat::UserProperty + 0x5000,
    DataProperty,
    OriginalProperty,
};

// Where a picture's size or its data says nothing: an inch square.
constexpr int defaultTwips = 1440;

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

// The decoded picture and what its bytes turned out to be; a null image when Qt cannot draw it
// or would have to allocate more than its limit to.
std::pair<QImage, QByteArray> decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    QImage image;
    if (!reader.read(&image))
        return {};
    return {image, format};
}

// The size the picture is shown at, in twips: the file's, or the image's own, or an inch.
std::pair<int, int> shownTwips(const Picture& picture, const QImage& image) {
    int width = picture.widthTwips;
    int height = picture.heightTwips;
    if (!image.isNull() && (width <= 0 || height <= 0)) {
        const int imageWidth = std::min(twipsOf(image.width()), maximumPictureTwips);
        const int imageHeight = std::min(twipsOf(image.height()), maximumPictureTwips);
        if (width > 0)
            height = std::max(1, static_cast<int>(std::int64_t{width} * image.height() / image.width()));
        else if (height > 0)
            width = std::max(1, static_cast<int>(std::int64_t{height} * image.width() / image.height()));
        else
            std::tie(width, height) = std::pair{imageWidth, imageHeight};
    }
    return {width > 0 ? width : defaultTwips, height > 0 ? height : defaultTwips};
}

} // namespace

Picture StoredPicture::view() const {
    return Picture{format, viewOf(data), viewOf(original), widthTwips, heightTwips};
}

QTextImageFormat PictureResources::add(const Picture& picture) {
    QByteArray data;
    QImage image;
    PictureFormat format = picture.format;
    if (format != PictureFormat::Other) {
        data = bytesOf(picture.data);
        QByteArray decodedAs;
        std::tie(image, decodedAs) = decode(data);
        // The bytes say what they are, whichever blip word stood before them; what Qt cannot
        // draw is written back as it was read.
        if (format != PictureFormat::Bitmap)
            format = decodedAs == "png"    ? PictureFormat::Png
                     : decodedAs == "jpeg" ? PictureFormat::Jpeg
                                           : PictureFormat::Other;
        else if (image.isNull())
            format = PictureFormat::Other;
    }
    const auto [widthTwips, heightTwips] = shownTwips(picture, image);
    const QSizeF pixels(pixelsOf(widthTwips), pixelsOf(heightTwips));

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
        imageFormat.setProperty(DataProperty, data);
    else
        imageFormat.setProperty(OriginalProperty, bytesOf(picture.original));
    return imageFormat;
}

QString PictureResources::frameResource(QSize pixels) {
    const auto [found, inserted] = frames_.try_emplace({pixels.width(), pixels.height()});
    if (!inserted)
        return found->second;
    found->second = QStringLiteral("richtext-frame-%1x%2").arg(pixels.width()).arg(pixels.height());
    // One bit a pixel: a frame as large as a page costs a few hundred kilobytes.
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
