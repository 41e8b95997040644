/*
 * Starts the test program and supplies the input, waiting and inspection helpers that tests call.
 * runTests() prepares the environment, then the application, then GoogleTest's run. The two answer
 * functions rest on one idea: a timer started before the trigger keeps ticking inside the event
 * loop of a modal dialog, so the dialog can be handled while the trigger is still blocked in it.
 * The remaining helpers act on a widget directly or read its state.
 */
#include "formstest.h"

#include "forms/application.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace forms::testing {

// The environment has to be complete before the Application is made, because Qt picks its platform
// at that point. The temporary folders are declared before the application and so are removed
// after it is destroyed.
int runTests(int argc, char** argv, const QString& title) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    QTemporaryDir configDir;
    // The XDG rules want the runtime folder open to its owner alone, and Qt checks its
    // permissions.
    QFile::setPermissions(runtimeDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    forms::Application application(argc, argv, title);
    return RUN_ALL_TESTS();
}

QList<ShownBox> answerMessageBoxes(const std::function<void()>& trigger) {
    QList<ShownBox> shown;
    QTimer poll;
    poll.setInterval(10);
    // Handles one box per tick. A box opened after the first is closed gets its own entry on a
    // later tick, so the list is in the order of appearance.
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown.append({box->windowTitle(), box->text()});
        const QList<QAbstractButton*> buttons = box->buttons();
        if (!buttons.isEmpty())
            buttons.first()->click();
        else
            box->close();
    });
    poll.start();
    trigger();
    // Handles what is pending at this moment. The timer ends with the function, so a box that
    // opens later goes unanswered.
    QApplication::processEvents();
    return shown;
}

bool answerModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& answer) {
    // A QPointer turns null if that widget is deleted meanwhile, so a new dialog that happens to
    // get the same address is not mistaken for the old one.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (answered || !modal || modal == before || !modal->isVisible())
            return;
        // Set once and not reset: a second dialog opened by the same trigger is not handed to the
        // answer.
        answered = true;
        answer(modal);
    });
    poll.start();
    trigger();
    QApplication::processEvents();
    return answered;
}

::testing::AssertionResult waitUntil(const std::function<bool()>& condition, int milliseconds) {
    if (QTest::qWaitFor(condition, milliseconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the condition did not hold within " << milliseconds << " ms";
}

void typeText(QWidget* target, const QString& text) {
    // Chosen once, before the loop, so the whole text goes to one widget even if the focus moves
    // while typing. A target without a focus widget receives the events itself.
    QWidget* receiver = target->focusWidget() ? target->focusWidget() : target;
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(receiver, &release);
    }
}

void retype(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void selectText(QTextEdit* editor, int start, int end) {
    QTextCursor cursor = editor->textCursor();
    // The first call sets anchor and caret together, the second moves the caret alone: 2 and 5
    // select the characters 2, 3 and 4.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

QTextCharFormat formatAt(const QTextEdit* editor, int position) {
    // A cursor reports the format of the character before it.
    QTextCursor cursor(editor->document());
    // For position 0 the cursor stands at 1, and the character before it is number 0.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QStringList itemTexts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

void clickEntry(QListWidget& list, const QString& text, bool twice) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    // A failed ASSERT returns from this function only. The test counts as failed, but the caller
    // carries on after the call.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list.scrollToItem(found[0]);
    // Measured after scrolling, and in the viewport's coordinates, which is why the clicks go to
    // the viewport and not to the list.
    const QPoint centre = list.visualItemRect(found[0]).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
}

double colourShare(const QImage& image, const QColor& colour) {
    // Also keeps the division below away from zero pixels.
    if (image.isNull())
        return 0;
    qsizetype matching = 0;
    // rgb() gives an opaque value, so transparency plays no part in the comparison. In a 10 by 4
    // image, 10 matching pixels give 0.25.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            matching += image.pixelColor(x, y).rgb() == colour.rgb();
    return double(matching) / double(image.width() * image.height());
}

QStringList namesInTabOrder(int presses) {
    QStringList names;
    for (int press = 0; press < presses; ++press) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        // A widget without an object name adds an empty string, so positions in the list still
        // match the presses.
        names << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return names;
}

} // namespace forms::testing
