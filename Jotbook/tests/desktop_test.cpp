// The editor under a real window manager (openbox on Xvfb): what the offscreen platform, which
// has none, cannot show. What is checked is read from the X server itself.

#include "editor.h"
#include "frmAbout.h"
#include "frmSplash.h"

#include "forms/testing/dialoganswers.h"
#include "forms/testing/formstest.h"
#include "forms/testing/xdesktop.h"
#include "forms/units.h"
#include "forms/values.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

using namespace forms;
using namespace forms::testing;
using namespace editor;

namespace {

// How long the window manager may take to answer on a busy machine.
constexpr int windowManagerTimeout = 15000;

class OnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override { forgetSettings(); }
    void TearDown() override {
        closeWithCloseBox(Module1::frmMainInstance);
        forgetSettings();
    }
};

// ---- The splash ------------------------------------------------------------------------------

// Notes, on the program's thread, which window the splash is and what picture it shows where, for
// a look at the screen from another thread while the program's thread is busy.
class SplashWatcher : public QObject {
public:
    SplashWatcher() { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }

    struct Seen {
        WId window = 0;
        QImage picture;
        QPoint pictureAt;
    };
    Seen seen() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* splash = qobject_cast<frmSplash*>(watched);
        if (splash && event->type() == QEvent::Show) {
            const std::lock_guard lock(mutex_);
            const QLabel* picture = splash->Picture1;
            seen_ = {splash->winId(), picture->pixmap().toImage(),
                     picture->pos() + picture->contentsRect().topLeft()};
        }
        return false;
    }

private:
    mutable std::mutex mutex_;
    Seen seen_;
};

// A settings file that is slow to read, as on a busy network share: a pipe, whose opening waits
// until the other end is opened too. The editor's first read is held so until `look` has run;
// then it reads empty settings, and every later read finds a plain file.
class SlowSettings {
public:
    explicit SlowSettings(std::function<void()> look)
        : path_(QFile::encodeName(settingsFile(QStringLiteral("Jotbook"))))
        , reader_(pid_t(::syscall(SYS_gettid))) {
        QDir().mkpath(QFileInfo(settingsFile(QStringLiteral("Jotbook"))).path());
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        if (made_)
            answer_ = std::thread([this, look = std::move(look)] { answer(look); });
    }
    ~SlowSettings() {
        if (answer_.joinable())
            answer_.join();
    }
    SlowSettings(const SlowSettings&) = delete;
    SlowSettings& operator=(const SlowSettings&) = delete;

    bool made() const { return made_; }
    // Whether the editor's read came and was held; call once the editor has started.
    bool held() {
        if (answer_.joinable())
            answer_.join();
        return held_;
    }

private:
    // What the thread that made this is doing in the kernel: the system call's number and
    // arguments, or "running".
    QByteArray readersCall() const {
        QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(reader_));
        return call.open(QIODevice::ReadOnly) ? call.readAll() : QByteArray();
    }

    // The reader waits in openat and stays there for 50 ms, which of the files the editor opens
    // only the pipe makes it do; `look` runs then, and counts only if the wait outlasted it.
    void answer(const std::function<void()>& look) {
        const QDeadlineTimer deadline(60000);
        while (!held_ && !deadline.hasExpired()) {
            const QByteArray call = readersCall();
            if (call.split(' ').value(0).toLong() != SYS_openat) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (readersCall() != call)
                continue;
            look();
            held_ = readersCall() == call;
        }
        // The other end, opened without waiting, lets the read go on (it finds nothing, as in an
        // empty file); the plain file takes the pipe's place before that end is closed again.
        const int other = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
        const QByteArray plain = path_ + ".plain";
        QFile file(QFile::decodeName(plain));
        if (file.open(QIODevice::WriteOnly))
            file.close();
        ::rename(plain.constData(), path_.constData());
        if (other >= 0)
            ::close(other);
    }

    QByteArray path_;
    pid_t reader_;
    bool made_ = false;
    bool held_ = false;
    std::thread answer_;
};

TEST_F(OnTheDesktop, TheSplashShowsItsPictureWhileTheMainWindowsLoadIsHeld) {
    SplashWatcher watcher;
    SplashWatcher::Seen seen;
    QImage shown;
    SlowSettings settings([&] {
        seen = watcher.seen();
        shown = screenPixels(windowOnScreen(seen.window));
    });
    ASSERT_TRUE(settings.made());
    Module1::Main();
    ASSERT_TRUE(settings.held()) << "the main window's load never read the settings";
    ASSERT_NE(Module1::frmMainInstance, nullptr);
    ASSERT_FALSE(shown.isNull());
    ASSERT_FALSE(seen.picture.isNull());
    int compared = 0;
    int matching = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint inPicture = QPoint(x, y) - seen.pictureAt;
            if (!seen.picture.rect().contains(inPicture))
                continue;
            ++compared;
            matching += (shown.pixel(x, y) & 0xFFFFFF) == (seen.picture.pixel(inPicture) & 0xFFFFFF);
        }
    EXPECT_GT(compared, shown.width() * shown.height() * 9 / 10) << "the picture covers the splash";
    EXPECT_GE(matching, compared * 99 / 100) << matching << " of " << compared << " pixels are the picture's";
}

// ---- The main window's place -----------------------------------------------------------------

TEST_F(OnTheDesktop, ClosingMaximisedStoresTheFrameTheWindowManagerReportsAndTheNextStartOpensThere) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    const WId window = main->winId();
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    maximiseThroughWindowManager(window);
    ASSERT_TRUE(waitUntil([&] { return main->isMaximized() && managedFrame(window) == workArea; },
                          windowManagerTimeout))
        << main->isMaximized() << " " << managedFrame(window).x() << "," << managedFrame(window).y() << " "
        << managedFrame(window).width() << "x" << managedFrame(window).height() << " in " << workArea.width()
        << "x" << workArea.height();
    const QRect frame = managedFrame(window);
    closeThroughWindowManager(window);
    ASSERT_TRUE(waitUntil([] { return Application::loadedFormCount() == 0; }, windowManagerTimeout));
    EXPECT_EQ(storedSetting(QStringLiteral("MainLeft")), singleToText(float(pixelsToTwipsX(frame.x()))));
    EXPECT_EQ(storedSetting(QStringLiteral("MainTop")), singleToText(float(pixelsToTwipsY(frame.y()))));
    EXPECT_EQ(storedSetting(QStringLiteral("MainWidth")), singleToText(float(pixelsToTwipsX(frame.width()))));
    EXPECT_EQ(storedSetting(QStringLiteral("MainHeight")),
              singleToText(float(pixelsToTwipsY(frame.height()))));

    main = start();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowStateValue(), WindowState::Normal);
    const WId next = main->winId();
    EXPECT_TRUE(waitUntil([&] { return managedFrame(next) == frame; }, windowManagerTimeout))
        << "opened at " << managedFrame(next).x() << "," << managedFrame(next).y() << " "
        << managedFrame(next).width() << "x" << managedFrame(next).height();
}

// The program itself, run as a user runs it, looked at for a moment before it is maximised and
// again before it is closed. Qt's frame margins, noted while the window had its border, are
// stale by then in some runs and not others, so there are several.
TEST_F(OnTheDesktop, TheProgramClosedMaximisedStoresTheFrameTheWindowManagerReports) {
    for (const int pause : {500, 800, 1000, 1200}) {
        forgetSettings();
        QProcess program;
        program.start(QStringLiteral(JOTBOOK_PROGRAM));
        ASSERT_TRUE(program.waitForStarted(windowManagerTimeout));
        WId window = 0;
        ASSERT_TRUE(waitUntil(
            [&] {
                // The main window, not the splash, which has the program's name for a title too.
                for (const WId client : clientsTitled(QStringLiteral("Jotbook")))
                    if (atomProperty(client, "_NET_WM_WINDOW_TYPE").value(0) ==
                        QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL"))
                        window = client;
                return window != 0 && isViewable(window);
            },
            windowManagerTimeout));
        QTest::qWait(pause);
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        maximiseThroughWindowManager(window);
        ASSERT_TRUE(waitUntil([&] { return managedFrame(window) == workArea; }, windowManagerTimeout));
        QTest::qWait(500);
        const QRect frame = managedFrame(window);
        closeThroughWindowManager(window);
        ASSERT_TRUE(program.waitForFinished(windowManagerTimeout));
        const QStringList stored = {
            storedSetting(QStringLiteral("MainLeft")), storedSetting(QStringLiteral("MainTop")),
            storedSetting(QStringLiteral("MainWidth")), storedSetting(QStringLiteral("MainHeight"))};
        const QStringList reported = {singleToText(float(pixelsToTwipsX(frame.x()))),
                                      singleToText(float(pixelsToTwipsY(frame.y()))),
                                      singleToText(float(pixelsToTwipsX(frame.width()))),
                                      singleToText(float(pixelsToTwipsY(frame.height())))};
        EXPECT_EQ(stored, reported) << "after " << pause << " ms: stored " << stored.join(u' ').toStdString()
                                    << ", reported " << reported.join(u' ').toStdString();
    }
}

// ---- The about box ---------------------------------------------------------------------------

TEST_F(OnTheDesktop, TheAboutBoxIsADialogOfTheMainWindowThatCannotBeMaximisedOrMinimisedAway) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    const WId mainWindow = main->winId();
    const bool answered = answerModal(
        [main] {
            QTest::keyClick(main, Qt::Key_H, Qt::AltModifier);
            ASSERT_TRUE(waitUntil([main] { return main->mnuHelp->isVisible(); }));
            QTest::keyClick(main->mnuHelp, Qt::Key_A);
        },
        [&](QWidget* modal) {
            const WId about = modal->winId();
            ASSERT_TRUE(waitUntil(
                [&] {
                    return isViewable(about) && !atomProperty(about, "_NET_WM_ALLOWED_ACTIONS").isEmpty();
                },
                windowManagerTimeout));
            const QStringList types = atomProperty(about, "_NET_WM_WINDOW_TYPE");
            ASSERT_FALSE(types.isEmpty());
            EXPECT_EQ(types.first(), QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
            EXPECT_EQ(transientFor(about), mainWindow);
            const QStringList actions = atomProperty(about, "_NET_WM_ALLOWED_ACTIONS");
            EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
            for (const char* action :
                 {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
                EXPECT_FALSE(actions.contains(QLatin1String(action))) << action;

            // The title bar's minimise button: the box never goes while the window it blocks stays.
            minimiseThroughWindowManager(about);
            bool boxGoneAlone = false;
            waitUntil(
                [&] {
                    boxGoneAlone = boxGoneAlone || (!isViewable(about) && isViewable(mainWindow));
                    return !isViewable(about) && !isViewable(mainWindow);
                },
                2000);
            EXPECT_FALSE(boxGoneAlone);
            activateThroughWindowManager(mainWindow);
            EXPECT_TRUE(
                waitUntil([&] { return isViewable(about) && isViewable(mainWindow); }, windowManagerTimeout))
                << "restoring the main window brings the box back";
            EXPECT_EQ(QApplication::activeModalWidget(), modal);
            modal->close();
        });
    EXPECT_TRUE(answered);
    EXPECT_EQ(Application::loadedFormCount(), 1);
}

// ---- Printing --------------------------------------------------------------------------------

struct PrintCase {
    const char* name;
    bool withSelection;
    QStringList choices;
};

void PrintTo(const PrintCase& printCase, std::ostream* out) {
    *out << printCase.name;
}

class PrintOnTheDesktop : public OnTheDesktop, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintOnTheDesktop, ThePrinterDialogOffersNoPageRange) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    main->RichTextBox1->setText(QStringLiteral("全部的文字"));
    if (GetParam().withSelection)
        selectText(main->RichTextBox1, 0, 2);
    OfferedRange offered;
    ASSERT_TRUE(answerModal([main] { main->mnuFilePrint->trigger(); },
                            [&](QWidget* dialog) {
                                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, windowManagerTimeout));
                                offered = offeredRange(dialog);
                                cancelDialog(dialog);
                            }));
    EXPECT_EQ(offered.choices, GetParam().choices) << offered.choices.join(u' ').toStdString();
    EXPECT_FALSE(offered.pageFields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintOnTheDesktop,
    ::testing::Values(PrintCase{"WholeDocument", false, {QStringLiteral("打印全部")}},
                      PrintCase{"Selection", true, {QStringLiteral("打印全部"), QStringLiteral("选择")}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
