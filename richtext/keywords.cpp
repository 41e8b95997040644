/*
 * Turns a control word, given without its backslash, into the Keyword the reader acts on. One list
 * of word and keyword pairs is the place to edit; the compiler spreads it over a hash table, so
 * nothing is built at run time and lookups only read constants. Filling and lookup use the same
 * hash and the same step to the next slot and must go on doing so, or words would be stored where
 * no lookup finds them. A word outside the list gives Keyword::Unknown.
 */
#include "keywords.h"

#include <array>
#include <utility>

namespace richtext {

namespace {

// Several words may share a keyword: the underline styles all give Underline, since CharFormat
// keeps only whether text is underlined, and \sect and \page give the same keyword as \par. Each
// word must be non-empty and listed once: an empty one would look like a free slot, and a second
// entry for a word would never be reached. The order of the entries does not change which keyword
// a word gets.
constexpr std::pair<std::string_view, Keyword> table[] = {
    {"ansi", Keyword::Ansi},
    {"mac", Keyword::Mac},
    {"pc", Keyword::Pc},
    {"pca", Keyword::Pca},
    {"ansicpg", Keyword::AnsiCodePage},
    {"deff", Keyword::DefaultFont},
    {"fonttbl", Keyword::FontTable},
    {"colortbl", Keyword::ColorTable},
    {"f", Keyword::Font},
    {"fcharset", Keyword::Charset},
    {"cpg", Keyword::FontCodePage},
    {"red", Keyword::Red},
    {"green", Keyword::Green},
    {"blue", Keyword::Blue},
    {"plain", Keyword::Plain},
    {"b", Keyword::Bold},
    {"i", Keyword::Italic},
    {"ul", Keyword::Underline},
    {"uld", Keyword::Underline},
    {"uldash", Keyword::Underline},
    {"uldashd", Keyword::Underline},
    {"uldashdd", Keyword::Underline},
    {"uldb", Keyword::Underline},
    {"ulhwave", Keyword::Underline},
    {"ulldash", Keyword::Underline},
    {"ulth", Keyword::Underline},
    {"ulthd", Keyword::Underline},
    {"ulthdash", Keyword::Underline},
    {"ulthdashd", Keyword::Underline},
    {"ulthdashdd", Keyword::Underline},
    {"ulthldash", Keyword::Underline},
    {"ululdbwave", Keyword::Underline},
    {"ulw", Keyword::Underline},
    {"ulwave", Keyword::Underline},
    {"ulnone", Keyword::UnderlineNone},
    {"strike", Keyword::Strike},
    {"striked", Keyword::Strike},
    {"v", Keyword::Hidden},
    {"fs", Keyword::FontSize},
    {"cf", Keyword::ColorIndex},
    {"loch", Keyword::LowChars},
    {"hich", Keyword::HighChars},
    {"dbch", Keyword::DoubleChars},
    {"rtlch", Keyword::OtherChars},
    {"ltrch", Keyword::OtherChars},
    {"af", Keyword::AssociatedFont},
    {"ab", Keyword::AssociatedBold},
    {"ai", Keyword::AssociatedItalic},
    {"afs", Keyword::AssociatedSize},
    {"pard", Keyword::ParagraphDefault},
    {"ql", Keyword::AlignLeft},
    {"qr", Keyword::AlignRight},
    {"qc", Keyword::AlignCenter},
    {"qj", Keyword::AlignJustify},
    {"par", Keyword::Paragraph},
    {"sect", Keyword::Paragraph},
    {"page", Keyword::Paragraph},
    {"cell", Keyword::Cell},
    {"nestcell", Keyword::Cell},
    {"row", Keyword::Row},
    {"nestrow", Keyword::Row},
    {"u", Keyword::Unicode},
    {"uc", Keyword::UnicodeSkip},
    {"line", Keyword::Line},
    {"tab", Keyword::Tab},
    {"emdash", Keyword::EmDash},
    {"endash", Keyword::EnDash},
    {"emspace", Keyword::EmSpace},
    {"enspace", Keyword::EnSpace},
    {"qmspace", Keyword::QuarterEmSpace},
    {"bullet", Keyword::Bullet},
    {"lquote", Keyword::LeftQuote},
    {"rquote", Keyword::RightQuote},
    {"ldblquote", Keyword::LeftDoubleQuote},
    {"rdblquote", Keyword::RightDoubleQuote},
    {"zwj", Keyword::ZeroWidthJoiner},
    {"zwnj", Keyword::ZeroWidthNonJoiner},
    {"ltrmark", Keyword::LeftToRightMark},
    {"rtlmark", Keyword::RightToLeftMark},
    // Destinations whose content is not part of the visible text.
    {"annotation", Keyword::SkippedDestination},
    {"atnauthor", Keyword::SkippedDestination},
    {"atnid", Keyword::SkippedDestination},
    {"author", Keyword::SkippedDestination},
    {"buptim", Keyword::SkippedDestination},
    {"comment", Keyword::SkippedDestination},
    {"creatim", Keyword::SkippedDestination},
    {"do", Keyword::SkippedDestination},
    {"doccomm", Keyword::SkippedDestination},
    {"fldinst", Keyword::SkippedDestination},
    {"footer", Keyword::SkippedDestination},
    {"footerf", Keyword::SkippedDestination},
    {"footerl", Keyword::SkippedDestination},
    {"footerr", Keyword::SkippedDestination},
    {"footnote", Keyword::SkippedDestination},
    {"ftncn", Keyword::SkippedDestination},
    {"ftnsep", Keyword::SkippedDestination},
    {"ftnsepc", Keyword::SkippedDestination},
    {"header", Keyword::SkippedDestination},
    {"headerf", Keyword::SkippedDestination},
    {"headerl", Keyword::SkippedDestination},
    {"headerr", Keyword::SkippedDestination},
    {"info", Keyword::SkippedDestination},
    {"keywords", Keyword::SkippedDestination},
    {"listoverridetable", Keyword::SkippedDestination},
    {"listtable", Keyword::SkippedDestination},
    {"nonesttables", Keyword::SkippedDestination},
    {"nonshppict", Keyword::SkippedDestination},
    {"object", Keyword::SkippedDestination},
    {"operator", Keyword::SkippedDestination},
    {"pict", Keyword::SkippedDestination},
    {"pn", Keyword::SkippedDestination},
    {"printim", Keyword::SkippedDestination},
    {"private", Keyword::SkippedDestination},
    {"revtbl", Keyword::SkippedDestination},
    {"revtim", Keyword::SkippedDestination},
    {"rxe", Keyword::SkippedDestination},
    {"shprslt", Keyword::SkippedDestination},
    {"stylesheet", Keyword::SkippedDestination},
    {"subject", Keyword::SkippedDestination},
    {"tc", Keyword::SkippedDestination},
    {"template", Keyword::SkippedDestination},
    {"title", Keyword::SkippedDestination},
    {"txe", Keyword::SkippedDestination},
    {"xe", Keyword::SkippedDestination},
    {"bkmkend", Keyword::SkippedDestination},
    {"bkmkstart", Keyword::SkippedDestination},
    {"colorschememapping", Keyword::SkippedDestination},
    {"datastore", Keyword::SkippedDestination},
    {"docvar", Keyword::SkippedDestination},
    {"fchars", Keyword::SkippedDestination},
    {"filetbl", Keyword::SkippedDestination},
    {"generator", Keyword::SkippedDestination},
    {"latentstyles", Keyword::SkippedDestination},
    {"lchars", Keyword::SkippedDestination},
    {"listpicture", Keyword::SkippedDestination},
    {"mmathPr", Keyword::SkippedDestination},
    {"objdata", Keyword::SkippedDestination},
    {"passwordhash", Keyword::SkippedDestination},
    {"pgdsctbl", Keyword::SkippedDestination},
    {"rsidtbl", Keyword::SkippedDestination},
    {"shpinst", Keyword::SkippedDestination},
    {"sp", Keyword::SkippedDestination},
    {"sv", Keyword::SkippedDestination},
    {"themedata", Keyword::SkippedDestination},
    {"userprops", Keyword::SkippedDestination},
    {"wgrffmtfilter", Keyword::SkippedDestination},
    {"xmlnstbl", Keyword::SkippedDestination},
    // Parts of the tables above, which carry no body text even where they stand on their own.
    {"falt", Keyword::SkippedDestination},
    {"lfolevel", Keyword::SkippedDestination},
    {"leveltext", Keyword::SkippedDestination},
    {"levelnumbers", Keyword::SkippedDestination},
    {"list", Keyword::SkippedDestination},
    {"listlevel", Keyword::SkippedDestination},
    {"listname", Keyword::SkippedDestination},
    {"listoverride", Keyword::SkippedDestination},
    {"lsdlockedexcept", Keyword::SkippedDestination},
    {"panose", Keyword::SkippedDestination},
    {"protusertbl", Keyword::SkippedDestination},
};

// Open addressing over a power-of-two table: one hash and usually one comparison per word.
constexpr std::size_t slotCount = 512;

// Each byte is mixed in by xor and then multiplied, so the order of the letters counts. Unsigned
// arithmetic wraps, and the low nine bits that pick a slot come out the same whether size_t has 32
// or 64 bits.
constexpr std::size_t hashOf(std::string_view word) {
    std::size_t hash = 2166136261u;
    for (char c : word)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Two parallel arrays under one index. An empty word marks a free slot, which is what ends a
// search; the keyword beside it is never read.
struct Slots {
    std::array<std::string_view, slotCount> words{};
    std::array<Keyword, slotCount> keywords{};
};

// Being constexpr, the table is complete before any code runs, so its use does not depend on the
// order of initialisation. Its views point at string literals, which live as long as the program.
constexpr Slots slots = [] {
    Slots built{};
    for (const auto& [word, keyword] : table) {
        // The mask works as a remainder only because slotCount is a power of two. For "b" the low
        // nine bits start at 453, become 423 after the xor with 0x62, and 423 * 403 leaves slot
        // 485.
        std::size_t slot = hashOf(word) & (slotCount - 1);
        // A taken slot sends the word on to the next one, wrapping from 511 to 0. Should the list
        // ever outgrow slotCount, no slot would be free and the compiler would reject the endless
        // loop.
        while (!built.words[slot].empty())
            slot = (slot + 1) & (slotCount - 1);
        built.words[slot] = word;
        built.keywords[slot] = keyword;
    }
    return built;
}();

} // namespace

// Matching is exact, case included. An empty word gives Unknown, as no stored word equals it.
Keyword keywordOf(std::string_view word) {
    std::size_t slot = hashOf(word) & (slotCount - 1);
    // A free slot proves the word absent, since filling would have put it there or earlier on this
    // path. The loop ends because the list takes up less than a third of the slots.
    while (!slots.words[slot].empty()) {
        // Different words can land in one slot, so the word itself has to be compared.
        if (slots.words[slot] == word)
            return slots.keywords[slot];
        slot = (slot + 1) & (slotCount - 1);
    }
    return Keyword::Unknown;
}

} // namespace richtext
