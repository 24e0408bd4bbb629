/*
 * Paints a pulsing dot and finds the colour such a dot should have from an animation's JSON file.
 * colorOfAsset searches the file for its first usable fill and remembers the result per asset, so
 * repeated calls, as on quote updates, do not read the file again. The widget itself just takes a
 * finished colour; the ring's size and opacity come from the loop's progress.
 */
#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"

#include "core/i18n.h"
#include "widgets/theme/palette.h"

#include <QFile>
#include <QHash>
#include <QPainter>

#include <nlohmann/json.hpp>

namespace tovra::market {

namespace {

const QColor kLiveGreen(palette::kUp);
const QColor kLiveRed(palette::kLoss);

// The first fill of the animation's shapes is the dot's colour.
std::optional<QColor> firstFill(const nlohmann::json &node)
{
    // Depth-first search. The JSON library keeps object keys sorted, so "first" means alphabetical
    // order within objects and file order within arrays.
    if (node.is_object()) {
        const auto kind = node.find("ty");
        const auto fill = node.find("c");
        if (kind != node.end() && *kind == "fl" && fill != node.end() && fill->is_object()) {
            const auto rgba = fill->value("k", nlohmann::json());
            // Needs at least three plain numbers: [1, 0, 0, 1] gives red, and the fourth value is
            // ignored. A fill whose "k" holds something else is skipped and the search goes on
            // below it.
            if (rgba.is_array() && rgba.size() >= 3 && rgba[0].is_number() && rgba[1].is_number() &&
                rgba[2].is_number())
                return QColor::fromRgbF(rgba[0].get<float>(), rgba[1].get<float>(),
                                        rgba[2].get<float>());
        }
        for (const auto &child : node)
            if (const auto found = firstFill(child))
                return found;
    } else if (node.is_array()) {
        for (const auto &child : node)
            if (const auto found = firstFill(child))
                return found;
    }
    return std::nullopt;
}

} // namespace

LiveDotAnimation::LiveDotAnimation(QColor color, int diameter, QWidget *parent)
    : PaintedLoop(kLoopMs, 0.0, parent, kFramesPerSecond), m_color(std::move(color))
{
    setFixedSize(diameter, diameter);
    // Clicks pass through the dot to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor LiveDotAnimation::sessionColor(bool red)
{
    return red ? kLiveRed : kLiveGreen;
}

QColor LiveDotAnimation::colorOfAsset(const QString &asset)
{
    static QHash<QString, QColor> read;
    if (const auto it = read.constFind(asset); it != read.constEnd())
        return *it;
    const QString prefix = QStringLiteral("assets/");
    QFile file(assetsDir() + QLatin1Char('/') +
               (asset.startsWith(prefix) ? asset.mid(prefix.size()) : asset));
    QColor color = kLiveGreen;
    if (file.open(QIODevice::ReadOnly)) {
        // With exceptions turned off, malformed text yields a discarded value, which is neither
        // object nor array; firstFill then finds nothing and the green stays.
        const auto json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
        color = firstFill(json).value_or(kLiveGreen);
    }
    // The fallback is stored too, so an asset that could not be read is not tried again while the
    // program runs.
    read.insert(asset, color);
    return color;
}

void LiveDotAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const double outer = width() / 2.0;
    QColor ring = m_color;
    ring.setAlphaF(float(0.5 * (1 - progress())));
    painter.setBrush(ring);
    // For a diameter of 15 the ring's radius grows from 7.5 * 0.35 = 2.625 at progress 0 to 7.5 at
    // progress 1, while its opacity falls from 0.5 to 0. It starts at the size of the solid dot,
    // which is painted over it.
    painter.drawEllipse(centre, outer * (0.35 + 0.65 * progress()),
                        outer * (0.35 + 0.65 * progress()));
    painter.setBrush(m_color);
    painter.drawEllipse(centre, outer * 0.35, outer * 0.35);
}

} // namespace tovra::market
