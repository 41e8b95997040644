// The tokenizer's view of RTF bytes: kinds, texts, parameters and offsets.

#include "richtext/tokenizer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace richtext {
namespace {

// One token as "kind:text:parameter@offset", the parameter only when there is one.
std::string describe(std::string_view input) {
    // Indexed by the numeric value of TokenKind, so the names must stay in the enum's order.
    static constexpr const char* kinds[] = {"{", "}", "word", "symbol", "hex", "bin", "text", "end"};
    std::ostringstream out;
    Tokenizer tokenizer(input);
    for (Token token = tokenizer.next(); token.kind != TokenKind::End; token = tokenizer.next()) {
        out << kinds[static_cast<int>(token.kind)];
        if (token.kind == TokenKind::HexByte)
            out << ':' << int(token.byte);
        else if (token.kind != TokenKind::GroupOpen && token.kind != TokenKind::GroupClose)
            out << ':' << token.text;
        // A Binary token always has its parameter set, and the length already shows in its text,
        // so the number is left out.
        if (token.hasParameter && token.kind != TokenKind::Binary)
            out << ':' << token.parameter;
        out << '@' << token.offset << ' ';
    }
    // Bad binary data ends the stream with End just as the end of input does; only the printed
    // error tells the two apart.
    if (tokenizer.error())
        out << "error:" << errorName(tokenizer.error()->code) << '@' << tokenizer.error()->offset;
    return out.str();
}

struct TokenCase {
    const char* name;
    std::string input;
    std::string tokens;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when it describes
// a parameter.
void PrintTo(const TokenCase& c, std::ostream* out) {
    *out << c.name;
}

class TokenizerCases : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerCases, SplitsAsExpected) {
    EXPECT_EQ(describe(GetParam().input), GetParam().tokens);
}

// Offsets count bytes of the input, with delimiters and dropped line ends included. In
// parameterSaturates the word takes 2 bytes, the digits 14 and the space 1, so x stands at 17. The
// names become parts of test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizerCases,
    ::testing::Values(TokenCase{"groupsAndText", "{ab}", "{@0 text:ab@1 }@3 "},
                      TokenCase{"wordWithSpaceDelimiter", "\\b text", "word:b@0 text:text@3 "},
                      TokenCase{"wordWithParameter", "\\fs24x", "word:fs:24@0 text:x@5 "},
                      TokenCase{"negativeParameter", "\\u-10179?", "word:u:-10179@0 text:?@8 "},
                      TokenCase{"hyphenWithoutDigits", "\\b-x", "word:b@0 text:-x@2 "},
                      TokenCase{"parameterSaturates", "\\u99999999999999 x",
                                "word:u:2147483647@0 text:x@17 "},
                      TokenCase{"negativeSaturates", "\\u-99999999999999", "word:u:-2147483647@0 "},
                      TokenCase{"symbols", "\\\\\\{\\}\\~", "symbol:\\@0 symbol:{@2 symbol:}@4 symbol:~@6 "},
                      TokenCase{"hexBytes", "\\'c4\\'E3", "hex:196@0 hex:227@4 "},
                      TokenCase{"badHex", "\\'g1", "symbol:'@0 text:g1@2 "},
                      TokenCase{"shortHexAtEnd", "\\'c", "symbol:'@0 text:c@2 "},
                      TokenCase{"lineEndsDropped", "a\r\nb\n", "text:a@0 text:b@3 "},
                      TokenCase{"backslashLineEnd", "\\\nx", "symbol:\n@0 text:x@2 "},
                      TokenCase{"binaryData", "\\bin3 {}\\x", "bin:{}\\@0 text:x@9 "},
                      TokenCase{"binaryTooLong", "\\bin30 abc", "error:bad-binary@0"},
                      TokenCase{"backslashAtEnd", "a\\", "text:a@0 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tokenizer, FindsTheStartAfterMarkAndBlanks) {
    EXPECT_EQ(rtfStart("{\\rtf1}"), 0u);
    // Three bytes of mark and four blanks put the brace at 7.
    EXPECT_EQ(rtfStart("\xEF\xBB\xBF \r\n\t{\\rtf1}"), 7u);
    EXPECT_EQ(rtfStart("x{\\rtf1}"), std::nullopt);
    // Four bytes cannot match the five-byte prefix, and the short input must not throw.
    EXPECT_EQ(rtfStart("{\\rt"), std::nullopt);
}

TEST(Tokenizer, TellsOneWholeGroup) {
    // The two bytes after \bin2 and its space are data, so their braces do not count and the last
    // byte closes the group.
    EXPECT_TRUE(isOneGroup("{\\pict{\\*\\blipuid 01}\\bin2 }{ab}"));
    EXPECT_TRUE(isOneGroup("{\\pict 01\\}}"));
    // The escaped brace is a symbol, so the group stays open to the end.
    EXPECT_FALSE(isOneGroup("{\\pict 01\\}"));
    EXPECT_FALSE(isOneGroup("{a}{b}"));
    EXPECT_FALSE(isOneGroup("{a}b"));
    EXPECT_FALSE(isOneGroup(" {a}"));
    // Nine bytes are asked for and one is left, so the tokenizer stops inside the group.
    EXPECT_FALSE(isOneGroup("{\\bin9 }"));
}

} // namespace
} // namespace richtext
