/*
 * Paints a rounded box by hand and leaves its text to a child label. Everything that varies sits
 * in m_args; setArgs replaces it as a whole, updates the tap action, label and margins, and asks
 * for a repaint. paintEvent then reads the selection and arrow from m_args, so a change has to go
 * through setArgs to show.
 */
#include "features/quiz/ui/quiz_info/widgets/choose_button.h"

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tovra::quiz {

ChooseButton::ChooseButton(Args args, QWidget *parent) : TapArea({}, parent)
{
    setObjectName(QStringLiteral("ChooseButton"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    auto *row = new QHBoxLayout(this);
    // m_args still holds its defaults here; setArgs at the end of the constructor sets the final
    // margins.
    row->setContentsMargins(16, 12, m_args.arrow ? 36 : 16, 12);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setFont(ThemeModel::current().bodyLarge.font());
    // Lets a press on the text fall through to the button, which handles the tap.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_label, 1);
    setArgs(std::move(args));
}

void ChooseButton::setArgs(Args args)
{
    m_args = std::move(args);
    setOnTap(m_args.onTap);
    m_label->setText(m_args.text);
    const QColor color = m_args.textColor.value_or(QColor(palette::kTextGrey));
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    layout()->setContentsMargins(16, 12, m_args.arrow ? 36 : 16, 12);
    update();
}

void ChooseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ThemeModel::current().primaryColor;
    QPainterPath box;
    // The half-pixel inset centres the 1 px border on whole pixels and keeps it inside the widget.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setPen(QPen(m_args.selected ? primary : QColor(palette::kBorder), 1));
    painter.setBrush(m_args.selected ? QColor(palette::kSelectedFill) : QColor(palette::kWhite));
    painter.drawPath(box);
    if (m_args.arrow) {
        // The arrow fits in the 36 px right margin: at width 300 it spans x 275 to 285, while the
        // text ends at 264.
        const QPointF centre(width() - 20, height() / 2.0);
        QPainterPath arrow;
        arrow.moveTo(centre + QPointF(-5, -2.5));
        arrow.lineTo(centre + QPointF(0, 2.5));
        arrow.lineTo(centre + QPointF(5, -2.5));
        painter.setPen(QPen(primary, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arrow);
    }
}

} // namespace tovra::quiz
