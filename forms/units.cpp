/*
 * Turns declared geometry, colours and fonts into Qt values, and pixels and colours back into
 * declared units. The length conversions all go through twipsPerPixelX and twipsPerPixelY, which
 * ask the primary screen for its logical DPI on each call, so nothing is cached here and results
 * follow the screen's current setting.
 */
#include "units.h"

#include <QApplication>
#include <QScreen>

#include <cmath>

namespace forms {

namespace {

double logicalDpiX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the fallback keeps the divisor in twipsPerPixelX non-zero.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double logicalDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QPalette::ColorRole systemRole(Colour value) {
    // Only the low byte selects the role; an index not listed here is shown as the button face.
    switch (value & 0xFF) {
    case 0x05:
        return QPalette::Base;
    case 0x08:
        return QPalette::Text;
    case 0x12:
        return QPalette::ButtonText;
    case 0x0D:
        return QPalette::Highlight;
    case 0x0E:
        return QPalette::HighlightedText;
    case 0x0F:
    default:
        return QPalette::Button;
    }
}

} // namespace

double twipsPerPixelX() {
    return 1440.0 / logicalDpiX();
}
double twipsPerPixelY() {
    return 1440.0 / logicalDpiY();
}
int twipsToPixelsX(double twips) {
    return int(std::lround(twips / twipsPerPixelX()));
}
int twipsToPixelsY(double twips) {
    return int(std::lround(twips / twipsPerPixelY()));
}
double pixelsToTwipsX(int pixels) {
    return pixels * twipsPerPixelX();
}
double pixelsToTwipsY(int pixels) {
    return pixels * twipsPerPixelY();
}

QRect twipsToPixels(const TwipsRect& rect) {
    // Position and size are rounded separately: at 96 dpi, left 8 and width 8 give 1 and 1,
    // although 16 twips alone also round to 1.
    return QRect(twipsToPixelsX(rect.left), twipsToPixelsY(rect.top), twipsToPixelsX(rect.width),
                 twipsToPixelsY(rect.height));
}

QColor toQColor(Colour value) {
    if (value & 0x80000000u)
        return QApplication::palette().color(systemRole(value));
    // Red sits in the low byte, so 0x000080FF becomes red 255, green 128, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

Colour fromQColor(const QColor& colour) {
    return Colour(colour.red()) | (Colour(colour.green()) << 8) | (Colour(colour.blue()) << 16);
}

QFont toQFont(const FontDecl& font) {
    QFont result(font.face);
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikethrough);
    return result;
}

} // namespace forms
