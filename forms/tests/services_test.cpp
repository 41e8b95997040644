/*
 * Checks the services that reach outside the program: settings kept in an ini file per application
 * name, and web addresses passed to the desktop. The settings tests work on a real file, which the
 * fixture deletes before and after each test so that no value leaks into the next. The browser
 * tests register their own handler for https, so addresses land in a catcher object instead of a
 * browser.
 */
#include "browser.h"
#include "errors.h"
#include "settings.h"
#include "urlcatcher.h"

#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

using namespace forms;
using forms::testing::UrlCatcher;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(settingsFile(app)); }
    void TearDown() override { QFile::remove(settingsFile(app)); }
    const QString app = QStringLiteral("SettingsSample");
};

TEST_F(Settings, LiveInAnIniFileUnderTheUsersConfigFolder) {
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The expected path is built from this variable, so the test needs it set and stops here
    // otherwise.
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(settingsFile(app), QDir(folder).filePath(app + QStringLiteral(".ini")));
}

TEST_F(Settings, AMissingKeyReadsAsTheDefault) {
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("1000")),
              QStringLiteral("1000"));
    // Without a fourth argument, a missing key reads as empty text.
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("Left")), QString());
}

TEST_F(Settings, AWrittenTextIsReadBackAndStoredAsPlainText) {
    saveSetting(app, QStringLiteral("Settings"), QStringLiteral("MainLeft"), QStringLiteral("1005"));
    // Uses the same key in another section, so the reads below show that sections don't overwrite
    // each other. The value also takes non-Latin text through the file and back.
    saveSetting(app, QStringLiteral("Other"), QStringLiteral("MainLeft"), QStringLiteral("文字"));
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("MainLeft"), QStringLiteral("0")),
              QStringLiteral("1005"));
    EXPECT_EQ(getSetting(app, QStringLiteral("Other"), QStringLiteral("MainLeft")), QStringLiteral("文字"));
    // Reads the file directly, without getSetting, so the value must have reached the disk by the
    // time saveSetting returned.
    QFile file(settingsFile(app));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    EXPECT_TRUE(contents.contains("[Settings]\nMainLeft=1005\n")) << contents.constData();
}

TEST_F(Settings, EmptyNamesAreInvalidArguments) {
    // The empty name is the application here and the section in the next call.
    EXPECT_THROW(getSetting(QString(), QStringLiteral("Settings"), QStringLiteral("Left")), RuntimeError);
    EXPECT_THROW(saveSetting(app, QString(), QStringLiteral("Left"), QStringLiteral("1")), RuntimeError);
}

TEST_F(Settings, AStoreThatCannotBeWrittenIsAnError) {
    QFile::remove(settingsFile(app));
    // A folder holding the file's name makes opening it for writing fail, whatever the user's
    // permissions.
    ASSERT_TRUE(QDir().mkpath(settingsFile(app))); // a folder where the file should be
    try {
        saveSetting(app, QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("1"));
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileCannotBeWritten);
    }
    // The fixture's QFile::remove doesn't delete folders, so this one has to go here or it would
    // block later tests. The checks above are non-fatal, which lets a failed one still reach this
    // line.
    QDir().rmdir(settingsFile(app));
}

class Browser : public ::testing::Test {
protected:
    // Qt keeps only a pointer to the handler object. It has to be unregistered before the catcher,
    // a member of this fixture, is destroyed.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    UrlCatcher catcher;
};

TEST_F(Browser, AnAddressGoesToTheDesktopsUrlOpener) {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    openWebAddress(QStringLiteral("https://jotbook.example/"));
    // Repeats the same address on purpose: two calls must give two openings, with no merging of
    // duplicates.
    openWebAddress(QStringLiteral("https://jotbook.example/"));
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened.at(0), QUrl(QStringLiteral("https://jotbook.example/")));
}

TEST_F(Browser, AnOpenerThatFailsIsARunTimeError) {
    // Qt looks the slot up by name when an address is opened. With no such slot the call fails,
    // which stands for a desktop that can't open the address.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "noSuchSlot");
    try {
        openWebAddress(QStringLiteral("https://jotbook.example/"));
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::CannotStartProgram);
        // The message has to name the address that could not be opened.
        EXPECT_TRUE(error.message().contains(QStringLiteral("https://jotbook.example/")));
    }
}

// Text that isn't an address must be refused with an error, and nothing may arrive at the catcher.
TEST_F(Browser, ANonAddressIsAnInvalidArgument) {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    EXPECT_THROW(openWebAddress(QStringLiteral("no address")), RuntimeError);
    EXPECT_TRUE(catcher.opened.isEmpty());
}

} // namespace
