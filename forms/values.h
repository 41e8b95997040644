#pragma once
// Truth values and the number <-> text conversions every program uses.
//
// Truth values are 16-bit: true is -1, false is 0, and inverting one is a bitwise complement,
// so a third value such as "mixed" survives an inversion unchanged in meaning.
// Every conversion that can fail throws forms::RuntimeError (overflow, type mismatch,
// division by zero); none of them throws anything else.

#include <QString>

#include <cstdint>

namespace forms {

using Truth = std::int16_t;
inline constexpr Truth True = -1;
inline constexpr Truth False = 0;

constexpr Truth truth(bool value) {
    return value ? True : False;
}
constexpr bool isTrue(Truth value) {
    return value != False;
}
constexpr Truth invert(Truth value) {
    return static_cast<Truth>(~value);
}

// The leading number of a typed text: optional leading blanks, a sign, decimal digits with at
// most one decimal point and an exponent (E or D) where digits follow it. The rest is ignored;
// a text with no leading number reads as 0. Only a number beyond the double range fails (overflow);
// one too small for a double reads as 0, however many digits or exponent digits it is written with.
double leadingNumber(const QString& text);

// Strict readings: the whole text, blanks around it aside, must be a number (else type mismatch).
double textToDouble(const QString& text);
float textToSingle(const QString& text);

// The nearest single; overflow beyond +-3.4028235E+38, and values below the smallest single become 0.
float narrowToSingle(double value);

// At most 7 significant digits, exponent form ("1E+20", "1.234568E+07", "1E-05") where the
// magnitude calls for it, a leading "0" before the point, never "-0"; always a decimal point,
// whatever the locale.
QString singleToText(float value);
QString integerToText(long long value);

// Round to the nearest 16-bit integer, halves to even; overflow outside -32768..32767.
std::int16_t doubleToInteger(double value);
std::int16_t add16(std::int16_t left, std::int16_t right);
std::int16_t subtract16(std::int16_t left, std::int16_t right);
// The same for 32-bit integers: overflow outside -2147483648..2147483647.
std::int32_t add32(std::int32_t left, std::int32_t right);

double roundDown(double value);

// A picture of "0" digit places: the number rounded to a whole number with leading zeros
// up to the picture's length ("000" gives 007 for 7).
QString formatWithPicture(double value, const QString& picture);

// Double-precision arithmetic with the run-time's errors: a result beyond the double range is
// an overflow, a zero divisor a division by zero.
double add(double left, double right);
double subtract(double left, double right);
double multiply(double left, double right);
double divide(double left, double right);

// The next fraction 0 <= r < 1 of one fixed sequence; never seeded, so every run repeats it.
float randomFraction();

} // namespace forms
