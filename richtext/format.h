#pragma once
// The formatting the codec understands: what a run of text and a paragraph carry.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace richtext {

enum class Alignment { Left, Right, Center, Justify };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

// 0xRRGGBB.
using Rgb = std::uint32_t;

// The size of text for which a file gives none: 12 points, as every RTF reader shows it.
inline constexpr int defaultHalfPoints = 24;

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string fontFamily;             // UTF-8; empty: the reader's default face
    int halfPoints = defaultHalfPoints; // size in half points, more than 0
    std::optional<Rgb> color;           // none: automatic (the default text colour)
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

} // namespace richtext
