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
                   "[align 0] { 'Arial' 0 auto \"a\"}\n"},
        // A run without formatting words started with a stray space.
        Regression{"plainRunNoLeadingSpace", R"({\rtf1 Hello})", "[align 0] { '' 0 auto \"Hello\"}\n"},
        // An empty cell gave two tabs.
        Regression{"emptyCellOneTab", R"({\rtf1\intbl a\cell\cell b\cell\row})",
                   "[align 0] { '' 0 auto \"a\t\tb\"}\n"},
        // The last paragraph, without \par, lost its alignment when the document's group closed.
        Regression{"lastParagraphAlignment", R"({\rtf1\qc a})", "[align 2] { '' 0 auto \"a\"}\n"},
        // A NUL after the document's end became a paragraph of its own.
        Regression{"nulAfterDocument", std::string("{\\rtf1 a\\par}\n\0", 15),
                   "[align 0] { '' 0 auto \"a\"}\n"},
        // A second close after the document's end must still end reading.
        Regression{"closeAfterEnd", "{\\rtf1 a\\par}} tail", "[align 0] { '' 0 auto \"a\"}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace richtext::testing
