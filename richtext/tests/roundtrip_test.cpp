// Writing then reading gives the same document, for every formatting the writer knows.

#include "recorder.h"

#include "richtext/reader.h"
#include "richtext/writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace richtext::testing {
namespace {

// Replays sample documents into an RtfWriter, parses the finished text back into a Recorder and
// checks that the result equals the input. The parameterized cases each stress one kind of
// formatting or text, and compare describe() output so that a mismatch can be read in the log. The
// separate tests pin down header bytes, the handling of control characters and a large mixed
// document. In every test all content goes into the writer before finish() hands over the text.
CharFormat format(bool bold, bool italic, bool underline, bool strikeOut, std::string face = {},
                  int halfPoints = defaultHalfPoints, std::optional<Rgb> color = {}) {
    // The values fill CharFormat by position, so their order must follow its members. Swapping two
    // of the four bools would still compile.
    return CharFormat{bold, italic, underline, strikeOut, std::move(face), halfPoints, color};
}

// The name becomes the suffix of the test name, so it must be unique in the suite and hold only
// characters GoogleTest accepts there.
struct RoundTripCase {
    const char* name;
    Document document;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class CodecRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CodecRoundTrip, WriteThenReadGivesTheSameDocument) {
    RtfWriter writer;
    replay(GetParam().document, writer);
    const std::string rtf = writer.finish();
    Recorder recorder;
    // A true result means an error. Stopping here avoids comparing a half-recorded document.
    ASSERT_FALSE(readRtf(rtf, recorder)) << rtf;
    EXPECT_EQ(describe(recorder.document), describe(GetParam().document)) << rtf;
}

// An empty run list gives an empty paragraph, which still carries its alignment.
Paragraph paragraph(std::vector<TextRun> runs, Alignment alignment = Alignment::Left) {
    return Paragraph{std::move(runs), ParagraphFormat{alignment}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodecRoundTrip,
    ::testing::Values(
        RoundTripCase{"plain", {paragraph({{"Hello", {}}})}},
        RoundTripCase{"eachStyle",
                      {paragraph({{"b", format(true, false, false, false)},
                                  {"i", format(false, true, false, false)},
                                  {"u", format(false, false, true, false)},
                                  {"s", format(false, false, false, true)},
                                  {"all", format(true, true, true, true)}})}},
        RoundTripCase{"faces",
                      {paragraph({{"a", format(false, false, false, false, "Arial")},
                                  {"宋体", format(false, false, false, false, "宋体")},
                                  {"黑", format(false, false, false, false, "SimHei")},
                                  {"y", format(false, false, false, false, "Noto Sans CJK SC")},
                                  {"m", format(false, false, false, false, "ＭＳ 明朝")},
                                  {"odd", format(false, false, false, false, "Odd;{Name}\\")},
                                  {"wide", format(false, false, false, false, "𠀀 Face")}})}},
        RoundTripCase{"sizes",
                      {paragraph({{"9", format(false, false, false, false, {}, 18)},
                                  {"10.5", format(false, false, false, false, {}, 21)},
                                  {"72", format(false, false, false, false, {}, 144)}})}},
        RoundTripCase{
            "colours",
            {paragraph({{"r", format(false, false, false, false, {}, defaultHalfPoints, 0xFF0000)},
                        {"black", format(false, false, false, false, {}, defaultHalfPoints, 0x000000)},
                        {"r2", format(false, false, false, false, {}, defaultHalfPoints, 0xFF0000)},
                        {"mix", format(false, false, false, false, {}, defaultHalfPoints, 0x12AB7F)}})}},
        RoundTripCase{"alignments",
                      {paragraph({{"l", {}}}, Alignment::Left), paragraph({{"r", {}}}, Alignment::Right),
                       paragraph({{"c", {}}}, Alignment::Center),
                       paragraph({{"j", {}}}, Alignment::Justify)}},
        RoundTripCase{
            "mixedChineseAndLatin",
            {paragraph({{"中文 and English 混排，标点！", format(true, false, false, false, "宋体", 24)},
                        {"€¥©é ü ß Ωλ Привет", format(false, true, false, false, "Arial", 20)}},
                       Alignment::Center)}},
        RoundTripCase{
            "emptyParagraphs",
            {paragraph({}), paragraph({{"a", {}}}), paragraph({}), paragraph({}, Alignment::Right)}},
        RoundTripCase{"singleEmptyParagraph", {paragraph({}, Alignment::Center)}},
        RoundTripCase{"braceAndBackslash", {paragraph({{"\\par {not a group} \\\\ \\'41 \\u65?", {}}})}},
        RoundTripCase{"tabsAndLineBreaks", {paragraph({{"a\tb\u2028c", format(true, false, false, false)}})}},
        RoundTripCase{"outsideTheBasicPlane",
                      {paragraph({{"😀 𠀀𝄞 end", format(false, false, true, false, "Arial")}})}},
        RoundTripCase{"notInGbk", {paragraph({{"한국어 ไทย ☃", {}}})}},
        RoundTripCase{"digitsAfterUnicode", {paragraph({{"中1中?中 2", {}}})}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodecRoundTrip, HeaderDeclaresChineseCodePageAndCharset) {
    RtfWriter writer;
    writer.text("你好", format(false, false, false, false, "宋体"));
    writer.paragraphEnd({}, {});
    const std::string rtf = writer.finish();
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix check.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\uc2\\u20320\\'c4\\'e3\\u22909\\'ba\\'c3"), std::string::npos) << rtf;
}

// Pasted text may hold them; a saved file never does, and a line end breaks the line.
TEST(CodecRoundTrip, ControlCharactersAreLeftOut) {
    RtfWriter writer;
    // The explicit length of 13 keeps the text after the embedded zero, where a plain C string
    // would end. The literal is split because "\x01b" would be read as one longer hex escape.
    writer.text(std::string("a\x01"
                            "b\x1f\x7f\0c\nd\re\tf",
                            13),
                {});
    writer.paragraphEnd({}, {});
    const std::string rtf = writer.finish();
    // The cast keeps bytes above 0x7f from turning negative before the check. A raw newline is
    // exempt because in RTF source it is not text.
    EXPECT_EQ(
        std::count_if(rtf.begin(), rtf.end(),
                      [](char c) { return isDroppedControl(static_cast<unsigned char>(c)) && c != '\n'; }),
        0)
        << rtf;
    // Of the 13 characters four vanish, \n and \r each become U+2028 within the same paragraph,
    // and the tab stays.
    EXPECT_EQ(describe(read(rtf)), "[align 0] { '' 24 auto \"abc\u2028d\u2028e\tf\"}\n") << rtf;
}

TEST(CodecRoundTrip, ReadWriteReadIsStableOnALargeMixedDocument) {
    Document document;
    // The different periods vary the combinations from one paragraph to the next. For i = 6 the
    // first run is italic in 26 half points, and the second has colour 0x060C12. The factor stops
    // at 49, so the largest channel is 3 * 49 = 147 and none carries into its neighbour.
    for (int i = 0; i < 2000; ++i)
        document.push_back(paragraph(
            {{"段落 " + std::to_string(i), format(i % 2, i % 3 == 0, i % 5 == 0, false, "宋体", 20 + i % 7)},
             {" Latin {x} ",
              format(false, false, false, i % 4 == 0, "Arial", defaultHalfPoints, 0x10203 * (i % 50))}},
            static_cast<Alignment>(i % 4)));
    RtfWriter writer;
    replay(document, writer);
    const Document again = read(writer.finish());
    // Compares the documents directly, so a failure does not print thousands of paragraphs.
    EXPECT_TRUE(again == document);
}

} // namespace
} // namespace richtext::testing
