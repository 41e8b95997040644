// What formatting the reader gives each run and paragraph.

#include "recorder.h"

#include <gtest/gtest.h>

namespace richtext::testing {
namespace {

// The root group is left open: each test appends its body and the closing brace. The colour table
// starts with an empty entry, so \cf0 is automatic, \cf1 is 0xFF0000 and \cf2 is 0x0080FF (green
// 128 is 0x80, blue 255 is 0xFF).
const char* header = R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\froman\fcharset0 Times New Roman;})"
                     R"({\f1\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f2\fswiss Arial;}})"
                     R"({\colortbl;\red255\green0\blue0;\red0\green128\blue255;})";

// What a run gets from the header alone: \deff0 selects font 0, and the other fields keep their
// defaults.
CharFormat base() {
    CharFormat format;
    format.fontFamily = "Times New Roman";
    return format;
}

// Applies the change to a fresh base(), so a case states just the fields that differ from an
// unformatted run.
template <typename Change> CharFormat with(Change change) {
    CharFormat format = base();
    change(format);
    return format;
}

struct FormatCase {
    const char* name;
    std::string body;  // after the header
    CharFormat format; // of the run "x"
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ReaderFormat, RunCarriesTheFormat) {
    const Document document = read(std::string(header) + GetParam().body + "}");
    // Looks for a run that is exactly "x", so a case may hold other text, as the "y" in
    // groupRestores. An "x" joined to its neighbour isn't found and ends in the failure below the
    // loops.
    for (const Paragraph& paragraph : document)
        for (const TextRun& run : paragraph.runs)
            if (run.text == "x") {
                EXPECT_EQ(run.format, GetParam().format) << describe(document);
                return;
            }
    ADD_FAILURE() << "no run \"x\" in " << describe(document);
}

// Sizes stay in half points, so \fs21 is stored as 21. A font number outside the table leaves the
// face empty rather than falling back to font 0, while a colour index outside the table gives the
// automatic colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderFormat,
    ::testing::Values(
        FormatCase{"defaults", "x", base()},
        FormatCase{"bold", R"(\b x)", with([](CharFormat& f) { f.bold = true; })},
        FormatCase{"boldOff", R"(\b\b0 x)", base()},
        FormatCase{"italic", R"(\i x)", with([](CharFormat& f) { f.italic = true; })},
        FormatCase{"underline", R"(\ul x)", with([](CharFormat& f) { f.underline = true; })},
        FormatCase{"underlineKinds", R"(\uldb x)", with([](CharFormat& f) { f.underline = true; })},
        FormatCase{"underlineNone", R"(\ul\ulnone x)", base()},
        FormatCase{"strike", R"(\strike x)", with([](CharFormat& f) { f.strikeOut = true; })},
        FormatCase{"size", R"(\fs21 x)", with([](CharFormat& f) { f.halfPoints = 21; })},
        FormatCase{"face", R"(\f2 x)", with([](CharFormat& f) { f.fontFamily = "Arial"; })},
        FormatCase{"faceNamedInItsCodePage", R"(\f1 x)", with([](CharFormat& f) { f.fontFamily = "宋体"; })},
        FormatCase{"unknownFontIsDefault", R"(\f9 x)", with([](CharFormat& f) { f.fontFamily.clear(); })},
        FormatCase{"color", R"(\cf2 x)", with([](CharFormat& f) { f.color = 0x0080FF; })},
        FormatCase{"autoColor", R"(\cf1\cf0 x)", base()}, FormatCase{"colorOutOfTable", R"(\cf7 x)", base()},
        FormatCase{"groupRestores", R"({\b\i\fs40 y}x)", base()},
        FormatCase{"plainResets", R"(\b\i\ul\strike\fs40\cf1\f2\plain x)", base()},
        FormatCase{"doubleByteAssociated", R"(\dbch\ab\ai\afs32 x)", with([](CharFormat& f) {
                       // After \dbch the associated words \ab, \ai and \afs set the run's own
                       // bold, italic and size. The next two cases expect them to change nothing
                       // after \loch or within \rtlch.
                       f.bold = f.italic = true;
                       f.halfPoints = 32;
                   })},
        FormatCase{"lowAssociatedIgnored", R"(\loch\ab\afs32 x)", base()},
        FormatCase{"rightToLeftAssociatedIgnored", R"(\dbch\rtlch\ab\afs32\ltrch x)", base()},
        FormatCase{"everything", R"(\f1\fs28\b\i\ul\strike\cf1 x)", with([](CharFormat& f) {
                       f.fontFamily = "宋体";
                       f.halfPoints = 28;
                       f.bold = f.italic = f.underline = f.strikeOut = true;
                       f.color = 0xFF0000;
                   })}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlignmentCase {
    const char* name;
    std::string body;
    std::vector<Alignment> alignments;
};

void PrintTo(const AlignmentCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(ReaderAlignment, ParagraphsCarryTheirAlignment) {
    const Document document = read(std::string(header) + GetParam().body + "}");
    std::vector<Alignment> alignments;
    // Each paragraph adds one value, so a missing or surplus paragraph fails the comparison too.
    for (const Paragraph& paragraph : document)
        alignments.push_back(paragraph.format.alignment);
    EXPECT_EQ(alignments, GetParam().alignments);
}

// Alignment belongs to the paragraph as it stands at its end: in setLateInParagraph \qr follows
// the text and still counts. It carries over to later paragraphs until \pard. A final \par opens
// no further paragraph, so eachKind gives four, and text left without a \par still gives one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderAlignment,
    ::testing::Values(AlignmentCase{"eachKind",
                                    R"(\ql a\par\qc b\par\qr c\par\qj d\par)",
                                    {Alignment::Left, Alignment::Center, Alignment::Right,
                                     Alignment::Justify}},
                      AlignmentCase{"keptUntilPard",
                                    R"(\qc a\par b\par\pard c\par)",
                                    {Alignment::Center, Alignment::Center, Alignment::Left}},
                      AlignmentCase{"setLateInParagraph", R"(a\qr\par)", {Alignment::Right}},
                      AlignmentCase{"lastParagraphWithoutPar", R"(\qc a)", {Alignment::Center}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace richtext::testing
