/*
 * Builds a text field out of a header, a line edit and an error line, with an optional leading
 * icon and an eye that unmasks a password. Arguments, validity and masking are the state, and
 * render() writes them to the child widgets, so the handlers change a member and call it. The
 * validator runs when the line edit loses the focus with text in it, and gaining the focus again
 * clears the error. Typed text goes out through the onChanged and onSubmitted callbacks.
 */
#include "widgets/inputs/rounded_text_form_field.h"

#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/inputs/focus_once_shown.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace tovra {

namespace {
constexpr int kFieldIcon = 20;
const QColor kFieldHintGrey(0xB6, 0xBE, 0xC9);

QIcon fieldTinted(const QIcon &icon, const QColor &color)
{
    if (icon.isNull())
        return icon;
    QPixmap pixmap = icon.pixmap(kFieldIcon, kFieldIcon);
    QPainter painter(&pixmap);
    // Keeps the icon's alpha and replaces its colour, so the shape stays.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    return QIcon(pixmap);
}

QIcon fieldEyeIcon(bool crossed)
{
    QPixmap pixmap(kFieldIcon * 2, kFieldIcon * 2);
    // Forty real pixels stand for 20 logical ones, so the drawing below uses coordinates from 0 to
    // 20 and stays sharp on dense screens.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ctl::unselectedControlColor(), 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath eye;
    // Two curves between the corners (2, 10) and (18, 10), bent up and then down, close the eye
    // around the pupil at (10, 10).
    eye.moveTo(2, 10);
    eye.quadTo(10, 2, 18, 10);
    eye.quadTo(10, 18, 2, 10);
    painter.drawPath(eye);
    painter.drawEllipse(QPointF(10, 10), 2.6, 2.6);
    if (crossed)
        painter.drawLine(QPointF(3, 17), QPointF(17, 3));
    painter.end();
    return QIcon(pixmap);
}

Qt::InputMethodHints fieldHints(RoundedTextFormField::KeyboardType type, bool autocorrect)
{
    // Starting hints; the keyboard type adds its own to them, so turning autocorrect off holds
    // whatever the type.
    Qt::InputMethodHints hints = autocorrect ? Qt::ImhNone : Qt::ImhNoPredictiveText;
    switch (type) {
    case RoundedTextFormField::KeyboardType::emailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case RoundedTextFormField::KeyboardType::number:
        hints |= Qt::ImhDigitsOnly;
        break;
    case RoundedTextFormField::KeyboardType::phone:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case RoundedTextFormField::KeyboardType::visiblePassword:
        hints |= Qt::ImhSensitiveData;
        break;
    case RoundedTextFormField::KeyboardType::text:
        break;
    }
    return hints;
}
} // namespace

RoundedTextFormField::RoundedTextFormField(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_passwordWisible(m_args.obscureText)
    , m_header(new QLabel(this))
    , m_edit(new QLineEdit(this))
    , m_error(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    // 8 pixels on a screen 812 high, in proportion on others: 406 gives 4.
    column->addSpacing(static_cast<int>(std::round(SizeConfig::screenHeight() * 8 / 812)));
    column->addWidget(m_edit);
    column->addSpacing(4);
    column->addWidget(m_error);

    m_error->setWordWrap(true);
    m_error->setFont(ctl::bodyMedium());
    m_error->setMaximumHeight(QFontMetrics(ctl::bodyMedium()).lineSpacing() * 2);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, ctl::errorColor());
    m_error->setPalette(errorPalette);

    m_edit->setFont(ctl::titleSmall());
    m_edit->setInputMethodHints(fieldHints(m_args.keyboardType, m_args.autocorrect));
    const int vertical = static_cast<int>(std::round(SizeConfig::verticalPadding() * 1.2));
    m_edit->setTextMargins(0, vertical, 0, vertical);
    // Focus changes of the line edit drive the validation, and they are seen through this filter.
    m_edit->installEventFilter(this);
    if (!m_args.prefixIcon.isNull())
        m_prefix = m_edit->addAction(m_args.prefixIcon, QLineEdit::LeadingPosition);
    if (m_args.obscureText) {
        m_eye = m_edit->addAction(fieldEyeIcon(false), QLineEdit::TrailingPosition);
        connect(m_eye, &QAction::triggered, this, [this] { toggleEye(); });
    }
    // Set before textChanged is connected, so the initial text does not reach onChanged.
    if (!m_args.initialValue.isEmpty())
        m_edit->setText(m_args.initialValue);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_args.onChanged)
            m_args.onChanged(text);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_args.onSubmitted)
            m_args.onSubmitted(m_edit->text());
    });
    if (m_args.autofocus)
        focusOnceShown(m_edit);
    render();
}

void RoundedTextFormField::setArgs(Args args)
{
    // Both comparisons need the old arguments, so they come before the move.
    const bool showErrorChanged = args.isShowTextError != m_args.isShowTextError;
    const bool initialChanged = args.initialValue != m_args.initialValue;
    m_args = std::move(args);
    // Validity follows the flag just when the flag changes; otherwise an update of the hint, say,
    // would wipe out the validator's last verdict.
    if (showErrorChanged)
        m_valid = !m_args.isShowTextError;
    if (initialChanged) {
        // Replaces what was typed, and onChanged of the new arguments hears of it if the text
        // differs.
        m_edit->setText(m_args.initialValue);
        m_edit->setCursorPosition(static_cast<int>(m_args.initialValue.size()));
    }
    render();
}

QString RoundedTextFormField::text() const
{
    return m_edit->text();
}

bool RoundedTextFormField::isErrorShown() const
{
    // Asks about the label's own flag: isVisible() would be false as long as the window is not
    // shown.
    return !m_error->isHidden();
}

void RoundedTextFormField::toggleEye()
{
    if (!m_eye)
        return;
    m_passwordWisible = !m_passwordWisible;
    render();
}

bool RoundedTextFormField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn)
            onFocusChanged(true);
        else if (event->type() == QEvent::FocusOut)
            onFocusChanged(false);
    }
    return QWidget::eventFilter(watched, event);
}

void RoundedTextFormField::onFocusChanged(bool hasFocus)
{
    // An empty field is not judged: an error showing stays, and none appears.
    if (m_edit->text().isEmpty())
        return;
    if (hasFocus) {
        if (!m_valid) {
            m_valid = true;
            render();
        }
        return;
    }
    const bool valid = m_args.validator ? m_args.validator(m_edit->text()) : true;
    if (valid != m_valid) {
        m_valid = valid;
        render();
    }
}

void RoundedTextFormField::render()
{
    m_header->setText(m_args.header);
    m_header->setFont(m_args.headerStyle.value_or(ctl::titleSmall()));
    m_edit->setPlaceholderText(m_args.hint);
    // m_passwordWisible is true while the text is masked, and starts so when obscureText is set;
    // the eye is crossed out once the text is readable.
    m_edit->setEchoMode(m_passwordWisible ? QLineEdit::Password : QLineEdit::Normal);
    if (m_eye)
        m_eye->setIcon(fieldEyeIcon(!m_passwordWisible));
    // Tinted afresh from the argument's icon, so going back to valid restores its own colours.
    if (m_prefix)
        m_prefix->setIcon(m_valid ? m_args.prefixIcon
                                  : fieldTinted(m_args.prefixIcon, ctl::errorColor()));
    const QColor border = m_valid ? ctl::dividerColor() : ctl::errorColor();
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; background: %2;"
                       " padding-left: 4px; padding-right: 4px; color: %3; }"
                       " QLineEdit:focus { border-color: %4; }")
            .arg(border.name(), ctl::scaffoldBackgroundColor().name(), ctl::textColor().name(),
                 m_valid ? ctl::primaryColor().name() : ctl::errorColor().name()));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, kFieldHintGrey);
    m_edit->setPalette(palette);
    m_error->setText(m_args.errorText);
    m_error->setVisible(!m_valid);
}

} // namespace tovra
