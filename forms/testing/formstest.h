#pragma once
// Test support for programs on the forms runtime: a test main that runs GoogleTest on the
// offscreen platform with private XDG folders, and ways to answer the modal boxes and dialogs
// that handlers open, as a user would.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace forms::testing {

// Sets QT_QPA_PLATFORM=offscreen (when unset), XDG_RUNTIME_DIR and XDG_CONFIG_HOME to fresh
// temporary folders, makes the forms::Application titled `title`, then runs every test.
int runTests(int argc, char** argv, const QString& title);

struct ShownBox {
    QString title;
    QString text;
};

// Runs `trigger`; every message box that opens meanwhile is read and closed with its OK button.
QList<ShownBox> answerMessageBoxes(const std::function<void()>& trigger);

// Runs `trigger`; the first modal widget (other than one open before) that opens meanwhile is
// handed to `answer`, which must close it. Returns whether a modal widget was answered.
bool answerModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& answer);

// Types text into the focused widget of `target` as key events carrying the text, one per
// character, which also works for Chinese (QTest::keyClicks does not).
void typeText(QWidget* target, const QString& text);

} // namespace forms::testing
