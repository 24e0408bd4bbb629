/*
 * Shows one dividend record and, while its registration window is open, lets the user register
 * shares. The screen parses and checks the typed number, then launches confirmRegistration, which
 * asks the user and stores the attempt with a request id; registerShares sends it. An attempt
 * without a clear answer stays stored, so that it can be repeated under the same id. The sending
 * flag is shared by both coroutines and disables the button. A window that opens or closes during
 * editing makes the screen rebuild its body.
 */
#include "features/deposit_withdraw/ui/dividend_detail_screen.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/buysell/kit/order_input_formatters.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "platform/api/may_have_gone_through.h"
#include "platform/api/request_id.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/dash_line.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

namespace tovra::deposit_withdraw {

namespace {

// A missing date gives an empty string. 18:00 UTC on 1 June is already 01:00 on 2 June in Vietnam,
// so the later day is shown.
QString dividendDay(const std::optional<QDateTime> &date)
{
    // A market day in Vietnam, wherever the computer is.
    return date ? date->toTimeZone(datetime_helper::locationVN())
                      .toString(QStringLiteral("dd/MM/yyyy"))
                : QString();
}

// The label depends on what the holder gets: money for a cash dividend, subscribed shares for a
// purchase right, allotted shares for the other types.
QString dividendAmountLabel(DividendType type)
{
    switch (type) {
    case DividendType::CashDividend:
        return i18n(QStringLiteral("dw_amount_actually_received"));
    case DividendType::PurchaseRight:
        return i18n(QStringLiteral("dw_shares_subscribed"));
    default:
        return i18n(QStringLiteral("dw_shares_allotted"));
    }
}

} // namespace

DividendDetailChangeNotifier::DividendDetailChangeNotifier(
    Dividend data, std::unique_ptr<RegisterPurchaseRightUseCase> use,
    DividendDetailNavigator &navigator, NavigationServiceType &navigation, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_data(std::move(data))
    , m_register(std::move(use))
    , m_navigator(navigator)
    , m_navigation(navigation)
{}

// Defined here because the header only forward-declares the use case that the unique_ptr deletes.
DividendDetailChangeNotifier::~DividendDetailChangeNotifier() = default;

void DividendDetailChangeNotifier::setSending(bool sending)
{
    m_sending = sending;
    // The screen listens to this separate signal, so a change of the flag refreshes the button
    // without going through the general change notification.
    Q_EMIT sendingChanged();
}

QCoro::Task<> DividendDetailChangeNotifier::confirmRegistration(double shares)
{
    if (m_sending)
        co_return;
    // The same number after an answer that did not arrive whole is that same registration.
    if (m_attempt && m_attempt->shares == shares) {
        co_await registerShares();
        co_return;
    }
    // The object can go away while the dialog is open, so it is checked through this pointer
    // before a member is touched again.
    const QPointer<DividendDetailChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    // The flag is also set while the question is open, which keeps another press from opening a
    // second dialog.
    setSending(true);
    auto asked = navigation.showConfirmDialog(
        i18n(QStringLiteral("registration_right_dividend_confirm")), std::nullopt,
        i18n(QStringLiteral("Yes")), i18n(QStringLiteral("cancel")));
    const bool confirmed = co_await std::move(asked);
    if (!self)
        co_return;
    // It must be cleared before registerShares is called, because that method returns at once
    // while the flag is set.
    setSending(false);
    if (!confirmed)
        co_return;
    // A newly confirmed number gets its own request id and replaces an older unconfirmed attempt.
    // If 100 shares stayed unconfirmed and the user now confirms 80, the 80 go out as a new
    // registration. The attempt is stored before sending so that a retry can find it.
    m_attempt = PurchaseRightDto{.id = m_data.id, .shares = shares, .requestId = newRequestId()};
    co_await registerShares();
}

QCoro::Task<> DividendDetailChangeNotifier::registerShares()
{
    // A retry can come from a dialog, so both conditions are checked here too: nothing is sent
    // during another run or when no attempt is stored.
    if (m_sending || !m_attempt)
        co_return;
    const QPointer<DividendDetailChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    DividendDetailNavigator &navigator = m_navigator;
    RegisterPurchaseRightUseCase &useCase = *m_register;
    // The attempt and the updated record are copied before the wait. Afterwards the object may be
    // gone, and the success path still needs the record.
    const PurchaseRightDto dto = *m_attempt;
    const Dividend registered = m_data.copyWith(dto.shares);
    setSending(true);
    navigation.showLoading();
    std::exception_ptr failure;
    try {
        auto registering = useCase.call(dto);
        (void)co_await std::move(registering);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and on failure, since the exception was caught and kept above.
    navigation.hideLoading();
    const bool unconfirmed = mayHaveGoneThrough(failure);
    if (self) {
        // A definite answer, good or bad, ends the attempt, and the same number then has to be
        // confirmed again. Without one it stays, along with its request id. The flag is cleared in
        // both cases, before a dialog can offer the retry.
        if (!unconfirmed)
            self->m_attempt.reset();
        self->setSending(false);
    }
    if (!failure) {
        // The updated record goes out before the page closes. From here on only locals are used,
        // so this works even if the notifier has been destroyed; the navigation objects must still
        // exist.
        NotificationCenter::post(QStringLiteral("didUpdateDividendList"),
                                 QVariant::fromValue(registered));
        navigator.pop();
        navigation.showSnackBar(i18n(QStringLiteral("registration_right_dividend_success")),
                                QColor(palette::kSuccess), std::chrono::seconds(3));
        co_return;
    }
    if (!unconfirmed) {
        navigation.showExceptionDialog(failure);
        co_return;
    }
    // The retry calls registerShares directly, so the user is not asked to confirm again and the
    // stored attempt goes out unchanged.
    navigation.showExceptionDialog(QStringLiteral("registration_right_dividend_unconfirmed"),
                                   i18n(QStringLiteral("money_request_unconfirmed_title")),
                                   i18n(QStringLiteral("Try again")), [self] {
                                       if (self)
                                           launch(self, self->registerShares());
                                   });
}

DividendDetailScreen::DividendDetailScreen(DividendDetailChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    QVBoxLayout *outer = dwPage(*this, i18n(QStringLiteral("dividend_detail")), true,
                                [this] { m_notifier.navigator().pop(); });
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("dividendDetailBody"));
    outer->addWidget(m_body, 1);
    // The layout installs itself on the body, which then owns it; render reaches it through
    // layout().
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
    // The field starts with the number of shares on the record. It is set before render, which
    // writes it into the field.
    m_entered = m_notifier.data().dividendShares;
    render();
    // Deferred: the button's own press starts the registration.
    connect(
        &m_notifier, &DividendDetailChangeNotifier::sendingChanged, this,
        [this] { refreshRegistration(); }, Qt::QueuedConnection);
}

// Builds the whole body anew from the record, the entered number and the current time. It deletes
// the old field and button, so it must not run inside one of their signals.
void DividendDetailScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    const Dividend &data = m_notifier.data();
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here.
    // The old field and button go with the page that contains them, which is why their pointers
    // are cleared next.
    while (QLayoutItem *item = m_body->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_field = nullptr;
    m_button = nullptr;
    // The state of the window at this drawing is remembered. It decides whether field and button
    // exist, and onSharesEdited compares it with the current state.
    m_shownAllowed = data.isAllowToRegisterShares(clock().now());
    const QDateTime vnNow = datetime_helper::getVNTimeNow();

    auto *page = new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 0}, m_body);
    m_body->layout()->addWidget(page);
    QVBoxLayout *column = page->column();
    QWidget *content = page->content();
    auto *symbol = dwLabel(data.stockSymbol, TextStyle{36, 400, 44}, Qt::black, content);
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    column->addSpacing(8);
    column->addWidget(dwStatusLine(i18n(data.statusValue(vnNow)), dwDividendColor(data, vnNow),
                                   data.status == DividendStatus::Completed ? DwStatusMark::check
                                                                            : DwStatusMark::clock,
                                   content));
    column->addSpacing(24);
    column->addWidget(
        dwLabel(i18n(QStringLiteral("information")), theme.titleSmall, Qt::black, content));

    dwAddRow(column, i18n(QStringLiteral("dw_dividend_type")), dividendTypeName(data.dividendType),
             DwSeparator::divider);
    dwAddRow(column, i18n(QStringLiteral("ex_dividend_date")), dividendDay(data.exDividendDate),
             DwSeparator::divider);
    // The payment date is shown once the dividend is completed, even if the record carries a date
    // earlier.
    if (data.paymentDate && data.status == DividendStatus::Completed)
        dwAddRow(column, i18n(QStringLiteral("payment_date")), dividendDay(data.paymentDate),
                 DwSeparator::divider);
    dwAddRow(column, i18n(QStringLiteral("Dividend Yield")), data.ratioMsg(), DwSeparator::divider);
    dwAddRow(column, i18n(QStringLiteral("stock_amount_at_date_of_record")),
             buysell::BuySellUtil::roundShareFormat(data.sharesHeld), DwSeparator::divider);
    dwAddRow(column, i18n(QStringLiteral("dividend_shares")),
             buysell::BuySellUtil::roundShareFormat(data.dividendShares), DwSeparator::divider);
    // A purchase right gets this row even without a price; other types need one.
    if (data.price || data.dividendType == DividendType::PurchaseRight)
        dwAddRow(column, i18n(QStringLiteral("issue_price")), text_helper::formatDong(data.price),
                 DwSeparator::divider);
    // A window with a start but no end shows "--" in place of the end date.
    if (data.reservedFrom)
        dwAddRow(column, i18n(QStringLiteral("registration_time")),
                 dividendDay(data.reservedFrom) + QStringLiteral(" - ") +
                     (data.reservedTo ? dividendDay(data.reservedTo) : QStringLiteral("--")),
                 DwSeparator::divider);
    // Seventeen significant digits carry a double into text without loss; the helper then shapes
    // it for display.
    if (data.tax)
        dwAddRow(column, i18n(QStringLiteral("personal_tax")),
                 text_helper::formatPercentText(QString::number(*data.tax, 'g', 17)),
                 DwSeparator::dash);

    if (m_shownAllowed) {
        auto *row = new QWidget(content);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 13, 0, 13);
        line->addWidget(dwLabel(dividendAmountLabel(data.dividendType),
                                theme.titleSmall.withWeight(400), theme.unselectedWidgetColor, row),
                        4);
        m_field = new QLineEdit(row);
        m_field->setObjectName(QStringLiteral("dividendSharesField"));
        m_field->setPlaceholderText(QStringLiteral("0"));
        m_field->setFrame(false);
        m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_field->setMaxLength(16);
        m_field->setFont(TextStyle{16, 400, 20}.font());
        QPalette colours = m_field->palette();
        colours.setColor(QPalette::PlaceholderText, QColor(palette::kTextHint));
        m_field->setPalette(colours);
        m_field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;}"));
        // The text is set before the formatter is installed, so filling the field does not count
        // as an edit. Without a number the placeholder 0 shows.
        m_field->setText(m_entered ? text_helper::compatDoubleText(*m_entered, 2) : QString());
        // Being static, the formatter stays alive after this method returns and is shared by later
        // drawings.
        static const buysell::DecimalTextInputFormatter kQuantity{};
        buysell::installInputFormatter(*m_field, kQuantity,
                                       [this](const QString &text) { onSharesEdited(text); });
        line->addWidget(m_field, 3);
        column->addWidget(row);
    } else if (data.dividendType != DividendType::StockReward &&
               data.status == DividendStatus::Completed) {
        dwAddRow(column, dividendAmountLabel(data.dividendType), data.finalAmount(),
                 DwSeparator::none);
    }
    // The error label is created even when there is no field, because refreshRegistration uses it
    // without a null check. Its text lives in a member and so survives a rebuild.
    m_error = dwLabel(m_errorText, theme.bodyMedium, QColor(palette::kLoss), content);
    m_error->setObjectName(QStringLiteral("dividendSharesError"));
    m_error->setVisible(!m_errorText.isEmpty());
    column->addWidget(m_error);
    column->addSpacing(32);
    if (m_shownAllowed) {
        m_button = new RoundedTovraButton(
            {.title = i18n(QStringLiteral("dw_register_rights")),
             .onPressed =
                 [this] {
                     // Disabled within the press, so a second click cannot slip in before the
                     // queued sendingChanged refresh arrives.
                     m_button->setEnabled(false);
                     if (m_entered)
                         launch(this, m_notifier.confirmRegistration(*m_entered));
                 }},
            content);
        m_button->setObjectName(QStringLiteral("dividendRegister"));
        column->addWidget(m_button);
    }
    column->addStretch();
    // Run once field, label and button exist, so a rebuilt button gets the right state at once,
    // including during a running registration.
    refreshRegistration();
    if (m_field)
        m_field->setFocus();
}

// Turns the edited text into a number and an error text, then refreshes the button. If the window
// has opened or closed since the last drawing, render is queued instead of called, because it
// deletes the field whose edit is still being handled.
void DividendDetailScreen::onSharesEdited(const QString &text)
{
    bool ok = false;
    const double shares = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    m_entered = ok ? shares : 0.0;
    // The limit itself is allowed: with 100 shares on the record, 100 passes and 100.5 sets the
    // error.
    m_errorText = *m_entered > m_notifier.data().dividendShares
                      ? i18n(QStringLiteral("dw_shares_over_limit"))
                      : QString();
    // The window is judged at every drawing; one that closed meanwhile takes the input away.
    if (m_notifier.data().isAllowToRegisterShares(clock().now()) != m_shownAllowed)
        QMetaObject::invokeMethod(
            this, [this] { render(); }, Qt::QueuedConnection);
    else
        refreshRegistration();
}

void DividendDetailScreen::refreshRegistration()
{
    m_error->setText(m_errorText);
    m_error->setVisible(!m_errorText.isEmpty());
    // There is no button outside the registration window; the error label above exists in either
    // case.
    if (!m_button)
        return;
    RoundedTovraButton::Args args = m_button->args();
    // The button needs a number above zero and no error text.
    args.disabled = !(m_entered && *m_entered > 0 && m_errorText.isEmpty());
    m_button->setArgs(std::move(args));
    // Checked last, so that a valid number cannot leave the button enabled while a registration is
    // running.
    if (m_notifier.isSending())
        m_button->setEnabled(false);
}

} // namespace tovra::deposit_withdraw
