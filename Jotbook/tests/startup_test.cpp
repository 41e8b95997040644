/*
 * Starts the editor, closes it and often starts it again, checking the splash, the window's place
 * and size, and what the settings store holds in between. An application-wide event filter records
 * the splash and the first showing of the main window, because both are over by the time a test
 * can look. The settings are cleared around each test, so a window opens at its defaults unless
 * the test or an earlier close within it stored something. Positions and sizes are stored as text
 * in twips, while the windows themselves sit on whole pixels.
 */
#include "editor.h"

#include "forms/errors.h"
#include "forms/testing/formstest.h"
#include "forms/units.h"
#include "forms/values.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

using namespace forms;
using namespace editor;

namespace {

// Watches the windows while Main runs: what the splash looked like and what had happened by the
// time the main window first received an event and was first shown.
class StartUpWatcher : public QObject {
public:
    // Filtering on the application object sees the events of all widgets, including windows that
    // do not exist yet. The watcher must therefore be created before the editor is started.
    StartUpWatcher() { qApp->installEventFilter(this); }
    ~StartUpWatcher() override { qApp->removeEventFilter(this); }

    bool splashPainted = false;
    // Fixed at the first event of the main window: true if the splash had received a paint event
    // by then and was still visible.
    bool splashPaintedBeforeMainExisted = false;
    // Fixed at the first showing of the main window, and needs the splash to be unloaded as a
    // form, not merely hidden.
    bool splashGoneWhenMainShowed = false;
    bool mainShown = false;
    Qt::WindowFlags splashFlags;
    QRect splashFrame;
    QSize splashPicture;

protected:
    // Sorts events by the object name of the window that the widget belongs to. It returns false
    // on every path, so the events go on to their widgets and watching does not change the start.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        QWidget* window = widget->window();
        if (window->objectName() == QStringLiteral("frmSplash")) {
            if (event->type() == QEvent::Paint && widget->objectName() == QStringLiteral("Picture1"))
                splashPainted = true;
            // Child widgets get Show events as well, so the window itself is asked for. Flags,
            // frame and picture are copied here because the splash is gone when the tests read
            // them.
            if (event->type() == QEvent::Show && widget == window) {
                splash = window;
                splashFlags = window->windowFlags();
                splashFrame = window->frameGeometry();
                auto* picture = window->findChild<QLabel*>(QStringLiteral("Picture1"));
                splashPicture = picture ? picture->pixmap().size() : QSize();
            }
        } else if (window->objectName() == QStringLiteral("frmMain")) {
            // Any event counts, even one sent long before the window is shown, which makes this
            // the earliest sign of the main window that the filter can see.
            if (!sawMain) {
                sawMain = true;
                splashPaintedBeforeMainExisted = splashPainted && splash && splash->isVisible();
            }
            if (event->type() == QEvent::Show && widget == window && !mainShown) {
                mainShown = true;
                splashGoneWhenMainShowed =
                    (!splash || !splash->isVisible()) && Application::loadedFormCount() == 1;
            }
        }
        return false;
    }

private:
    // Turns null by itself when the splash is deleted, which the checks above count as gone.
    QPointer<QWidget> splash;
    bool sawMain = false;
};

class StartUp : public ::testing::Test {
protected:
    void SetUp() override { forgetSettings(); }
    // Closing comes first because it stores the window's geometry; clearing the settings before
    // that would leave values behind for the next test.
    void TearDown() override {
        closeWithCloseBox(Module1::frmMainInstance);
        forgetSettings();
    }
};

TEST_F(StartUp, MainShowsThePaintedSplashWhileTheMainWindowLoadsAndRemovesItBeforeShowingIt) {
    StartUpWatcher watcher;
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(watcher.splashPaintedBeforeMainExisted);
    EXPECT_TRUE(watcher.mainShown);
    EXPECT_TRUE(watcher.splashGoneWhenMainShowed);
    EXPECT_EQ(main->caption(), QStringLiteral("Jotbook"));
    EXPECT_EQ(Application::loadedFormCount(), 1);
    EXPECT_EQ(&Application::loadedForm(0), main);
}

TEST_F(StartUp, TheSplashIsABorderlessPictureCentredOnTheScreenWithNoTaskbarButton) {
    StartUpWatcher watcher;
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(watcher.splashFlags.testFlag(Qt::FramelessWindowHint));
    // The mask leaves just the window type, without hint flags such as the frameless one. A Tool
    // window gets no entry in the taskbar.
    EXPECT_EQ(watcher.splashFlags & Qt::WindowType_Mask, Qt::Tool) << "no taskbar button";
    EXPECT_EQ(watcher.splashPicture, QSize(504, 345));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Halving an odd width or height rounds, so the centres may differ by a pixel in each
    // direction.
    EXPECT_LE((watcher.splashFrame.center() - screenCentre).manhattanLength(), 2);
    EXPECT_EQ(watcher.splashFrame.size(), QSize(495, 344));
}

// 1000 twips is not a whole number of pixels at 15 twips a pixel: the window lands on the
// nearest pixel.
TEST_F(StartUp, TheFirstStartOpensAtTheDefaultPlaceAndSize) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    // One pixel of tolerance covers the rounding: 1000 / 15 is 66.67, which lands on pixel 67, or
    // 1005 twips.
    const double pixel = twipsPerPixelX();
    EXPECT_NEAR(main->left(), 1000, pixel);
    EXPECT_NEAR(main->top(), 1000, pixel);
    EXPECT_NEAR(main->width(), 5160, pixel);
    EXPECT_NEAR(main->height(), 5000, pixel);
    EXPECT_EQ(main->windowStateValue(), WindowState::Normal);
}

TEST_F(StartUp, ClosingInTheNormalStateStoresTheOuterGeometryAndTheNextStartOpensThere) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    // All four values are multiples of 15 (3000 twips are 200 pixels, 2250 are 150), so at 15
    // twips a pixel nothing is rounded and they can be compared exactly.
    main->setLeft(3000);
    main->setTop(2250);
    main->setWidth(6000);
    main->setHeight(4500);
    closeWithCloseBox(main);
    EXPECT_EQ(storedSetting(QStringLiteral("MainLeft")), QStringLiteral("3000"));
    EXPECT_EQ(storedSetting(QStringLiteral("MainTop")), QStringLiteral("2250"));
    EXPECT_EQ(storedSetting(QStringLiteral("MainWidth")), QStringLiteral("6000"));
    EXPECT_EQ(storedSetting(QStringLiteral("MainHeight")), QStringLiteral("4500"));

    main = start();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->left(), 3000.0);
    EXPECT_EQ(main->top(), 2250.0);
    EXPECT_EQ(main->width(), 6000.0);
    EXPECT_EQ(main->height(), 4500.0);
}

// The default place is rounded to pixels on the first run. If storing and loading rounded
// differently, or one used the inner and the other the outer size, the frame would shift a little
// with each run.
TEST_F(StartUp, TheDefaultPlaceStoredByOneRunIsKeptByTheNext) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    const QRect first = main->frameGeometry();
    closeWithCloseBox(main);
    main = start();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->frameGeometry(), first) << "the window neither moves nor grows from run to run";
}

TEST_F(StartUp, ClosingWhileMinimisedStoresNothing) {
    // A value from before shows whether closing overwrites anything: 1500 has to survive although
    // the window was moved to 4500, and keys that were never stored have to stay empty.
    storeSetting(QStringLiteral("MainLeft"), QStringLiteral("1500"));
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    main->setLeft(4500);
    main->setWindowStateValue(WindowState::Minimized);
    closeWithCloseBox(main);
    EXPECT_EQ(storedSetting(QStringLiteral("MainLeft")), QStringLiteral("1500"));
    EXPECT_EQ(storedSetting(QStringLiteral("MainTop")), QString());
    EXPECT_EQ(storedSetting(QStringLiteral("MainWidth")), QString());
}

TEST_F(StartUp, ClosingWhileMaximisedStoresTheMaximisedBoundsForANormalWindowNextTime) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    const QRect normal = main->frameGeometry();
    main->setWindowStateValue(WindowState::Maximized);
    // The window system may maximise with a delay, so the bounds are read only after the frame has
    // changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->frameGeometry() != normal; }));
    const QRect maximised = main->frameGeometry();
    closeWithCloseBox(main);
    EXPECT_EQ(storedSetting(QStringLiteral("MainWidth")),
              singleToText(float(pixelsToTwipsX(maximised.width()))));

    main = start();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowStateValue(), WindowState::Normal);
    EXPECT_EQ(main->frameGeometry(), maximised);
}

TEST_F(StartUp, AStoreThatCannotBeWrittenIsReportedAndTheEditorStillCloses) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    const QString store = settingsFile(QStringLiteral("Jotbook"));
    ASSERT_TRUE(QDir().mkpath(store)); // a folder where the file should be
    const QList<forms::testing::ShownBox> boxes =
        forms::testing::answerMessageBoxes([main] { main->close(); });
    // Closing leaves the form to a deferred delete, which has to be carried out here before the
    // instance pointer can be seen to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Removed ahead of the assertions, since a failing ASSERT leaves the test at once and the
    // folder would stay in the way of later tests.
    QDir().rmdir(store);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.at(0).title, QStringLiteral("Jotbook"));
    EXPECT_EQ(boxes.at(0).text, standardMessage(ErrorKind::FileCannotBeWritten));
    EXPECT_EQ(Application::loadedFormCount(), 0);
    EXPECT_TRUE(Module1::frmMainInstance.isNull());
}

struct StoredValueCase {
    const char* name;
    const char* key;
    const char16_t* stored;
};

class BadStoredValue : public StartUp, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(BadStoredValue, ReadsAsItsKeysDefaultAndTheEditorStarts) {
    // All four keys get good values and then one of them is overwritten with the bad one. So the
    // test also shows that a bad value costs its own key alone: with a bad MainLeft the window
    // opens at 1000, yet keeps 1500, 6000 and 4500 for the rest.
    storeSetting(QStringLiteral("MainLeft"), QStringLiteral("1500"));
    storeSetting(QStringLiteral("MainTop"), QStringLiteral("1500"));
    storeSetting(QStringLiteral("MainWidth"), QStringLiteral("6000"));
    storeSetting(QStringLiteral("MainHeight"), QStringLiteral("4500"));
    storeSetting(QString::fromLatin1(GetParam().key), QString::fromUtf16(GetParam().stored));
    // Main is called directly so that any message box during the start is caught; a bad value must
    // be passed over silently.
    const QList<forms::testing::ShownBox> boxes = forms::testing::answerMessageBoxes([] { Module1::Main(); });
    EXPECT_TRUE(boxes.isEmpty());
    frmMain* main = Module1::frmMainInstance;
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    const QString key = QString::fromLatin1(GetParam().key);
    const double pixel = twipsPerPixelX();
    EXPECT_NEAR(main->left(), key == QStringLiteral("MainLeft") ? 1000 : 1500, pixel);
    EXPECT_NEAR(main->top(), key == QStringLiteral("MainTop") ? 1000 : 1500, pixel);
    EXPECT_NEAR(main->width(), key == QStringLiteral("MainWidth") ? 5160 : 6000, pixel);
    EXPECT_NEAR(main->height(), key == QStringLiteral("MainHeight") ? 5000 : 4500, pixel);
}

// Some of these are proper numbers that still cannot be used. 1E+39 is above the largest single,
// about 3.4E+38. 5E+12 fits a single, but at 15 twips a pixel it is some 333 thousand million
// pixels, too many for a 32-bit coordinate.
INSTANTIATE_TEST_SUITE_P(Values, BadStoredValue,
                         ::testing::Values(StoredValueCase{"Word", "MainLeft", u"左边"},
                                           StoredValueCase{"Empty", "MainTop", u""},
                                           StoredValueCase{"TrailingText", "MainWidth", u"6000px"},
                                           StoredValueCase{"BeyondSingle", "MainHeight", u"1E+39"},
                                           StoredValueCase{"HugePosition", "MainLeft", u"5E+12"},
                                           StoredValueCase{"NegativeSize", "MainWidth", u"-6000"},
                                           StoredValueCase{"ZeroSize", "MainHeight", u"0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, AWindowStoredWhollyOffTheScreenOpensOnIt) {
    // At 15 twips a pixel this is 10000 pixels to the right and 6000 above the screen. No size is
    // stored, so the default size applies.
    storeSetting(QStringLiteral("MainLeft"), QStringLiteral("150000"));
    storeSetting(QStringLiteral("MainTop"), QStringLiteral("-90000"));
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(main->frameGeometry().topLeft()));
    EXPECT_TRUE(screen.intersects(main->frameGeometry()));
}

// A form that notes, when it unloads, whether the main window had already stored its place.
class Witness : public Form {
public:
    Witness()
        : Form({.name = QStringLiteral("Witness"),
                .caption = QStringLiteral("见证"),
                .client = {0, 0, 2000, 1000}}) {}

    // Static, because the forms are gone when the test reads it. It outlives a test as well and
    // has to be cleared before use.
    static inline QStringList unloads;

protected:
    void Form_Unload(std::int16_t&) override {
        // Notes the caption and the stored MainLeft, so "二:" with nothing after the colon means
        // that the geometry had not been stored yet.
        unloads << QStringLiteral("%1:%2").arg(caption(), storedSetting(QStringLiteral("MainLeft")));
    }
};

TEST_F(StartUp, OtherLoadedFormsAreUnloadedLastFirstBeforeTheGeometryIsStored) {
    frmMain* main = start();
    ASSERT_NE(main, nullptr);
    Witness::unloads.clear();
    auto* first = Application::newInstance<Witness>();
    first->setCaption(QStringLiteral("一"));
    // Loaded but never shown: a form without a visible window has to be unloaded too.
    first->load();
    auto* second = Application::newInstance<Witness>();
    second->setCaption(QStringLiteral("二"));
    second->show();
    ASSERT_EQ(Application::loadedFormCount(), 3);
    closeWithCloseBox(main);
    EXPECT_EQ(Witness::unloads, QStringList({QStringLiteral("二:"), QStringLiteral("一:")}));
    EXPECT_EQ(Application::loadedFormCount(), 0);
    EXPECT_FALSE(storedSetting(QStringLiteral("MainLeft")).isEmpty());
}

} // namespace
