// One case per fault found and mended, so none comes back.

#include "recorder.h"

#include "richtext/reader.h"
#include "richtext/writer.h"

#include <gtest/gtest.h>

namespace richtext::testing {
namespace {

struct Regression {
    const char* name;
    std::string rtf;
    std::string description; // describe() of what must be read
};

void PrintTo(const Regression& c, std::ostream* out) {
    *out << c.name;
}

class Regressions : public ::testing::TestWithParam<Regression> {};

TEST_P(Regressions, ReadAsBeforeAndRoundTrips) {
    const Document document = read(GetParam().rtf);
    EXPECT_EQ(describe(document), GetParam().description);
    RtfWriter writer;
    replay(document, writer);
    EXPECT_EQ(describe(read(writer.finish())), describe(document));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Regressions,
    ::testing::Values(
        // ASCII in font names was written as U+FFFD.
        Regression{"asciiFaceName", R"({\rtf1{\fonttbl{\f0\fcharset0 Arial;}}\f0 a})",
                   "[align 0] { 'Arial' 24 auto \"a\"}\n"},
        // A run without formatting words started with a stray space.
        Regression{"plainRunNoLeadingSpace", R"({\rtf1 Hello})", "[align 0] { '' 24 auto \"Hello\"}\n"},
        // An empty cell gave two tabs.
        Regression{"emptyCellOneTab", R"({\rtf1\intbl a\cell\cell b\cell\row})",
                   "[align 0] { '' 24 auto \"a\t\tb\"}\n"},
        // The last paragraph, without \par, lost its alignment when the document's group closed.
        Regression{"lastParagraphAlignment", R"({\rtf1\qc a})", "[align 2] { '' 24 auto \"a\"}\n"},
        // A NUL after the document's end became a paragraph of its own.
        Regression{"nulAfterDocument", std::string("{\\rtf1 a\\par}\n\0", 15),
                   "[align 0] { '' 24 auto \"a\"}\n"},
        // A second close after the document's end must still end reading.
        Regression{"closeAfterEnd", "{\\rtf1 a\\par}} tail", "[align 0] { '' 24 auto \"a\"}\n"},
        // Text without \fs took the editing area's size instead of 12 points, and so did \plain.
        Regression{
            "sizeDefaultsToTwelvePoints", R"({\rtf1 a{\fs40 b}\fs30 c\plain d\fs0 e\fs f\par})",
            "[align 0] { '' 24 auto \"a\"} { '' 40 auto \"b\"} { '' 30 auto \"c\"} { '' 24 auto \"def\"}\n"},
        // Double-byte text as LibreOffice writes it was shown in the face of \f, not of \af.
        Regression{"doubleByteFaceIsTheAssociatedFont",
                   R"({\rtf1\ansi{\fonttbl{\f0\froman Liberation Serif;}{\f7\fnil\fcharset134 SimSun;}})"
                   R"({\colortbl;\red255\green0\blue0;}\f0 {\loch\cf1\dbch\af7\dbch \'ba\'ec\'c9\'ab})"
                   R"({\hich\af7\loch\f0 Latin}{\dbch\af7\loch\f0 low}\par})",
                   "[align 0] { 'SimSun' 24 16711680 \"红色\"} { 'Liberation Serif' 24 auto \"Latinlow\"}\n"},
        // The associated face goes with the other associated formats and, like them, ends with
        // \plain and with its group.
        Regression{"associatedFaceWithAssociatedFormats",
                   R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset134 SimHei;}}\f0\fs20 )"
                   R"({\dbch\af1\ab\ai\afs32 x}{\dbch\af1\plain\dbch y}\dbch z\par})",
                   "[align 0] {bi 'SimHei' 32 auto \"x\"} { '' 24 auto \"y\"} { 'Arial' 20 auto \"z\"}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs without a face or size of their own were written without them, so other programs showed
// them in their own defaults (10.5 points for Chinese text in LibreOffice).
TEST(WriterRegressions, EveryRunNamesItsFaceAndSizeForEveryKindOfCharacter) {
    RtfWriter writer;
    CharFormat chinese;
    chinese.fontFamily = "宋体";
    writer.text("中文", chinese);
    CharFormat latin;
    latin.fontFamily = "Arial";
    latin.halfPoints = 21;
    writer.text("Latin", latin);
    CharFormat unsized;
    unsized.halfPoints = 0;
    writer.text("x", unsized);
    writer.paragraphEnd({});
    const std::string rtf = writer.finish();
    EXPECT_NE(rtf.find("{\\dbch\\af0\\loch\\f0\\fs24 \\uc2\\u20013"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\dbch\\af1\\loch\\f1\\fs21 Latin}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\fs24 x}"), std::string::npos) << rtf;
    EXPECT_EQ(describe(read(rtf)),
              "[align 0] { '宋体' 24 auto \"中文\"} { 'Arial' 21 auto \"Latin\"} { '' 24 auto \"x\"}\n");
}

} // namespace
} // namespace richtext::testing
