// Documents with pictures in the editor: opened, edited and saved, the pictures stay where they
// were at their size; printing shows them; the clipboard still carries plain text only.

#include "commands.h"

#include "forms/clipboard.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTextImageFormat>
#include <QUrl>

using namespace forms;
using namespace editor;

namespace {

// Becomes the second picture of the test file and is looked for again in the saved bytes, so a
// metafile has to be written back exactly as it was read.
const QByteArray metafileGroup =
    "{\\pict\\wmetafile8\\picw2540\\pich2540\\picwgoal720\\pichgoal720 0100090000}";

QByteArray pngBytes() {
    QImage image(QSize(48, 24), QImage::Format_RGB32);
    image.fill(QColor(20, 120, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Chinese text as the writer writes it, so the file does not depend on a code page.
QByteArray escaped(const QString& text) {
    QByteArray rtf;
    for (QChar c : text)
        rtf += "\\u" + QByteArray::number(c.unicode()) + '?';
    return rtf;
}

// An inch is 1440 twips, so at 96 dots per inch 1440 twips give 96 pixels and 720 give 48. The
// vertical resolution serves for widths too.
qreal pixelsOf(int twips) {
    return twips * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 1440.0;
}

struct ShownPicture {
    int position;
    QSizeF size;
    QImage image;
};

class Pictures : public Commands {
protected:
    void SetUp() override {
        Commands::SetUp();
        QFile file(path(QStringLiteral("图片.rtf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Puts 前面 at positions 0 and 1, the PNG at 2, 后面 at 3 and 4 and the metafile at 5. The
        // \nonshppict group is a fallback copy and must not show up as a third picture.
        file.write("{\\rtf1\\ansi " + escaped(QStringLiteral("前面")) +
                   "{\\*\\shppict{\\pict\\pngblip\\picw48\\pich24\\picwgoal1440\\pichgoal720 " +
                   pngBytes().toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}" +
                   escaped(QStringLiteral("后面")) + metafileGroup + "\\par}");
    }

    void open(const QString& name) {
        answerDialog([&] { main->mnuFileOpen->trigger(); }, chooseFile(path(name)));
    }

    // Goes through the fragments, which are runs of one format, and takes those with an image
    // format. Neighbouring pictures of one identical format would count once; in the test file
    // text stands between them.
    std::vector<ShownPicture> pictures() const {
        std::vector<ShownPicture> shown;
        const QTextDocument* document = main->RichTextBox1->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
                    // The format holds the display size and a name; the pixels are looked up among
                    // the document's resources under that name.
                    shown.push_back(
                        ShownPicture{it.fragment().position(), QSizeF(format.width(), format.height()),
                                     document->resource(QTextDocument::ImageResource, QUrl(format.name()))
                                         .value<QImage>()});
                }
        return shown;
    }

    // Sizes of the images in a printed PDF, as pdfimages lists them.
    QStringList printedImages(const QString& pdf) {
        QProcess pdfimages;
        pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        EXPECT_TRUE(pdfimages.waitForFinished(30000));
        QStringList sizes;
        const QStringList lines = QString::fromUtf8(pdfimages.readAllStandardOutput()).split(u'\n');
        // The first two lines are the table's heading. In a row that begins "1 0 image 48 24" the
        // third field is the type and the next two are width and height, giving 48x24. Rows of
        // another type, such as soft masks, are left out.
        for (const QString& line : lines.mid(2)) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.size() > 4 && fields[2] == QStringLiteral("image"))
                sizes << fields[3] + u'x' + fields[4];
        }
        return sizes;
    }
};

TEST_F(Pictures, OpenEditSaveAndOpenAgainKeepsEveryPictureAtItsSize) {
    open(QStringLiteral("图片.rtf"));
    // The box's text leaves pictures out, so four characters come back although positions run up
    // to 5.
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("前面后面"));
    std::vector<ShownPicture> shown = pictures();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].position, 2);
    EXPECT_EQ(shown[0].size, QSizeF(pixelsOf(1440), pixelsOf(720)));
    EXPECT_EQ(shown[0].image.size(), QSize(48, 24));
    EXPECT_EQ(shown[1].size, QSizeF(pixelsOf(720), pixelsOf(720)));

    main->RichTextBox1->moveCursor(QTextCursor::Start);
    type(QStringLiteral("新的"));
    main->RichTextBox1->moveCursor(QTextCursor::End);
    type(QStringLiteral("结尾"));
    // The document came from a file, so saving is expected to ask nothing.
    EXPECT_FALSE(answerModal([&] { main->mnuFileSave->trigger(); }, cancelDialog));
    main->mnuFileNew->trigger();
    EXPECT_TRUE(pictures().empty());

    open(QStringLiteral("图片.rtf"));
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("新的前面后面结尾"));
    shown = pictures();
    ASSERT_EQ(shown.size(), 2u);
    // The two characters typed in front move the pictures from 2 and 5 to 4 and 7.
    EXPECT_EQ(shown[0].position, 4);
    EXPECT_EQ(shown[0].size, QSizeF(pixelsOf(1440), pixelsOf(720)));
    EXPECT_EQ(shown[0].image.pixel(10, 10), qRgb(20, 120, 220));
    EXPECT_EQ(shown[1].position, 7);
    EXPECT_EQ(shown[1].size, QSizeF(pixelsOf(720), pixelsOf(720)));
    QFile saved(path(QStringLiteral("图片.rtf")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains(metafileGroup));
    EXPECT_TRUE(bytes.contains("{\\pict\\picwgoal1440\\pichgoal720\\pngblip\n"));
}

TEST_F(Pictures, PrintingShowsThePicturesOfTheDocumentOrOfTheSelection) {
    open(QStringLiteral("图片.rtf"));
    const QString all = path(QStringLiteral("all.pdf"));
    main->RichTextBox1->moveCursor(QTextCursor::End);
    answerDialog([&] { main->mnuFilePrint->trigger(); }, printToFile(all));
    EXPECT_EQ(printedImages(all).size(), 2) << printedImages(all).join(u' ').toStdString();
    EXPECT_TRUE(printedImages(all).contains(QStringLiteral("48x24")));

    // Covers 面 and the PNG at 2, but not the metafile at 5.
    select(1, 3);
    const QString selection = path(QStringLiteral("selection.pdf"));
    answerDialog([&] { main->mnuFilePrint->trigger(); }, printToFile(selection));
    EXPECT_EQ(printedImages(selection), QStringList{QStringLiteral("48x24")});

    select(3, 5);
    const QString text = path(QStringLiteral("text.pdf"));
    answerDialog([&] { main->mnuFilePrint->trigger(); }, printToFile(text));
    EXPECT_TRUE(printedImages(text).isEmpty());
}

TEST_F(Pictures, CutCopyAndPasteCarryTheTextAroundAPictureOnly) {
    open(QStringLiteral("图片.rtf"));
    // Takes in 面, the PNG and 后. Cutting removes the PNG with the text, but the clipboard holds
    // characters only, so pasting restores the text and leaves just the metafile.
    select(1, 4);
    main->mnuEditCopy->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("面后"));
    main->mnuEditCut->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("面后"));
    EXPECT_EQ(pictures().size(), 1u);
    main->mnuEditPaste->trigger();
    EXPECT_EQ(main->RichTextBox1->text(), QStringLiteral("前面后面"));
    EXPECT_EQ(pictures().size(), 1u);
}

} // namespace
