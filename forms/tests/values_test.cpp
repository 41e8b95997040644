/*
 * Pins down how numbers are read from text, written as text, narrowed, rounded and calculated
 * with, and which error kind each failure raises. Tables of cases drive the reading and writing
 * tests, and one table is used a second time under a locale with a decimal comma. Two ways of
 * reading are set against each other: leadingNumber takes what it can from the front of a text and
 * gives 0 if there is nothing, while textToDouble and textToSingle refuse a text that is not a
 * number as a whole.
 */
#include "forms/errors.h"
#include "forms/testing/commalocale.h"
#include "forms/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

using namespace forms;

namespace {

// The text is UTF-16 because some cases hold characters outside Latin-1.
struct LeadingCase {
    const char16_t* text;
    double expected;
};

class LeadingNumber : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumber, ReadsTheLeadingNumberAndIgnoresTheRest) {
    EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

// Reading stops at the first character that cannot continue the number: "1,000" gives 1 and
// "1.2.3" gives 1.2. D works as an exponent letter like E, an exponent without digits is dropped
// ("3e+" gives 3), and a value too small for a double becomes 0 rather than an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumber,
    ::testing::Values(LeadingCase{u"", 0}, LeadingCase{u"abc", 0}, LeadingCase{u"3abc", 3},
                      LeadingCase{u"12abc", 12}, LeadingCase{u"1,000", 1}, LeadingCase{u".5", 0.5},
                      LeadingCase{u"-2.5", -2.5}, LeadingCase{u"+7", 7}, LeadingCase{u"  42 ", 42},
                      LeadingCase{u"1.2.3", 1.2}, LeadingCase{u"1E20", 1e20}, LeadingCase{u"2.5e-3x", 0.0025},
                      LeadingCase{u"1D3", 1000}, LeadingCase{u"3e", 3}, LeadingCase{u"3e+", 3},
                      LeadingCase{u"-", 0}, LeadingCase{u".", 0}, LeadingCase{u"1e-999", 0},
                      LeadingCase{u"五5", 0}, LeadingCase{u"5五", 5}));

// Numbers written out in full: their magnitude is the digits before the point plus the exponent,
// whatever the lengths of the mantissa and the exponent.
struct LongNumber {
    // The text is before, then the repeated character the given number of times, then after: {"1",
    // '0', 308, ""} is a 1 with 308 zeros, or 1e308.
    std::string before;
    char repeated;
    int times;
    std::string after;
    std::optional<double> value; // none: an overflow

    QString text() const { return QString::fromStdString(before + std::string(times, repeated) + after); }
};

// GoogleTest finds this through the type's namespace and uses it to name a failing case; it prints
// the parts, not hundreds of digits.
void PrintTo(const LongNumber& number, std::ostream* out) {
    *out << '"' << number.before << "\" + '" << number.repeated << "' x " << number.times << " + \""
         << number.after << '"';
}

class LongNumbers : public ::testing::TestWithParam<LongNumber> {};

// Either outcome is checked against value: a result needs one to be present, an error needs it to
// be absent. The strict reader must agree with the lenient one on these texts.
TEST_P(LongNumbers, OverflowOnlyWhenTooLargeAndReadAsZeroWhenTooSmall) {
    const LongNumber& number = GetParam();
    try {
        const double value = leadingNumber(number.text());
        ASSERT_TRUE(number.value) << "read as " << value;
        EXPECT_DOUBLE_EQ(value, *number.value);
        EXPECT_DOUBLE_EQ(textToDouble(number.text()), *number.value);
    } catch (const RuntimeError& error) {
        // Dereferencing value is fine here, as the message is built only when the check fails,
        // which means that a value is present.
        EXPECT_FALSE(number.value) << "an error where " << *number.value << " was expected";
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
    }
}

// Neither length nor exponent alone decides: 400 nines with E-395 come to about 10^400 x 10^-395 =
// 1e5, but with E-50 they overflow. 400 zeros after the point and then 1E+400 give 10^-401 x
// 10^400 = 0.1. A zero mantissa stays 0 even with E+999, and leading zeros in an exponent do not
// count.
INSTANTIATE_TEST_SUITE_P(
    Texts, LongNumbers,
    ::testing::Values(LongNumber{"1", '0', 309, "", std::nullopt},
                      LongNumber{"-1", '0', 309, "", std::nullopt}, LongNumber{"1", '0', 308, "", 1e308},
                      LongNumber{"", '9', 400, "E-50", std::nullopt}, LongNumber{"", '9', 400, "E-395", 1e5},
                      LongNumber{"0.", '0', 400, "1E+5", 0}, LongNumber{"-0.", '0', 400, "1E+5", 0},
                      LongNumber{"0.", '0', 400, "1E+400", 0.1}, LongNumber{"0.", '0', 300, "1", 1e-301},
                      LongNumber{"0.", '0', 400, "1", 0}, LongNumber{"1E+", '0', 40, "5", 1e5},
                      LongNumber{"1E-", '0', 40, "5", 1e-5}, LongNumber{"1E+", '9', 40, "", std::nullopt},
                      LongNumber{"1E-", '9', 40, "", 0}, LongNumber{"", '0', 400, "1E+308", 1e308},
                      LongNumber{"", '0', 400, "E+999", 0}, LongNumber{"1", '0', 400, "E-400", 1},
                      LongNumber{"0.", '0', 9, "1E-999999999999999999", 0}));

TEST(LeadingNumberErrors, BeyondTheDoubleRangeIsAnOverflow) {
    try {
        leadingNumber(QStringLiteral("1e999"));
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
        EXPECT_FALSE(error.message().isEmpty());
    }
}

struct SingleCase {
    double value;
    const char* expected;
};

class SingleToText : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleToText, WritesAtMostSevenSignificantDigits) {
    EXPECT_EQ(singleToText(narrowToSingle(GetParam().value)), QString::fromLatin1(GetParam().expected));
}

// Seven digits is the limit: 1234567 stays plain, while 12345678 is rounded and turns to exponent
// form. Small values switch between 0.0001 and 1E-05, and exponents have at least two digits.
// 1e-60 is too small for a single and becomes 0, but 1.5e-39 still fits as a subnormal one.
// Negative zero loses its sign.
const SingleCase singleCases[] = {
    {0, "0"},
    {-0.0, "0"},
    {6, "6"},
    {-10, "-10"},
    {0.1 * 3, "0.3"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 3, "0.3333333"},
    {2.0 / 3, "0.6666667"},
    {3.5, "3.5"},
    {1234567, "1234567"},
    {12345678, "1.234568E+07"},
    {1e20, "1E+20"},
    {1e-5, "1E-05"},
    {0.0001, "0.0001"},
    {3e38, "3E+38"},
    {1e-60, "0"},
    {-1.5e-7, "-1.5E-07"},
    {1000, "1000"},
    {5160, "5160"},
    {1.5e-39, "1.5E-39"},
};

INSTANTIATE_TEST_SUITE_P(Values, SingleToText, ::testing::ValuesIn(singleCases));

// As in a program run under LC_ALL=de_DE.UTF-8: Qt's setlocale makes the C library write "0,3",
// and the leading number of "0,3" is 0. One test, as making the locale takes a while.
TEST(SingleToTextUnderACommaLocale, WritesAPointAndReadsBackTheSame) {
    // A named object, so that the locale stays in force to the end of the test.
    const forms::testing::CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no decimal-comma locale: " << locale.whyNot();
    char written[16];
    std::snprintf(written, sizeof written, "%G", 0.5);
    // Proves that the C library really writes a comma now; otherwise the loop below would pass
    // without testing anything.
    ASSERT_STREQ(written, "0,5") << "the locale is not in force";
    for (const SingleCase& single : singleCases) {
        const QString text = singleToText(narrowToSingle(single.value));
        EXPECT_EQ(text, QString::fromLatin1(single.expected)) << single.value;
        // Texts are compared, not numbers, because seven digits need not give back the exact value
        // that was written.
        EXPECT_EQ(singleToText(textToSingle(text)), text);
        EXPECT_EQ(singleToText(narrowToSingle(leadingNumber(text))), text);
    }
    // The comma ends the number even where the locale uses it as the decimal sign.
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("2,5")), 2);
}

TEST(NarrowToSingle, OverflowsBeyondTheSingleRange) {
    // This lies slightly above the largest single but rounds to it, so comparing the double
    // directly with that limit would wrongly refuse it.
    EXPECT_NO_THROW(narrowToSingle(3.4028235e38));
    EXPECT_NO_THROW(narrowToSingle(-3.4028235e38));
    // NaN counts as an overflow too; as comparisons with it are false, a test such as value >
    // limit would let it through.
    for (const double value : {4e38, -4e38, 1e40, 1e300, double(NAN)}) {
        try {
            narrowToSingle(value);
            ADD_FAILURE() << value << " narrowed";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Overflow);
        }
    }
}

// Whole means that the entire text must be a number, not that it is an integer: -2.5E+3 is
// accepted, and so are spaces around it. "12abc" and "1e" fail here although the lenient reader
// takes their leading part.
TEST(StrictConversions, AcceptOnlyWholeNumbers) {
    EXPECT_DOUBLE_EQ(textToDouble(QStringLiteral(" 1000 ")), 1000);
    EXPECT_DOUBLE_EQ(textToDouble(QStringLiteral("-2.5E+3")), -2500);
    EXPECT_FLOAT_EQ(textToSingle(QStringLiteral("5160")), 5160.0f);
    for (const char* text : {"", " ", "abc", "12abc", "1,000", "1e", "--1"}) {
        try {
            textToDouble(QString::fromLatin1(text));
            ADD_FAILURE() << '"' << text << "\" read as a number";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::TypeMismatch) << text;
        }
    }
    // 1e39 fits a double, so it is the step to single that fails.
    EXPECT_THROW(textToSingle(QStringLiteral("1e39")), RuntimeError);
}

TEST(Arithmetic, RaisesOverflowAndDivisionByZero) {
    EXPECT_DOUBLE_EQ(divide(8, 2), 4);
    // Runs the operation and returns the kind of its error. DeviceError means that nothing was
    // thrown; it works as a marker because no case below expects it.
    auto kindOf = [](auto&& operation) {
        try {
            operation();
        } catch (const RuntimeError& error) {
            return error.kind();
        }
        return ErrorKind::DeviceError;
    };
    EXPECT_EQ(kindOf([] { divide(1, 0); }), ErrorKind::DivisionByZero);
    // Zero by zero counts as a division by zero as well, and gives no NaN.
    EXPECT_EQ(kindOf([] { divide(0, 0); }), ErrorKind::DivisionByZero);
    EXPECT_EQ(kindOf([] { multiply(1e200, 1e200); }), ErrorKind::Overflow);
    EXPECT_EQ(kindOf([] { add(1.7e308, 1.7e308); }), ErrorKind::Overflow);
    EXPECT_EQ(kindOf([] { add16(32767, 1); }), ErrorKind::Overflow);
    EXPECT_EQ(kindOf([] { subtract16(-32768, 1); }), ErrorKind::Overflow);
    EXPECT_EQ(add32(2147483646, 1), 2147483647);
    EXPECT_EQ(kindOf([] { add32(2147483647, 1); }), ErrorKind::Overflow);
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    EXPECT_EQ(kindOf([] { add32(-2147483647 - 1, -1); }), ErrorKind::Overflow);
    // The half is rounded to the even 32768, one above the 16-bit limit, so the range has to be
    // checked after rounding.
    EXPECT_EQ(kindOf([] { doubleToInteger(32767.5); }), ErrorKind::Overflow);
}

TEST(Integers, RoundHalvesToEvenAndFormatPictures) {
    EXPECT_EQ(doubleToInteger(2.5), 2);
    EXPECT_EQ(doubleToInteger(3.5), 4);
    EXPECT_EQ(doubleToInteger(-32768), -32768);
    EXPECT_EQ(doubleToInteger(999), 999);
    EXPECT_EQ(roundDown(999.999), 999);
    // Rounds towards minus infinity; cutting off the fraction would give 0.
    EXPECT_EQ(roundDown(-0.5), -1);
    EXPECT_EQ(formatWithPicture(7, QStringLiteral("000")), QStringLiteral("007"));
    EXPECT_EQ(formatWithPicture(0, QStringLiteral("000")), QStringLiteral("000"));
    EXPECT_EQ(formatWithPicture(999, QStringLiteral("000")), QStringLiteral("999"));
    EXPECT_EQ(integerToText(9), QStringLiteral("9"));
}

TEST(Truth, ValuesAndInversion) {
    // -1 has all its bits set, so combining truth values with bitwise operators, as in True |
    // False below, gives a proper truth value again.
    EXPECT_EQ(True, -1);
    EXPECT_EQ(False, 0);
    EXPECT_EQ(invert(True), False);
    EXPECT_EQ(invert(False), True);
    EXPECT_EQ(invert(True | False), False);
}

TEST(RandomFraction, StaysInTheUnitIntervalAndSpreads) {
    std::set<int> hundreds;
    for (int draw = 0; draw < 10000; ++draw) {
        const float r = randomFraction();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // Sorts a draw into one of ten equal parts: 0.537 becomes 537 and then 5. As draws stay
        // below 1, the highest part is 9.
        hundreds.insert(int(roundDown(double(r) * 1000.0)) / 100);
    }
    // With 10000 draws, about 1000 fall into each part if they are spread evenly, so an empty part
    // points to a generator that does not spread and not to bad luck.
    EXPECT_EQ(hundreds.size(), 10u);
}

} // namespace
