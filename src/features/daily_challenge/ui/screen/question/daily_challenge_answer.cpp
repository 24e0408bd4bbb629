/*
 * Lists the question's options and highlights the one tapped. The options are read from the
 * cubit's state once, in the constructor, and each becomes an AnswerOption. A tap runs tapOption,
 * which tells the cubit, replaces the list's own selection and lets renderSelection switch the
 * options, which then fade and repaint themselves. Options are told apart by their text alone, so
 * two with equal text would light up together.
 */
#include "features/daily_challenge/ui/screen/question/daily_challenge_answer.h"

#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::daily_challenge {

namespace {

/// One option: a ring and the text; the selected one's ring turns blue and its fill pale blue
/// over 300 ms.
class AnswerOption final : public TapArea
{
public:
    AnswerOption(const QString &text, std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("challengeAnswerOption"));
        // renderSelection reads the option's text back from this property, so the name must match
        // there.
        setProperty("option", text);
        setCursor(Qt::PointingHandCursor);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 14, 16, 14);
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setFont(kChallengeBody.font());
        // Lets clicks on the text through to the option, so its whole surface can be tapped.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label);
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(300);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_progress = value.toDouble();
            update();
        });
    }

    // Fades from the present progress and not from an end point, so a change in mid-fade does not
    // jump: switched off at 0.4, it runs from 0.4 to 0, again over 300 ms. The early return keeps
    // a running fade from restarting when the state is the same.
    void setActive(bool active)
    {
        if (active == m_active)
            return;
        m_active = active;
        m_fade->stop();
        m_fade->setStartValue(m_progress);
        m_fade->setEndValue(active ? 1.0 : 0.0);
        m_fade->start();
    }
    [[nodiscard]] bool active() const { return m_active; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 1.5 pen, 0.75, falls outside the path; the inset of 1 keeps it from being
        // cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath path;
        path.addRoundedRect(box, 12, 12);
        // Blends channel by channel: from 0.2 to 0.8 at progress 0.5 gives 0.5. Alpha is not
        // carried over, so the result is opaque.
        const auto mix = [this](QRgb from, QRgb to) {
            const QColor a(from), b(to);
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * m_progress,
                                    a.greenF() + (b.greenF() - a.greenF()) * m_progress,
                                    a.blueF() + (b.blueF() - a.blueF()) * m_progress);
        };
        painter.fillPath(path, mix(palette::kPageTint, palette::kSelectedFill));
        QLinearGradient ring(box.topLeft(), box.topRight());
        // At progress 0 both stops have the border colour, so the gradient shows only as the
        // option becomes active.
        ring.setColorAt(0, mix(palette::kChipBorder, palette::kTimeFillStart));
        ring.setColorAt(1, mix(palette::kChipBorder, palette::kTimeFillEnd));
        painter.setPen(QPen(QBrush(ring), 1.5));
        painter.drawPath(path);
    }

private:
    QVariantAnimation *m_fade = nullptr;
    double m_progress = 0;
    bool m_active = false;
};

} // namespace

DailyChallengeAnswer::DailyChallengeAnswer(ChallengeQuestionCubit &question, QWidget *parent)
    : QWidget(parent), m_question(question)
{
    setObjectName(QStringLiteral("DailyChallengeAnswer"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Without a question the list is empty and only the room at the bottom is added.
    const QStringList options =
        m_question.state().question ? m_question.state().question->answers : QStringList();
    for (const QString &option : options)
        column->addWidget(new AnswerOption(
            option, [this, option] { tapOption(option); }, this));
    // Room under the last option for the floating button.
    column->addSpacing(88);
}

// The highlight follows the list's own selection and is not read back from the cubit, so it shows
// the tap whatever state the cubit ends up in.
void DailyChallengeAnswer::tapOption(const QString &option)
{
    m_question.chooseAnswer(option);
    m_selection = {option};
    renderSelection();
}

void DailyChallengeAnswer::renderSelection()
{
    // The children include the layout, which the cast skips. It is a dynamic_cast because
    // AnswerOption has no Q_OBJECT, which qobject_cast needs.
    for (QObject *child : children())
        if (auto *option = dynamic_cast<AnswerOption *>(child))
            option->setActive(isActive(option->property("option").toString()));
}

} // namespace tovra::daily_challenge
