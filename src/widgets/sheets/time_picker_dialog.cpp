/*
 * Asks for an hour and a minute in a single editor above a cancel and an OK button. The editor
 * itself holds the choice: OK reads it when clicked and passes it to closeDialog, while cancel
 * passes nothing.
 */
#include "widgets/sheets/time_picker_dialog.h"

#include "core/i18n.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/dialogs/dialog_parts.h"
#include "widgets/theme/theme_model.h"

#include <QTimeEdit>
#include <QVBoxLayout>

namespace tovra {

TimePickerDialog::TimePickerDialog(QTime initialTime, QWidget *parent) : DialogCard(4, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 8);
    layout->setSpacing(16);
    // Rebuilt from hour and minute so that hidden seconds do not end up in the result: 09:41:27
    // starts as 09:41:00.
    m_time = new QTimeEdit(QTime(initialTime.hour(), initialTime.minute()), this);
    m_time->setDisplayFormat(QStringLiteral("HH : mm"));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setFont(TextStyle{32, 400, 40}.font());
    m_time->setMinimumHeight(64);
    layout->addWidget(m_time);

    m_cancel = DialogButton::textButton(i18n(QStringLiteral("cancel")), this);
    m_ok = DialogButton::textButton(i18n(QStringLiteral("ok")), this);
    addDialogButtonRow(layout, {m_cancel, m_ok});
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeDialog(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { closeDialog(m_time->time()); });
}

} // namespace tovra
