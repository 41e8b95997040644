// Pictures through the reader and the writer: what is read of each kind, which of a pair is
// shown, what is carried unchanged, and that round trips keep every picture.

#include "recorder.h"

#include "richtext/picture.h"
#include "richtext/reader.h"
#include "richtext/writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <sstream>

namespace richtext {
namespace {

// What the sink was given for one picture. The strings are copies, so the tests can compare them
// after the reading is over.
struct SeenPicture {
    PictureFormat format;
    std::string data;
    std::string original;
    int widthTwips;
    int heightTwips;
};

// The text with "[picture]" where each picture stands, paragraphs ended by '\n'.
class PictureRecorder final : public DocumentSink {
public:
    void text(std::string_view utf8, const CharFormat&) override { text_ += utf8; }
    void paragraphEnd(const ParagraphFormat&, const CharFormat&) override { text_ += '\n'; }
    void picture(const Picture& picture) override {
        // The mark goes into the same string as the text, so comparing text_ also checks where
        // each picture stands and how many there are.
        text_ += "[picture]";
        pictures_.push_back(SeenPicture{picture.format, std::string(picture.data),
                                        std::string(picture.original), picture.widthTwips,
                                        picture.heightTwips});
    }

    std::string text_;
    std::vector<SeenPicture> pictures_;
};

// Reads into a fresh recorder. An error fails the test but does not end it, and the recorder then
// holds what came before the error. The message is evaluated only on failure, when there is an
// error to dereference.
PictureRecorder read(std::string_view rtf) {
    PictureRecorder recorder;
    const std::optional<Error> error = readRtf(rtf, recorder);
    EXPECT_FALSE(error) << errorName(error->code) << " at " << error->offset;
    return recorder;
}

// A complete image file of a single colour, made by Qt. JPEG is lossy, so the tests compare the
// file's bytes and not its pixels.
std::string encoded(const char* format, QSize size = QSize(8, 4)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toStdString();
}

std::string hex(std::string_view bytes) {
    std::string out;
    appendHexLines(out, bytes, 64);
    return out;
}

// The writer is itself a sink, so the reader feeds it directly and nothing but the sink's calls
// can reach the output.
std::string roundTrip(std::string_view rtf) {
    RtfWriter writer;
    EXPECT_FALSE(readRtf(rtf, writer));
    return writer.finish();
}

// ---- reading --------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string words; // between "{\pict" and the data
    // Data as raw bytes after \bin instead of hex digits.
    bool binary;
    PictureFormat format;
    // The size expected from the reader, in twips, after goal, scale and limits have been applied.
    int widthTwips;
    int heightTwips;
};

// gtest finds this by its name and prints the case with it; without it a failure would show the
// struct as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PictureReading, GivesTheBytesAndTheSizeItIsShownAt) {
    const ReadCase& c = GetParam();
    const std::string bytes = encoded(c.format == PictureFormat::Jpeg ? "JPEG" : "PNG");
    // The count after \bin must be exact: that many bytes follow the one blank, and any of them
    // may be a brace or a backslash.
    const std::string data = c.binary ? "\\bin" + std::to_string(bytes.size()) + " " + bytes : hex(bytes);
    // The line break ends the last control word and is no part of the data.
    const std::string group = "{\\pict" + c.words + "\n" + data + "}";
    const PictureRecorder seen = read("{\\rtf1 before " + group + " after\\par}");
    EXPECT_EQ(seen.text_, "before [picture] after\n");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].format, c.format);
    EXPECT_EQ(seen.pictures_[0].data, bytes);
    // The original is the whole group with both braces, for binary data too.
    EXPECT_EQ(seen.pictures_[0].original, group);
    EXPECT_EQ(seen.pictures_[0].widthTwips, c.widthTwips);
    EXPECT_EQ(seen.pictures_[0].heightTwips, c.heightTwips);
}

TEST(Pictures, DataInAGroupOfItsOwnInsideThePictureIsItsData) {
    // Properties are under \\*; some writers put \\bin's data in a group.
    const std::string png = encoded("PNG");
    // The property value 'abc' consists of hex digits on purpose: if the skipped group were read
    // as data, the picture's bytes would change.
    const std::string rtf = "{\\rtf1 {\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv abc}}}\\pngblip {\\bin" +
                            std::to_string(png.size()) + " " + png + "}}\\par}";
    const PictureRecorder seen = read(rtf);
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].data, png);
}

// The goal is the size shown, times the scale in percent: 1000 at 50 and 200 percent gives 500 and
// 2000. Without a goal the pixels count at 15 twips each (1440 to the inch, 96 pixels to the
// inch), so 8 x 4 gives 120 x 60. With no size at all both are 0, and a goal that is too large is
// cut to maximumPictureTwips without touching the other side.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureReading,
    ::testing::Values(
        ReadCase{"pngGoal", "\\picw8\\pich4\\picwgoal1440\\pichgoal720\\pngblip", false, PictureFormat::Png,
                 1440, 720},
        ReadCase{"jpegGoal", "\\jpegblip\\picwgoal600\\pichgoal300", false, PictureFormat::Jpeg, 600, 300},
        ReadCase{"pngBinary", "\\pngblip\\picwgoal100\\pichgoal50", true, PictureFormat::Png, 100, 50},
        ReadCase{"scaled", "\\pngblip\\picwgoal1000\\pichgoal1000\\picscalex50\\picscaley200", false,
                 PictureFormat::Png, 500, 2000},
        ReadCase{"pixelsWithoutGoal", "\\pngblip\\picw8\\pich4", false, PictureFormat::Png, 120, 60},
        ReadCase{"noSize", "\\pngblip", false, PictureFormat::Png, 0, 0},
        ReadCase{"hugeGoalClamped", "\\pngblip\\picwgoal2000000000\\pichgoal720", false, PictureFormat::Png,
                 maximumPictureTwips, 720}),
    [](const auto& info) { return std::string(info.param.name); });

// Two forms of one picture stand side by side. \shppict is read although it comes under \*, and
// \nonshppict is passed over; showing both would give two marks between a and b.
TEST(Pictures, ShapePictureIsShownAndItsFallbackSkipped) {
    const std::string png = encoded("PNG");
    const std::string rtf =
        "{\\rtf1 a{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip\\picwgoal300"
        "\\pichgoal200 " +
        hex(png) + "}}{\\nonshppict{\\pict\\wmetafile8\\picwgoal300\\pichgoal200 0102030405}}b\\par}";
    const PictureRecorder seen = read(rtf);
    EXPECT_EQ(seen.text_, "a[picture]b\n");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].format, PictureFormat::Png);
    EXPECT_EQ(seen.pictures_[0].data, png);
    EXPECT_EQ(seen.pictures_[0].widthTwips, 300);
}

// The hex digits of \objdata and the class name must appear neither as text nor as a picture. The
// picture comes from the \result group alone.
TEST(Pictures, ObjectShowsItsResultAndNotItsData) {
    const std::string png = encoded("PNG");
    const std::string rtf =
        "{\\rtf1 x{\\object\\objemb\\objw300\\objh200{\\*\\objclass Paint.Picture}"
        "{\\*\\objdata 01050000020000000b000000}{\\result{\\pict\\pngblip\\picwgoal300\\pichgoal200 " +
        hex(png) + "}}}y\\par}";
    const PictureRecorder seen = read(rtf);
    EXPECT_EQ(seen.text_, "x[picture]y\n");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].data, png);
}

TEST(Pictures, IgnorableDestinationsOtherThanShapePicturesStaySkipped) {
    // Three cases in one: a picture inside an unknown \* destination is skipped with it, text
    // after that group goes on, and \shppict is entered even when it holds only text, which gives
    // the c.
    const PictureRecorder seen =
        read("{\\rtf1 a{\\*\\unknowndest {\\pict\\pngblip 89504e47}}b{\\*\\shppict c}\\par}");
    EXPECT_EQ(seen.text_, "abc\n");
    EXPECT_TRUE(seen.pictures_.empty());
}

TEST(Pictures, WhatPrecedesPictInItsGroupIsNoPartOfThePicture) {
    const std::string rtf = "{\\rtf1 {\\b bold\\pict\\wmetafile8 0102}\\par}";
    // The kept group begins at \pict with a brace of its own, although in the source the brace
    // stands before \b. at() throws if no picture was read, which fails the test.
    EXPECT_EQ(read(rtf).pictures_.at(0).original, "{\\pict\\wmetafile8 0102}");
    // Had 'bold' been kept in the picture's group as well, the second reading would show it twice.
    EXPECT_EQ(read(roundTrip(rtf)).text_, "bold[picture]\n");
}

// Each word in the two groups would show if it leaked: \deff1 would change the face to Courier,
// the inner font table Arial to Symbol, \ansicpg1251 the byte E9 to a Cyrillic letter, and \cf1
// the colour to red. The expected line has Arial, the automatic colour and E9 as in code page
// 1252.
TEST(Pictures, WordsInAPictureOrAnObjectSetNothingOfTheDocument) {
    const testing::Document document =
        testing::read("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\deff0 "
                      "{\\pict\\deff1\\ansicpg1251{\\fonttbl{\\f0 Symbol;}}\\emfblip 01}"
                      "{\\object\\deff1{\\colortbl;\\red255\\green0\\blue0;}\\cf1}"
                      "\\'e9\\par}");
    ASSERT_EQ(document.size(), 1u);
    EXPECT_EQ(testing::describe(document), "[align 0] { 'Arial' 24 auto \"\xC3\xA9\"}\n");
}

TEST(Pictures, PictureCutOffByTheEndOfTheFileKeepsItsData) {
    const PictureRecorder seen = read("{\\rtf1 a{\\pict\\wmetafile8\\picwgoal100\\pichgoal100 0102");
    // The end of the file also ends the open paragraph, hence the line end without a \par.
    EXPECT_EQ(seen.text_, "a[picture]\n");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    // The missing '}' is supplied, so that the kept group can be written back as a balanced one.
    EXPECT_EQ(seen.pictures_[0].original, "{\\pict\\wmetafile8\\picwgoal100\\pichgoal100 0102}");
    EXPECT_EQ(seen.pictures_[0].data, "\x01\x02");
}

TEST(Pictures, PictureCutOffInsideItsGroupsIsClosedOrKeepsOnlyItsData) {
    PictureRecorder seen = read("{\\rtf1 {\\pict\\emfblip{\\*\\blipuid {0a} 0304");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    // Two groups of the picture are open at the end, \pict and \blipuid, so two braces are added.
    // The document's own group is also open, but its brace does not belong to the picture.
    EXPECT_EQ(seen.pictures_[0].original, "{\\pict\\emfblip{\\*\\blipuid {0a} 0304}}");
    const std::string written = roundTrip("{\\rtf1 {\\pict\\emfblip{\\*\\blipuid {0a} 0304");
    EXPECT_NE(written.find("{\\pict\\emfblip{\\*\\blipuid {0a} 0304}}\\par"), std::string::npos) << written;
    // The picture is closed now, so writing it again must change nothing.
    EXPECT_EQ(roundTrip(written), written);

    // The file ends in a lone backslash. A '}' added after it would read as an escaped brace and
    // close nothing, so no original is kept, only the bytes read so far.
    seen = read("{\\rtf1 a{\\pict\\emfblip 0304\\");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].original, "");
    EXPECT_EQ(seen.pictures_[0].data, "\x03\x04");
}

TEST(Pictures, DeviceIndependentBitmapGetsAFileHeader) {
    // A 2 x 1, 24-bit bitmap: header, then one row of blue and red, padded to four bytes.
    std::string dib(40, '\0');
    // Fields of the bitmap header, little-endian, so small values need only their first byte:
    // header size at 0, width at 4, height at 8, planes at 12, bits per pixel at 14.
    dib[0] = 40;
    dib[4] = 2;
    dib[8] = 1;
    dib[12] = 1;
    dib[14] = 24;
    // Pixels are stored blue, green, red: FF 00 00 is blue and 00 00 FF red. Two pixels take 6
    // bytes, padded to 8. The length is given because the literal contains zero bytes.
    dib += std::string("\xff\x00\x00\x00\x00\xff\x00\x00", 8);
    const PictureRecorder seen = read("{\\rtf1{\\pict\\dibitmap0\\picw2\\pich1 " + hex(dib) + "}}");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].format, PictureFormat::Bitmap);
    const std::string& file = seen.pictures_[0].data;
    EXPECT_EQ(file.substr(0, 2), "BM");
    // A file header of 14 bytes is put in front and the bitmap itself stays unchanged. Loading it
    // with Qt then shows that the header is right.
    EXPECT_EQ(file.substr(14), dib);
    const QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()), "BMP");
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 0, 0));
}

TEST(Pictures, DeviceDependentMonochromeBitmapIsReadTopRowFirst) {
    // 10 x 2 pixels, rows of two bytes: the top row's first pixel white, the bottom row's last.
    const std::string rows("\x80\x00\x00\x40", 4);
    const PictureRecorder seen =
        read("{\\rtf1{\\pict\\wbitmap0\\picw10\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2 " +
             hex(rows) + "}}");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].format, PictureFormat::Bitmap);
    const std::string& file = seen.pictures_[0].data;
    const QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()), "BMP");
    ASSERT_EQ(image.size(), QSize(10, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(8, 1), qRgb(0, 0, 0));
}

TEST(Pictures, InconsistentDeviceBitmapIsKeptAsRead) {
    const PictureRecorder seen =
        read("{\\rtf1{\\pict\\wbitmap0\\picw100000\\pich100000\\wbmwidthbytes2 0000}}");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].data, std::string(2, '\0'));
}

// ---- writing --------------------------------------------------------------------------------

TEST(Pictures, WriterWritesPngAndJpegFromTheirOwnBytesInShortLines) {
    const std::string png = encoded("PNG", QSize(64, 64));
    const std::string jpeg = encoded("JPEG", QSize(64, 64));
    RtfWriter writer;
    // The original given here deliberately disagrees with the data. For PNG and JPEG the writer
    // must use the data and the size, so 00 must not come back below.
    writer.picture(Picture{PictureFormat::Png, png, "{\\pict\\pngblip 00}", 1440, 720});
    writer.picture(Picture{PictureFormat::Jpeg, jpeg, {}, 300, 200});
    writer.paragraphEnd({}, {});
    const std::string rtf = writer.finish();
    EXPECT_NE(rtf.find("{\\pict\\picwgoal1440\\pichgoal720\\pngblip\n"), std::string::npos);
    EXPECT_NE(rtf.find("{\\pict\\picwgoal300\\pichgoal200\\jpegblip\n"), std::string::npos);
    std::istringstream lines(rtf);
    // Holds for every line of the output, not only for the picture data.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 128u) << line.substr(0, 40);

    const PictureRecorder seen = read(rtf);
    ASSERT_EQ(seen.pictures_.size(), 2u);
    EXPECT_EQ(seen.pictures_[0].data, png);
    EXPECT_EQ(seen.pictures_[1].data, jpeg);
    EXPECT_EQ(seen.pictures_[1].format, PictureFormat::Jpeg);
    EXPECT_EQ(seen.pictures_[1].heightTwips, 200);
}

class KeptPictures : public ::testing::TestWithParam<const char*> {};

TEST_P(KeptPictures, AreWrittenBackByteForByte) {
    // Upper-case digits, a blank inside the data and properties in a group: nothing is rewritten.
    const std::string group = std::string("{\\pict{\\*\\blipuid 0a1b}\\") + GetParam() +
                              "\\picw2540\\pich1270\\picwgoal1440\\pichgoal720\\bliptag-5 01 0A\r\nFF}";
    const std::string written = roundTrip("{\\rtf1 a" + group + "b\\par}");
    // The picture stands between the groups of the text runs: the one with a is closed before it
    // and the one with b opened after it. Searching with both neighbours proves that nothing was
    // added inside or next to the group.
    EXPECT_NE(written.find("a}" + group + "{"), std::string::npos) << written;
    const PictureRecorder seen = read(written);
    EXPECT_EQ(seen.text_, "a[picture]b\n");
    ASSERT_EQ(seen.pictures_.size(), 1u);
    EXPECT_EQ(seen.pictures_[0].original, group);
    // The goal is reported, not \picw, although both are in the group.
    EXPECT_EQ(seen.pictures_[0].widthTwips, 1440);
}

INSTANTIATE_TEST_SUITE_P(Formats, KeptPictures,
                         ::testing::Values("wmetafile8", "emfblip", "macpict", "pmmetafile", "dibitmap0",
                                           "wbitmap0"));

TEST(Pictures, BinaryDataOfAKeptPictureSurvivesAsBytes) {
    // The five bytes are a zero, both braces, a backslash and 01. A reader that counted these
    // braces would end the group too early. The length is given explicitly because the zero byte
    // would otherwise end the literal.
    const std::string group = std::string("{\\pict\\emfblip\\bin5 ") + std::string("\x00}{\\\x01", 5) + "}";
    const std::string written = roundTrip("{\\rtf1 " + group + "\\par}");
    EXPECT_NE(written.find(group), std::string::npos);
}

// Mixes the kinds: a PNG, a JPEG with a metafile as its fallback, a metafile without a height, and
// a picture directly after another. The fallback is dropped on the first reading, so four pictures
// remain.
TEST(Pictures, RoundTripsKeepEveryPictureInItsPlace) {
    const std::string png = encoded("PNG");
    const std::string jpeg = encoded("JPEG");
    const std::string rtf =
        "{\\rtf1 one{\\pict\\pngblip\\picwgoal100\\pichgoal200 " + hex(png) +
        "}\\par two{\\*\\shppict{\\pict\\jpegblip\\picwgoal300\\pichgoal400 " + hex(jpeg) +
        "}}{\\nonshppict{\\pict\\wmetafile8 0102}} three{\\pict\\wmetafile8\\picwgoal500 0304}"
        "{\\pict\\pngblip\\picwgoal100\\pichgoal200 " +
        hex(png) + "}\\par}";
    const PictureRecorder first = read(rtf);
    const std::string once = roundTrip(rtf);
    const std::string twice = roundTrip(once);
    // The first writing may change the source's form, but its output must be stable: writing it
    // again gives the same text.
    EXPECT_EQ(once, twice);
    const PictureRecorder back = read(twice);
    EXPECT_EQ(back.text_, "one[picture]\ntwo[picture] three[picture][picture]\n");
    EXPECT_EQ(back.text_, first.text_);
    // Must stop the test on a mismatch, as the loop indexes both lists by the same number.
    ASSERT_EQ(back.pictures_.size(), first.pictures_.size());
    for (std::size_t i = 0; i < back.pictures_.size(); ++i) {
        // Format, data and size are compared but not the original, since PNG and JPEG groups are
        // written anew and need not match the source's.
        EXPECT_EQ(back.pictures_[i].format, first.pictures_[i].format) << i;
        EXPECT_EQ(back.pictures_[i].data, first.pictures_[i].data) << i;
        EXPECT_EQ(back.pictures_[i].widthTwips, first.pictures_[i].widthTwips) << i;
        EXPECT_EQ(back.pictures_[i].heightTwips, first.pictures_[i].heightTwips) << i;
    }
}

} // namespace
} // namespace richtext
