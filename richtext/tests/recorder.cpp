/*
 * Collects what a reader hands to a sink into paragraphs that tests can compare, print or send on
 * to another sink. Text gathers in one open paragraph until its end arrives, so text without an
 * end after it never reaches the document. Replaying turns stored paragraphs back into the same
 * kind of calls, which lets a test feed a writer and read its output again.
 */
#include "recorder.h"

#include "richtext/reader.h"

#include <gtest/gtest.h>

namespace richtext::testing {

void Recorder::text(std::string_view utf8, const CharFormat& format) {
    // Merging makes the result independent of how the text was cut up: "ab" then "c" in one format
    // give a single run "abc".
    if (!current_.runs.empty() && current_.runs.back().format == format)
        current_.runs.back().text += utf8;
    else
        current_.runs.push_back(TextRun{std::string(utf8), format});
}

void Recorder::paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) {
    marks.push_back(mark);
    current_.format = format;
    document.push_back(std::move(current_));
    // A moved-from paragraph has no defined content, so it is replaced before the next text.
    current_ = Paragraph{};
}

std::string plainText(const Document& document) {
    std::string text;
    for (const Paragraph& paragraph : document) {
        // Comparing addresses, not contents, keeps the line end between equal paragraphs.
        if (&paragraph != &document.front())
            text += '\n';
        for (const TextRun& run : paragraph.runs)
            text += run.text;
    }
    return text;
}

void replay(const Document& document, DocumentSink& sink, const std::vector<CharFormat>& marks) {
    for (std::size_t index = 0; index < document.size(); ++index) {
        for (const TextRun& run : document[index].runs)
            sink.text(run.text, run.format);
        sink.paragraphEnd(document[index].format, index < marks.size() ? marks[index] : CharFormat{});
    }
}

Document read(std::string_view rtf) {
    Recorder recorder;
    const std::optional<Error> error = readRtf(rtf, recorder);
    EXPECT_FALSE(error.has_value()) << "error " << (error ? errorName(error->code) : "") << " at "
                                    << (error ? error->offset : 0);
    return recorder.document;
}

std::string describe(const Document& document) {
    std::string out;
    for (const Paragraph& paragraph : document) {
        out += "[align " + std::to_string(static_cast<int>(paragraph.format.alignment)) + "]";
        for (const TextRun& run : paragraph.runs) {
            const CharFormat& f = run.format;
            out += " {" + std::string(f.bold ? "b" : "") + (f.italic ? "i" : "") + (f.underline ? "u" : "") +
                   (f.strikeOut ? "s" : "") + " '" + f.fontFamily + "' " + std::to_string(f.halfPoints) +
                   " " + (f.color ? std::to_string(*f.color) : "auto") + " \"" + run.text + "\"}";
        }
        out += "\n";
    }
    return out;
}

} // namespace richtext::testing
