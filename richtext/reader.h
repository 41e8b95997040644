#pragma once
// Reads RTF bytes and hands the document to a sink as styled runs and paragraph ends.
//
// The reader owns the font and colour tables, code pages (\ansicpg, \fcharset, \cpg), \uN with
// \ucN, and the destinations it does not show (pictures, objects, headers, footnotes, field
// instructions, the list and other tables wherever they stand, anything under \*); a field's
// result text is shown, a table as its text with cells separated by tabs and each row a
// paragraph. Unknown control words are ignored.
//
// Text for which the file gives no size is 12 points (\plain resets to that too). Double-byte
// text (\dbch) is in the face of its associated font (\afN) when the file names one, all other
// text in the face of \f.
//
// Linear in the input, no recursion, memory bounded by the input's size and maximumGroupDepth.
// Groups left open at the end are closed. The '}' that closes the document's group ends it:
// what follows is not read, unless it is more of the document (the file ends with one '}' too
// many, so that one was stray; or another document is joined on). Text holds no control
// characters but tab, and is well-formed UTF-8 whatever the bytes.

#include "documentsink.h"
#include "error.h"

#include <optional>
#include <string_view>

namespace richtext {

// On an error the sink may already have received part of the document: read into something new
// and keep it only on success.
std::optional<Error> readRtf(std::string_view input, DocumentSink& sink);

} // namespace richtext
