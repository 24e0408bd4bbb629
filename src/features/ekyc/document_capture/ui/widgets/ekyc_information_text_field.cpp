/*
 * Builds a labelled input whose rounded frame turns the error colour on demand. The constructor
 * lays out the label, an optional prefix and the line edit, then has setError draw the frame, and
 * only then connects the caller's callback. The date picker can share the look through the style
 * function, which finds its target by object name.
 */
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_text_field.h"

#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace tovra::ekyc {

// The rule matches only a widget named ekycField, so the border does not spread to child widgets.
// Colours are written as #AARRGGBB to keep their alpha: white becomes #ffffffff.
QString ekycInformationFieldStyle(bool error, bool disabled)
{
    const ThemeData &theme = ThemeModel::current();
    const QColor border = error ? theme.errorColor : theme.dividerColor;
    const QColor fill = disabled ? theme.dividerColor : QColor(Qt::white);
    return QStringLiteral("#ekycField { border: 1px solid %1; border-radius: 12px; "
                          "background: %2; }")
        .arg(border.name(QColor::HexArgb), fill.name(QColor::HexArgb));
}

EkycInformationTextField::EkycInformationTextField(Args args, QWidget *parent)
    : QWidget(parent), m_error(args.error)
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *label = new QLabel(args.label, this);
    label->setStyleSheet(theme.titleSmall.styleSheet());
    column->addWidget(label);

    m_frame = new QWidget(this);
    // Must equal the selector in ekycInformationFieldStyle, or the frame loses its border and
    // fill.
    m_frame->setObjectName(QStringLiteral("ekycField"));
    m_frame->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(m_frame);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(6);
    if (!args.prefix.isEmpty()) {
        auto *prefix = new QLabel(args.prefix, m_frame);
        prefix->setStyleSheet(theme.bodyLarge.styleSheet());
        row->addWidget(prefix);
    }
    m_edit = new QLineEdit(args.value, m_frame);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(args.placeholder);
    m_edit->setStyleSheet(theme.bodyLarge.styleSheet() +
                          QStringLiteral("QLineEdit { background: transparent; }"));
    if (args.numeric) {
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
        m_edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    }
    row->addWidget(m_edit, 1);
    column->addWidget(m_frame);
    setError(args.error);

    auto onChanged = std::move(args.onChanged);
    if (onChanged) {
        // Connected after the edit got its text, so the starting value does not arrive twice.
        connect(m_edit, &QLineEdit::textChanged, this, onChanged);
        // The host hears the starting value once, as from an edit.
        onChanged(args.value);
    }
}

void EkycInformationTextField::setError(bool error)
{
    m_error = error;
    m_frame->setStyleSheet(ekycInformationFieldStyle(error));
}

} // namespace tovra::ekyc
