/*
 * Edits a list name inside a bordered box, with a counter, a clear button and an error line. The
 * look is derived from the input in one place, render(), which runs once at construction, after
 * each text change and when the input gains or loses focus. Owners read the text and its validity
 * from the field itself and follow changes through textChanged.
 */
#include "features/watch_list_v2/ui/watch_list_name_field.h"

#include "core/i18n.h"
#include "features/watch_list_v2/domain/watch_list_rules.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::watch_list_v2 {

WatchListNameField::WatchListNameField(const QString &name, QWidget *parent) : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("watchListNameBox"));
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(12, 4, 8, 4);
    m_input = new QLineEdit(initialWatchListName(name));
    m_input->setObjectName(QStringLiteral("watchListName"));
    m_input->setMaxLength(kWatchListNameLength);
    m_input->setFrame(false);
    // The border colour depends on focus, and QLineEdit has no focus signal, so its focus events
    // are watched here.
    m_input->installEventFilter(this);
    m_counter = new QLabel;
    m_counter->setStyleSheet(QStringLiteral("color: %1;").arg(theme.disabledColor.name()));
    auto *clear = new QToolButton;
    clear->setObjectName(QStringLiteral("watchListNameClear"));
    clear->setText(QStringLiteral("✕"));
    clear->setAutoRaise(true);
    connect(clear, &QToolButton::clicked, m_input, &QLineEdit::clear);
    row->addWidget(m_input, 1);
    row->addWidget(m_counter);
    row->addWidget(clear);
    column->addWidget(m_box);

    m_error = new QLabel(i18n(QStringLiteral("watch_list_name_error")));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(theme.errorColor.name()));
    column->addWidget(m_error);

    // The field is drawn before the signal goes out, so a listener that asks for the counter or
    // the error gets values for the new text.
    connect(m_input, &QLineEdit::textChanged, this, [this] {
        render();
        Q_EMIT textChanged();
    });
    // The starting name was set before the connection above existed, so the first look has to be
    // drawn by hand.
    render();
}

QString WatchListNameField::text() const
{
    return m_input->text();
}

QString WatchListNameField::counterText() const
{
    return m_counter->text();
}

bool WatchListNameField::showsError() const
{
    // Asks for the explicit hidden flag, not isVisible(), which would be false as long as the
    // field's window is not shown.
    return !m_error->isHidden();
}

bool WatchListNameField::isAcceptable() const
{
    return !text().isEmpty() && !hasSpecialCharacter(text());
}

bool WatchListNameField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        render();
    // The event is passed on, so the input still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void WatchListNameField::render()
{
    const QString name = m_input->text();
    // With a limit of 30, the name "abc" shows "(3/30)".
    m_counter->setText(QStringLiteral("(%1/%2)").arg(name.size()).arg(kWatchListNameLength));
    const bool error = hasSpecialCharacter(name);
    m_error->setVisible(error);
    const ThemeData &theme = ThemeModel::current();
    // The error colour wins over the focus colour, so a focused field with a bad character keeps
    // the error border.
    const QColor border = error                 ? theme.errorColor
                          : m_input->hasFocus() ? theme.primaryColor
                                                : theme.unselectedWidgetColor;
    m_box->setStyleSheet(QStringLiteral("#watchListNameBox { border: 1px solid %1;"
                                        " border-radius: 8px; }")
                             .arg(border.name()));
}

} // namespace tovra::watch_list_v2
