// What text the reader sees: escapes, code pages, Unicode, destinations, tables, malformed input.

#include "recorder.h"

#include <gtest/gtest.h>

namespace richtext::testing {
namespace {

struct TextCase {
    const char* name;
    std::string rtf;
    // Joining keeps empty paragraphs visible: "a\n\n\nb" is four of them, the middle two empty.
    std::string text; // paragraphs joined by '\n'
};

// Keeps failure messages to the case's name instead of a dump of its bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderText : public ::testing::TestWithParam<TextCase> {};

// read() fails the test on an error, so the truncated and malformed inputs below must be accepted
// as well as give this text.
TEST_P(ReaderText, GivesTheTextAnEditorShows) {
    EXPECT_EQ(plainText(read(GetParam().rtf)), GetParam().text);
}

// Font 0 has charset 0 and font 1 has charset 134, so a case can switch code pages with \f0 and
// \f1 whatever \ansicpg says. The second name is itself written in GBK bytes.
const std::string gbkFonts =
    R"({\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset134 \'cb\'ce\'cc\'e5;}})";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderText,
    ::testing::Values(
        TextCase{"plain", R"({\rtf1 Hello}
)",
                 "Hello"},
        TextCase{"byteOrderMarkAndBlanks", "\xEF\xBB\xBF \r\n{\\rtf1 Hi}", "Hi"},
        TextCase{"paragraphs", R"({\rtf1 one\par two\par}
)",
                 "one\ntwo"},
        TextCase{"emptyParagraphs", R"({\rtf1 a\par\par\par b})", "a\n\n\nb"},
        TextCase{"lineEndsInSourceIgnored", "{\\rtf1 ab\r\ncd\n}", "abcd"},
        TextCase{"backslashLineEndIsParagraph", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"escapes", R"({\rtf1 \\ \{ \}})", "\\ { }"},
        TextCase{"specialSymbols",
                 R"({\rtf1 a\~b\-c\_d\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
                 "a\u00A0b\u00ADc\u2011d\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
        TextCase{"tabLineAndPage", R"({\rtf1 a\tab b\line c\page d})", "a\tb\u2028c\nd"},
        TextCase{"controlWordSpaceIsDelimiter", R"({\rtf1 \b bold\b0  space})", "bold space"},
        TextCase{"unknownWordsIgnored", R"({\rtf1 \madeup12 a\xyz-3 b\q c})", "abc"},
        TextCase{"unicodeSkipsOneFallback", R"({\rtf1 \u20320?\u22909?})", "你好"},
        TextCase{"unicodeNegative", R"({\rtf1 \u-28440?})", "\u90E8"},
        TextCase{"unicodeUnsigned", R"({\rtf1 \u37096?})", "\u90E8"},
        TextCase{"unicodeSkipTwoHexBytes", R"({\rtf1\ansi\ansicpg936\uc2 \u20320\'c4\'e3\u22909\'ba\'c3})",
                 "你好"},
        TextCase{"unicodeSkipZero", R"({\rtf1\uc0 \u20320\u22909 x})", "你好x"},
        TextCase{"unicodeSkipScopedByGroup", R"({\rtf1{\uc2 \u20320??}\u22909?})", "你好"},
        TextCase{"fallbackEndsAtGroup", R"({\rtf1\uc3 \u20320{a}b})", "你ab"},
        TextCase{"surrogatePair", R"({\rtf1 \u-10179?\u-9047?})", "\U0001F4A9"},
        TextCase{"loneSurrogate", R"({\rtf1 \u-10179?x})", "\uFFFDx"},
        TextCase{"gbkBytePairs", "{\\rtf1\\ansi\\ansicpg936 " + gbkFonts + R"(\f1 \'c4\'e3\'ba\'c3})",
                 "你好"},
        TextCase{"gbkFromFontCharsetDespiteAnsicpg",
                 "{\\rtf1\\ansi\\ansicpg1252 " + gbkFonts + R"(\f1 \'c4\'e3})", "你"},
        TextCase{"latinFontStaysWestern", "{\\rtf1\\ansi\\ansicpg936 " + gbkFonts + R"(\f0 caf\'e9})",
                 "café"},
        TextCase{"ansicpgDecidesForDefaultCharset", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", "При"},
        TextCase{"shiftJis", R"({\rtf1\ansi\ansicpg932 \'82\'a0\'82\'a2})", "あい"},
        TextCase{"big5", R"({\rtf1\ansi\ansicpg950 \'a4\'a4\'a4\'e5})", "中文"},
        TextCase{"korean", R"({\rtf1\ansi\ansicpg949 \'c7\'d1})", "한"},
        TextCase{"rawEightBitText", "{\\rtf1\\ansi\\ansicpg1252 caf\xE9}", "café"},
        TextCase{"undefinedByte", R"({\rtf1\ansi\ansicpg936 a\'ffb})", "a\uFFFDb"},
        TextCase{"codePageZeroIsWestern", R"({\rtf1\ansi\ansicpg0 \'e9})", "é"},
        TextCase{"macRoman", R"({\rtf1\mac \'8e})", "é"},
        TextCase{"ignorableDestination", R"({\rtf1 a{\*\generator Word;}b})", "ab"},
        TextCase{
            "knownDestinations",
            R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}{\footnote F}a{\pict 0123}b})",
            "ab"},
        TextCase{"fieldShowsResult",
                 R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}} here})",
                 "see link here"},
        TextCase{"binarySkippedInPicture", "{\\rtf1 a{\\pict\\bin3 }}}}b}", "ab"},
        TextCase{
            "tableCellsAsTabsRowsAsParagraphs",
            R"({\rtf1\trowd\cellx100\cellx200\cellx300\intbl a\cell\cell c\cell\row\intbl d\cell e\cell f\cell\row})",
            "a\t\tc\nd\te\tf"},
        TextCase{"hiddenText", R"({\rtf1 a{\v secret}b})", "ab"},
        TextCase{"truncatedKeepsWhatItHas", R"({\rtf1 a\par{\b b)", "a\nb"},
        TextCase{"extraCloseEndsDocument", R"({\rtf1 a}} trailing)", "a"},
        TextCase{"textAfterEarlyRootClose", R"({\rtf1 a\par}{b}\par c})", "a\nb\nc"},
        TextCase{"hugeParameterSaturates", R"({\rtf1\fs99999999999999999999 a\u99999999999 b})", "a\uFFFD"},
        TextCase{"backslashAtEnd", "{\\rtf1 a\\", "a"},
        TextCase{"badHexEscape", R"({\rtf1 a\'zzb})", "azzb"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace richtext::testing
