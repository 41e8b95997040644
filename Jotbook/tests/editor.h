#pragma once
// Starting and closing the editor in tests, as its program does and as a user would.

#include "Module1.h"

#include "forms/application.h"
#include "forms/settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTest>

namespace editor {

inline void forgetSettings() {
    QFile::remove(forms::settingsFile(QStringLiteral("Jotbook")));
}

inline QString storedSetting(const QString& key) {
    return forms::getSetting(QStringLiteral("Jotbook"), QStringLiteral("Settings"), key);
}

inline void storeSetting(const QString& key, const QString& value) {
    forms::saveSetting(QStringLiteral("Jotbook"), QStringLiteral("Settings"), key, value);
}

// Runs the start-up procedure and waits until the main window is on the screen.
inline frmMain* start() {
    Module1::Main();
    frmMain* main = Module1::frmMainInstance;
    EXPECT_NE(main, nullptr);
    if (main) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
    }
    return main;
}

// Closes the main window with its close box, as the user does, and lets the window go.
inline void closeWithCloseBox(QWidget* window) {
    if (window)
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        forgetSettings();
        main = start();
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        closeWithCloseBox(Module1::frmMainInstance);
        EXPECT_EQ(forms::Application::loadedFormCount(), 0);
        forgetSettings();
    }
    frmMain* main = nullptr;
};

} // namespace editor
