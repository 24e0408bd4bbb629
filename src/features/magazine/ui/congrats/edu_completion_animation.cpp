/*
 * Draws the congratulation picture by hand, taking only timing, proportions and fill colours from
 * a JSON animation asset. The constructor reads the asset and falls back to defaults where it
 * gives nothing usable. The first show starts a single run from 0 to 1, each step stores the
 * progress and asks for a repaint, and paintEvent() derives the whole picture from that one
 * number. The shapes therefore overlap in time through the phase ranges in paintEvent(), and the
 * finished picture stays at progress 1.
 */
#include "features/magazine/ui/congrats/edu_completion_animation.h"

#include "features/magazine/ui/magazine_style.h"
#include "widgets/theme/palette.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovra::magazine {

namespace {

// Used when the asset can't be read or its frame rate or frame count isn't positive.
constexpr int kEduFallbackMs = 1500;

// Walks the JSON depth first and appends each fill colour it meets, so the position in the list
// decides which shape gets the colour. A matching fill ends the descent at that node, and a `k`
// that doesn't start with three numbers adds nothing. Alpha is ignored.
void collectEduFills(const nlohmann::json &node, QList<QColor> &into)
{
    if (node.is_object()) {
        const auto kind = node.find("ty");
        const auto fill = node.find("c");
        if (kind != node.end() && *kind == "fl" && fill != node.end() && fill->is_object()) {
            const auto rgba = fill->value("k", nlohmann::json());
            if (rgba.is_array() && rgba.size() >= 3 && rgba[0].is_number() && rgba[1].is_number() &&
                rgba[2].is_number())
                into.append(QColor::fromRgbF(rgba[0].get<float>(), rgba[1].get<float>(),
                                             rgba[2].get<float>()));
            return;
        }
    }
    if (node.is_object() || node.is_array())
        for (const auto &child : node)
            collectEduFills(child, into);
}

// The part of `p` that falls in [from, to], 0..1.
double eduPhase(double p, double from, double to)
{
    // For the range 0.4 to 0.75, progress 0.3 gives 0, 0.575 gives 0.5 and 0.9 gives 1. `from` and
    // `to` must differ.
    return std::clamp((p - from) / (to - from), 0.0, 1.0);
}

// Overshoots a little before it settles, like a pop.
double eduPop(double t)
{
    // Sets how far the curve overshoots: it starts at 0, peaks near 1.10 at about t = 0.58 and
    // ends at exactly 1.
    constexpr double s = 1.7;
    const double u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}

} // namespace

EduCompletionAnimation::EduCompletionAnimation(const QString &asset, int width, QWidget *parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    int duration = kEduFallbackMs;
    double aspect = 2.0 / 3.0;
    QFile file(magazineAsset(asset));
    if (file.open(QIODevice::ReadOnly)) {
        // With exceptions switched off, broken JSON yields a discarded value, which fails the
        // is_object() test and leaves the defaults in place.
        const auto json = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
        if (json.is_object()) {
            const double fps = json.value("fr", 0.0);
            const double frames = json.value("op", 0.0) - json.value("ip", 0.0);
            // Frames over frames per second, in milliseconds: 90 frames at 30 per second last
            // 3000.
            if (fps > 0 && frames > 0)
                duration = int(std::lround(frames * 1000 / fps));
            const double w = json.value("w", 0.0);
            const double h = json.value("h", 0.0);
            if (w > 0 && h > 0)
                aspect = h / w;
            collectEduFills(json.value("layers", nlohmann::json()), m_colors);
        }
    }
    // Without a readable asset the picture still shows, in the theme's success colours.
    if (m_colors.size() < 3)
        m_colors = {QColor(palette::kUpBand), QColor(palette::kUp), QColor(palette::kWhite)};
    // The height follows from the width: 260 wide at the default 2/3 gives 173.
    setFixedSize(width, int(width * aspect));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(duration);
    m_animation->setLoopCount(1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
}

void EduCompletionAnimation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears; the flag keeps the picture from
    // replaying.
    if (m_played)
        return;
    m_played = true;
    m_animation->start();
}

void EduCompletionAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Half the height is the unit for all sizes below, so the picture scales with the widget.
    const double unit = height() / 2.0;
    const double p = m_progress;

    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colors[0]);
    // The halo grows first and the disc follows slightly later and smaller, so a rim of the halo
    // stays visible.
    const double halo = unit * 0.7 * eduPop(eduPhase(p, 0.0, 0.35));
    painter.drawEllipse(centre, halo, halo);
    painter.setBrush(m_colors[1]);
    const double disc = unit * 0.5 * eduPop(eduPhase(p, 0.1, 0.45));
    painter.drawEllipse(centre, disc, disc);

    // The tick draws itself from its short arm to its long one.
    const double tick = eduPhase(p, 0.4, 0.75);
    if (tick > 0) {
        QPainterPath path(centre + QPointF(-0.22, 0.0) * unit);
        path.lineTo(centre + QPointF(-0.07, 0.15) * unit);
        path.lineTo(centre + QPointF(0.24, -0.17) * unit);
        // Samples the path at 24 points up to the reached share of its length; at `tick` 0.5 the
        // line ends halfway along.
        QPainterPath drawn(path.pointAtPercent(0));
        constexpr int steps = 24;
        for (int i = 1; i <= steps; ++i)
            drawn.lineTo(path.pointAtPercent(tick * i / steps));
        painter.setPen(QPen(m_colors[2], unit * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(drawn);
    }

    // Confetti fly out from behind the disc and stay where they land.
    const double burst = 1 - std::pow(1 - eduPhase(p, 0.3, 1.0), 3);
    if (burst <= 0)
        return;
    painter.setPen(Qt::NoPen);
    const int count = confettiCount();
    for (int i = 0; i < count; ++i) {
        const double angle = i * 2 * std::numbers::pi / count + 0.4;
        // The remainder term spreads the pieces over five distances, from 0.8 to 1.02 units, in a
        // fixed pattern, so that each repaint puts them in the same place.
        const double reach = unit * (0.8 + 0.22 * ((i * 7) % 5) / 4.0) * burst;
        const QPointF at = centre + QPointF(std::cos(angle) * reach * 1.4, std::sin(angle) * reach);
        // The confetti colours follow the three used above; the index stays in range because the
        // count is the list size less 3.
        painter.setBrush(m_colors[3 + i]);
        const double size = unit * (i % 2 ? 0.05 : 0.07);
        if (i % 3 == 0)
            painter.drawEllipse(at, size, size);
        else
            painter.drawRoundedRect(QRectF(at - QPointF(size, size / 2), QSizeF(2 * size, size)),
                                    size / 3, size / 3);
    }
}

} // namespace tovra::magazine
