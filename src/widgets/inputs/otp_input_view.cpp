/*
 * Shows how many digits of a six-digit code are typed as round cells, without showing the digits.
 * An off-screen line edit holds the text; its changes repaint the cells and are passed on as
 * textChanged. A request for the focus made while hidden is remembered in m_focusWhenShown and met
 * in showEvent(), and shake() moves the whole row through m_offset, which paintEvent() adds to the
 * cell centres.
 */
#include "widgets/inputs/otp_input_view.h"

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVariantAnimation>

namespace tovra {

OtpInputView::OtpInputView(QWidget *parent) : QWidget(parent), m_field(new QLineEdit(this))
{
    m_field->setMaxLength(6);
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), m_field));
    m_field->setEchoMode(QLineEdit::Password);
    // The field only takes the keys; the cells show the state.
    m_field->setGeometry(-1000, -1000, 10, 10);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        update();
        Q_EMIT textChanged(text);
    });
    setMinimumHeight(40);
    setFocusProxy(m_field);
}

QString OtpInputView::text() const
{
    return m_field->text();
}

void OtpInputView::setText(const QString &text)
{
    m_field->setText(text);
    update();
}

void OtpInputView::focusInput()
{
    // A hidden field cannot take the focus: the page asks while it is being built.
    m_focusWhenShown = !isVisible();
    m_field->setFocus();
}

void OtpInputView::clearFocusInput()
{
    // Withdraws a request still waiting for the show as well.
    m_focusWhenShown = false;
    m_field->clearFocus();
}

void OtpInputView::shake()
{
    if (!m_shake) {
        m_shake = new QVariantAnimation(this);
        m_shake->setDuration(800);
        m_shake->setStartValue(1.0);
        m_shake->setEndValue(0.0);
        m_shake->setEasingCurve(QEasingCurve::OutElastic);
        // The elastic curve overshoots its end, so the offset starts at 14 pixels and swings to
        // both sides before resting at 0.
        connect(m_shake, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { setOffset(14 * value.toDouble()); });
    }
    // start() does nothing on a running animation; stopping first begins a second shake anew.
    m_shake->stop();
    m_shake->start();
}

void OtpInputView::setOffset(double offset)
{
    m_offset = offset;
    update();
}

void OtpInputView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int filled = int(m_field->text().size());
    // At width 360 the margin is 60 and the span 240, so the centres lie 40 apart, from 80 to 280.
    const double margin = width() / 6.0;
    const double span = width() - 2 * margin;
    const QColor primary = ThemeModel::current().primaryColor;
    for (int i = 0; i < 6; ++i) {
        const QPointF centre(margin + span * (i + 0.5) / 6.0 + m_offset, height() / 2.0);
        p.setPen(QPen(filled == 6 || i < filled ? primary : QColor(palette::kBorderGrey), 1.5));
        p.setBrush(i < filled ? primary : QColor(palette::kBorderPale));
        p.drawEllipse(centre, 8, 8);
    }
}

void OtpInputView::mousePressEvent(QMouseEvent *)
{
    focusInput();
}

void OtpInputView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_focusWhenShown) {
        // Cleared so that a later show does not take the focus again.
        m_focusWhenShown = false;
        m_field->setFocus();
    }
}

} // namespace tovra
