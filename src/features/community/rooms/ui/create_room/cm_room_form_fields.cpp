/*
 * Builds the styled text inputs of the room form. Each input hands the user's whole text to a
 * callback on every accepted edit, so it needs no submit step. The text area and the experience
 * field also correct their editor in place when an edit breaks their rule, and do so with its
 * signals blocked.
 */
#include "features/community/rooms/ui/create_room/cm_room_form_fields.h"

#include "core/i18n.h"
#include "features/community/rooms/ui/create_room/cm_create_room_bloc.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// The type name becomes the style-sheet selector, so the border and padding reach that widget
// class and not unrelated child widgets.
QString roomFieldOutline(const char *type)
{
    return QStringLiteral("%1 { border: 1px solid %2; border-radius: 8px; padding: 8px 12px;"
                          " background: white; color: %3; font-size: 14px; }")
        .arg(QLatin1String(type), QColor(colors::kTabLine).name(),
             QColor(colors::kRoomDark).name());
}

} // namespace

QLineEdit *cmRoomLineField(const QString &text, const QString &hint,
                           std::function<void(const QString &)> onChanged, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(40);
    field->setStyleSheet(roomFieldOutline("QLineEdit"));
    // textEdited fires for typing but not for setText(), so filling the field from code reports
    // nothing. The callback is called without a check and must hold a function.
    QObject::connect(
        field, &QLineEdit::textEdited, field,
        [onChanged = std::move(onChanged)](const QString &value) { onChanged(value); });
    return field;
}

CmRoomTextArea::CmRoomTextArea(const QString &text, const QString &hint, int lines, int maxLength,
                               std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QPlainTextEdit(text, this))
    , m_counter(new QLabel(this))
    , m_maxLength(maxLength)
    , m_onChanged(std::move(onChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_edit->setPlaceholderText(hint);
    m_edit->setStyleSheet(roomFieldOutline("QPlainTextEdit"));
    // The height follows from the line count: 3 lines give 20 * 3 + 18 = 78 pixels.
    m_edit->setFixedHeight(20 * lines + 18);
    column->addWidget(m_edit);
    m_counter->setAlignment(Qt::AlignRight);
    m_counter->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kHint)}.styleSheet());
    column->addWidget(m_counter);
    m_counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(m_maxLength));
    // The initial text was set before this connection, so building the area does not call the
    // callback.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { onEdited(); });
}

QString CmRoomTextArea::text() const
{
    return m_edit->toPlainText();
}

// setPlainText() emits textChanged, so the text passes through onEdited(), which cuts it, updates
// the counter and reports it.
void CmRoomTextArea::setText(const QString &text)
{
    m_edit->setPlainText(text);
}

void CmRoomTextArea::onEdited()
{
    QString value = m_edit->toPlainText();
    // Keeps the front of the text: with a limit of 5, "abcdefg" becomes "abcde" and the counter
    // reads 5/5. The blocker stops setPlainText() from entering this method again, and the cursor
    // is moved because replacing the text sends it back to the start.
    if (value.size() > m_maxLength) {
        value.truncate(m_maxLength);
        const QSignalBlocker quiet(m_edit);
        m_edit->setPlainText(value);
        m_edit->moveCursor(QTextCursor::End);
    }
    m_counter->setText(QStringLiteral("%1/%2").arg(value.size()).arg(m_maxLength));
    if (m_onChanged)
        m_onChanged(value);
}

CmRoomExperienceField::CmRoomExperienceField(const QString &text,
                                             std::function<void(const QString &)> onChanged,
                                             QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(text, this)), m_accepted(text)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_edit->setObjectName(QStringLiteral("CmRoomExperience"));
    m_edit->setPlaceholderText(i18n(QStringLiteral("cm_room_experience_hint")));
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    m_edit->setMinimumHeight(40);
    m_edit->setStyleSheet(roomFieldOutline("QLineEdit"));
    m_edit->setCursorPosition(text.size());
    row->addWidget(m_edit, 1);
    auto *suffix = new QLabel(i18n(QStringLiteral("cm_room_years")), this);
    suffix->setStyleSheet(TextStyle{14, 400, 20, QColor(colors::kMuted)}.styleSheet());
    row->addWidget(suffix);
    connect(m_edit, &QLineEdit::textEdited, this,
            [this, onChanged = std::move(onChanged)](const QString &value) {
                // A refused edit puts back m_accepted, the last text that passed, and leaves the
                // callback uncalled.
                const std::optional<QString> filtered = cmFilterExperience(value);
                const QSignalBlocker quiet(m_edit);
                if (!filtered) {
                    m_edit->setText(m_accepted);
                    return;
                }
                // The filter may return something other than what was typed, such as "7" for "07",
                // so its result is both stored and written back before it is reported.
                m_accepted = *filtered;
                m_edit->setText(m_accepted);
                m_edit->setCursorPosition(m_accepted.size());
                onChanged(m_accepted);
            });
}

} // namespace tovra::community
