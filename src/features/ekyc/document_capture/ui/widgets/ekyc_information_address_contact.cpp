/*
 * Edits a contact address through three dependent selectors and a free text line. A tap leads
 * through openSelector() to choose(), which awaits the host's picker, reports the choice to the
 * host, clears the levels below and schedules the next picker. The shown names live in
 * m_selectors, and render() derives from them which buttons are enabled. The host's values in
 * m_args are read only at construction; afterwards changes go out through the callbacks.
 */
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_address_contact.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_text_field.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace tovra::ekyc {

namespace {

constexpr int kEkycNextPickerDelayMs = 350;

} // namespace

// The error flag is read from m_args, as args has already been moved from; m_args is declared
// earlier and so is initialised first.
EkycInformationAddressContact::EkycInformationAddressContact(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_contactError(m_args.contactError)
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = new QLabel(i18n(QStringLiteral("contact_address")), this);
    heading->setStyleSheet(theme.titleSmall.styleSheet());
    column->addWidget(heading);

    const QString placeholders[3] = {i18n(QStringLiteral("ekyc_address_province")),
                                     i18n(QStringLiteral("ekyc_address_district")),
                                     i18n(QStringLiteral("ekyc_address_ward"))};
    // The order must match both the placeholders and the enum, since selectorOf() uses the level's
    // number as the index into m_selectors.
    const Level levels[3] = {Level::province, Level::district, Level::ward};
    for (int i = 0; i < 3; ++i) {
        Selector &selector = m_selectors[i];
        selector.placeholder = placeholders[i];
        const Place &value = field(levels[i]).value;
        selector.name = value ? value->name : QString();
        selector.error = field(levels[i]).error;
        selector.button = new QPushButton(this);
        selector.button->setObjectName(QStringLiteral("ekycField"));
        selector.button->setCursor(Qt::PointingHandCursor);
        selector.button->setMinimumHeight(44);
        // A QPushButton doesn't wrap its own text, so a label laid out inside it carries the name.
        // The label and the chevron ignore the mouse, which leaves the click to the button.
        auto *row = new QHBoxLayout(selector.button);
        row->setContentsMargins(12, 10, 12, 10);
        selector.text = new QLabel(selector.button);
        selector.text->setWordWrap(true);
        selector.text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(selector.text, 1);
        auto *chevron = new QLabel(QStringLiteral("⌄"), selector.button);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        chevron->setStyleSheet(theme.titleMedium.styleSheet());
        row->addWidget(chevron);
        // A copy for the lambda, which runs long after the loop has ended.
        const Level level = levels[i];
        connect(selector.button, &QPushButton::clicked, this,
                [this, level] { openSelector(level); });
        column->addWidget(selector.button);
    }

    m_contactFrame = new QWidget(this);
    m_contactFrame->setObjectName(QStringLiteral("ekycField"));
    m_contactFrame->setAttribute(Qt::WA_StyledBackground);
    auto *contactRow = new QHBoxLayout(m_contactFrame);
    contactRow->setContentsMargins(12, 10, 12, 10);
    m_contact = new QLineEdit(m_args.contact, m_contactFrame);
    m_contact->setObjectName(QStringLiteral("contactAddress"));
    m_contact->setFrame(false);
    m_contact->setPlaceholderText(i18n(QStringLiteral("ekyc_address_detail")));
    m_contact->setStyleSheet(theme.bodyLarge.styleSheet() +
                             QStringLiteral("QLineEdit { background: transparent; }"));
    m_contact->installEventFilter(this);
    contactRow->addWidget(m_contact);
    column->addWidget(m_contactFrame);
    // Connected after the edit received its initial text, so the host hears of later changes only.
    if (m_args.onContactChanged)
        connect(m_contact, &QLineEdit::textChanged, this, m_args.onContactChanged);
    render();
}

void EkycInformationAddressContact::setErrors(bool province, bool district, bool ward, bool contact)
{
    selectorOf(Level::province).error = province;
    selectorOf(Level::district).error = district;
    selectorOf(Level::ward).error = ward;
    m_contactError = contact;
    render();
}

QPushButton *EkycInformationAddressContact::selector(Level level) const
{
    return selectorOf(level).button;
}

QString EkycInformationAddressContact::selectorText(Level level) const
{
    return selectorOf(level).name;
}

void EkycInformationAddressContact::openSelector(Level level)
{
    // The timer in choose() also comes through here, without a click, so the disabled state has to
    // be checked in code.
    if (!selectorOf(level).button->isEnabled())
        return;
    launch(this, choose(level));
}

bool EkycInformationAddressContact::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_contact &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_contact->setPlaceholderText(event->type() == QEvent::FocusIn
                                          ? i18n(QStringLiteral("ekyc_address_detail_hint"))
                                          : i18n(QStringLiteral("ekyc_address_detail")));
    // The event is only observed; passing it on lets the edit handle its focus as usual.
    return QWidget::eventFilter(watched, event);
}

// Runs one choice from picker to redraw. A closed picker, or a level without one, changes nothing
// and tells the host nothing.
QCoro::Task<> EkycInformationAddressContact::choose(Level level)
{
    // A copy kept in the coroutine's frame, so the function and its captures survive the wait even
    // if this block, and m_args with it, is destroyed.
    const OpenPicker open = field(level).open;
    if (!open)
        co_return;
    // The block may be deleted while the picker is open. The pointer then turns null, and it is
    // tested after the wait before any member is touched.
    const QPointer<EkycInformationAddressContact> self(this);
    auto picking = open();
    const Place chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    if (field(level).onChanged)
        field(level).onChanged(chosen);
    setName(level, chosen->name);
    // The ward is the last level: nothing lies below it to clear and no picker follows.
    if (level == Level::ward) {
        render();
        co_return;
    }
    // The places under the old choice belong to another province or district.
    const Level next = level == Level::province ? Level::district : Level::ward;
    // Relies on the enum's order. After a province, next is district and both levels are cleared;
    // after a district, next is ward, so the district is skipped and only the ward is cleared. The
    // host gets an empty place for each, also when the same province was picked again.
    for (const Level below : {Level::district, Level::ward}) {
        if (below < next)
            continue;
        if (field(below).onChanged)
            field(below).onChanged(std::nullopt);
        setName(below, QString());
    }
    // Enables the next selector now that its parent has a name; openSelector() would otherwise
    // ignore the call from the timer.
    render();
    // With this block as context object, the timer's call is dropped if the block is destroyed
    // first.
    QTimer::singleShot(kEkycNextPickerDelayMs, this, [this, next] { openSelector(next); });
}

void EkycInformationAddressContact::setName(Level level, const QString &name)
{
    selectorOf(level).name = name;
}

// Can be run at any time, since it works only from the names and error flags and changes neither.
void EkycInformationAddressContact::render()
{
    const ThemeData &theme = ThemeModel::current();
    // A level opens only when the one above has a name. After a new province the district's name
    // is empty, giving true, true, false.
    const bool enabled[3] = {true, !selectorOf(Level::province).name.isEmpty(),
                             !selectorOf(Level::district).name.isEmpty()};
    for (int i = 0; i < 3; ++i) {
        Selector &selector = m_selectors[i];
        selector.button->setEnabled(enabled[i]);
        selector.button->setStyleSheet(ekycInformationFieldStyle(selector.error, !enabled[i]) +
                                       QStringLiteral("QPushButton { text-align: left; }"));
        const bool empty = selector.name.isEmpty();
        selector.text->setText(empty ? selector.placeholder : selector.name);
        selector.text->setStyleSheet(
            theme.bodyLarge.withColor(empty ? theme.disabledColor : QColor(Qt::black))
                .styleSheet());
    }
    m_contactFrame->setStyleSheet(ekycInformationFieldStyle(m_contactError));
}

// Ward is returned after the switch, so the function has a result on every path.
EkycInformationAddressContact::Field &EkycInformationAddressContact::field(Level level)
{
    switch (level) {
    case Level::province:
        return m_args.province;
    case Level::district:
        return m_args.district;
    case Level::ward:
        break;
    }
    return m_args.ward;
}

EkycInformationAddressContact::Selector &EkycInformationAddressContact::selectorOf(Level level)
{
    return m_selectors[int(level)];
}

const EkycInformationAddressContact::Selector &
EkycInformationAddressContact::selectorOf(Level level) const
{
    return m_selectors[int(level)];
}

} // namespace tovra::ekyc
