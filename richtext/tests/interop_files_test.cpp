// RTF that LibreOffice 7.4 and AbiWord 3.0 wrote for our formatted.rtf reads back as the same
// document (the files in data/ come from interop.sh --update-data).

#include "recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace richtext::testing {
namespace {

// With the variable unset the name is taken relative to the working directory. A missing file
// reads as an empty string.
std::string dataFile(const std::string& name) {
    const char* folder = std::getenv("RICHTEXT_TEST_DATA");
    std::ifstream in(std::filesystem::path(folder ? folder : "") / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

class WrittenByOthers : public ::testing::TestWithParam<std::string> {};

TEST_P(WrittenByOthers, ReadsAsTheDocumentTheyWereGiven) {
    const std::string theirs = dataFile(GetParam());
    // Tells a missing data file apart from one that reads differently.
    ASSERT_FALSE(theirs.empty()) << GetParam();
    // The recorder joins neighbouring runs of equal format, so it doesn't matter how finely the
    // other program split its text.
    EXPECT_EQ(describe(read(theirs)), describe(read(dataFile("formatted.rtf"))));
}

INSTANTIATE_TEST_SUITE_P(Files, WrittenByOthers,
                         ::testing::Values("formatted-libreoffice.rtf", "formatted-abiword.rtf"),
                         [](const auto& info) {
                             // The file names hold '-' and '.', which a test name may not. Another
                             // file in the list would need a name of its own here.
                             return info.param == "formatted-abiword.rtf" ? "abiword" : "libreoffice";
                         });

// Checks the original on its own, since the comparison above would also pass if the reader lost
// the same formatting from both files.
TEST(WrittenByOthers, FormattedDocumentHoldsEveryFormatting) {
    const Document document = read(dataFile("formatted.rtf"));
    ASSERT_EQ(document.size(), 4u);
    EXPECT_EQ(document[1].format.alignment, Alignment::Center);
    EXPECT_EQ(document[2].format.alignment, Alignment::Right);
    EXPECT_EQ(document[3].format.alignment, Alignment::Justify);
    EXPECT_EQ(document[1].runs[0].format.fontFamily, "宋体");
    EXPECT_EQ(document[1].runs[0].format.color, Rgb{0xFF0000});
    EXPECT_TRUE(document[0].runs[1].format.bold);
    EXPECT_TRUE(document[0].runs[4].format.strikeOut);
}

} // namespace
} // namespace richtext::testing
