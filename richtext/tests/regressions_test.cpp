// One case per fault found and mended, so none comes back.

#include "recorder.h"

#include "richtext/reader.h"
#include "richtext/writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// Thousands of code pages in turn: the unknown ones read as 1252, and each known one still
// decodes as itself among them.
constexpr int cycledCodePages[] = {1250, 1251, 1252, 1253, 1254, 1257, 437, 850, 10000, 874, 1256};

std::string manyCodePages() {
    std::string rtf = "{\\rtf1";
    for (int i = 0; i < 3000; ++i) {
        const int codePage = i % 2 ? cycledCodePages[i / 2 % std::size(cycledCodePages)] : 100000 + i;
        rtf += "\\ansicpg" + std::to_string(codePage) + " \\'e9";
    }
    return rtf + "}";
}

std::string manyCodePagesText() {
    // 0xE9 in each of the cycled code pages.
    constexpr const char* e9[] = {"é", "й", "é", "ι", "é", "é", "Θ", "Ú", "È", "้", "é"};
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += i % 2 ? e9[i / 2 % std::size(e9)] : "é";
    return "[align 0] { '' 24 auto \"" + text + "\"}\n";
}

std::string manyFontCodePages() {
    std::string rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 3000; ++i)
        rtf += "{\\f" + std::to_string(i) + "\\cpg" + std::to_string(i == 2999 ? 1251 : 100000 + i) + " F" +
               std::to_string(i) + ";}";
    return rtf + "}\\f2999 \\'e9\\par}";
}

class Regressions : public ::testing::TestWithParam<Regression> {};

TEST_P(Regressions, ReadAsBeforeAndRoundTrips) {
    const Document document = read(GetParam().rtf);
    EXPECT_EQ(describe(document), GetParam().description);
    RtfWriter writer;
    replay(document, writer);
    EXPECT_EQ(describe(read(writer.finish())), describe(document));
}

const Regression regressions[] = {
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
    Regression{"nulAfterDocument", std::string("{\\rtf1 a\\par}\n\0", 15), "[align 0] { '' 24 auto \"a\"}\n"},
    // A second close after the document's end must still end reading.
    Regression{"closeAfterEnd", "{\\rtf1 a\\par}} tail", "[align 0] { '' 24 auto \"a\"}\n"},
    // \* that was not a group's first token dropped the rest of the group.
    Regression{"starInsideGroup", R"({\rtf1 {\b\*\cs7 visible text}\par})",
               "[align 0] {b '' 24 auto \"visible text\"}\n"},
    Regression{"starInsideGroupKeepsKnownWord", R"({\rtf1 {\b\*\ul under}\*\i slanted\par})",
               "[align 0] {bu '' 24 auto \"under\"} {i '' 24 auto \"slanted\"}\n"},
    // Text after the document's closing brace was shown.
    Regression{"textAfterDocument", "{\\rtf1 Body\\par}\ngarbage after the document\n",
               "[align 0] { '' 24 auto \"Body\"}\n"},
    Regression{"repeatedEndingAfterDocument", "{\\rtf1 Body\\par}\n\\par }\n",
               "[align 0] { '' 24 auto \"Body\"}\n"},
    Regression{"strayBraceInsideDocument", "{\\rtf1 {\\b a}\\par}\n\\par b\\par}\n",
               "[align 0] {b '' 24 auto \"a\"}\n[align 0]\n[align 0] { '' 24 auto \"b\"}\n"},
    Regression{"joinedDocuments", "{\\rtf1\\qc a}\n{\\rtf1 b\\par}",
               "[align 2] { '' 24 auto \"a\"}\n[align 0] { '' 24 auto \"b\"}\n"},
    // List-table destinations outside the list table showed their bytes and names.
    Regression{"listTableDestinationsAnywhere",
               R"({\rtf1 {\list{\listlevel{\leveltext \'02\'00.;}{\levelnumbers \'01;}}{\listname L1;}})"
               R"({\listoverride\ls1{\lfolevel x}}Body\par})",
               "[align 0] { '' 24 auto \"Body\"}\n"},
    // The fallback for readers without nested tables was shown beside the nested table.
    Regression{"noNestedTablesFallback",
               R"({\rtf1 \pard\intbl\itap2 Deep A\nestcell Deep B\nestcell {\*\nesttableprops\trowd)"
               R"(\cellx2000\cellx4000\nestrow}{\nonesttables FALLBACK\par}\cell\row})",
               "[align 0] { '' 24 auto \"Deep A\tDeep B\t\"}\n"},
    // Control characters from \'hh reached the document.
    Regression{"controlBytesLeftOut", R"({\rtf1 a\'00b\'07c\par})", "[align 0] { '' 24 auto \"abc\"}\n"},
    Regression{"controlCharactersLeftOut", R"({\rtf1\uc0 a\u0 b\u7 c\'7fd\u127 e\'1f\'09f\par})",
               "[align 0] { '' 24 auto \"abcde\tf\"}\n"},
    Regression{"escapedLineEndsBreakTheLine", R"({\rtf1\uc0 a\'0ab\'0dc\u10 d\par})",
               "[align 0] { '' 24 auto \"a\u2028b\u2028c\u2028d\"}\n"},
    // A control character reached a face whose table entry a destination cut short.
    Regression{"controlInUnfinishedFaceName",
               R"({\rtf1{\fonttbl{\f0{\fchars}\u2a\lsdlockedexcept}}\f0 n\par})",
               "[align 0] { '' 24 auto \"n\"}\n"},
    // Ill-formed UTF-8 under code page 65001 passed through.
    Regression{"invalidUtf8", R"({\rtf1\ansicpg65001 a\'f8\'b4\'ab\'a3\'ac b\par})",
               "[align 0] { '' 24 auto \"a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD b\"}\n"},
    Regression{"invalidUtf8Forms",
               R"({\rtf1\ansicpg65001 \'c0\'af|\'ed\'a0\'80|\'f4\'90\'80\'80|\'e0\'80|\'e4\'b8|)"
               R"(\'e4\'b8\'ad|\'f0\'9f\'98\'80|\'fe\'ff\par})",
               "[align 0] { '' 24 auto \"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|"
               "\uFFFD\uFFFD|\uFFFD|中|\U0001F600|\uFFFD\uFFFD\"}\n"},
    Regression{"invalidUtf8InFontCodePage",
               "{\\rtf1{\\fonttbl{\\f0\\cpg65001 F\\'e4\\'b8\\'ad\\'c0;}}\\f0 caf\xC3\xA9\xC3\\par}",
               "[align 0] { 'F中\uFFFD' 24 auto \"café\uFFFD\"}\n"},
    // Symbol-font text was read as Windows-1252.
    Regression{"symbolFont",
               R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\f0 {\f1\'b7}\tab item\par})",
               "[align 0] { 'Symbol' 24 auto \"\u2022\"} { 'Arial' 24 auto \"\titem\"}\n"},
    Regression{
        "symbolFontGreekAndSigns",
        R"({\rtf1{\fonttbl{\f1\froman\fcharset2\fprq2 Symbol;}}\f1 abgD W\'a3\'b9\'d6\'e5\'f2\'a0\'80\par})",
        "[align 0] { 'Symbol' 24 auto \"αβγΔ Ω≤≠√∑∫€\uF080\"}\n"},
    Regression{"otherSymbolFont", R"({\rtf1{\fonttbl{\f2\fnil\fcharset2 Wingdings;}}\f2 J \'fc\par})",
               "[align 0] { 'Wingdings' 24 auto \"\uF04A \uF0FC\"}\n"},
    Regression{
        "openSymbolListLabel",
        R"({\rtf1{\fonttbl{\f0\froman\fcharset0 Liberation Serif;}{\f3\fnil\fprq0\fcharset128 OpenSymbol;}})"
        R"({\listtext\pard\plain \hich\af3\dbch\af3\loch\f3 \'96\tab}\f0 item\par})",
        "[align 0] { 'OpenSymbol' 24 auto \"\u2013\t\"} { 'Liberation Serif' 24 auto \"item\"}\n"},
    // Vietnamese and Hebrew lost the last letter of a run.
    Regression{"vietnameseLastLetter", R"({\rtf1\ansi\ansicpg1258 Hello \'ea world\par})",
               "[align 0] { '' 24 auto \"Hello ê world\"}\n"},
    Regression{"hebrewLastLetter", R"({\rtf1\ansi\ansicpg1255 abc \'f9\'ec\'e5\'ed\par})",
               "[align 0] { '' 24 auto \"abc שלום\"}\n"},
    Regression{
        "vietnameseCharset",
        R"({\rtf1{\fonttbl{\f0\fcharset163 Times;}{\f1\fcharset177 David;}}\f0 H\'ea{\f1 \'f9\'ed}\par})",
        "[align 0] { 'Times' 24 auto \"Hê\"} { 'David' 24 auto \"שם\"}\n"},
    Regression{"combiningMarkKeptWithLetter", R"({\rtf1\ansi\ansicpg1258 Vi\'ea\'ecn {\b a}\'cc\par})",
               "[align 0] { '' 24 auto \"Viê\u0301n \"} {b '' 24 auto \"a\"} { '' 24 auto \"\u0300\"}\n"},
    // Every code page a document named kept an iconv converter open to the end.
    Regression{"manyCodePages", manyCodePages(), manyCodePagesText()},
    Regression{"manyFontCodePages", manyFontCodePages(), "[align 0] { 'F2999' 24 auto \"й\"}\n"},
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
               "[align 0] {bi 'SimHei' 32 auto \"x\"} { '' 24 auto \"y\"} { 'Arial' 20 auto \"z\"}\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Regressions, ::testing::ValuesIn(regressions),
                         [](const auto& info) { return std::string(info.param.name); });

// A paragraph's end lost its format: an empty paragraph after large text came back, and showed,
// in 12 points once saved.
struct MarkCase {
    const char* name;
    std::string rtf;
    std::vector<std::string> marks; // the format of each paragraph's end, as describe() gives it
};

void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::string> describeMarks(const std::vector<CharFormat>& marks) {
    std::vector<std::string> described;
    for (const CharFormat& mark : marks)
        described.push_back(describe({Paragraph{{TextRun{"", mark}}, {}}}));
    return described;
}

class ParagraphMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ParagraphMarks, AreReadAndSurviveAWriteAndARead) {
    Recorder first;
    ASSERT_FALSE(readRtf(GetParam().rtf, first));
    std::vector<std::string> expected;
    for (const std::string& mark : GetParam().marks)
        expected.push_back("[align 0] {" + mark + " \"\"}\n");
    EXPECT_EQ(describeMarks(first.marks), expected);

    RtfWriter writer;
    replay(first.document, writer, first.marks);
    const std::string rtf = writer.finish();
    Recorder second;
    ASSERT_FALSE(readRtf(rtf, second));
    EXPECT_EQ(describe(second.document), describe(first.document)) << rtf;
    EXPECT_EQ(describeMarks(second.marks), expected) << rtf;
}

const MarkCase markCases[] = {
    MarkCase{"emptyAfterLargeText",
             R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs40 Big\par\par Next\par})",
             {" 'Arial' 40 auto", " 'Arial' 40 auto", " 'Arial' 40 auto"}},
    MarkCase{"endInsideAGroup",
             R"({\rtf1 {\b\fs28 a\par}{\i\par}\par})",
             {"b '' 28 auto", "i '' 24 auto", " '' 24 auto"}},
    MarkCase{"paragraphResetKeepsTheCharacterFormat",
             R"({\rtf1\fs32 a\par\pard\par\plain\par})",
             {" '' 32 auto", " '' 32 auto", " '' 24 auto"}},
    MarkCase{"colouredEndAfterAPicture",
             R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1 {\pict\wmetafile8 0102}\par})",
             {" '' 24 16711680"}},
    MarkCase{"lastParagraphWithoutAnEnd", R"({\rtf1\fs40 a\par b})", {" '' 40 auto", " '' 40 auto"}},
    // A face name still being read kept its blanks, which the written font table lost.
    MarkCase{"faceOfBlanksStillBeingRead", R"({\rtf1s\fonttbl\f{ \deff\u)", {" '' 24 auto"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParagraphMarks, ::testing::ValuesIn(markCases),
                         [](const auto& info) { return std::string(info.param.name); });

// scripts/fuzz.sh seeds the fuzzers with these documents, written where it names.
TEST(RegressionSeeds, WrittenForTheFuzzers) {
    const char* folder = std::getenv("RICHTEXT_SEED_FOLDER");
    if (!folder)
        GTEST_SKIP() << "only for scripts/fuzz.sh, which sets RICHTEXT_SEED_FOLDER";
    const auto write = [folder](const char* name, const std::string& rtf) {
        std::ofstream out(std::filesystem::path(folder) / ("regression-" + std::string(name) + ".rtf"),
                          std::ios::binary);
        out << rtf;
        EXPECT_TRUE(out.good()) << name;
    };
    for (const Regression& regression : regressions)
        write(regression.name, regression.rtf);
    for (const MarkCase& mark : markCases)
        write(mark.name, mark.rtf);
}

TEST(WriterRegressions, AParagraphEndInTheFormatOfItsLastRunCostsNoBytes) {
    RtfWriter writer;
    CharFormat large;
    large.halfPoints = 40;
    writer.text("Big", large);
    writer.paragraphEnd({}, large);
    writer.paragraphEnd({}, large);
    writer.text("plain", CharFormat{});
    writer.paragraphEnd({}, CharFormat{});
    const std::string rtf = writer.finish();
    EXPECT_NE(
        rtf.find("\\pard\\ql {\\fs40 Big\\par}\n\\pard\\ql {\\fs40\\par}\n\\pard\\ql {\\fs24 plain}\\par\n"),
        std::string::npos)
        << rtf;
}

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
    writer.paragraphEnd({}, {});
    const std::string rtf = writer.finish();
    EXPECT_NE(rtf.find("{\\dbch\\af0\\loch\\f0\\fs24 \\uc2\\u20013"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\dbch\\af1\\loch\\f1\\fs21 Latin}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\fs24 x}"), std::string::npos) << rtf;
    EXPECT_EQ(describe(read(rtf)),
              "[align 0] { '宋体' 24 auto \"中文\"} { 'Arial' 21 auto \"Latin\"} { '' 24 auto \"x\"}\n");
}

} // namespace
} // namespace richtext::testing
