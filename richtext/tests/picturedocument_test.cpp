// Pictures in the QTextDocument bridge: shown at their size as document resources, a frame in
// place of what Qt cannot draw, and saved as the writer wants them; hostile pictures stay harmless.

#include "richtext/picture.h"
#include "richtext/textdocument/documentpictures.h"
#include "richtext/textdocument/rtfdocumentio.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>

namespace richtext {
namespace {

// Colours vary with position (red at x = 5, y = 3 is 5 * 37 + 3 * 11 = 218), so comparing a single
// pixel already tells something about the picture. A failed save only marks the test as failed;
// the function still returns what the buffer holds.
QByteArray encoded(const char* format, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * y) & 0xFF, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A twip is 1/1440 inch, so at 96 dots per inch 1440 twips are 96 pixels and 720 are 48. The
// result is not rounded. It needs a running QGuiApplication with a primary screen.
qreal pixelsOf(int twips) {
    return twips * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 1440.0;
}

struct ShownPicture {
    QTextImageFormat format;
    QImage image;
};

// Gives one entry for each picture character, in document order. Formats and images are held by
// value, so the result may outlive the document.
std::vector<ShownPicture> picturesIn(const QTextDocument& document) {
    std::vector<ShownPicture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
                // The format's name is the resource's key; a resource that holds no image comes
                // out as a null QImage, which the size checks then catch.
                const QVariant resource =
                    document.resource(QTextDocument::ImageResource, QUrl(format.name()));
                // Neighbouring copies of one picture are one fragment.
                for (int i = 0; i < it.fragment().length(); ++i)
                    pictures.push_back(ShownPicture{format, resource.value<QImage>()});
            }
    return pictures;
}

// A failure to load is recorded but does not stop the caller, which gets the document as it came.
std::unique_ptr<QTextDocument> load(const QByteArray& rtf) {
    LoadResult loaded = fromRtf(rtf);
    EXPECT_FALSE(loaded.failure);
    return std::move(loaded.document);
}

TEST(PictureDocument, PngAndJpegAreShownAtTheirGoalSizeAndSavedFromTheirOwnBytes) {
    const QByteArray png = encoded("PNG", QSize(40, 20));
    const QByteArray jpeg = encoded("JPEG", QSize(30, 30));
    // The first picture comes with a metafile fallback in \nonshppict. Exactly one of the two may
    // be shown, so the text below has two picture characters, not three.
    const QByteArray rtf =
        "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picw40\\pich20\\picwgoal1440\\pichgoal720 " + png.toHex() +
        "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b{\\pict\\jpegblip " + jpeg.toHex() + "}\\par}";
    const std::unique_ptr<QTextDocument> document = load(rtf);
    EXPECT_EQ(document->toPlainText(), QStringLiteral("a\uFFFCb\uFFFC"));
    const std::vector<ShownPicture> pictures = picturesIn(*document);
    ASSERT_EQ(pictures.size(), 2u);
    // The goal size goes into the format only; the image resource keeps its own 40 x 20 pixels.
    EXPECT_DOUBLE_EQ(pictures[0].format.width(), pixelsOf(1440));
    EXPECT_DOUBLE_EQ(pictures[0].format.height(), pixelsOf(720));
    EXPECT_EQ(pictures[0].image.size(), QSize(40, 20));
    EXPECT_EQ(pictures[0].image.pixel(5, 3), QImage::fromData(png).pixel(5, 3));
    // Without a size in the file, the picture's own, at the screen's resolution.
    EXPECT_DOUBLE_EQ(pictures[1].format.width(), 30);
    EXPECT_EQ(pictures[1].image.size(), QSize(30, 30));

    const QByteArray saved = toRtf(*document);
    // Hex data is expected in lines of 128 digits, which is 64 bytes of the picture.
    EXPECT_TRUE(
        saved.contains("{\\pict\\picwgoal1440\\pichgoal720\\pngblip\n" + png.toHex().left(128) + "\n"));
    // The file gave no size for the JPEG, so the goal is worked out from its pixels: 30 * 1440 /
    // 96 = 450 twips, which holds for a screen of 96 dots per inch.
    EXPECT_TRUE(
        saved.contains("{\\pict\\picwgoal450\\pichgoal450\\jpegblip\n" + jpeg.toHex().left(128) + "\n"));
    EXPECT_FALSE(saved.contains("wmetafile")) << saved.left(400).toStdString();
    const std::vector<ShownPicture> again = picturesIn(*load(saved));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_DOUBLE_EQ(again[0].format.width(), pictures[0].format.width());
    // JPEG loses detail with each encoding, so equal images show that the stored bytes were
    // written, not a new encoding.
    EXPECT_EQ(again[1].image, pictures[1].image);
}

// LibreOffice 7.4 saved this page (made from HTML: a picture, a 2 x 2 table, a bulleted list);
// it used to open without its picture.
TEST(PictureDocument, LibreOfficePageWithAPictureATableAndAListKeepsItsPicture) {
    QFile file(qEnvironmentVariable("RICHTEXT_TEST_DATA") +
               QStringLiteral("/picture-table-list-libreoffice.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::unique_ptr<QTextDocument> document = load(file.readAll());
    // Cells of a row are parted by tabs and rows by line ends; list bullets come as text followed
    // by a tab.
    EXPECT_EQ(
        document->toPlainText(),
        QStringLiteral("A page with one picture:\n\uFFFC\na1\tb1\na2\tb2\n\u2022\tfirst\n\u2022\tsecond"));
    const std::vector<ShownPicture> pictures = picturesIn(*document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].image.size(), QSize(96, 64));
    EXPECT_DOUBLE_EQ(pictures[0].format.width(), pixelsOf(1440));
    EXPECT_DOUBLE_EQ(pictures[0].format.height(), pixelsOf(960));

    const std::unique_ptr<QTextDocument> again = load(toRtf(*document));
    EXPECT_EQ(again->toPlainText(), document->toPlainText());
    const std::vector<ShownPicture> saved = picturesIn(*again);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].image, pictures[0].image);
    EXPECT_DOUBLE_EQ(saved[0].format.height(), pixelsOf(960));
}

// Equal neighbours share one fragment, so a writer that put out one group per fragment would save
// 1 here instead of 3.
TEST(PictureDocument, NeighbouringCopiesOfOnePictureAreAllSaved) {
    const QByteArray group = "{\\pict\\wmetafile8\\picwgoal300\\pichgoal300 0102}";
    const QByteArray saved = toRtf(*load("{\\rtf1 " + group + group + group + "\\par}"));
    EXPECT_EQ(saved.count(group), 3);
}

// A PNG whose header declares width x height, with valid checksums so only its size is wrong.
QByteArray pngDeclaring(quint32 width, quint32 height) {
    // CRC-32 bit by bit, starting from all ones and inverted at the end, as PNG wants it. 0u -
    // (value & 1) is all ones when the low bit is set and zero otherwise, which applies the
    // polynomial without a branch. Without the cast to quint8, a signed char such as 0x89 would
    // spread its sign into the upper bits.
    const auto crc = [](const QByteArray& bytes) {
        quint32 value = 0xFFFFFFFFu;
        for (char c : bytes) {
            value ^= static_cast<quint8>(c);
            for (int bit = 0; bit < 8; ++bit)
                value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1)));
        }
        return ~value;
    };
    // PNG stores numbers with the highest byte first: 100000 is 0x000186A0 and becomes 00 01 86
    // A0.
    const auto big = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>(value >> (24 - 8 * i));
        return bytes;
    };
    // The explicit lengths here and below keep the zero bytes, at which a plain literal would end.
    // Width, height and these five bytes make the 13 that the chunk's length declares.
    const QByteArray header = "IHDR" + big(width) + big(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    const QByteArray data = "IDAT" + QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);
    // A chunk's length leaves out its four-letter type, while its checksum covers the type and the
    // data; that is why header and data begin with their type.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + big(13) + header + big(crc(header)) + big(9) + data +
           big(crc(data)) + big(0) + "IEND" + big(crc("IEND"));
}

// The goal of 2880 x 1440 twips stands apart from the size in the PNG, so the frame's size is
// known even when the bytes cannot be decoded.
QByteArray pngGroup(const QByteArray& bytes) {
    return "{\\pict\\pngblip\\picwgoal2880\\pichgoal1440 " + bytes.toHex() + "}";
}

struct FramedCase {
    const char* name;
    QByteArray (*group)(); // the picture's group, made when the test runs
    int widthTwips;        // of the frame
    int heightTwips;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the struct's
// raw bytes.
void PrintTo(const FramedCase& c, std::ostream* out) {
    *out << c.name;
}

class FramedPictures : public ::testing::TestWithParam<FramedCase> {};

TEST_P(FramedPictures, ShowAFrameOfTheirSizeAndAreWrittenBackUnchanged) {
    const FramedCase& c = GetParam();
    const QByteArray group = c.group();
    const std::unique_ptr<QTextDocument> document = load("{\\rtf1 before" + group + "after\\par}");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->toPlainText(), QStringLiteral("before\uFFFCafter"));
    const std::vector<ShownPicture> pictures = picturesIn(*document);
    ASSERT_EQ(pictures.size(), 1u);
    const QImage& frame = pictures[0].image;
    // toSize() rounds to whole pixels, while the format's width and height keep the fraction.
    EXPECT_EQ(frame.size(), QSizeF(pixelsOf(c.widthTwips), pixelsOf(c.heightTwips)).toSize());
    EXPECT_EQ(frame.format(), QImage::Format_MonoLSB);
    // The limit is in megabytes; widening it first keeps the product from overflowing an int, as
    // 2048 * 1024 * 1024 would.
    EXPECT_LE(frame.sizeInBytes(), qsizetype{QImageReader::allocationLimit()} * 1024 * 1024);
    // The middle is transparent and the left edge is not: an outline, not a filled box.
    EXPECT_EQ(qAlpha(frame.pixel(frame.width() / 2, frame.height() / 2)), 0);
    EXPECT_NE(qAlpha(frame.pixel(0, frame.height() / 2)), 0);
    EXPECT_DOUBLE_EQ(pictures[0].format.width(), pixelsOf(c.widthTwips));
    EXPECT_DOUBLE_EQ(pictures[0].format.height(), pixelsOf(c.heightTwips));

    const QByteArray saved = toRtf(*document);
    // The group must come back byte for byte, between the groups of the text before and after it.
    EXPECT_TRUE(saved.contains("before}" + group + "{")) << saved.left(300).toStdString();
}

// Without a goal the frame follows \picw and \pich. For the EMF these are hundredths of a
// millimetre: 2540 is one inch, so 1440 twips. For the Mac picture they are pixels of 15 twips: 10
// gives 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramedPictures,
    ::testing::Values(
        FramedCase{"wmetafile",
                   [] {
                       return QByteArray(
                           "{\\pict\\wmetafile8\\picw2540\\pich2540\\picwgoal1440\\pichgoal1440 0100090000}");
                   },
                   1440, 1440},
        FramedCase{"emfWithoutGoal",
                   [] { return QByteArray("{\\pict\\emfblip\\picw2540\\pich1270 0100000064000000}"); }, 1440,
                   720},
        FramedCase{"macpict", [] { return QByteArray("{\\pict\\macpict\\picw10\\pich20 00000011}"); }, 150,
                   300},
        FramedCase{"pmmetafile",
                   [] { return QByteArray("{\\pict\\pmmetafile8\\picwgoal720\\pichgoal360 d7cd}"); }, 720,
                   360},
        FramedCase{"declares100000x100000", [] { return pngGroup(pngDeclaring(100000, 100000)); }, 2880,
                   1440},
        FramedCase{"pngCutInTheMiddle",
                   [] {
                       // Half the file still holds the whole header, so the size can be read but
                       // the pixel data ends early.
                       const QByteArray whole = encoded("PNG", QSize(200, 200));
                       return pngGroup(whole.left(whole.size() / 2));
                   },
                   2880, 1440},
        FramedCase{
            "notAJpeg",
            [] { return QByteArray("{\\pict\\jpegblip\\picwgoal1440\\pichgoal720 0123456789abcdef}"); }, 1440,
            720},
        FramedCase{
            "bitmapLargerThanItsData",
            [] {
                // 100000 pixels of one bit are 12500 bytes a row, 1.25 GB in all, against 32 bytes
                // of data. The frame is expected at the largest size allowed.
                return "{\\pict\\wbitmap0\\picw100000\\pich100000\\wbmbitspixel1\\wbmwidthbytes12500 " +
                       QByteArray(64, '0') + "}";
            },
            maximumPictureTwips, maximumPictureTwips},
        FramedCase{"hundredMegabytesOfData",
                   [] {
                       // \bin counts the raw bytes after the single space, so signature and filler
                       // together must make exactly 100000000 for the closing brace to be read as
                       // one.
                       return "{\\pict\\pngblip\\picwgoal1440\\pichgoal1440\\bin100000000 " +
                              QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100000000 - 8, '\x7f') + "}";
                   },
                   1440, 1440}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDocument, PastTheBudgetPicturesAreDecodedAtTheirShownSizeAndThenFramed) {
    const QByteArray png = encoded("PNG", QSize(200, 100));
    const QSize shown = QSizeF(pixelsOf(720), pixelsOf(360)).toSize();
    const qsizetype full = 200 * 100 * 4;
    const qsizetype small = qsizetype{shown.width()} * shown.height() * 4;
    QTextDocument document;
    // At 96 dots per inch a full picture takes 80000 bytes and one of 48 x 24 takes 4608, so the
    // budget is 176128. Two full ones leave 16128, too little for a third; three small ones leave
    // 2304, too little for a fourth. The last two become frames.
    PictureResources pictures(document, 2 * full + 3 * small + small / 2);
    QTextCursor cursor(&document);
    const std::string bytes = png.toStdString();
    for (int i = 0; i < 7; ++i)
        cursor.insertImage(pictures.add(Picture{PictureFormat::Png, bytes, "{\\pict}", 720, 360}));

    const std::vector<ShownPicture> shownPictures = picturesIn(document);
    ASSERT_EQ(shownPictures.size(), 7u);
    const QSize expected[] = {QSize(200, 100), QSize(200, 100), shown, shown, shown};
    for (std::size_t i = 0; i < 7; ++i) {
        const ShownPicture& picture = shownPictures[i];
        EXPECT_DOUBLE_EQ(picture.format.width(), pixelsOf(720)) << i;
        // expected has five entries, so this test also keeps the index within it.
        if (i < 5) {
            EXPECT_EQ(picture.image.size(), expected[i]) << i;
            // The stored bytes stay the full PNG even where the image was decoded smaller.
            EXPECT_EQ(storedPicture(picture.format)->data, png) << i;
        } else {
            EXPECT_EQ(picture.image.format(), QImage::Format_MonoLSB) << i;
            EXPECT_EQ(storedPicture(picture.format)->original, "{\\pict}") << i;
        }
    }
}

TEST(PictureDocument, DeviceIndependentBitmapIsShownAndWrittenBackAsRead) {
    // A bitmap header of 40 bytes, low byte first: its own size, width 1, height 1, one plane, 32
    // bits a pixel. The pixel follows as blue, green, red and an unused byte.
    QByteArray dib(40, '\0');
    dib[0] = 40;
    dib[4] = 1;
    dib[8] = 1;
    dib[12] = 1;
    dib[14] = 32;
    dib += QByteArray("\x10\x20\x30\x00", 4);
    const QByteArray group =
        "{\\pict\\dibitmap0\\picw1\\pich1\\picwgoal300\\pichgoal300 " + dib.toHex() + "}";
    const std::unique_ptr<QTextDocument> document = load("{\\rtf1 " + group + "\\par}");
    const std::vector<ShownPicture> pictures = picturesIn(*document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].image.size(), QSize(1, 1));
    // Red is the third byte; with the channels swapped this would be 0x10.
    EXPECT_EQ(qRed(pictures[0].image.pixel(0, 0)), 0x30);
    EXPECT_TRUE(toRtf(*document).contains(group));
}

} // namespace
} // namespace richtext
