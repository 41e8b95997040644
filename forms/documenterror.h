#pragma once
// The run-time error for a rich-text document that could not be loaded or saved: its kind and
// the Chinese message the user sees, chosen together for each failure.
//
// A file that cannot be opened or read is FileCannotBeRead, one that cannot be written
// FileCannotBeWritten, bytes the codec refuses InvalidFileFormat. A failed save's message is
// "无法写入文件，原有文件保持不变。" followed by a line with the file's name and, where the system
// says, a line with the reason; a refused file's message names the byte where reading stopped.

#include "errors.h"
#include "richtext/textdocument/rtfdocumentio.h"

namespace forms {

RuntimeError documentError(const richtext::Failure& failure);

} // namespace forms
