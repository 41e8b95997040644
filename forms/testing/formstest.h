#pragma once
// Test support for programs on the forms runtime: a test main that runs GoogleTest on the
// offscreen platform with private XDG folders, a fixture that shows a form for each test, ways
// to type and to wait as a user would, and ways to answer the modal boxes and dialogs that
// handlers open.

#include "forms/application.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace forms::testing {

// Sets QT_QPA_PLATFORM=offscreen (when unset), XDG_RUNTIME_DIR and XDG_CONFIG_HOME to fresh
// temporary folders, makes the forms::Application titled `title`, then runs every test.
int runTests(int argc, char** argv, const QString& title);

// Fixture for tests of one form made and shown by the test or a derived fixture: after each test
// `form` is unloaded unless the test already did, and its deletion is carried out.
template <typename F> class UnloadedAfterTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (form)
            form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPointer<F> form;
};

// Fixture for tests of one form: before each test the form makeForm() gives (the default
// instance of F unless a fixture overrides it, say for a form built from arguments) is shown and
// its window exposed; after it the form is unloaded as above, so the next test gets a fresh
// form. A test that makes a new instance of F may assign it to `form` to have it unloaded too.
template <typename F> class ShownForm : public UnloadedAfterTest<F> {
protected:
    using UnloadedAfterTest<F>::form;
    virtual F* makeForm() {
        if constexpr (std::is_default_constructible_v<F>)
            return &Application::defaultInstance<F>();
        else
            return nullptr;
    }
    void SetUp() override {
        form = makeForm();
        ASSERT_TRUE(form) << "a form built from arguments is made by the fixture's makeForm()";
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
};

// QtTest's QVERIFY, QCOMPARE and QTRY_* only return from the function when they fail; they do
// not fail a GoogleTest test. Wait with this instead, as
// `ASSERT_TRUE(waitUntil([&] { return ...; }, 2000))`: it handles events until `condition`
// holds, and fails, naming the time waited, when it still does not after `milliseconds`.
::testing::AssertionResult waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);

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

// Replaces what an editable box holds, as a user does: clicks into it, selects all, deletes, then
// types `text` with QTest::keyClicks (so Latin-1 text only; Chinese goes through typeText).
void retype(QWidget* box, const QString& text);

// Selects the characters from `start` to `end` (positions in the document's characters), with the
// caret left at `end`.
void selectText(QTextEdit* editor, int start, int end);

// The character format of the character at `position`, counted from 0.
QTextCharFormat formatAt(const QTextEdit* editor, int position);

// The texts of a list's entries, top to bottom.
QStringList itemTexts(const QListWidget& list);

// Clicks the list's one entry with this text, scrolled into view first, as a user does; with
// `twice`, a double click follows. Fails the test when no entry or several have the text.
void clickEntry(QListWidget& list, const QString& text, bool twice = false);

// The share of the image's pixels, from 0 to 1, that have exactly this colour.
double colourShare(const QImage& image, const QColor& colour);

// Presses Tab `presses` times, each on the widget that has the focus, and returns the object
// names of the widgets that had it before each press; the list stops short where none had it.
QStringList namesInTabOrder(int presses);

} // namespace forms::testing
