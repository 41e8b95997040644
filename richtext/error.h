#pragma once
// Errors of the codec are values: what in the RTF went wrong and at which byte of the input.
// The codec reads and writes bytes, never files; errors of files belong to whoever opens them.

#include <cstdint>
#include <string_view>

namespace richtext {

enum class ErrorCode {
    NotRtf,    // the bytes do not begin with "{\rtf" (after a UTF-8 mark and blanks)
    TooDeep,   // groups nest deeper than maximumGroupDepth
    BadBinary, // \binN asks for more bytes than the input holds
};

// Deep enough for every editor's output, shallow enough that a hostile file cannot exhaust memory.
inline constexpr int maximumGroupDepth = 1024;

struct Error {
    ErrorCode code;
    std::uint64_t offset; // byte offset into the input
    friend bool operator==(const Error&, const Error&) = default;
};

// A short English name for logs and tools ("not-rtf", "too-deep", ...).
std::string_view errorName(ErrorCode code);

} // namespace richtext
