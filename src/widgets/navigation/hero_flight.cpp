/*
 * Moves a widget from one hero's place to the other's while cross-fading two pictures of them. The
 * animation drives `setProgress`, which sets the geometry and asks for a repaint, and `paintEvent`
 * blends by the same progress. The animation's end and `landAll` both go through `land`, which
 * shows the heroes again and deletes the flight later.
 */
#include "widgets/navigation/hero_flight.h"

#include "widgets/animation/motion_curves.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVariantAnimation>

namespace tovra {

namespace {

QRect heroFlightRect(const QRect &start, const QRect &end, double t)
{
    // Rounds to the nearest pixel: from 100 to 201 at t 0.5 gives 150.5, so 151.
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return {QPoint(mix(start.left(), end.left()), mix(start.top(), end.top())),
            QSize(mix(start.width(), end.width()), mix(start.height(), end.height()))};
}

/// Hides a hero while its picture flies; a widget that already wears an effect keeps it and
/// stays shown rather than lose it.
void hideHeroDuringFlight(QWidget *hero)
{
    if (!hero || hero->graphicsEffect())
        return;
    auto *effect = new QGraphicsOpacityEffect(hero);
    // The name marks the effect as the flight's own, so that `showHeroAfterFlight` removes no
    // other.
    effect->setObjectName(QStringLiteral("HeroFlightHidden"));
    effect->setOpacity(0.0);
    hero->setGraphicsEffect(effect);
}

void showHeroAfterFlight(QWidget *hero)
{
    if (hero && hero->graphicsEffect() &&
        hero->graphicsEffect()->objectName() == QLatin1String("HeroFlightHidden"))
        hero->setGraphicsEffect(nullptr);
}

} // namespace

HeroFlight *HeroFlight::start(QWidget &host, const HeroFlightPlan &plan)
{
    return new HeroFlight(host, plan);
}

void HeroFlight::landAll(QWidget &host)
{
    for (HeroFlight *flight : host.findChildren<HeroFlight *>(Qt::FindDirectChildrenOnly))
        flight->land();
}

// The pictures are grabbed in the initializer list because the body then makes the heroes
// transparent. A hero already gone gives a null pixmap, which `paintEvent` skips.
HeroFlight::HeroFlight(QWidget &host, const HeroFlightPlan &plan)
    : QWidget(&host)
    , m_plan(plan)
    , m_fromPicture(plan.from ? plan.from->grab() : QPixmap())
    , m_toPicture(plan.to ? plan.to->grab() : QPixmap())
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("HeroFlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideHeroDuringFlight(m_plan.from);
    hideHeroDuringFlight(m_plan.to);
    setGeometry(m_plan.start);
    show();
    raise();
    m_animation->setDuration(kFlightMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(fastOutSlowIn());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, &HeroFlight::land);
    m_animation->start();
}

void HeroFlight::setProgress(double progress)
{
    m_progress = progress;
    setGeometry(heroFlightRect(m_plan.start, m_plan.end, progress));
    update();
}

void HeroFlight::pauseAt(double progress)
{
    // A stopped animation does not emit `finished`, so the flight stays until `land` is called.
    m_animation->stop();
    // Takes `progress` as a share of the time and eases it, so a preview shows what the running
    // flight shows at that moment.
    setProgress(m_animation->easingCurve().valueForProgress(progress));
}

void HeroFlight::land()
{
    // Deletion waits for the event loop, so `landAll` can still find a flight that has landed.
    if (m_landed)
        return;
    m_landed = true;
    m_animation->stop();
    showHeroAfterFlight(m_plan.from);
    showHeroAfterFlight(m_plan.to);
    hide();
    deleteLater();
}

void HeroFlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Each picture keeps its proportions: scaled to the flight's width from the top and cut at its
    // bottom, so a row grows into the page instead of stretching.
    const auto drawPicture = [&](const QPixmap &picture, double opacity) {
        const QSizeF size = picture.deviceIndependentSize();
        if (size.isEmpty())
            return;
        painter.setOpacity(opacity);
        // A picture of 200 by 50 in a flight 400 wide is drawn 400 by 100; what exceeds the
        // widget's height is clipped.
        painter.drawPixmap(QRectF(0, 0, width(), size.height() * width() / size.width()), picture,
                           QRectF(picture.rect()));
    };
    drawPicture(m_fromPicture, 1.0 - m_progress);
    drawPicture(m_toPicture, m_progress);
}

} // namespace tovra
