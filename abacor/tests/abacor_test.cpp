/*
 * Drives a shown Calculation form with simulated clicks and keys and reads what the controls then
 * display. The Abacor fixture supplies the shared step of typing two inputs and pressing the
 * button. Fixtures derived from it run one test body over a table of cases for option choice,
 * results, errors and very long numbers. Where a case picks an operation, that click comes before
 * the computation, since choosing an option empties the result box.
 */
#include "calculation.h"
#include "forms/application.h"
#include "forms/errors.h"
#include "forms/testing/commalocale.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <string>

using forms::Application;
using forms::ErrorKind;
using forms::standardMessage;
using forms::testing::answerMessageBoxes;
using forms::testing::namesInTabOrder;
using forms::testing::retype;
using forms::testing::ShownBox;

namespace {

class Abacor : public forms::testing::ShownForm<Calculation> {
protected:
    // The search goes through all descendants, so it reaches the buttons inside the frame; a name
    // that matches none gives a null pointer.
    forms::OptionButton* option(const char* name) const {
        return form->findChild<forms::OptionButton*>(QString::fromLatin1(name));
    }

    // Replaces both inputs and presses the button inside answerMessageBoxes, so a box that an
    // error brings up is answered and returned to the test. An empty list means the computation
    // raised no message.
    QList<ShownBox> compute(const char* first, const char* second) {
        retype(form->InputText1, first);
        retype(form->InputText2, second);
        return answerMessageBoxes([&] { QTest::mouseClick(form->RunCommand, Qt::LeftButton); });
    }
};

// Checks the declaration as it arrives on screen, with sizes rounded to the nearest pixel: the
// frame's 200, 100, 1000, 1600 divided by 15 become 13, 7, 67, 107.
TEST_F(Abacor, OpensAsDeclaredWithAdditionChosenAndTheFocusInTheFirstInput) {
    EXPECT_EQ(form->caption(), QStringLiteral("计算器"));
    EXPECT_EQ(form->geometry(), QRect(371, 325, 233, 167));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(form->SelectFrame->title(), QStringLiteral("选择运算"));
    EXPECT_EQ(form->SelectFrame->geometry(), QRect(13, 7, 67, 107));
    EXPECT_EQ(form->AddOption->parentWidget(), form->SelectFrame);
    EXPECT_EQ(form->AddOption->geometry(), QRect(13, 20, 33, 20));
    EXPECT_EQ(form->DivideOption->geometry(), QRect(13, 80, 33, 20));
    EXPECT_EQ(form->AddOption->font().pointSizeF(), 10.5);
    EXPECT_EQ(form->QuorinPicture->geometry(), QRect(93, 10, 127, 63));
    // The image measures 128 by 60 but the control stays at 127 by 63, so its size comes from the
    // declaration.
    EXPECT_EQ(form->QuorinPicture->pixmap().size(), QSize(128, 60));
    EXPECT_EQ(form->RunCommand->geometry(), QRect(107, 80, 100, 33));
    EXPECT_EQ(form->InputText1->geometry(), QRect(13, 133, 53, 20));
    EXPECT_EQ(form->SymbelLabel->geometry(), QRect(73, 136, 13, 13));
    EXPECT_EQ(form->InputText2->geometry(), QRect(87, 133, 53, 20));
    EXPECT_EQ(form->Label2->geometry(), QRect(147, 136, 13, 13));
    EXPECT_EQ(form->OutputText->geometry(), QRect(160, 133, 53, 20));
    EXPECT_EQ(form->InputText1->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(form->OutputText->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(form->SymbelLabel->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(form->AddOption->value(), forms::True);
    EXPECT_EQ(form->MinusOption->value(), forms::False);
    EXPECT_EQ(form->MultiOption->value(), forms::False);
    EXPECT_EQ(form->DivideOption->value(), forms::False);
    EXPECT_EQ(form->SymbelLabel->caption(), QStringLiteral("+"));
    EXPECT_EQ(form->Label2->caption(), QStringLiteral("="));
    EXPECT_TRUE(form->InputText1->text().isEmpty());
    EXPECT_TRUE(form->InputText2->text().isEmpty());
    EXPECT_TRUE(form->OutputText->text().isEmpty());
    EXPECT_EQ(form->OutputText->locked(), forms::True);
    EXPECT_EQ(QApplication::focusWidget(), form->InputText1);
}

// Both inputs are still empty and count as 0, and addition is preselected, so 0 + 0 shows 0
// without a message.
TEST_F(Abacor, ComputingAtOnceShowsZero) {
    EXPECT_TRUE(answerMessageBoxes([&] { QTest::mouseClick(form->RunCommand, Qt::LeftButton); }).isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("0"));
}

// These four hold the tab indexes 0 to 3, though the form creates them in the reverse order.
TEST_F(Abacor, TabGoesThroughBothInputsTheButtonAndTheOutput) {
    EXPECT_EQ(namesInTabOrder(4), QStringList({"InputText1", "InputText2", "RunCommand", "OutputText"}));
}

struct Choice {
    const char* option;
    const char* symbol;
};

class EachOption : public Abacor, public ::testing::WithParamInterface<Choice> {};

// Starts from 6 + 3, so the box holds 9 and the click has something to empty.
TEST_P(EachOption, ShowsItsSymbolEmptiesTheResultAndAloneIsSelected) {
    ASSERT_TRUE(compute("6", "3").isEmpty());
    ASSERT_FALSE(form->OutputText->text().isEmpty());
    forms::OptionButton* chosen = option(GetParam().option);
    QTest::mouseClick(chosen, Qt::LeftButton);
    EXPECT_EQ(form->SymbelLabel->caption(), QString::fromLatin1(GetParam().symbol));
    EXPECT_TRUE(form->OutputText->text().isEmpty());
    for (forms::OptionButton* each :
         {form->AddOption, form->MinusOption, form->MultiOption, form->DivideOption})
        EXPECT_EQ(each->value(), each == chosen ? forms::True : forms::False)
            << each->objectName().toStdString();
    EXPECT_EQ(form->InputText1->text(), QStringLiteral("6")) << "the inputs stay";
}

// AddOption is already selected when its case clicks it, so that case shows that a repeated choice
// empties the result too.
INSTANTIATE_TEST_SUITE_P(Options, EachOption,
                         ::testing::Values(Choice{"MinusOption", "-"}, Choice{"MultiOption", "*"},
                                           Choice{"DivideOption", "/"}, Choice{"AddOption", "+"}),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                             // Test names have to be unique within a suite; here each option
                             // occurs once, so its name can serve.
                             return std::string(info.param.option);
                         });

struct Sum {
    const char* first;
    const char* option;
    const char* second;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it sits in the namespace of Sum; without
// it a failing case would be reported as raw bytes.
void PrintTo(const Sum& sum, std::ostream* out) {
    *out << '"' << sum.first << "\" " << sum.option << " \"" << sum.second << "\" = " << sum.shown;
}

class Results : public Abacor, public ::testing::WithParamInterface<Sum> {};

TEST_P(Results, AreTheSingleResultOfTheLeadingNumbersFirstOnTheLeft) {
    QTest::mouseClick(option(GetParam().option), Qt::LeftButton);
    EXPECT_TRUE(compute(GetParam().first, GetParam().second).isEmpty());
    EXPECT_EQ(form->OutputText->text(), QString::fromLatin1(GetParam().shown));
}

// 1e-30 times 1e-30 is 1e-60, too small for a single, and shows 0 without a message. 12345678 + 1
// is 12345679, rounded to seven digits as 1.234568E+07. In 1e20 - 1 the 1 is lost already in
// double precision. 1,5 is read as 1, so doubling it gives 2.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Results,
    ::testing::Values(Sum{"", "AddOption", "", "0"}, Sum{"12abc", "AddOption", "3", "15"},
                      Sum{"abc", "AddOption", "3", "3"}, Sum{"5", "MinusOption", "8", "-3"},
                      Sum{"8", "DivideOption", "2", "4"}, Sum{"1", "DivideOption", "3", "0.3333333"},
                      Sum{"2", "DivideOption", "3", "0.6666667"}, Sum{"7", "DivideOption", "2", "3.5"},
                      Sum{"-1", "DivideOption", "3", "-0.3333333"}, Sum{"0", "DivideOption", "5", "0"},
                      Sum{"0.1", "AddOption", "0.2", "0.3"}, Sum{"6", "MultiOption", "7", "42"},
                      Sum{"-0", "MultiOption", "5", "0"}, Sum{"1e-30", "MultiOption", "1e-30", "0"},
                      Sum{"3e38", "AddOption", "0", "3E+38"},
                      Sum{"3.4028235e38", "AddOption", "0", "3.402823E+38"},
                      Sum{"1e20", "MinusOption", "1", "1E+20"},
                      Sum{"12345678", "AddOption", "1", "1.234568E+07"},
                      Sum{"1e-5", "AddOption", "0", "1E-05"}, Sum{"1,5", "MultiOption", "2", "2"}));

struct Failure {
    const char* first;
    const char* option;
    const char* second;
    ErrorKind kind;
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << '"' << failure.first << "\" " << failure.option << " \"" << failure.second << '"';
}

class Failures : public Abacor, public ::testing::WithParamInterface<Failure> {};

// Fills the box with a valid result, provokes the error, and then computes again to show that the
// form still works.
TEST_P(Failures, ShowTheMessageKeepTheOldResultAndTheProgramGoesOn) {
    QTest::mouseClick(option(GetParam().option), Qt::LeftButton);
    ASSERT_TRUE(compute("6", "2").isEmpty());
    const QString before = form->OutputText->text();
    ASSERT_FALSE(before.isEmpty());

    const QList<ShownBox> boxes = compute(GetParam().first, GetParam().second);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("abacor"));
    EXPECT_EQ(boxes[0].text, standardMessage(GetParam().kind));
    EXPECT_EQ(form->OutputText->text(), before);

    // The click empties the box, so the 4 below must come from the new computation, even where the
    // old result was 4 as well.
    QTest::mouseClick(form->MinusOption, Qt::LeftButton);
    EXPECT_TRUE(compute("6", "2").isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("4"));
    EXPECT_EQ(Application::loadedFormCount(), 1);
}

// An empty or wordy divisor counts as 0, and 0 divided by 0 gives the same message as 1 divided by
// 0. 1e20 times 1e20 is 1e40, which passes the single limit of about 3.4e38; 1e200 times 1e200
// passes even the double limit of about 1.8e308. 1e999 is out of range in either input.
INSTANTIATE_TEST_SUITE_P(Inputs, Failures,
                         ::testing::Values(Failure{"1", "DivideOption", "", ErrorKind::DivisionByZero},
                                           Failure{"1", "DivideOption", "0", ErrorKind::DivisionByZero},
                                           Failure{"1", "DivideOption", "abc", ErrorKind::DivisionByZero},
                                           Failure{"0", "DivideOption", "0", ErrorKind::DivisionByZero},
                                           Failure{"1e20", "MultiOption", "1e20", ErrorKind::Overflow},
                                           Failure{"1e200", "MultiOption", "1e200", ErrorKind::Overflow},
                                           Failure{"4e38", "AddOption", "0", ErrorKind::Overflow},
                                           Failure{"3e38", "AddOption", "3e38", ErrorKind::Overflow},
                                           Failure{"-4e38", "MinusOption", "0", ErrorKind::Overflow},
                                           Failure{"1e38", "DivideOption", "1e-38", ErrorKind::Overflow},
                                           Failure{"1e999", "AddOption", "0", ErrorKind::Overflow},
                                           Failure{"1", "AddOption", "1e999", ErrorKind::Overflow}));

// Numbers typed out in full: what decides is their magnitude, not the length of the text.
struct LongSum {
    std::string first;
    const char* option;
    const char* second;
    const char* shown; // none: the overflow message
};

// Prints the length and the first twelve characters, which keeps a number of over 300 digits out
// of the report.
void PrintTo(const LongSum& sum, std::ostream* out) {
    *out << sum.first.size() << " characters \"" << sum.first.substr(0, 12) << "...\" " << sum.option << " \""
         << sum.second << '"';
}

class LongNumbers : public Abacor, public ::testing::WithParamInterface<LongSum> {};

TEST_P(LongNumbers, AreReadByTheirMagnitude) {
    QTest::mouseClick(option(GetParam().option), Qt::LeftButton);
    ASSERT_TRUE(compute("6", "2").isEmpty());
    const QString before = form->OutputText->text();
    const QList<ShownBox> boxes = compute(GetParam().first.c_str(), GetParam().second);
    if (GetParam().shown) {
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(form->OutputText->text(), QString::fromLatin1(GetParam().shown));
    } else {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, standardMessage(ErrorKind::Overflow));
        EXPECT_EQ(form->OutputText->text(), before);
    }
}

// A 1 with 309 zeros is 1e309, beyond the double limit; 400 nines with E-50 are still about 1e350.
// After 400 decimal zeros the 1 stands for 1e-401, and E+5 lifts it only to 1e-396, which counts
// as 0. The last case divides 1e308 by 1e300: the first operand fits a double but no single, so
// narrowing has to wait for the quotient, 1e8.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LongNumbers,
    ::testing::Values(LongSum{"1" + std::string(309, '0'), "MultiOption", "1", nullptr},
                      LongSum{"1" + std::string(309, '0'), "AddOption", "0", nullptr},
                      LongSum{std::string(400, '9') + "E-50", "MultiOption", "1", nullptr},
                      LongSum{"0." + std::string(400, '0') + "1E+5", "MultiOption", "1", "0"},
                      LongSum{"0." + std::string(400, '0') + "1E+5", "AddOption", "2", "2"},
                      LongSum{"1" + std::string(308, '0'), "DivideOption", "1E+300", "1E+08"}));

// Under LC_ALL=de_DE.UTF-8 the C library writes "0,3"; a result typed back must read the same.
TEST_F(Abacor, UnderACommaLocaleResultsAreWrittenWithAPoint) {
    // Named so that it lives to the end of the test; an unnamed object would be destroyed at the
    // end of this statement.
    const forms::testing::CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no decimal-comma locale: " << locale.whyNot();
    QTest::mouseClick(form->DivideOption, Qt::LeftButton);
    ASSERT_TRUE(compute("1", "4").isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("0.25"));
    QTest::mouseClick(form->AddOption, Qt::LeftButton);
    ASSERT_TRUE(compute("0.25", "0.5").isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("0.75"));
    // Types the displayed result back in. A comma would end the leading number, so 0,75 would be
    // read as 0. The temporary byte array lives until compute has returned.
    ASSERT_TRUE(compute(form->OutputText->text().toLatin1().constData(), "0").isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("0.75"));
}

// The result changes on a click, not on typing, so 3 stays while the first input already reads
// 100.
TEST_F(Abacor, EditingAnInputKeepsTheOldResult) {
    QTest::mouseClick(form->DivideOption, Qt::LeftButton);
    ASSERT_TRUE(compute("9", "3").isEmpty());
    retype(form->InputText1, "100");
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("3"));
}

// Return in an input does not press the button, so the box stays as empty as it was at the start.
TEST_F(Abacor, EnterInAnInputComputesNothing) {
    retype(form->InputText1, "2");
    retype(form->InputText2, "3");
    QTest::keyClick(form->InputText2, Qt::Key_Return);
    EXPECT_TRUE(form->OutputText->text().isEmpty());
}

TEST_F(Abacor, TheButtonComputesFromTheKeyboardWhenItHasTheFocus) {
    retype(form->InputText1, "2");
    retype(form->InputText2, "3");
    QTest::keyClick(form->InputText2, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->RunCommand);
    QTest::keyClick(form->RunCommand, Qt::Key_Space);
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("5"));
}

TEST_F(Abacor, TheOutputRefusesTyping) {
    ASSERT_TRUE(compute("1", "1").isEmpty());
    QTest::mouseClick(form->OutputText, Qt::LeftButton);
    QTest::keyClicks(form->OutputText, "7");
    QTest::keyClick(form->OutputText, Qt::Key_Backspace);
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("2"));
}

} // namespace

// The name given here is the title that the failure cases expect on a message box.
int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("abacor"));
}
