// The QTextDocument bridge: formats as the rich-text control sets them survive a save and a
// load; bad files and failed saves leave documents and files as they were.

#include "richtext/textdocument/rtfdocumentio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace richtext {
namespace {

struct Span {
    QString text;
    QTextCharFormat format;
};

struct Block {
    std::vector<Span> spans;
    Qt::Alignment alignment;
};

QTextCharFormat charFormat(bool bold, bool italic, bool underline, bool strikeOut, const QString& face = {},
                           qreal points = 0, QColor color = {}) {
    QTextCharFormat format;
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setFontStrikeOut(strikeOut);
    if (!face.isEmpty())
        format.setFontFamilies(QStringList{face});
    if (points > 0)
        format.setFontPointSize(points);
    if (color.isValid())
        format.setForeground(color);
    return format;
}

// Builds the document the way the rich-text control does: typing with a format, setting alignment.
std::unique_ptr<QTextDocument> build(const std::vector<Block>& blocks) {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(blocks[i].alignment);
        cursor.setBlockFormat(blockFormat);
        for (const Span& span : blocks[i].spans)
            cursor.insertText(span.text, span.format);
    }
    return document;
}

// What the control reads back, character by character.
QString describe(const QTextDocument& document) {
    QString out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out +=
            QStringLiteral("[align %1]").arg(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            out += QStringLiteral(" {w%1 i%2 u%3 s%4 '%5' %6 %7 \"%8\"}")
                       .arg(f.fontWeight())
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontStrikeOut())
                       .arg(families.value(0))
                       .arg(f.fontPointSize())
                       .arg(f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto")
                                                                  : f.foreground().color().name())
                       .arg(it.fragment().text());
        }
        out += '\n';
    }
    return out;
}

struct DocumentCase {
    const char* name;
    std::vector<Block> blocks;
};

void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.name;
}

class TextDocumentRoundTrip : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(TextDocumentRoundTrip, SaveThenLoadGivesWhatTheControlSet) {
    const auto original = build(GetParam().blocks);
    const QByteArray rtf = toRtf(*original);
    const LoadResult loaded = fromRtf(rtf);
    ASSERT_FALSE(loaded.failure);
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(describe(*loaded.document).toStdString(), describe(*original).toStdString())
        << rtf.toStdString();
}

const Qt::Alignment left = Qt::AlignLeft;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextDocumentRoundTrip,
    ::testing::Values(
        DocumentCase{"styles",
                     {{{{"bold ", charFormat(true, false, false, false)},
                        {"italic ", charFormat(false, true, false, false)},
                        {"underline ", charFormat(false, false, true, false)},
                        {"strike ", charFormat(false, false, false, true)},
                        {"all", charFormat(true, true, true, true)}},
                       left}}},
        DocumentCase{
            "facesSizesColours",
            {{{{"宋体十二", charFormat(false, false, false, false, "宋体", 12)},
               {"Arial 10.5", charFormat(false, false, false, false, "Arial", 10.5)},
               {"红色", charFormat(true, false, false, false, "SimHei", 20, QColor(255, 0, 0))},
               {"blue", charFormat(false, true, false, false, "Times New Roman", 9, QColor(0, 0, 255))}},
              left}}},
        DocumentCase{"alignments",
                     {{{{"左", charFormat(false, false, false, false, "宋体", 12)}}, Qt::AlignLeft},
                      {{{"右", charFormat(false, false, false, false, "宋体", 12)}}, Qt::AlignRight},
                      {{{"中", charFormat(false, false, false, false, "宋体", 12)}}, Qt::AlignHCenter},
                      {{{"齐", charFormat(false, false, false, false, "宋体", 12)}}, Qt::AlignJustify}}},
        DocumentCase{"emptyParagraphs",
                     {{{}, Qt::AlignLeft},
                      {{{"a", charFormat(false, false, false, false, "Arial", 12)}}, Qt::AlignLeft},
                      {{}, Qt::AlignHCenter},
                      {{}, Qt::AlignRight}}},
        DocumentCase{"specialText",
                     {{{{"{braces} \\back\\slash\\ tab\there 😀𠀀 ",
                         charFormat(false, false, true, false, "Arial", 11)},
                        {QString("line") + QChar::LineSeparator + "break",
                         charFormat(false, false, false, false, "Arial", 11)}},
                       Qt::AlignJustify}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextDocumentLoad, SetsTheFormatsTheControlReads) {
    const LoadResult loaded = fromRtf(
        R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}}{\colortbl;\red255\green0\blue0;})"
        R"(\qc\f0\fs21\b\i\ul\strike\cf1 \'c4\'e3\par})");
    ASSERT_TRUE(loaded.document);
    const QTextBlock block = loaded.document->begin();
    EXPECT_EQ(block.text(), QStringLiteral("你"));
    EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignHCenter);
    const QTextCharFormat format = block.begin().fragment().charFormat();
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontItalic());
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_TRUE(format.fontStrikeOut());
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("宋体")});
    EXPECT_EQ(format.fontPointSize(), 10.5);
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(block.next().isValid());
}

TEST(TextDocumentLoad, LineEndBytesStayInTheirParagraph) {
    const LoadResult loaded = fromRtf("{\\rtf1 a\\'0ab\\'0dc\\par d}");
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.document->blockCount(), 2);
    EXPECT_EQ(loaded.document->begin().text(),
              QString("a") + QChar::LineSeparator + "b" + QChar::LineSeparator + "c");
}

struct FailureCase {
    const char* name;
    QByteArray bytes;
    ErrorCode code;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class TextDocumentBadInput : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TextDocumentBadInput, IsRefusedWithAClearMessageAndNoDocument) {
    const LoadResult loaded = fromRtf(GetParam().bytes);
    EXPECT_FALSE(loaded.document);
    ASSERT_TRUE(loaded.failure);
    EXPECT_EQ(loaded.failure->code, GetParam().code);
    EXPECT_FALSE(failureMessage(*loaded.failure).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextDocumentBadInput,
    ::testing::Values(FailureCase{"notRtf", "plain text", ErrorCode::NotRtf},
                      FailureCase{"tooDeep", "{\\rtf1 " + QByteArray(5000, '{'), ErrorCode::TooDeep},
                      FailureCase{"badBinary", "{\\rtf1 \\bin999 x}", ErrorCode::BadBinary}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextDocumentMessages, NotRtfSaysSo) {
    EXPECT_EQ(failureMessage(Failure{ErrorCode::NotRtf, 0}), QStringLiteral("不是有效的 RTF 文档。"));
}

class TextDocumentFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    static void writeBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder_;
};

TEST_F(TextDocumentFiles, SaveThenLoadKeepsTheText) {
    const auto document =
        build({{{{"保存 test", charFormat(true, false, false, false, "宋体", 12)}}, Qt::AlignRight}});
    ASSERT_FALSE(saveRtfFile(*document, path("a.rtf")));
    const LoadResult loaded = loadRtfFile(path("a.rtf"));
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(describe(*loaded.document), describe(*document));
    EXPECT_EQ(entries(), QStringList{"a.rtf"});
}

TEST_F(TextDocumentFiles, MissingFileCannotBeOpened) {
    const LoadResult loaded = loadRtfFile(path("missing.rtf"));
    EXPECT_FALSE(loaded.document);
    ASSERT_TRUE(loaded.failure);
    EXPECT_EQ(loaded.failure->code, ErrorCode::CannotOpen);
}

TEST_F(TextDocumentFiles, FolderCannotBeRead) {
    const LoadResult loaded = loadRtfFile(folder_.path());
    EXPECT_FALSE(loaded.document);
    ASSERT_TRUE(loaded.failure);
}

TEST_F(TextDocumentFiles, SaveIntoMissingFolderFails) {
    const auto document = build({{{{"x", {}}}, left}});
    const std::optional<Failure> failure = saveRtfFile(*document, path("no/such/folder/a.rtf"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, ErrorCode::CannotWrite);
}

// A read-only folder refuses the temporary file. Root ignores permissions, so as root the save
// runs in a child that has given up root.
TEST_F(TextDocumentFiles, SaveIntoReadOnlyFolderKeepsTheOldFile) {
    writeBytes(path("old.rtf"), "old content");
    const auto document = build({{{{"new", {}}}, left}});
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther | QFile::ReadGroup |
                                                          QFile::ExeGroup));
    int saveFailed = 0;
    if (geteuid() == 0) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            const std::optional<Failure> failure = saveRtfFile(*document, path("old.rtf"));
            _exit(failure && failure->code == ErrorCode::CannotWrite ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        saveFailed = WEXITSTATUS(status);
    } else {
        const std::optional<Failure> failure = saveRtfFile(*document, path("old.rtf"));
        saveFailed = failure && failure->code == ErrorCode::CannotWrite ? 1 : 0;
    }
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(saveFailed, 1);
    EXPECT_EQ(bytesOf(path("old.rtf")), "old content");
    EXPECT_EQ(entries(), QStringList{"old.rtf"});
}

// A file-size limit makes the write fail part way, as a full disk would.
TEST_F(TextDocumentFiles, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    writeBytes(path("old.rtf"), "old content");
    std::vector<Block> blocks;
    blocks.reserve(2000);
    for (int i = 0; i < 2000; ++i)
        blocks.push_back({{{QStringLiteral("第 %1 段 paragraph").arg(i),
                            charFormat(i % 2, false, false, false, "宋体", 12)}},
                          left});
    const auto document = build(blocks);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::optional<Failure> failure = saveRtfFile(*document, path("old.rtf"));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, ErrorCode::CannotWrite);
    EXPECT_EQ(bytesOf(path("old.rtf")), "old content");
    EXPECT_EQ(entries(), QStringList{"old.rtf"});
}

TEST_F(TextDocumentFiles, FailedLoadReturnsNoDocument) {
    writeBytes(path("bad.rtf"), "not rtf at all");
    const LoadResult loaded = loadRtfFile(path("bad.rtf"));
    EXPECT_FALSE(loaded.document);
    ASSERT_TRUE(loaded.failure);
    EXPECT_EQ(loaded.failure->code, ErrorCode::NotRtf);
}

} // namespace
} // namespace richtext
