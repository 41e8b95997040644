#pragma once
// Test helper: keeps what a reader hands over as paragraphs of runs, neighbours of one format merged.

#include "richtext/documentsink.h"

#include <string>
#include <vector>

namespace richtext::testing {

struct TextRun {
    std::string text;
    CharFormat format;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Paragraph {
    std::vector<TextRun> runs;
    ParagraphFormat format;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

using Document = std::vector<Paragraph>;

class Recorder final : public DocumentSink {
public:
    void text(std::string_view utf8, const CharFormat& format) override;
    void paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) override;

    Document document;
    std::vector<CharFormat> marks; // each paragraph's, kept apart so documents compare by their text

private:
    Paragraph current_;
};

// The paragraphs' texts joined by '\n'.
std::string plainText(const Document& document);

// Hands a document to a sink, as the writer's source would; a paragraph beyond the marks given
// ends in the default format.
void replay(const Document& document, DocumentSink& sink, const std::vector<CharFormat>& marks = {});

// Reads RTF into a document; fails the current test on an error.
Document read(std::string_view rtf);

std::string describe(const Document& document);

} // namespace richtext::testing
