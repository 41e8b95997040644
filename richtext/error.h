#pragma once
// Errors of the codec are values: what went wrong and at which byte of the input.

#include <cstdint>
#include <string_view>

namespace richtext {

enum class ErrorCode {
    NotRtf,      // the bytes do not begin with "{\rtf" (after a UTF-8 mark and blanks)
    TooDeep,     // groups nest deeper than maximumGroupDepth
    BadBinary,   // \binN asks for more bytes than the input holds
    CannotOpen,  // the file could not be opened
    CannotRead,  // reading the file failed
    CannotWrite, // writing, flushing or renaming the file failed
};

// Deep enough for every editor's output, shallow enough that a hostile file cannot exhaust memory.
inline constexpr int maximumGroupDepth = 1024;

struct Error {
    ErrorCode code;
    std::uint64_t offset; // byte offset into the input; 0 for file errors
    friend bool operator==(const Error&, const Error&) = default;
};

// A short English name for logs and tools ("not-rtf", "too-deep", ...).
std::string_view errorName(ErrorCode code);

} // namespace richtext
