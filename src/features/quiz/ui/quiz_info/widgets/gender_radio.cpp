/*
 * Shows two options with hand-painted dots and holds the choice in m_selected. A tap passes the
 * lock check, stores the value, redraws both dots through render() and then reports it. A
 * completed identity check sets the value in the constructor and reports it from the event loop
 * instead. Options are matched to the enum by position, so their order in m_options matters.
 */
#include "features/quiz/ui/quiz_info/widgets/gender_radio.h"

#include "core/i18n.h"
#include "features/quiz/ui/quiz_info/widgets/info_input_title.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::quiz {

namespace {

/// A ringed circle with a dot; its colours move over 300 ms.
class RadioDot final : public QWidget
{
public:
    // The dot ignores the mouse so that a press on it reaches the surrounding option. Each
    // animation step stores its value in m_progress and repaints.
    explicit RadioDot(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(20, 20);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(300);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_progress = value.toDouble();
            update();
        });
    }
    // The fade starts from the current progress, so a change in mid-fade does not jump: deselected
    // at 0.4, it runs from 0.4 down to 0.
    void setLook(bool selected, bool editable)
    {
        m_editable = editable;
        m_fade->stop();
        m_fade->setStartValue(m_progress);
        m_fade->setEndValue(selected ? 1.0 : 0.0);
        m_fade->start();
        // Needed when only the editable state changes, since the colour then differs although the
        // progress does not move.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor on =
            m_editable ? ThemeModel::current().primaryColor : QColor(palette::kTextGrey);
        const QColor off(palette::kBorderGrey);
        // Blends each channel linearly by m_progress: from 1.0 to 0.2 at progress 0.5 gives 0.6.
        const auto mix = [this](const QColor &a, const QColor &b) {
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * m_progress,
                                    a.greenF() + (b.greenF() - a.greenF()) * m_progress,
                                    a.blueF() + (b.blueF() - a.blueF()) * m_progress);
        };
        painter.setPen(QPen(mix(off, on), 2));
        painter.setBrush(Qt::white);
        // The 2 px pen is centred on the outline, so an inset of 1 keeps the ring within the 20 px
        // widget.
        painter.drawEllipse(QRectF(1, 1, 18, 18));
        painter.setPen(Qt::NoPen);
        // The inner dot is drawn at any progress; at 0 it is white on white and so can't be seen.
        painter.setBrush(mix(QColor(Qt::white), on));
        painter.drawEllipse(QRectF(5, 5, 10, 10));
    }

private:
    QVariantAnimation *m_fade = nullptr;
    double m_progress = 0;
    bool m_editable = true;
};

} // namespace

GenderRadio::GenderRadio(std::function<void(Gender)> onChange,
                         const std::optional<account::UserBackend> &userBackend, QWidget *parent)
    : QWidget(parent), m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("GenderRadio"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_title = new InfoInputTitle(i18n(QStringLiteral("Gender")), false, this);
    column->addWidget(m_title);
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    // The order must match the enum values, male 0 and female 1, because render() compares the
    // selected value with the option's index.
    for (const auto &[gender, key] :
         {std::pair{Gender::male, "Male"}, std::pair{Gender::female, "Female"}}) {
        const Gender value = gender;
        auto *option = new TapArea([this, value] { tapOption(value); }, this);
        option->setObjectName(value == Gender::male ? QStringLiteral("quizGenderMale")
                                                    : QStringLiteral("quizGenderFemale"));
        option->setCursor(Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(option);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(8);
        // The dot has to be created before the label: render() takes the option's first child
        // widget and expects it to be the dot.
        line->addWidget(new RadioDot(option));
        auto *label = new QLabel(i18n(QLatin1String(key)), option);
        label->setFont(ThemeModel::current().bodyLarge.font());
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label);
        m_options.append(option);
        row->addWidget(option);
    }
    row->addStretch(1);
    column->addLayout(row);

    // An empty gender leaves the field editable even after a completed check.
    if (userBackend && userBackend->ekycStatus == account::EkycStatus::complete &&
        !userBackend->gender.isEmpty()) {
        m_editable = false;
        m_selected = userBackend->gender == QStringLiteral("Nữ") ? Gender::female : Gender::male;
        const Gender locked = *m_selected;
        // Deferred because the owner's callback uses its pointer to this widget, which is not
        // assigned until this constructor returns. The call is dropped if the widget is destroyed
        // first.
        QTimer::singleShot(0, this, [this, locked] {
            if (m_onChange)
                m_onChange(locked);
        });
    }
    render();
}

// Tapping the option already selected reports it again. m_selected is set before the callback,
// since the owner reads selected() there.
void GenderRadio::tapOption(Gender gender)
{
    if (!m_editable)
        return;
    m_selected = gender;
    render();
    if (m_onChange)
        m_onChange(gender);
}

void GenderRadio::setError(bool error)
{
    m_title->setError(error);
}

void GenderRadio::render()
{
    for (int i = 0; i < m_options.size(); ++i) {
        auto *dot = m_options[i]->findChild<QWidget *>();
        // RadioDot has no Q_OBJECT, so Qt's own casts can't tell it from a plain QWidget;
        // dynamic_cast can. Another kind of widget is skipped without a message.
        if (auto *radio = dynamic_cast<RadioDot *>(dot))
            radio->setLook(m_selected && int(*m_selected) == i, m_editable);
    }
}

} // namespace tovra::quiz
