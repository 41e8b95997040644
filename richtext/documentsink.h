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

    // A run of text, UTF-8. Paragraphs end only by paragraphEnd: U+2028 is a line break inside
    // the paragraph, U+0009 a tab, and a line feed from an escaped byte (\'0a) just a character.
    // The view and the format are valid only during the call.
    virtual void text(std::string_view utf8, const CharFormat& format) = 0;

    // Ends the current paragraph (which may be empty).
    virtual void paragraphEnd(const ParagraphFormat& format) = 0;

    // A picture standing in the current paragraph, after the text handed over before it. Its
    // views are valid only during the call. Sinks that keep only text ignore it.
    virtual void picture(const Picture&) {}
};

} // namespace richtext
