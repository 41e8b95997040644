// Hostile and broken input: a clear error or a safe reading, never a crash or a hang.

#include "recorder.h"

#include "richtext/reader.h"

#include <gtest/gtest.h>

namespace richtext::testing {
namespace {

struct BadCase {
    const char* name;
    std::string rtf;
    // The code and byte offset to expect, or nullopt when the input must read without an error.
    std::optional<Error> error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// contents, which can be very long.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReaderBadInput, GivesTheExpectedOutcome) {
    Recorder recorder;
    EXPECT_EQ(readRtf(GetParam().rtf, recorder), GetParam().error);
}

// The root adds one level, so nested(maximumGroupDepth - 1) reaches the limit exactly. The root's
// opening takes 7 bytes, which puts the first inner brace at offset 7.
std::string nested(int depth, const std::string& inside = "x") {
    return "{\\rtf1 " + std::string(static_cast<std::size_t>(depth), '{') + inside +
           std::string(static_cast<std::size_t>(depth), '}') + "}";
}

// Offsets point at what was refused. The brace one level too deep is number maximumGroupDepth
// counted after the root, hence 7 + maximumGroupDepth - 1. The skipped destination adds 5 bytes
// and a level of its own, hence 7 + 5 + maximumGroupDepth - 2. Strings with NUL bytes give their
// length, as the literal would otherwise end at the first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderBadInput,
    ::testing::Values(
        BadCase{"empty", "", Error{ErrorCode::NotRtf, 0}},
        BadCase{"plainText", "Hello, world", Error{ErrorCode::NotRtf, 0}},
        BadCase{"html", "<html><body>{\\rtf1}</body></html>", Error{ErrorCode::NotRtf, 0}},
        BadCase{"rtfWithoutBrace", "\\rtf1 text", Error{ErrorCode::NotRtf, 0}},
        BadCase{"utf16", std::string("\xFF\xFE{\0\\\0r\0t\0f\0", 12), Error{ErrorCode::NotRtf, 0}},
        BadCase{"deepButAllowed", nested(maximumGroupDepth - 1), std::nullopt},
        BadCase{"tooDeep", nested(maximumGroupDepth + 5),
                Error{ErrorCode::TooDeep, 7 + maximumGroupDepth - 1}},
        BadCase{"tooDeepInsideSkipped", nested(maximumGroupDepth + 5, "").replace(7, 0, "{\\*\\x"),
                Error{ErrorCode::TooDeep, 7 + 5 + maximumGroupDepth - 2}},
        BadCase{"binaryLongerThanFile", "{\\rtf1 {\\pict\\bin1000 abc}}", Error{ErrorCode::BadBinary, 13}},
        BadCase{"binaryHugeParameter", "{\\rtf1 \\bin99999999999999 x}", Error{ErrorCode::BadBinary, 7}},
        BadCase{"binaryNegative", "{\\rtf1 \\bin-5 x}", std::nullopt},
        BadCase{"onlyOpenBraces", "{\\rtf1" + std::string(100, '{'), std::nullopt},
        BadCase{"negativeUnicodeSkip", "{\\rtf1\\uc-5\\u20320 x}", std::nullopt},
        BadCase{"hugeUnicodeSkip", "{\\rtf1\\uc2147483647\\u20320 xyz}", std::nullopt},
        BadCase{"negativeFont", "{\\rtf1{\\fonttbl{\\f-3 A;}}\\f-3 x}", std::nullopt},
        BadCase{"nulBytes", std::string("{\\rtf1 a\0b}", 11), std::nullopt},
        BadCase{"fontTableWithoutGroups", "{\\rtf1{\\fonttbl\\f0 A;\\f1 B;}\\f1 x}", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderBadInput, ManyGroupsInSequenceStayLinear) {
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 200000; ++i)
        rtf += "{\\b x}";
    rtf += "}";
    Recorder recorder;
    EXPECT_FALSE(readRtf(rtf, recorder));
    // No \par is needed for the text to arrive as a paragraph. The recorder joins the 200000 equal
    // pieces into a single run.
    ASSERT_EQ(recorder.document.size(), 1u);
    EXPECT_EQ(recorder.document[0].runs[0].text.size(), 200000u);
}

TEST(ReaderBadInput, HugeDepthIsRefusedAtTheLimit) {
    Recorder recorder;
    const std::optional<Error> error = readRtf("{\\rtf1 " + std::string(10'000'000, '{'), recorder);
    // The error is dereferenced next, so the test has to stop here if there is none.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::TooDeep);
}

// The text asks for the fonts in the reverse of the table's order, so joining both names or
// keeping just one entry would fail.
TEST(ReaderBadInput, FontTableWithoutGroupsNamesEachFont) {
    const Document document = read("{\\rtf1{\\fonttbl\\f0 A;\\f1 B;}\\f1 x\\f0 y}");
    ASSERT_EQ(document.size(), 1u);
    ASSERT_EQ(document[0].runs.size(), 2u);
    EXPECT_EQ(document[0].runs[0].format.fontFamily, "B");
    EXPECT_EQ(document[0].runs[1].format.fontFamily, "A");
}

} // namespace
} // namespace richtext::testing
