/*
 * Drives the real form through simulated typing, clicks and keys, and checks what the user would
 * see: the output text, the focus and the message boxes. The fixture's compute() carries most of
 * the arithmetic tests; the parameterised suites feed it ordinary products, overflows and very
 * long numbers. The overflow and long-number tests first compute 6 times 7, so that a result left
 * untouched shows up as 42.
 */
#include "form1.h"
#include "forms/application.h"
#include "forms/errors.h"
#include "forms/testing/commalocale.h"
#include "forms/testing/formstest.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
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

class Timesbox : public forms::testing::ShownForm<Form1> {
protected:
    // Replaces both inputs, clicks the button and returns the message boxes that appeared
    // meanwhile; an empty list means that the computation went through without a message.
    QList<ShownBox> compute(const QString& first, const QString& second) {
        retype(form->InputText1, first);
        retype(form->InputText2, second);
        return answerMessageBoxes([&] { QTest::mouseClick(form->RunCommand, Qt::LeftButton); });
    }
};

TEST_F(Timesbox, OpensAsDeclaredWithTheFocusInTheFirstInput) {
    EXPECT_EQ(form->caption(), QStringLiteral("计算器"));
    // The declared twips divided by 15: 5565, 4875, 3360 and 915 give 371, 325, 224 and 61.
    EXPECT_EQ(form->geometry(), QRect(371, 325, 224, 61));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(form->InputText1->geometry(), QRect(13, 5, 53, 20));
    EXPECT_EQ(form->SymbelLabel->geometry(), QRect(73, 8, 13, 13));
    EXPECT_EQ(form->InputText2->geometry(), QRect(87, 5, 53, 20));
    EXPECT_EQ(form->EqualLabel->geometry(), QRect(147, 8, 13, 13));
    EXPECT_EQ(form->OutputText->geometry(), QRect(160, 5, 53, 20));
    EXPECT_EQ(form->RunCommand->geometry(), QRect(24, 32, 180, 25));
    EXPECT_EQ(form->SymbelLabel->caption(), QStringLiteral("*"));
    EXPECT_EQ(form->EqualLabel->caption(), QStringLiteral("="));
    EXPECT_EQ(form->SymbelLabel->font().pointSizeF(), 12);
    EXPECT_EQ(form->SymbelLabel->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(form->InputText1->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(form->RunCommand->caption(), QStringLiteral("计算"));
    EXPECT_NE(form->RunCommand->palette().color(QPalette::Button), QColor(0, 0, 0))
        << "a standard button keeps the system's colours";
    EXPECT_TRUE(form->InputText1->text().isEmpty());
    EXPECT_TRUE(form->InputText2->text().isEmpty());
    EXPECT_TRUE(form->OutputText->text().isEmpty());
    EXPECT_EQ(form->OutputText->locked(), forms::True);
    EXPECT_EQ(QApplication::focusWidget(), form->InputText1);
}

TEST_F(Timesbox, TabGoesThroughBothInputsTheButtonAndTheOutput) {
    // The two labels hold tab indices 4 and 5 but take no focus, so four steps cover the whole
    // round and the focus is back at the first input.
    EXPECT_EQ(namesInTabOrder(4), QStringList({"InputText1", "InputText2", "RunCommand", "OutputText"}));
    EXPECT_EQ(QApplication::focusWidget(), form->InputText1);
}

struct Product {
    const char* first;
    const char* second;
    const char* shown;
};

// googletest finds this overload through the parameter's namespace and uses it to describe a
// failing case; it has to stay beside Product.
void PrintTo(const Product& product, std::ostream* out) {
    *out << '"' << product.first << "\" * \"" << product.second << "\" = " << product.shown;
}

class Products : public Timesbox, public ::testing::WithParamInterface<Product> {};

TEST_P(Products, ShowTheSingleProductOfTheLeadingNumbers) {
    EXPECT_TRUE(
        compute(QString::fromLatin1(GetParam().first), QString::fromLatin1(GetParam().second)).isEmpty());
    EXPECT_EQ(form->OutputText->text(), QString::fromLatin1(GetParam().shown));
}

// Reading stops at the first character that cannot continue the number: "1,000" counts as 1 and
// "2e" as 2, while "1d2" is 100 because d also marks an exponent. Results carry at most seven
// significant digits, so 1234.5678 is shown as 1234.568, and 12345678 needs the exponent form.
// 1E-30 squared is 1E-60, too small for a single, and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Products,
    ::testing::Values(Product{"", "", "0"}, Product{"3abc", "2", "6"}, Product{"abc", "5", "0"},
                      Product{"1,000", "2", "2"}, Product{"2.5", "-4", "-10"}, Product{"-2", "-3", "6"},
                      Product{"0.1", "3", "0.3"}, Product{"  7", "+3", "21"}, Product{".5", "4", "2"},
                      Product{"2e", "3", "6"}, Product{"1d2", "3", "300"},
                      Product{"1234.567", "1", "1234.567"}, Product{"1234.5678", "1", "1234.568"},
                      Product{"12345678", "1", "1.234568E+07"}, Product{"1E-30", "1E-30", "0"},
                      Product{"1e10", "1e10", "1E+20"}, Product{"1E-5", "1", "1E-05"},
                      Product{"-0", "5", "0"}, Product{"3", "1e38", "3E+38"}));

struct Failure {
    const char* first;
    const char* second;
};

class Overflows : public Timesbox, public ::testing::WithParamInterface<Failure> {};

TEST_P(Overflows, ShowTheMessageKeepTheOldResultAndTheProgramGoesOn) {
    // Puts a known result in the box, so that the check after the overflow can tell a kept value
    // from an empty or changed one.
    ASSERT_TRUE(compute(QStringLiteral("6"), QStringLiteral("7")).isEmpty());
    ASSERT_EQ(form->OutputText->text(), QStringLiteral("42"));

    const QList<ShownBox> boxes =
        compute(QString::fromLatin1(GetParam().first), QString::fromLatin1(GetParam().second));
    // Has to be an ASSERT, since boxes[0] is read next and an empty list has no such element.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("timesbox"));
    EXPECT_EQ(boxes[0].text, standardMessage(ErrorKind::Overflow));
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("42"));

    // A further computation on the same form shows that the failure left it usable.
    EXPECT_TRUE(compute(QStringLiteral("3"), QStringLiteral("5")).isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("15"));
    EXPECT_EQ(Application::loadedFormCount(), 1);
}

// The cases overflow at different points: 1E20 times 1E20 fits a double but not a single, 1e200
// times 1e200 exceeds even a double, and 1e999 is already too large as an input, so a factor of 0
// does not help.
INSTANTIATE_TEST_SUITE_P(Inputs, Overflows,
                         ::testing::Values(Failure{"1E20", "1E20"}, Failure{"-1E20", "1E20"},
                                           Failure{"1e200", "1e200"}, Failure{"4e38", "1"},
                                           Failure{"1e999", "0"}, Failure{"2", "1e999"}));

// Numbers typed out in full: what decides is their magnitude, not the length of the text.
struct LongProduct {
    // A std::string, unlike the other two members, because these inputs are assembled at run time
    // from hundreds of repeated digits.
    std::string first;
    const char* second;
    const char* shown; // none: the overflow message
};

// Prints the length and the first 12 characters only, which keeps failure messages readable for
// inputs of 400 digits.
void PrintTo(const LongProduct& product, std::ostream* out) {
    *out << product.first.size() << " characters \"" << product.first.substr(0, 12) << "...\" * \""
         << product.second << '"';
}

class LongNumbers : public Timesbox, public ::testing::WithParamInterface<LongProduct> {};

TEST_P(LongNumbers, AreReadByTheirMagnitude) {
    ASSERT_TRUE(compute(QStringLiteral("6"), QStringLiteral("7")).isEmpty());
    const QList<ShownBox> boxes =
        compute(QString::fromStdString(GetParam().first), QString::fromLatin1(GetParam().second));
    // A null shown selects the overflow branch, where the 42 computed above must still be in the
    // box.
    if (GetParam().shown) {
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(form->OutputText->text(), QString::fromLatin1(GetParam().shown));
    } else {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, standardMessage(ErrorKind::Overflow));
        EXPECT_EQ(form->OutputText->text(), QStringLiteral("42"));
    }
}

// A double ends near 1.8E308, so 1 with 309 zeros overflows, while 1 with 308 zeros is read and
// gives 1E+08 after the factor 1E-300. In the last case 300 zeros after the point and then 25 make
// 2.5E-301; E+301 turns that into 2.5, and doubled it is 5.
INSTANTIATE_TEST_SUITE_P(Inputs, LongNumbers,
                         ::testing::Values(LongProduct{"1" + std::string(309, '0'), "1", nullptr},
                                           LongProduct{std::string(400, '9') + "E-50", "1", nullptr},
                                           LongProduct{"0." + std::string(400, '0') + "1E+5", "1", "0"},
                                           LongProduct{"1" + std::string(308, '0'), "1E-300", "1E+08"},
                                           LongProduct{"0." + std::string(300, '0') + "25E+301", "2", "5"}));

// Under LC_ALL=de_DE.UTF-8 the C library writes "0,3"; a result typed back must read the same.
TEST_F(Timesbox, UnderACommaLocaleResultsAreWrittenWithAPoint) {
    const forms::testing::CommaLocale locale;
    // The test needs a comma locale installed on the machine; without one it is skipped, not
    // failed.
    if (!locale.active())
        GTEST_SKIP() << "no decimal-comma locale: " << locale.whyNot();
    ASSERT_TRUE(compute(QStringLiteral("0.1"), QStringLiteral("3")).isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("0.3"));
    // Feeds the displayed text back in as an input: had it been written as "0,3", it would be read
    // as 0.
    ASSERT_TRUE(compute(form->OutputText->text(), QStringLiteral("1")).isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("0.3"));
    ASSERT_TRUE(compute(QStringLiteral("2.5"), QStringLiteral("1E-10")).isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("2.5E-10"));
    // The comma ends the number even under this locale, so "2,5" counts as 2 and the product is 6.
    ASSERT_TRUE(compute(QStringLiteral("2,5"), QStringLiteral("3")).isEmpty());
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("6"));
}

TEST_F(Timesbox, EnterInAnInputComputesNothing) {
    retype(form->InputText1, QStringLiteral("2"));
    retype(form->InputText2, QStringLiteral("3"));
    QTest::keyClick(form->InputText2, Qt::Key_Return);
    EXPECT_TRUE(form->OutputText->text().isEmpty());
}

TEST_F(Timesbox, TheButtonComputesFromTheKeyboardWhenItHasTheFocus) {
    retype(form->InputText1, QStringLiteral("4"));
    retype(form->InputText2, QStringLiteral("5"));
    // Tab leads from the second input, tab index 1, to the button, index 2; the focus is asserted
    // before Space is sent, since the key is meant to press the button.
    QTest::keyClick(form->InputText2, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->RunCommand);
    QTest::keyClick(form->RunCommand, Qt::Key_Space);
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("20"));
}

TEST_F(Timesbox, EditingAnInputKeepsTheLastResultUntilTheNextCompute) {
    ASSERT_TRUE(compute(QStringLiteral("2"), QStringLiteral("8")).isEmpty());
    retype(form->InputText1, QStringLiteral("9"));
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("16"));
    EXPECT_EQ(form->InputText2->text(), QStringLiteral("8")) << "no input is cleared";
}

TEST_F(Timesbox, TheOutputRefusesTypingButCanBeSelectedAndCopied) {
    ASSERT_TRUE(compute(QStringLiteral("1.5"), QStringLiteral("3")).isEmpty());
    // A locked box still takes the focus on a click, which the selection and copy below depend on.
    QTest::mouseClick(form->OutputText, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), form->OutputText);
    QTest::keyClicks(form->OutputText, "12");
    QTest::keyClick(form->OutputText, Qt::Key_Backspace);
    EXPECT_EQ(form->OutputText->text(), QStringLiteral("4.5"));
    QTest::keySequence(form->OutputText, QKeySequence::SelectAll);
    QTest::keySequence(form->OutputText, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4.5"));
}

TEST_F(Timesbox, ResizingMovesNoControl) {
    const QRect button = form->RunCommand->geometry();
    form->resize(600, 400);
    // Lets pending resize and layout events run first, so that a control that did move would be
    // noticed.
    QApplication::processEvents();
    EXPECT_EQ(form->RunCommand->geometry(), button);
}

} // namespace

// The name passed here is also the title that the overflow test expects on the message box.
int main(int argc, char** argv) {
    return forms::testing::runTests(argc, argv, QStringLiteral("timesbox"));
}
