/*
 * Draws one answer option by hand and hosts real input fields beneath it when the option asks for
 * them. Selection has two parts: a flag that switches at once, and a shown amount between 0 and 1
 * that an animation moves towards it. Painting reads both, while the expanding section follows the
 * flag with its own animation. Typed text is passed out through a callback, so the owner keeps the
 * values and supplies them again when the box is rebuilt.
 */
#include "features/ekyc/question/ui/answer_option_box.h"

#include "core/i18n.h"
#include "widgets/animation/expanded_section.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::ekyc {

namespace {

// Mixes the four channels, alpha included, in a straight line: a channel going from 0.2 to 0.6 is
// 0.4 at t = 0.5. At t = 0 the result is `from`, at t = 1 it is `to`.
QColor optionBlend(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// Height of the painted header in pixels; the layout margin, the tap area and the text and check
// positions are derived from it.
constexpr int kOptionHeader = 48;

} // namespace

AnswerOptionBox::AnswerOptionBox(Args args, QWidget *parent)
    : TapArea({}, parent), m_args(std::move(args))
{
    m_selected = m_args.selected;
    // A box created as selected starts fully shown, without a fade.
    m_shown = m_selected ? 1.0 : 0.0;
    setOnTap(m_args.onTap);
    // The text is drawn, not held by a label: name the box for whoever reads the screen.
    setAccessibleName(m_args.option);
    auto *layout = new QVBoxLayout(this);
    // The top margin keeps the fields below the header, which is painted and so takes no room in
    // the layout by itself.
    layout->setContentsMargins(16, headerHeight(), 16, 0);
    layout->setSpacing(0);
    const bool asksInputs = !m_args.inputNames.isEmpty();
    if (asksInputs) {
        auto *inputs = new QWidget();
        auto *column = new QVBoxLayout(inputs);
        column->setContentsMargins(0, 0, 0, 12);
        column->setSpacing(4);
        const TextStyle label = ThemeModel::current().bodySmall.withColor(QColor(palette::kSlate));
        for (int i = 0; i < m_args.inputNames.size(); ++i) {
            const QString name = m_args.inputNames.at(i);
            auto *title = new QLabel(i18n(QStringLiteral("questions.identify.") + name), inputs);
            title->setStyleSheet(label.styleSheet());
            column->addWidget(title);
            auto *edit = new QLineEdit(inputs);
            edit->setObjectName(QStringLiteral("input_") + name);
            edit->setPlaceholderText(i18n(QStringLiteral("ekyc_question_input_placeholder")));
            // Filled before the signal is connected; textEdited is in any case emitted for the
            // user's typing and not for setText, so restoring a value is not reported as input.
            edit->setText(m_args.inputText ? m_args.inputText(name) : QString());
            const bool last = i == m_args.inputNames.size() - 1;
            edit->setStyleSheet(
                last ? QStringLiteral("QLineEdit { border: none; background: transparent; padding: "
                                      "6px 0; font-size: 14px; }")
                     : QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid %1; "
                                      "background: transparent; padding: 6px 0; font-size: 14px; }")
                           .arg(palette::css(palette::kDividerDark)));
            // The name is captured by value because the loop variable is gone by the time the user
            // types.
            connect(edit, &QLineEdit::textEdited, this, [this, name](const QString &text) {
                if (m_args.onInput)
                    m_args.onInput(name, text);
            });
            column->addWidget(edit);
            m_fields.insert(name, edit);
        }
        m_section = new ExpandedSection(inputs, m_selected, 300, this);
        layout->addWidget(m_section);
    }
    m_fade = new QVariantAnimation(this);
    // With inputs the fade takes as long as the 300 given to the expanding section, so both end
    // together; a plain option changes faster.
    m_fade->setDuration(asksInputs ? 300 : 100);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        update();
    });
    setMinimumHeight(headerHeight());
}

int AnswerOptionBox::headerHeight() const
{
    return kOptionHeader;
}

void AnswerOptionBox::setSelected(bool selected)
{
    // Repeated calls with the same value must not restart the fade, since the owner may refresh
    // its boxes after any change.
    if (m_selected == selected)
        return;
    m_selected = selected;
    m_fade->stop();
    // Starts from the amount shown now, not from 0 or 1, so a change of mind midway does not jump:
    // deselecting at 0.4 fades from 0.4 to 0.
    m_fade->setStartValue(m_shown);
    m_fade->setEndValue(selected ? 1.0 : 0.0);
    m_fade->start();
    if (m_section)
        m_section->setExpand(selected);
}

bool AnswerOptionBox::acceptsTapAt(const QPoint &point) const
{
    return point.y() <= headerHeight();
}

void AnswerOptionBox::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeModel::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double borderWidth = 1.0 + 0.3 * m_shown;
    const QColor border = optionBlend(theme.dividerColor, theme.primaryColor, m_shown);
    // A stroke is centred on its path, so the box is inset by half the border width to keep it
    // inside the widget. Fully selected, the border is 1.3 wide and the inset 0.65.
    const QRectF box = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2,
                                               -borderWidth / 2);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 10, 10);

    // Font weight and text colour follow the flag and switch at once; border and check mark follow
    // the fade.
    const TextStyle style = m_selected
                                ? theme.bodyMedium.withWeight(700).withColor(theme.primaryColor)
                                : theme.bodyMedium.withColor(Qt::black);
    painter.setFont(style.font());
    painter.setPen(style.color);
    // Leaves 16 on the left and 48 more on the right for the check mark. At a width of 300 the
    // text spans 16 to 252 and the circle 264 to 284, so they do not overlap.
    const QRectF textBox(16, 0, width() - 16 - 48, headerHeight());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_args.option);

    if (m_shown > 0.01) {
        // The opacity applies to everything drawn after it, so the check mark must stay the last
        // thing painted.
        painter.setOpacity(m_shown);
        const QRectF circle(width() - 16 - 20, (headerHeight() - 20) / 2.0, 20, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primaryColor);
        painter.drawEllipse(circle);
        QPainterPath check;
        check.moveTo(circle.left() + 5.5, circle.center().y());
        check.lineTo(circle.left() + 8.8, circle.center().y() + 3.4);
        check.lineTo(circle.right() - 5, circle.top() + 6.5);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check);
    }
}

} // namespace tovra::ekyc
