// What the user is told when a document cannot be loaded or saved, and the kind a handler sees.

#include "forms/documenterror.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace forms;

namespace {

struct DocumentErrorCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest allows there.
    const char* name;
    richtext::Failure failure;
    ErrorKind kind;
    QString message;
};

// GoogleTest finds this by its argument's type, so it has to stay in the struct's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const DocumentErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class DocumentErrorTest : public ::testing::TestWithParam<DocumentErrorCase> {};

TEST_P(DocumentErrorTest, HasItsKindAndMessage) {
    // The failures are built by hand, so the test itself opens and writes no file.
    const RuntimeError error = documentError(GetParam().failure);
    EXPECT_EQ(error.kind(), GetParam().kind);
    EXPECT_EQ(error.message(), GetParam().message);
}

const QString folder = QDir::tempPath() + QStringLiteral("/no/such/folder");

// A position goes into the message for TooDeep and BadBinary (1030 becomes 第 1030 字节), but not for
// NotRtf. CannotOpen and CannotRead share a kind and differ in text. Both CannotWrite cases name
// the file in the same missing folder, yet only the one carrying FolderMissing gets a reason line,
// so the reason comes from the failure and not from a look at the disk.
INSTANTIATE_TEST_SUITE_P(
    Failures, DocumentErrorTest,
    ::testing::Values(
        DocumentErrorCase{"NotRtf", richtext::Error{richtext::ErrorCode::NotRtf, 0},
                          ErrorKind::InvalidFileFormat, QStringLiteral("不是有效的 RTF 文档。")},
        DocumentErrorCase{"TooDeep", richtext::Error{richtext::ErrorCode::TooDeep, 1030},
                          ErrorKind::InvalidFileFormat,
                          QStringLiteral("RTF 文档的分组嵌套过深（第 1030 字节），无法读取。")},
        DocumentErrorCase{"BadBinary", richtext::Error{richtext::ErrorCode::BadBinary, 7},
                          ErrorKind::InvalidFileFormat,
                          QStringLiteral("RTF 文档中的二进制数据不完整（第 7 字节），无法读取。")},
        DocumentErrorCase{"CannotOpen",
                          richtext::FileError{richtext::FileErrorCode::CannotOpen, folder + "/a.rtf"},
                          ErrorKind::FileCannotBeRead, QStringLiteral("无法打开文件。")},
        DocumentErrorCase{"CannotRead", richtext::FileError{richtext::FileErrorCode::CannotRead, folder},
                          ErrorKind::FileCannotBeRead, QStringLiteral("无法读取文件。")},
        DocumentErrorCase{"CannotWriteIntoMissingFolder",
                          richtext::FileError{richtext::FileErrorCode::CannotWrite, folder + "/a.rtf",
                                              richtext::WriteProblem::FolderMissing},
                          ErrorKind::FileCannotBeWritten,
                          QStringLiteral("无法写入文件，原有文件保持不变。\n文件：") + folder +
                              QStringLiteral("/a.rtf\n原因：该文件夹已不存在。请选择其他文件夹保存。")},
        DocumentErrorCase{"CannotWriteForNoKnownReason",
                          richtext::FileError{richtext::FileErrorCode::CannotWrite, folder + "/a.rtf"},
                          ErrorKind::FileCannotBeWritten,
                          QStringLiteral("无法写入文件，原有文件保持不变。\n文件：") + folder + "/a.rtf"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
