#pragma once
// The units forms are declared in: twips (1440 an inch, converted from the screen's logical DPI,
// so 15 twips a pixel at 96 dpi), colour values 0x00BBGGRR (a high-bit value names a system
// colour) and fonts by face and point size.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include <cstdint>

namespace forms {

using Colour = std::uint32_t;

namespace SystemColour {
inline constexpr Colour ButtonFace = 0x8000000F;
inline constexpr Colour WindowBackground = 0x80000005;
inline constexpr Colour WindowText = 0x80000008;
inline constexpr Colour ButtonText = 0x80000012;
} // namespace SystemColour

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct FontDecl {
    QString face{};
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charset = 134; // Simplified Chinese; Qt picks glyphs by text, so it only documents intent
};

double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);
QRect twipsToPixels(const TwipsRect& rect);

QColor toQColor(Colour value);
Colour fromQColor(const QColor& colour);
QFont toQFont(const FontDecl& font);

} // namespace forms
