#pragma once
// The control words the reader acts on; every other word is ignored.

#include <cstdint>
#include <string_view>

namespace richtext {

enum class Keyword : std::uint8_t {
    Unknown,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    // destinations
    FontTable,
    ColorTable,
    SkippedDestination,
    // font and colour tables
    Font,
    Charset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // character formatting
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    FontSize,
    ColorIndex,
    LowChars,
    HighChars,
    DoubleChars,
    OtherChars,
    AssociatedFont,
    AssociatedBold,
    AssociatedItalic,
    AssociatedSize,
    // paragraphs
    ParagraphDefault,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    Paragraph,
    Cell,
    Row,
    // characters
    Unicode,
    UnicodeSkip,
    Line,
    Tab,
    EmDash,
    EnDash,
    EmSpace,
    EnSpace,
    QuarterEmSpace,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    ZeroWidthJoiner,
    ZeroWidthNonJoiner,
    LeftToRightMark,
    RightToLeftMark,
};

Keyword keywordOf(std::string_view word);

} // namespace richtext
