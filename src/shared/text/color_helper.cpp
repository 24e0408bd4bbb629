/*
 * Provides fixed and random colours, simple colour tests and a lightening function. The helpers
 * keep no state of their own; the random ones draw from Qt's global generator. Tests and averages
 * work on 0 to 255 channels, while lighten converts to hue, saturation and lightness in doubles
 * and back.
 */
#include "shared/text/color_helper.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>

namespace tovra {

namespace color_helper {

QColor getCashColor()
{
    return QColor::fromRgba(0xFFECB533);
}

QColor getCashPendingColor()
{
    return QColor::fromRgba(0xFFFF597A);
}

QColor getRandomBaseColor()
{
    static constexpr std::array<QRgb, 8> kBase{0xFF53C1FF, 0xFF27AE60, 0xFFECB533, 0xFF224696,
                                               0xFF9B51E0, 0xFFFF6B00, 0xFFDD3947, 0xFFFF597A};
    // The bound is exclusive, so the index runs from 0 to 7.
    return QColor::fromRgba(kBase.at(QRandomGenerator::global()->bounded(int(kBase.size()))));
}

QColor averagesColors(const QList<std::optional<QColor>> &colors)
{
    // Opaque black for an empty list, which also keeps the division below from dividing by zero.
    if (colors.isEmpty())
        return QColor::fromRgba(0xFF000000);
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;
    for (const auto &color : colors) {
        if (!color)
            continue;
        red += color->red();
        green += color->green();
        blue += color->blue();
    }
    const qint64 count = colors.size();
    return QColor(int(red / count), int(green / count), int(blue / count), 255);
}

QColor getRandomColor()
{
    // generateDouble stays below 1, so the number fits in the low 24 bits and the next line can
    // add full alpha without touching the channels.
    const auto rgb = QRgb(std::floor(QRandomGenerator::global()->generateDouble() * 16777215));
    return QColor::fromRgba(0xFF000000 | rgb);
}

// The limits are strict: 0xFFDD3947 (221, 57, 71) passes, while a red of exactly 200 does not.
bool isRedColor(const QColor &color)
{
    return color.red() > 200 && color.green() < 150 && color.blue() < 150 && color.alpha() > 250;
}

bool isDark(const QColor &color)
{
    const double r = color.red();
    const double g = color.green();
    const double b = color.blue();
    // Channels are weighted by how bright they appear, green most and blue least. Pure green gives
    // about 195 and is not dark; pure blue gives about 86 and is.
    return std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b) <= 127.5;
}

} // namespace color_helper

namespace ColorParsing {

// Adds the amount to the lightness on a 0 to 1 scale, so a negative amount darkens. Hue,
// saturation and alpha are carried over.
QColor lighten(const QColor &color, double amount)
{
    // HSL in doubles (Qt's own conversion works in 16-bit steps and rounds differently).
    const double red = color.red() / 255.0;
    const double green = color.green() / 255.0;
    const double blue = color.blue() / 255.0;
    const double maxValue = std::max({red, green, blue});
    const double minValue = std::min({red, green, blue});
    const double delta = maxValue - minValue;
    double hue = 0;
    if (delta != 0) {
        // Negative when green is below blue: for magenta it gives -60, which the correction below
        // turns into 300.
        if (maxValue == red)
            hue = 60 * std::fmod((green - blue) / delta, 6);
        else if (maxValue == green)
            hue = 60 * ((blue - red) / delta + 2);
        else
            hue = 60 * ((red - green) / delta + 4);
    }
    if (std::isnan(hue))
        hue = 0;
    if (hue < 0)
        hue += 360;
    const double lightnessIn = (maxValue + minValue) / 2;
    // A grey has no saturation (and 0 / 0 for black or white).
    const double saturation =
        delta == 0 || lightnessIn == 1.0
            ? 0.0
            : std::clamp(delta / (1 - std::abs(2 * lightnessIn - 1)), 0.0, 1.0);
    // Clamping makes a large amount end at white, or at black when it is negative.
    const double lightness = std::clamp(lightnessIn + amount, 0.0, 1.0);

    // Pure red with amount 0.2 has lightness 0.7, so chroma is 0.6, secondary 0 and match 0.4,
    // which gives (255, 102, 102).
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60, 2) - 1));
    const double match = lightness - chroma / 2;
    double r = 0;
    double g = 0;
    double b = 0;
    // Each 60-degree sector of the hue names the strongest and the second channel; the third stays
    // 0 and gets only the match value.
    if (hue < 60) {
        r = chroma;
        g = secondary;
    } else if (hue < 120) {
        r = secondary;
        g = chroma;
    } else if (hue < 180) {
        g = chroma;
        b = secondary;
    } else if (hue < 240) {
        g = secondary;
        b = chroma;
    } else if (hue < 300) {
        r = secondary;
        b = chroma;
    } else {
        r = chroma;
        b = secondary;
    }
    auto channel = [match](double value) {
        // Rounding and clamping keep small floating-point errors from leaving the 0 to 255 range
        // that QColor accepts.
        return std::clamp(int(std::round((value + match) * 255)), 0, 255);
    };
    return QColor(channel(r), channel(g), channel(b), color.alpha());
}

} // namespace ColorParsing

} // namespace tovra
