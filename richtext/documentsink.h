#pragma once
// What the reader produces and the writer consumes: a document as a stream of styled runs and
// paragraph ends. A paragraph's format arrives with its end because RTF may set it anywhere in it.

#include "format.h"
#include "picture.h"

#include <string_view>

namespace richtext {

class DocumentSink {
public:
    virtual ~DocumentSink() = default;

    // A run of text, well-formed UTF-8. Paragraphs end only by paragraphEnd: U+2028 is a line
    // break inside the paragraph (an escaped line feed or carriage return, \'0a or \'0d, is one),
    // U+0009 a tab; no other C0 control character, nor U+007F, ever arrives.
    // The view and the format are valid only during the call.
    virtual void text(std::string_view utf8, const CharFormat& format) = 0;

    // Ends the current paragraph (which may be empty). The mark is the character format in force
    // where the paragraph ends: an empty paragraph shows in it, and what is typed there takes it.
    virtual void paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) = 0;

    // A picture standing in the current paragraph, after the text handed over before it. Its
    // views are valid only during the call. Sinks that keep only text ignore it.
    virtual void picture(const Picture&) {}
};

} // namespace richtext
