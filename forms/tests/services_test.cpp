/*
 * Checks the settings store against its real file on disk, and the opening of web addresses
 * against a catcher registered in place of the desktop's opener. The settings tests share one
 * application name and therefore one file, so they rely on the fixture removing it around each
 * test. One of them runs two copies of a helper program that write to that file while the test
 * itself keeps reading it.
 */
#include "forms/browser.h"
#include "forms/errors.h"
#include "forms/settings.h"
#include "forms/testing/urlcatcher.h"

#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

using namespace forms;
using forms::testing::UrlCatcher;

namespace {

// Removing the file both before and after means that a test starts without a store even if an
// earlier run was cut short, and leaves none behind.
class Settings : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(settingsFile(app)); }
    void TearDown() override { QFile::remove(settingsFile(app)); }
    const QString app = QStringLiteral("SettingsSample");
};

TEST_F(Settings, LiveInAnIniFileUnderTheUsersConfigFolder) {
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The run has to set XDG_CONFIG_HOME; without it there is no folder to compare with and the
    // test stops here.
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(settingsFile(app), QDir(folder).filePath(app + QStringLiteral(".ini")));
}

TEST_F(Settings, AMissingKeyReadsAsTheDefault) {
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("1000")),
              QStringLiteral("1000"));
    // Without a default the result is an empty text, not an error.
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("Left")), QString());
}

TEST_F(Settings, AWrittenTextIsReadBackAndStoredAsPlainText) {
    saveSetting(app, QStringLiteral("Settings"), QStringLiteral("MainLeft"), QStringLiteral("1005"));
    // The same key in a second section must not replace the first, and text outside ASCII must
    // survive the round trip.
    saveSetting(app, QStringLiteral("Other"), QStringLiteral("MainLeft"), QStringLiteral("文字"));
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("MainLeft"), QStringLiteral("0")),
              QStringLiteral("1005"));
    EXPECT_EQ(getSetting(app, QStringLiteral("Other"), QStringLiteral("MainLeft")), QStringLiteral("文字"));
    QFile file(settingsFile(app));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    // Compares raw bytes, so the section heading, the key's spelling and the bare "\n" line ends
    // are all part of the stored format.
    EXPECT_TRUE(contents.contains("[Settings]\nMainLeft=1005\n")) << contents.constData();
}

TEST_F(Settings, EmptyNamesAreInvalidArguments) {
    EXPECT_THROW(getSetting(QString(), QStringLiteral("Settings"), QStringLiteral("Left")), RuntimeError);
    EXPECT_THROW(saveSetting(app, QString(), QStringLiteral("Left"), QStringLiteral("1")), RuntimeError);
}

TEST_F(Settings, AStoreThatCannotBeWrittenIsAnError) {
    QFile::remove(settingsFile(app));
    // The directory occupies the file's path, so the write fails whatever rights the user has.
    ASSERT_TRUE(QDir().mkpath(settingsFile(app))); // a folder where the file should be
    try {
        saveSetting(app, QStringLiteral("Settings"), QStringLiteral("Left"), QStringLiteral("1"));
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileCannotBeWritten);
    }
    // The fixture's QFile::remove does not delete a directory, so leaving it would make writes in
    // the following tests fail.
    QDir().rmdir(settingsFile(app));
}

TEST_F(Settings, SeveralKeysAreStoredTogether) {
    saveSettings(app, QStringLiteral("Settings"),
                 {{QStringLiteral("MainLeft"), QStringLiteral("1005")},
                  {QStringLiteral("MainTop"), QStringLiteral("文字")}});
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("MainLeft")),
              QStringLiteral("1005"));
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("MainTop")), QStringLiteral("文字"));
    // The valid pair comes first on purpose: if names were checked while storing, MainLeft would
    // already be "1" when the empty name raised the error.
    EXPECT_THROW(
        saveSettings(app, QStringLiteral("Settings"),
                     {{QStringLiteral("MainLeft"), QStringLiteral("1")}, {QString(), QStringLiteral("2")}}),
        RuntimeError);
    EXPECT_EQ(getSetting(app, QStringLiteral("Settings"), QStringLiteral("MainLeft")), QStringLiteral("1005"))
        << "nothing stored when a name is wrong";
}

// Two editors closed within a few milliseconds of each other: whenever it is read, the file holds
// one window's four values, never one's left with the other's top and size.
TEST_F(Settings, TwoProgramsStoringTheSameKeysAtOnceNeverLeaveAMixture) {
    const QStringList keys = {QStringLiteral("MainLeft"), QStringLiteral("MainTop"),
                              QStringLiteral("MainWidth"), QStringLiteral("MainHeight")};
    // Gives a writer 100 rounds with one value for all four keys, such as MainLeft=1 to
    // MainHeight=1. The values must be one character long, as the reading loop takes just one.
    const auto arguments = [&](const QString& value) {
        QStringList list = {app, QStringLiteral("Settings"), QStringLiteral("100")};
        for (const QString& key : keys)
            list << key + u'=' + value;
        return list;
    };
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(SETTINGS_WRITER), arguments(QStringLiteral("1")));
    second.start(QStringLiteral(SETTINGS_WRITER), arguments(QStringLiteral("2")));
    // Both writers must be up before either gets its line, or one could finish before the other
    // begins.
    ASSERT_TRUE(first.waitForStarted(30000));
    ASSERT_TRUE(second.waitForStarted(30000));
    for (QProcess* writer : {&first, &second}) {
        writer->write("\n");
        writer->closeWriteChannel();
    }
    QFile file(settingsFile(app));
    int snapshots = 0;
    QStringList mixtures;
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        // No event loop runs here, so these calls with no waiting time are what let each QProcess
        // notice that its program has ended; without them the loop would not stop.
        first.waitForFinished(0);
        second.waitForFinished(0);
        // The file may not exist yet, so a failed open just means another try.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString contents = QString::fromUtf8(file.readAll());
        file.close();
        QStringList values;
        for (const QString& key : keys) {
            const qsizetype at = contents.indexOf(key + u'=');
            if (at >= 0)
                values << contents.mid(at + key.size() + 1, 1);
        }
        // A reading without all four keys is not counted as a snapshot.
        if (values.size() < keys.size())
            continue;
        ++snapshots;
        // A whole set repeats its first value four times; "1 1 2 1" has it only three times and is
        // kept as a mixture.
        if (values.count(values.first()) != values.size())
            mixtures << values.join(u' ');
    }
    // The writer returns 1 when storing fails and 2 when it has too few arguments.
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    // Without a single full reading, the check for mixtures would pass without having tested
    // anything.
    EXPECT_GT(snapshots, 0);
    // The message is evaluated only when the check fails, so first() is not called on an empty
    // list.
    EXPECT_TRUE(mixtures.isEmpty()) << mixtures.size() << " of " << snapshots << " readings mixed, as "
                                    << mixtures.first().toStdString();
}

class Browser : public ::testing::Test {
protected:
    // Handlers are registered for the whole process while the catcher lives for one test, so the
    // registration must go before the catcher does.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    UrlCatcher catcher;
};

TEST_F(Browser, AnAddressGoesToTheDesktopsUrlOpener) {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    openWebAddress(QStringLiteral("https://jotbook.example/"));
    // The same address twice must open twice; a repeat is not swallowed.
    openWebAddress(QStringLiteral("https://jotbook.example/"));
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened.at(0), QUrl(QStringLiteral("https://jotbook.example/")));
}

TEST_F(Browser, AnOpenerThatFailsIsARunTimeError) {
    // Qt finds the slot by its name at run time, so a name the catcher lacks makes the opening
    // fail without touching the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "noSuchSlot");
    try {
        openWebAddress(QStringLiteral("https://jotbook.example/"));
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::CannotStartProgram);
        EXPECT_TRUE(error.message().contains(QStringLiteral("https://jotbook.example/")));
    }
}

TEST_F(Browser, ANonAddressIsAnInvalidArgument) {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    EXPECT_THROW(openWebAddress(QStringLiteral("no address")), RuntimeError);
    // The error must come instead of an opening, not after one.
    EXPECT_TRUE(catcher.opened.isEmpty());
}

} // namespace
