/*
 * Draws a bar that empties as the time to answer runs out, with a counter under it. Showing the
 * widget queues start, which sets off the counter and the animation; the animation's values go
 * into m_fraction, which Bar reads when it paints. The counter is given a callback to onCancel,
 * which stops the animation and holds the bar at the fraction passed in.
 */
#include "features/daily_challenge/ui/screen/question/question_linear_process.h"

#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/screen/question/text_time_counter.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::daily_challenge {

// Keeps no fraction of its own, so code that changes the owner's has to call update on the bar. A
// track 300 wide at 0.5 is filled for 150.
class QuestionLinearProcess::Bar final : public QWidget
{
public:
    explicit Bar(QuestionLinearProcess &owner) : QWidget(&owner), m_owner(owner)
    {
        setFixedHeight(8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track = QRectF(rect());
        QPainterPath back;
        back.addRoundedRect(track, 4, 4);
        painter.fillPath(back, QColor(palette::kTimeTrack));
        QRectF filled = track;
        filled.setWidth(track.width() * m_owner.fraction());
        QPainterPath fill;
        fill.addRoundedRect(filled, 4, 4);
        painter.fillPath(fill, ThemeModel::current().primaryColor);
    }

private:
    QuestionLinearProcess &m_owner;
};

QuestionLinearProcess::QuestionLinearProcess(ChallengeQuestionCubit &question, QWidget *parent)
    : QWidget(parent), m_seconds(question.timeLimit())
{
    setObjectName(QStringLiteral("QuestionLinearProcess"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_bar = new Bar(*this);
    column->addWidget(m_bar);
    m_counter = new TextTimeCounter(
        question, m_seconds, [this](double fraction) { onCancel(fraction); }, this);
    column->addWidget(m_counter);
    m_drain = new QVariantAnimation(this);
    connect(m_drain, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // Keeps a late animation value from overwriting the fraction that onCancel stored.
        if (m_frozen)
            return;
        m_fraction = value.toDouble();
        m_bar->update();
    });
}

void QuestionLinearProcess::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // After the first frame, as the page is drawn full.
    QTimer::singleShot(0, this, [this] { start(); });
}

// m_started is set here and not in showEvent, so two shows in quick succession can queue two
// calls; the check lets only the first through.
void QuestionLinearProcess::start()
{
    if (m_started)
        return;
    m_started = true;
    m_counter->setStarted(true);
    // If onCancel came before the start, the counter is still told to start but the bar stays
    // where it was put.
    if (m_frozen)
        return;
    m_drain->setStartValue(m_fraction);
    m_drain->setEndValue(0.0);
    // The duration is in milliseconds, so a limit of 20 gives 20000. A negative limit counts as
    // zero, which empties the bar at once.
    m_drain->setDuration(int(qMax<qint64>(m_seconds, 0) * 1000));
    m_drain->start();
}

void QuestionLinearProcess::onCancel(double fraction)
{
    m_frozen = true;
    m_drain->stop();
    m_fraction = fraction;
    m_bar->update();
}

} // namespace tovra::daily_challenge
