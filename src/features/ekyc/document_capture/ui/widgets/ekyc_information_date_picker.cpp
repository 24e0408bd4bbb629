/*
 * Shows a date in a field that can't be typed in and changes it through a picker supplied by the
 * host. A tap runs openPicker(), which launches pick(); that awaits the picker, stores the date,
 * updates the text and reports it. m_date is the current value, while m_args.value only seeds it.
 */
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_date_picker.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_text_field.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace tovra::ekyc {

namespace {

// 5 March 2024 becomes 05/03/2024; no date gives an empty field.
QString ekycDateText(const std::optional<QDate> &date)
{
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

EkycInformationDatePicker::EkycInformationDatePicker(Args args, QWidget *parent)
    : TapArea({}, parent), m_args(std::move(args)), m_date(m_args.value)
{
    const ThemeData &theme = ThemeModel::current();
    setOnTap([this] { openPicker(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *label = new QLabel(m_args.label, this);
    label->setStyleSheet(theme.titleSmall.styleSheet());
    column->addWidget(label);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("ekycField"));
    m_frame->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(m_frame);
    row->setContentsMargins(12, 10, 12, 10);
    m_edit = new QLineEdit(ekycDateText(m_date), m_frame);
    m_edit->setFrame(false);
    m_edit->setReadOnly(true);
    m_edit->setFocusPolicy(Qt::NoFocus);
    // Taps on the text reach this control.
    m_edit->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_edit->setStyleSheet(theme.bodyLarge.styleSheet() +
                          QStringLiteral("QLineEdit { background: transparent; }"));
    row->addWidget(m_edit, 1);
    auto *icon = new QLabel(m_frame);
    icon->setPixmap(QIcon(assetsDir() + QStringLiteral("/ekyc/calendar.svg")).pixmap(20, 20));
    row->addWidget(icon);
    column->addWidget(m_frame);
    setError(m_args.error);
    // Reports the starting value too, even when there is none. This runs inside the constructor,
    // so the callback can't yet rely on a pointer to the finished control.
    if (m_args.onChanged)
        m_args.onChanged(m_date);
}

void EkycInformationDatePicker::setError(bool error)
{
    m_frame->setStyleSheet(ekycInformationFieldStyle(error));
}

QString EkycInformationDatePicker::text() const
{
    return m_edit->text();
}

void EkycInformationDatePicker::openPicker()
{
    launch(this, pick());
}

QCoro::Task<> EkycInformationDatePicker::pick()
{
    if (!m_args.openPicker)
        co_return;
    // The control may be destroyed while the picker is open, so this is tested after the wait
    // before members are used.
    const QPointer<EkycInformationDatePicker> self(this);
    // The copy keeps the function and its captures alive in the coroutine's frame during the wait.
    const OpenPicker open = m_args.openPicker;
    // The picker starts at the current date value, or at today when none is set.
    auto picking = open(m_date.value_or(QDate::currentDate()));
    const std::optional<QDate> chosen = co_await std::move(picking);
    // Closing without a choice keeps the old date and doesn't call the host.
    if (!self || !chosen)
        co_return;
    m_date = chosen;
    m_edit->setText(ekycDateText(m_date));
    if (m_args.onChanged)
        m_args.onChanged(m_date);
}

} // namespace tovra::ekyc
