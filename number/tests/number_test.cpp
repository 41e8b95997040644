/*
 * Drives a shown Form1 with real mouse clicks and timer ticks and checks its captions, enabled
 * states and message boxes. The Number fixture gives access to the reels, timers and stop buttons
 * as arrays, and two parameterised suites run the same checks over different buttons, stop orders
 * and digits. Tests that need a known result write the target or the reel digits straight into the
 * captions, since the form reads them from there. The last test starts this executable again as a
 * child process to compare the targets of two fresh runs.
 */
#include "form1.h"
#include "forms/application.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <iostream>

using forms::Application;
using forms::False;
using forms::True;
using forms::testing::answerMessageBoxes;
using forms::testing::ShownBox;
using forms::testing::waitUntil;

namespace {

// Repeats the form's text, because the form keeps its own constant private to its source file.
const QString startCaption = QStringLiteral("开始");

// Accepts exactly three digits, so "007" counts as a target while "7" and the start caption do
// not.
bool isTarget(const QString& caption) {
    return QRegularExpression(QStringLiteral("^[0-9]{3}$")).match(caption).hasMatch();
}

// The arrays are indexed from 0 in reel order, so index 0 stands for NumberLabel1, Timer1 and
// StopCommand1.
class Number : public forms::testing::ShownForm<Form1> {
protected:
    std::array<forms::Label*, 3> reels() const {
        return {form->NumberLabel1, form->NumberLabel2, form->NumberLabel3};
    }
    std::array<forms::Timer*, 3> timers() const { return {form->Timer1, form->Timer2, form->Timer3}; }
    std::array<forms::CommandButton*, 3> stops() const {
        return {form->StopCommand1, form->StopCommand2, form->StopCommand3};
    }

    void start() { QTest::mouseClick(form->StartCommand, Qt::LeftButton); }
    // Takes the reel number from 1 to 3, as in the control names, unlike the arrays above.
    void stop(int reel) { QTest::mouseClick(stops()[reel - 1], Qt::LeftButton); }

    // Shows `digits` on the reels, as if they had stopped there; called with no event handled
    // in between before the last stop, so no tick can overwrite them.
    void showDigits(const QString& digits) {
        // Character 0 goes to the first reel: "418" shows 4, 1 and 8 from left to right.
        for (int reel = 0; reel < 3; ++reel)
            reels()[reel]->setCaption(digits.mid(reel, 1));
    }
};

// Geometry is checked in pixels, after the declared units have been divided by 15 and rounded: a
// stop button's top of 1300 gives 86.67 and so 87.
TEST_F(Number, OpensAsDeclaredWithOnlyTheStartButtonToPress) {
    EXPECT_EQ(form->caption(), QStringLiteral("数字游戏"));
    EXPECT_EQ(form->geometry(), QRect(409, 313, 133, 129));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(form->NumberLabel1->geometry(), QRect(13, 33, 33, 53));
    EXPECT_EQ(form->NumberLabel2->geometry(), QRect(53, 33, 33, 53));
    EXPECT_EQ(form->NumberLabel3->geometry(), QRect(93, 33, 33, 53));
    EXPECT_EQ(form->StartCommand->geometry(), QRect(16, 8, 105, 25));
    EXPECT_EQ(form->StopCommand1->geometry(), QRect(13, 87, 33, 33));
    EXPECT_EQ(form->StopCommand3->geometry(), QRect(93, 87, 33, 33));
    const std::array<QColor, 3> reelColours{QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255)};
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_EQ(reels()[reel]->caption(), QStringLiteral("0"));
        EXPECT_EQ(reels()[reel]->palette().color(QPalette::WindowText), reelColours[reel]);
        EXPECT_EQ(reels()[reel]->palette().color(QPalette::Window), QColor(0, 255, 0));
        EXPECT_EQ(reels()[reel]->font().pointSizeF(), 42);
        EXPECT_EQ(timers()[reel]->enabled(), False);
        EXPECT_EQ(stops()[reel]->enabled(), False);
        EXPECT_EQ(stops()[reel]->caption(), QStringLiteral("停"));
        EXPECT_EQ(stops()[reel]->font().pointSizeF(), 14.25);
    }
    EXPECT_EQ(form->Timer1->interval(), 50);
    EXPECT_EQ(form->Timer2->interval(), 70);
    EXPECT_EQ(form->Timer3->interval(), 90);
    EXPECT_EQ(form->StartCommand->caption(), startCaption);
    EXPECT_EQ(form->StartCommand->enabled(), True);
    EXPECT_EQ(QApplication::focusWidget(), form->StartCommand);
}

TEST_F(Number, StartDrawsAThreeDigitTargetAndSpinsEveryReel) {
    start();
    EXPECT_TRUE(isTarget(form->StartCommand->caption())) << form->StartCommand->caption().toStdString();
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_EQ(timers()[reel]->enabled(), True);
        EXPECT_EQ(stops()[reel]->enabled(), True);
    }
    // The array holds pointers, so the check below reads the current captions each time it is
    // polled.
    const std::array<forms::Label*, 3> labels = reels();
    // The first tick of a fresh reel shows 0 again, as its counter starts there, so a reel leaves
    // 0 with its second tick at the earliest. The condition needs all three reels away from 0 at
    // the same moment.
    const auto allMoved = [&] {
        return std::all_of(labels.begin(), labels.end(),
                           [](forms::Label* label) { return label->caption() != QStringLiteral("0"); });
    };
    EXPECT_TRUE(waitUntil(allMoved, 5000)) << "every reel moves on from 0";
}

// These slots are connected after the form's own, and Qt calls slots in the order of connection,
// so each one records the digit its tick has just set. Called first, it would record the opening 0
// twice.
TEST_F(Number, EachReelShowsItsCounterAndWrapsFromNineToZero) {
    std::array<QStringList, 3> shown;
    for (int reel = 0; reel < 3; ++reel)
        QObject::connect(timers()[reel], &forms::Timer::Tick, form,
                         [&, reel] { shown[reel] << reels()[reel]->caption(); });
    start();
    // The third reel has the longest interval, so once it has ticked 12 times the faster two are
    // expected to have done so as well. Twelve ticks cover 0 to 9 and the wrap to 0 and 1.
    ASSERT_TRUE(waitUntil([&] { return shown[2].size() >= 12; }, 10000));
    const QStringList cycle{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1"};
    // Faster reels have recorded more than 12 digits by then, so only the first 12 are compared.
    for (int reel = 0; reel < 3; ++reel)
        EXPECT_EQ(shown[reel].mid(0, 12), cycle) << "reel " << reel + 1;
}

TEST_F(Number, AReelStoppedAtADigitGoesOnFromTheNextDigit) {
    QStringList shown;
    QObject::connect(form->Timer1, &forms::Timer::Tick, form,
                     [&] { shown << form->NumberLabel1->caption(); });
    start();
    ASSERT_TRUE(waitUntil([&] { return shown.size() >= 4; }, 5000));
    stop(1);
    const int stoppedAt = form->NumberLabel1->caption().toInt();
    // Four of the first timer's intervals pass here, enough for a reel that still ran to change
    // its digit.
    QTest::qWait(200);
    EXPECT_EQ(form->NumberLabel1->caption().toInt(), stoppedAt) << "a stopped reel keeps its digit";
    // Drops the digits of the first spin, so that the next entry is the first tick after the
    // restart.
    shown.clear();
    start();
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }, 5000));
    // The remainder covers a reel stopped at 9, which goes on with 0.
    EXPECT_EQ(shown.first().toInt(), (stoppedAt + 1) % 10);
}

class EachStop : public Number, public ::testing::WithParamInterface<int> {};

// Runs once for each stop button. The two other reels must keep their timers and buttons, and the
// target must still be in the caption, since a comparison would have put the start text there.
TEST_P(EachStop, DisablesItsTimerAndButtonAndLeavesTheOthersRunning) {
    start();
    const QString target = form->StartCommand->caption();
    stop(GetParam());
    for (int reel = 1; reel <= 3; ++reel) {
        const forms::Truth expected = reel == GetParam() ? False : True;
        EXPECT_EQ(timers()[reel - 1]->enabled(), expected) << "reel " << reel;
        EXPECT_EQ(stops()[reel - 1]->enabled(), expected) << "reel " << reel;
    }
    EXPECT_EQ(form->StartCommand->caption(), target) << "no comparison while a reel runs";
    EXPECT_EQ(form->StartCommand->enabled(), True);
}

INSTANTIATE_TEST_SUITE_P(Reels, EachStop, ::testing::Values(1, 2, 3));

// One played turn: the stop buttons in the order they are pressed, numbered from 1, the target,
// the digits the reels show at the last stop, and whether a message box is expected.
struct Turn {
    std::array<int, 3> order;
    const char* target;
    const char* digits;
    bool congratulated;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to describe the
// parameter, so it has to stay in the same namespace as Turn.
void PrintTo(const Turn& turn, std::ostream* out) {
    *out << "stops " << turn.order[0] << turn.order[1] << turn.order[2] << ", target " << turn.target
         << ", reels " << turn.digits;
}

class Turns : public Number, public ::testing::WithParamInterface<Turn> {};

TEST_P(Turns, TheLastStopComparesTheDigitsWithTheTargetAndThenResetsTheCaption) {
    const Turn& turn = GetParam();
    start();
    // Replaces the random target with a known one; the caption is the only place where the form
    // keeps it.
    form->StartCommand->setCaption(QString::fromLatin1(turn.target));
    stop(turn.order[0]);
    stop(turn.order[1]);
    EXPECT_EQ(form->StartCommand->caption(), QString::fromLatin1(turn.target));

    QString captionWhileShown;
    QList<ShownBox> boxes;
    // The last stop does not return while the message box is open, so the box has to be inspected
    // and closed from the second callback.
    forms::testing::answerModal(
        [&] {
            showDigits(QString::fromLatin1(turn.digits));
            stop(turn.order[2]);
        },
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            boxes.append({box->windowTitle(), box->text()});
            // Read while the box is still open, to show that the caption is reset only afterwards.
            captionWhileShown = form->StartCommand->caption();
            // Closes the box, which lets the stop handler continue and reset the caption.
            box->buttons().first()->click();
        });

    if (turn.congratulated) {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QStringLiteral("number"));
        EXPECT_EQ(boxes[0].text, QStringLiteral("Congraculations"));
        EXPECT_EQ(captionWhileShown, QString::fromLatin1(turn.target))
            << "the target stays until the box closes";
    } else {
        // A turn that does not match ends without any box, but the checks below on the caption,
        // timers and buttons still apply to it.
        EXPECT_TRUE(boxes.isEmpty());
    }
    EXPECT_EQ(form->StartCommand->caption(), startCaption);
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_EQ(timers()[reel]->enabled(), False);
        EXPECT_EQ(stops()[reel]->enabled(), False);
        EXPECT_EQ(reels()[reel]->caption(), QString::fromLatin1(turn.digits).mid(reel, 1));
    }
}

// All six stop orders occur, so each button is the last one at least once. Targets 007 against 700
// and 500 against 050 would match if the reels' place values were mixed up, and 000 and 999 are
// the two ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Stops, Turns,
    ::testing::Values(Turn{{1, 2, 3}, "007", "007", true}, Turn{{1, 2, 3}, "007", "700", false},
                      Turn{{3, 1, 2}, "000", "000", true}, Turn{{2, 3, 1}, "999", "999", true},
                      Turn{{3, 2, 1}, "123", "124", false}, Turn{{2, 1, 3}, "500", "050", false},
                      Turn{{1, 3, 2}, "418", "418", true}));

// Uses the target as the form drew and formatted it, so it also checks that the padded caption
// reads back as the same number.
TEST_F(Number, AForcedMatchOfTheDrawnTargetIsCongratulated) {
    start();
    const QString target = form->StartCommand->caption();
    stop(1);
    stop(2);
    QList<ShownBox> boxes = answerMessageBoxes([&] {
        showDigits(target);
        stop(3);
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("number"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Congraculations"));
    EXPECT_EQ(form->StartCommand->caption(), startCaption);
}

// No reel has ticked when the last stop comes, so the labels still show the opening 0, 0, 0. That
// matches only if the drawn target happens to be 000, hence the two possible box counts.
TEST_F(Number, StoppingEveryReelBeforeAnyTickComparesTheDigitsShownBeforeStart) {
    QString target;
    const QList<ShownBox> boxes = answerMessageBoxes([&] {
        start();
        target = form->StartCommand->caption();
        stop(1);
        stop(2);
        stop(3);
    });
    EXPECT_EQ(boxes.size(), target == QStringLiteral("000") ? 1 : 0);
    EXPECT_EQ(form->StartCommand->caption(), startCaption);
}

TEST_F(Number, StartDuringATurnSpinsEveryReelAgainWithANewTarget) {
    start();
    const QString first = form->StartCommand->caption();
    // Two reels are stopped and one still runs, so the turn is open when Start is pressed again.
    stop(1);
    stop(3);
    start();
    const QString second = form->StartCommand->caption();
    EXPECT_TRUE(isTarget(second));
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_EQ(timers()[reel]->enabled(), True);
        EXPECT_EQ(stops()[reel]->enabled(), True);
    }
    // All three reels need a new stop, as the second start has undone the earlier two.
    stop(2);
    stop(1);
    const QList<ShownBox> boxes = answerMessageBoxes([&] {
        showDigits(second);
        stop(3);
    });
    ASSERT_EQ(boxes.size(), 1) << "the last stop compares with the new target " << second.toStdString()
                               << " (the old one was " << first.toStdString() << ")";
    EXPECT_EQ(boxes[0].text, QStringLiteral("Congraculations"));
}

// Positions are compared before and after maximising, with events processed in between so that a
// pending resize has been handled.
TEST_F(Number, ResizingMovesNoControl) {
    const QRect stopPlace = form->StopCommand3->geometry();
    const QRect reelPlace = form->NumberLabel2->geometry();
    form->setWindowStateValue(forms::WindowState::Maximized);
    QApplication::processEvents();
    EXPECT_EQ(form->StopCommand3->geometry(), stopPlace);
    EXPECT_EQ(form->NumberLabel2->geometry(), reelPlace);
}

// Run only as a fresh child process by the test below: the random sequence belongs to the
// process, so only a new process shows what a fresh start of the program draws.
TEST_F(Number, DISABLED_PrintsTheTargetsOfThreeStarts) {
    QStringList targets;
    for (int turn = 0; turn < 3; ++turn) {
        start();
        targets << form->StartCommand->caption();
    }
    std::cout << "targets: " << targets.join(u' ').toStdString() << std::endl;
}

// Starts this same executable with only the disabled test selected and picks the targets out of
// its output. A timeout, a failed child or output without the expected line gives an empty list,
// which the caller notices by the size.
QStringList targetsOfAFreshRun() {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Number.DISABLED_PrintsTheTargetsOfThreeStarts"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    // The exit code is also that of the test run in the child, so a failed test there counts as a
    // failed run.
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return {};
    const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("targets: ([0-9 ]+)"))
                                              .match(QString::fromLocal8Bit(child.readAllStandardOutput()));
    return found.hasMatch() ? found.captured(1).trimmed().split(u' ') : QStringList();
}

TEST(FreshRuns, DrawTheSameTargetsInTheSameOrder) {
    const QStringList first = targetsOfAFreshRun();
    const QStringList second = targetsOfAFreshRun();
    // Only the first list needs a size check, because the final comparison requires the second to
    // be equal to it. Without it, two failed runs would give equal empty lists and pass.
    ASSERT_EQ(first.size(), 3);
    for (const QString& target : first)
        EXPECT_TRUE(isTarget(target)) << target.toStdString();
    EXPECT_EQ(first, second);
}

} // namespace

// The name given here is the one the message box tests expect as the box title.
int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("number"));
}
