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
    case ErrorCode::CannotOpen:
        return "cannot-open";
    case ErrorCode::CannotRead:
        return "cannot-read";
    case ErrorCode::CannotWrite:
        return "cannot-write";
    }
    return "unknown";
}

} // namespace richtext
