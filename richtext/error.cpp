/*
 * Turns each error code into a string literal, so the returned view never dangles.
 */
#include "error.h"

namespace richtext {

std::string_view errorName(ErrorCode code) {
    switch (code) {
    case ErrorCode::NotRtf:
        return "not-rtf";
    case ErrorCode::TooDeep:
        return "too-deep";
    case ErrorCode::BadBinary:
        return "bad-binary";
    }
    return "unknown";
}

} // namespace richtext
