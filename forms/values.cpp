/*
 * Turns typed text into numbers and numbers into text, and does range-checked arithmetic, raising
 * RuntimeError where a result would wrap or turn infinite. Text is read in two stages: scanNumber
 * copies the number's characters into plain ASCII and moves the position on, then parseScanned
 * makes a double of that copy. leadingNumber and textToDouble share both stages and differ in what
 * they allow after the number. The integer sums are computed in a wider type and checked before
 * narrowing, while the four double operations send their result through checked. Only
 * randomFraction keeps state between calls.
 */
#include "values.h"

#include "errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace forms {

namespace {

// U+3000 is the full-width space of Chinese text. A line break does not count, so textToDouble
// rejects "12" followed by one.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}
// ASCII digits only: scanNumber casts what passes here to char, which would garble the digits of
// other scripts.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Scans a number at `position` and returns its ASCII form (exponent letter as 'e'), advancing
// `position` past what it took. Empty when no digit was found.
std::string scanNumber(const QString& text, qsizetype& position) {
    std::string number;
    const qsizetype length = text.size();
    qsizetype at = position;
    // A plus is skipped and not copied, because std::from_chars accepts a minus sign but no plus.
    if (at < length && (text[at] == u'+' || text[at] == u'-')) {
        if (text[at] == u'-')
            number += '-';
        ++at;
    }
    bool sawDigit = false;
    while (at < length && isDigit(text[at])) {
        number += char(text[at].unicode());
        sawDigit = true;
        ++at;
    }
    if (at < length && text[at] == u'.') {
        number += '.';
        ++at;
        while (at < length && isDigit(text[at])) {
            number += char(text[at].unicode());
            sawDigit = true;
            ++at;
        }
    }
    // A lone sign or point, such as "-.", ends here with `position` unmoved.
    if (!sawDigit)
        return {};
    // The exponent is built aside and joined only once a digit is seen. "1e+" therefore yields "1"
    // with `position` left on the "e": leadingNumber reads 1, textToDouble reports a type
    // mismatch.
    if (at < length && (text[at] == u'e' || text[at] == u'E' || text[at] == u'd' || text[at] == u'D')) {
        qsizetype exponentAt = at + 1;
        std::string exponent = "e";
        if (exponentAt < length && (text[exponentAt] == u'+' || text[exponentAt] == u'-')) {
            exponent += char(text[exponentAt].unicode());
            ++exponentAt;
        }
        if (exponentAt < length && isDigit(text[exponentAt])) {
            while (exponentAt < length && isDigit(text[exponentAt])) {
                exponent += char(text[exponentAt].unicode());
                ++exponentAt;
            }
            number += exponent;
            at = exponentAt;
        }
    }
    position = at;
    return number;
}

// The power of ten of the number's first significant digit: 2 for "123", -3 for "0.001e0",
// 309 for "1" and 309 zeros. Exponents too long for any double saturate, so the sign stays right.
long long decimalMagnitude(const std::string& number) {
    const std::size_t exponentAt = number.find('e');
    const std::string_view mantissa = std::string_view(number).substr(0, exponentAt);
    // With no point, find gives npos and the mantissa's end stands in for it, as in "123" where
    // pointAt is 3.
    const std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    long long magnitude = 0;
    // "123" gives 3 - 0 - 1 = 2; "0.001" has its point at 1 and its first significant digit at 4,
    // giving -3. A minus shifts both positions alike. An all-zero mantissa matches neither branch
    // and stays 0.
    if (firstSignificant < pointAt)
        magnitude = static_cast<long long>(pointAt - firstSignificant) - 1;
    else if (firstSignificant != std::string_view::npos)
        magnitude = -static_cast<long long>(firstSignificant - pointAt);
    if (exponentAt == std::string::npos)
        return magnitude;
    constexpr long long saturated = 1'000'000'000'000LL;
    long long exponent = 0;
    // The sign is passed over as a non-digit. Capping at each step keeps the product far inside
    // long long, however many digits follow.
    for (std::size_t at = exponentAt + 1; at < number.size(); ++at)
        if (number[at] >= '0' && number[at] <= '9')
            exponent = std::min(saturated, exponent * 10 + (number[at] - '0'));
    return number[exponentAt + 1] == '-' ? magnitude - exponent : magnitude + exponent;
}

double parseScanned(const std::string& number) {
    double value = 0;
    // from_chars ignores the locale and leaves `value` untouched when the number is out of range,
    // so the direction has to be worked out from the text.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Out of range both ways: too large is an overflow, too small reads as 0.
        if (decimalMagnitude(number) >= 0)
            throw RuntimeError(ErrorKind::Overflow);
        return 0;
    }
    return value;
}

// NaN is reported as an overflow too, for instance from infinity minus infinity.
double checked(double result) {
    if (!std::isfinite(result))
        throw RuntimeError(ErrorKind::Overflow);
    return result;
}

} // namespace

double leadingNumber(const QString& text) {
    qsizetype position = 0;
    while (position < text.size() && isBlank(text[position]))
        ++position;
    const std::string number = scanNumber(text, position);
    return number.empty() ? 0.0 : parseScanned(number);
}

double textToDouble(const QString& text) {
    qsizetype position = 0;
    while (position < text.size() && isBlank(text[position]))
        ++position;
    const std::string number = scanNumber(text, position);
    while (position < text.size() && isBlank(text[position]))
        ++position;
    // Anything left after the trailing blanks, as in "12 a", makes the whole text invalid.
    if (number.empty() || position != text.size())
        throw RuntimeError(ErrorKind::TypeMismatch);
    return parseScanned(number);
}

float textToSingle(const QString& text) {
    return narrowToSingle(textToDouble(text));
}

float narrowToSingle(double value) {
    constexpr double largestSingle = 3.4028235e38;
    if (std::isnan(value) || std::fabs(value) > largestSingle)
        throw RuntimeError(ErrorKind::Overflow);
    // The limit above is the largest float rounded up to eight digits. A value between the true
    // maximum, about 3.40282347E+38, and that limit becomes the largest float with its sign kept.
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

QString singleToText(float value) {
    // Negative zero compares equal to zero, so it also comes out as "0".
    if (value == 0.0f)
        return QStringLiteral("0");
    // to_chars never looks at the locale: "0.3" under every LC_NUMERIC, as the reader expects.
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::general, 7);
    (void)error;
    QString text = QString::fromLatin1(buffer, end - buffer);
    return text.replace(u'e', u'E');
}

QString integerToText(long long value) {
    return QString::number(value);
}

// The range is checked after rounding: 32767.4 fits, 32767.5 becomes 32768 and overflows, and
// -32768.5 goes to the even -32768 and fits.
std::int16_t doubleToInteger(double value) {
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded) || rounded < -32768.0 || rounded > 32767.0)
        throw RuntimeError(ErrorKind::Overflow);
    return static_cast<std::int16_t>(rounded);
}

std::int16_t add16(std::int16_t left, std::int16_t right) {
    const int sum = int(left) + int(right);
    if (sum < -32768 || sum > 32767)
        throw RuntimeError(ErrorKind::Overflow);
    return static_cast<std::int16_t>(sum);
}

std::int16_t subtract16(std::int16_t left, std::int16_t right) {
    const int difference = int(left) - int(right);
    if (difference < -32768 || difference > 32767)
        throw RuntimeError(ErrorKind::Overflow);
    return static_cast<std::int16_t>(difference);
}

std::int32_t add32(std::int32_t left, std::int32_t right) {
    // Widening `left` first makes the addition itself 64-bit; adding two int32 values directly
    // could overflow before the check.
    const long long sum = static_cast<long long>(left) + right;
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
        throw RuntimeError(ErrorKind::Overflow);
    return static_cast<std::int32_t>(sum);
}

double roundDown(double value) {
    return std::floor(value);
}

// Only the picture's length is used. The minus stands outside the padding, so -7 with "000" gives
// "-007", and a number longer than the picture is not cut.
QString formatWithPicture(double value, const QString& picture) {
    const double whole = std::nearbyint(value);
    // The bound keeps both the cast and the negation below within long long.
    if (!std::isfinite(whole) || std::fabs(whole) >= 1e18)
        throw RuntimeError(ErrorKind::Overflow);
    const long long number = static_cast<long long>(whole);
    QString digits = QString::number(number < 0 ? -number : number);
    if (digits.size() < picture.size())
        digits.prepend(QString(picture.size() - digits.size(), u'0'));
    return number < 0 ? u'-' + digits : digits;
}

double add(double left, double right) {
    return checked(left + right);
}
double subtract(double left, double right) {
    return checked(left - right);
}
double multiply(double left, double right) {
    return checked(left * right);
}

double divide(double left, double right) {
    // Tested first, since a floating-point division by zero gives infinity or NaN and checked
    // would call that an overflow.
    if (right == 0.0)
        throw RuntimeError(ErrorKind::DivisionByZero);
    return checked(left / right);
}

float randomFraction() {
    // xorshift32 from a fixed state; the top 24 bits make an exact single below 1.
    static std::uint32_t state = 0x2545F491u;
    // These three steps take a non-zero state to another non-zero one, so the sequence cannot
    // stick at zero.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state >> 8) / float(1u << 24);
}

} // namespace forms
