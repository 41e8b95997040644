// Files from other projects' test suites read as their expectations say. The corpus is not part
// of the repository. RICHTEXT_CORPUS names its folder, and then a missing folder is a failure;
// without it the tests look beside the repository (RICHTEXT_CORPUS_BESIDE_REPOSITORY, set by
// CMake) and are skipped, saying so, when nothing is there, as on a fresh clone.

#include "recorder.h"

#include "richtext/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace richtext::testing {
namespace {

namespace fs = std::filesystem;

struct CorpusFolder {
    fs::path path;
    bool named; // by RICHTEXT_CORPUS: its absence is a failure, not a reason to skip
};

// Where the corpus is, read from the environment at each call. An empty RICHTEXT_CORPUS counts as
// unset. With neither variable set the path is empty, which is no directory, so the corpus is
// absent and the tests are skipped.
CorpusFolder corpusFolder() {
    if (const char* named = std::getenv("RICHTEXT_CORPUS"); named && *named)
        return {named, true};
    const char* beside = std::getenv("RICHTEXT_CORPUS_BESIDE_REPOSITORY");
    return {beside ? fs::path(beside).lexically_normal() : fs::path(), false};
}

fs::path corpus() {
    return corpusFolder().path;
}

// The one parameter of each corpus suite when there is no corpus, so that the suite reports it.
const std::string noCorpus = "no corpus";

bool corpusIsAbsent() {
    return !fs::is_directory(corpus());
}

// CMake marks the corpus test skipped by the words "RTF corpus tests skipped".
std::string absenceMessage() {
    // This message must not contain the words CMake looks for, or a failure over a named folder
    // would be reported as a skip.
    if (corpusFolder().named)
        return "no RTF corpus at " + corpus().string() + ", the folder RICHTEXT_CORPUS names";
    return "no RTF corpus at " + corpus().string() +
           ": RTF corpus tests skipped (set RICHTEXT_CORPUS to the corpus folder to run them)";
}

// Every corpus test: without the corpus, a failure where it was named, a skip otherwise.
class CorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!corpusIsAbsent())
            return;
        // Order matters: a failed ASSERT returns from SetUp, so a named but missing corpus never
        // reaches the skip. After either outcome gtest does not run the test's body, which may
        // therefore rely on the folder being there.
        ASSERT_FALSE(corpusFolder().named) << absenceMessage();
        GTEST_SKIP() << absenceMessage();
    }
};

std::string slurp(const fs::path& path) {
    // Binary mode, so that line ends and \bin data arrive unchanged. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

// Lists the test parameters, as paths relative to the corpus. gtest calls this while it registers
// the tests, when nothing can be skipped or failed yet; so an absent corpus yields the one
// parameter noCorpus, and SetUp of that single test reports it. A corpus without this folder
// yields no parameters.
std::vector<std::string> filesUnder(const std::string& folder, const std::string& suffix) {
    if (corpusIsAbsent())
        return {noCorpus};
    std::vector<std::string> files;
    const fs::path root = corpus() / folder;
    if (!fs::is_directory(root))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().string().ends_with(suffix))
            files.push_back(fs::relative(entry.path(), corpus()).string());
    // Directory iteration has no fixed order; sorting keeps the tests in the same order on every
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

// gtest accepts only letters, digits and underscores in parameter names: a/b-1.rtf becomes
// a_b_1_rtf. Names must also be unique within a suite, so two paths may not differ in punctuation
// alone.
std::string testName(const std::string& path) {
    std::string name;
    for (char c : path)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Text with every kind of blank removed, and the choices where the expectations' writers and we
// differ mapped away: table cells end in '|' there, hyperlinks add ("url"), soft hyphens.
std::string comparable(std::string text) {
    // These characters take several bytes in UTF-8, so the loop over single bytes below could not
    // remove them; they are first turned into blanks it knows, or into nothing.
    text = replaceAll(text, "\u00A0", " ");
    text = replaceAll(text, "\u00AD", "");
    text = replaceAll(text, "\u2028", "\n");
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '|')
            out += c;
    return out;
}

std::string withoutHyperlinkTargets(std::string text) {
    // The position stays where it is after an erase, since the following text has moved there:
    // 'see ("x") now' becomes 'see  now', and the doubled blank does not matter to comparable().
    // An opening without its close ends the search and is kept.
    for (std::size_t at = text.find("(\""); at != std::string::npos; at = text.find("(\"", at)) {
        const std::size_t end = text.find("\")", at + 2);
        if (end == std::string::npos)
            break;
        text.erase(at, end + 2 - at);
    }
    return text;
}

using Corpus = CorpusTest;

TEST_F(Corpus, IsInItsFolder) {
    EXPECT_FALSE(fs::is_empty(corpus())) << corpus();
}

// ---- joshy/striprtf: the exact plain text ---------------------------------------------

class StripRtfText : public CorpusTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StripRtfText, TextMatchesTheExpectedText) {
    const fs::path rtf = corpus() / GetParam();
    // The expectation lies in a sibling folder: x/y/a.rtf is compared with x/text/a.txt.
    fs::path expected = rtf.parent_path().parent_path() / "text" / rtf.filename();
    expected.replace_extension(".txt");
    // Read before the expectation is looked for, so that a file without one is still put through
    // the reader.
    const Document document = read(slurp(rtf));
    if (!fs::exists(expected))
        return;
    // Only the expected text has link targets to remove; the reader shows just a field's result.
    EXPECT_EQ(comparable(plainText(document)), comparable(withoutHyperlinkTargets(slurp(expected))));
}

INSTANTIATE_TEST_SUITE_P(Corpus, StripRtfText, ::testing::ValuesIn(filesUnder("joshy-striprtf", ".rtf")),
                         [](const auto& info) { return testName(info.param); });

// ---- kota7/striprtf: each expected line appears whole, in order -------------------------

std::string trimmed(std::string_view line) {
    // The test for empty comes first because front() and back() need a character; a line of blanks
    // ends up empty.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return std::string(line);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    // A line separator inside a paragraph counts as a line end, as it does in the expected files.
    // Trimming also takes off the '\r' that getline leaves on lines ended by CR LF.
    std::istringstream in(replaceAll(text, "\u2028", "\n"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(trimmed(line));
    return lines;
}

class KotaStripRtf : public CorpusTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(KotaStripRtf, ExpectedLinesAppearInOrder) {
    const fs::path rtf = corpus() / GetParam();
    const Document document = read(slurp(rtf));
    fs::path expected = rtf;
    expected.replace_extension(".ans");
    if (!fs::exists(expected))
        return;
    std::vector<std::string> got = linesOf(plainText(document));
    // We show a list item's label (the expectations drop it): compare what follows its tab.
    for (std::string& line : got)
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos && tab <= 4)
            line = trimmed(line.substr(tab + 1));
    // The position only moves forward, which is what checks the order. Lines of ours that nobody
    // expects are passed over: A, x, B satisfies the expectation A, B. With B, A the search for A
    // uses up both lines and B is reported missing.
    std::size_t at = 0;
    for (const std::string& line : linesOf(slurp(expected))) {
        if (line.empty())
            continue;
        while (at < got.size() && got[at] != line)
            ++at;
        ASSERT_LT(at, got.size()) << "missing line: " << line << "\nin:\n" << plainText(document);
        // Steps past the match, so that a line expected twice must also appear twice.
        ++at;
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, KotaStripRtf, ::testing::ValuesIn(filesUnder("kota7-striprtf", ".rtf")),
                         [](const auto& info) { return testName(info.param); });

// ---- tbluemel/rtf.js: paragraphs of runs with formatting --------------------------------

struct StyledCharacter {
    std::string character; // one UTF-8 sequence
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int points = 12; // whole points: rtf.js drops the half
    // Compares the character and all its formatting at once, so a single assertion per position is
    // enough.
    friend bool operator==(const StyledCharacter&, const StyledCharacter&) = default;
};

std::string decodeEntities(std::string text) {
    // The ampersand is decoded last: '&amp;lt;' must become '&lt;', and decoding it first would
    // turn it into '<'.
    text = replaceAll(text, "&lt;", "<");
    text = replaceAll(text, "&gt;", ">");
    text = replaceAll(text, "&quot;", "\"");
    text = replaceAll(text, "&nbsp;", " ");
    return replaceAll(text, "&amp;", "&");
}

// Splits text into one entry per character, each with the same style. Blanks are removed first, so
// that a difference in spacing does not shift every later position.
void appendCharacters(std::vector<StyledCharacter>& out, const std::string& text, StyledCharacter style) {
    const std::string clean = comparable(text);
    for (std::size_t at = 0; at < clean.size();) {
        std::size_t length = 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence: C3 A9 is one character of length
        // 2.
        while (at + length < clean.size() && (static_cast<unsigned char>(clean[at + length]) & 0xC0) == 0x80)
            ++length;
        style.character = clean.substr(at, length);
        out.push_back(style);
        at += length;
    }
}

// Reads the spans of the expected page by plain text search, not with an HTML parser. It relies on
// the style being spelt exactly as searched for here, blank after the colon included; a span cut
// off by the end of the page ends the list.
std::vector<StyledCharacter> expectedCharacters(const std::string& html) {
    std::vector<StyledCharacter> characters;
    const std::string open = "<span";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at)) {
        const std::size_t tagEnd = html.find('>', at);
        const std::size_t textEnd = html.find("</span>", tagEnd);
        if (tagEnd == std::string::npos || textEnd == std::string::npos)
            break;
        const std::string style = html.substr(at, tagEnd - at);
        const std::size_t styleEnd = tagEnd - 1;
        StyledCharacter styled;
        styled.bold = style.find("font-weight: bold") != std::string::npos;
        styled.italic = style.find("font-style: italic") != std::string::npos;
        styled.underline = style.find("underline") != std::string::npos;
        // The 11 is the length of 'font-size: '. stoi stops at the first character that is no
        // digit, so 10.5pt gives 10; without a size the default of 12 stays.
        if (const std::size_t size = style.find("font-size: "); size != std::string::npos)
            styled.points = std::stoi(style.substr(size + 11));
        // styleEnd + 2 is the position just after '>'. With '>' at 10 and '</span>' at 13,
        // styleEnd is 9 and the text is the two characters from 11.
        std::string text = html.substr(styleEnd + 2, textEnd - styleEnd - 2);
        // Only plain text counts: a span whose content holds another tag adds nothing.
        if (text.find('<') == std::string::npos)
            appendCharacters(characters, decodeEntities(text), styled);
        at = textEnd;
    }
    return characters;
}

std::vector<StyledCharacter> ourCharacters(const Document& document) {
    std::vector<StyledCharacter> characters;
    for (const Paragraph& paragraph : document)
        for (const TextRun& run : paragraph.runs) {
            // Half-points are halved with integer division to match the expectation's whole
            // points: 21 gives 10. A size of 0 or less stands for none given and counts as 12.
            const CharFormat& f = run.format;
            appendCharacters(
                characters, run.text,
                StyledCharacter{{}, f.bold, f.italic, f.underline, f.halfPoints > 0 ? f.halfPoints / 2 : 12});
        }
    return characters;
}

// Cases where rtf.js makes another choice: these must load, their formatting is not compared.
constexpr std::pair<std::string_view, std::string_view> rtfJsChoices[] = {
    {"/sample/", "rtf.js shows hidden (\\v) text, which we hide as word processors do"},
    {"/superscript-subscript/", "rtf.js shrinks superscripts and subscripts; we keep the run's size"},
    {"/wmf/", "rtf.js renders the pictures' own text, which we skip"},
    {"/wmf-and-emf/", "rtf.js renders the pictures' own text, which we skip"},
};

class RtfJs : public CorpusTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RtfJs, CharactersCarryTheExpectedFormatting) {
    const fs::path rtf = corpus() / GetParam();
    const Document document = read(slurp(rtf));
    const fs::path expected = rtf.parent_path() / "expected.html";
    if (!fs::exists(expected))
        return;
    // Comes after the reading, so these files still have to load. The slashes in the folder names
    // keep /wmf/ from matching /wmf-and-emf/.
    for (const auto& [folder, reason] : rtfJsChoices)
        if (GetParam().find(folder) != std::string::npos)
            GTEST_SKIP() << reason;
    const std::vector<StyledCharacter> want = expectedCharacters(slurp(expected));
    const std::vector<StyledCharacter> got = ourCharacters(document);
    // The common part is compared before the lengths, so that a failure names the first character
    // that differs and not merely two counts. It stops there, because one character too many or
    // too few would make all later ones differ as well.
    const std::size_t common = std::min(want.size(), got.size());
    for (std::size_t i = 0; i < common; ++i) {
        const StyledCharacter& w = want[i];
        const StyledCharacter& g = got[i];
        ASSERT_EQ(g, w) << "character " << i << ": got '" << g.character << "' b" << g.bold << " i"
                        << g.italic << " u" << g.underline << " " << g.points << ", want '" << w.character
                        << "' b" << w.bold << " i" << w.italic << " u" << w.underline << " " << w.points;
    }
    EXPECT_EQ(got.size(), want.size());
}

INSTANTIATE_TEST_SUITE_P(Corpus, RtfJs, ::testing::ValuesIn(filesUnder("tbluemel-rtf.js", ".rtf")),
                         [](const auto& info) { return testName(info.param); });

} // namespace
} // namespace richtext::testing
