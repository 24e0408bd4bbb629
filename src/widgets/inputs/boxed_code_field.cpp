/*
 * Shows a six-digit code as a row of boxes while an off-screen line edit holds the text and takes
 * the keys. The line edit is the sole store of the text: its changes repaint the boxes and are
 * passed on as textChanged, and paintEvent() reads the text back from it. Focus given to this
 * widget lands on the line edit through the proxy. Box sizes come from cellRect(), which starts
 * from the full-page size and shrinks it to the present width.
 */
#include "widgets/inputs/boxed_code_field.h"

#include "shared/layout/size_config.h"
#include "widgets/theme/theme_model.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cmath>

namespace tovra {

namespace {

constexpr double kCornerRadius = 8;

QColor tinted(QColor color)
{
    color.setAlphaF(0.08f);
    return color;
}

} // namespace

BoxedCodeField::BoxedCodeField(QWidget *parent) : QWidget(parent), m_field(new QLineEdit(this))
{
    m_field->setMaxLength(kLength);
    m_field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(kLength)), m_field));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The field only takes the keys; the boxes show what was typed.
    m_field->setGeometry(-1000, -1000, 10, 10);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        update();
        Q_EMIT textChanged(text);
    });
    connect(m_field, &QLineEdit::cursorPositionChanged, this, [this] { update(); });
    setFocusProxy(m_field);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString BoxedCodeField::text() const
{
    return m_field->text();
}

void BoxedCodeField::setText(const QString &text)
{
    m_field->setText(text);
    update();
}

void BoxedCodeField::setError(bool error)
{
    if (m_error == error)
        return;
    m_error = error;
    update();
}

void BoxedCodeField::focusInput()
{
    // Gaining the focus changes no text, so the repaint that lights the next box is asked for
    // here.
    m_field->setFocus();
    update();
}

void BoxedCodeField::clearFocusInput()
{
    m_field->clearFocus();
    update();
}

double BoxedCodeField::cellSide()
{
    // With a screen of 360 and a padding of 16 this is (360 - 112) / 6, about 41.3; a screen
    // narrower than its paddings gives 0.
    return std::max(0.0, (SizeConfig::screenWidth() - 7 * SizeConfig::horizontalPadding()) / 6);
}

QRectF BoxedCodeField::cellRect(int index) const
{
    const double gap = SizeConfig::horizontalPadding();
    // Six boxes share what the five gaps leave: at width 300 and gap 16, (300 - 80) / 6 is about
    // 36.7, taken over a larger full-page side.
    const double side =
        std::max(0.0, std::min(cellSide(), (width() - (kLength - 1) * gap) / kLength));
    const double row = kLength * side + (kLength - 1) * gap;
    const double left = (width() - row) / 2;
    return {left + index * (side + gap), 0, side, side};
}

QSize BoxedCodeField::sizeHint() const
{
    const double side = cellSide();
    return {int(kLength * side + (kLength - 1) * SizeConfig::horizontalPadding()),
            int(std::ceil(side)) + 1};
}

QSize BoxedCodeField::minimumSizeHint() const
{
    // Boxes still wide enough for a digit.
    constexpr double kSmallestSide = 28;
    return {int(kLength * kSmallestSide + (kLength - 1) * SizeConfig::horizontalPadding()),
            sizeHint().height()};
}

void BoxedCodeField::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeModel::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString typed = m_field->text();
    // The box after the last digit is the one to fill next; with six typed this is 6, which
    // matches no box.
    const int current = m_field->hasFocus() ? int(typed.size()) : -1;
    QFont digits = theme.displayLarge.font();
    p.setFont(digits);
    for (int i = 0; i < kLength; ++i) {
        // Half a pixel in, so the one-pixel border falls on whole pixels and inside the box.
        const QRectF cell = cellRect(i).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool active = i < typed.size() || i == current;
        QColor border = theme.dividerColor;
        QColor fill = theme.scaffoldBackgroundColor;
        if (m_error) {
            border = theme.errorColor;
            fill = tinted(theme.errorColor);
        } else if (active) {
            border = theme.primaryColor;
            fill = tinted(theme.primaryColor);
        }
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(cell, kCornerRadius, kCornerRadius);
        if (i < typed.size()) {
            p.setPen(theme.displayLarge.color);
            p.drawText(cell, Qt::AlignCenter, typed.mid(i, 1));
        }
    }
}

void BoxedCodeField::mousePressEvent(QMouseEvent *event)
{
    focusInput();
    // Taken here: pages that drop the focus on a tap outside their fields must not see it.
    event->accept();
}

} // namespace tovra
