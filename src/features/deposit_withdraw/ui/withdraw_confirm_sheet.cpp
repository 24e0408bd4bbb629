/*
 * Confirms a withdrawal in a sheet with two faces, the order summary and the list of receiving
 * accounts, and sends it once a code is verified. A press goes through onWithdraw() to askCode()
 * and then send(), or through retry() when an earlier attempt is still open. That attempt holds
 * the account, the token and the request id, and it survives only a failure that leaves the
 * outcome unknown. The sheet rebuilds its page when the notifier changes, while the start and end
 * of sending only switch the button.
 */
#include "features/deposit_withdraw/ui/withdraw_confirm_sheet.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/domain/withdraw_confirmation.h"
#include "features/deposit_withdraw/domain/withdraw_tracking.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"
#include "platform/api/may_have_gone_through.h"
#include "platform/api/request_id.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

namespace {

// Without an account the line keeps its shape: an empty logo path and a dash for both the bank
// name and the number.
QWidget *accountLine(const std::optional<AccountBackend> &account, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new ImageCloudStorage(
        {.path = account ? account->bankLogo : QString(), .width = 30}, line));
    row->addSpacing(16);
    row->addWidget(dwLabel(account ? account->bankName + QStringLiteral("  ") : QStringLiteral("-"),
                           theme.titleSmall.withWeight(400), Qt::black, line));
    row->addWidget(dwLabel(account ? account->hideAccountNumber() : QStringLiteral("-"),
                           theme.titleSmall.withWeight(400), theme.unselectedWidgetColor, line));
    row->addStretch();
    return line;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(QColor(palette::kDivider).name()));
    return line;
}

} // namespace

WithdrawConfirmChangeNotifier::WithdrawConfirmChangeNotifier(
    qint64 amount, WithdrawConfirmNavigator &navigator,
    std::unique_ptr<DwGetStreamListUserAccountUseCase> accounts,
    std::unique_ptr<DwCreateWithdrawRequestUseCase> create, NavigationServiceType &navigation,
    QObject *parent)
    : CoreChangeNotifier(parent)
    , m_amount(amount)
    , m_navigator(navigator)
    , m_accountsUseCase(std::move(accounts))
    , m_create(std::move(create))
    , m_navigation(navigation)
{
    // Each published list replaces the old one whole, and m_currentIndex is left alone.
    // currentAccount() therefore checks the range on every read.
    listenStream(m_accountsUseCase->call().listen([this](const QList<AccountBackend> &list) {
        m_accounts = list;
        notifyListeners();
    }));
}

// Defined here, where both use cases held by unique_ptr are complete types.
WithdrawConfirmChangeNotifier::~WithdrawConfirmChangeNotifier() = default;

void WithdrawConfirmChangeNotifier::setCurrentIndex(int index)
{
    m_currentIndex = index;
    notifyListeners();
}

std::optional<AccountBackend> WithdrawConfirmChangeNotifier::currentAccount() const
{
    // An index outside the list gives no account instead of failing in at(). With two accounts,
    // indexes 0 and 1 are valid and 2 yields nullopt; an empty list yields nullopt even for the
    // default index 0.
    if (m_currentIndex >= 0 && m_currentIndex < m_accounts.size())
        return m_accounts.at(m_currentIndex);
    return std::nullopt;
}

void WithdrawConfirmChangeNotifier::setIsShowListBank(bool shown)
{
    // An unchanged value sends no signal, because each change signal makes the sheet delete and
    // rebuild its page.
    if (shown == m_isShowListBank)
        return;
    m_isShowListBank = shown;
    notifyListeners();
}

void WithdrawConfirmChangeNotifier::setSending(bool sending)
{
    if (sending == m_sending)
        return;
    m_sending = sending;
    // A signal of its own lets the sheet switch the submit button without rebuilding the page.
    Q_EMIT sendingChanged();
}

void WithdrawConfirmChangeNotifier::onWithdraw()
{
    if (m_sending)
        return;
    const std::optional<AccountBackend> account = currentAccount();
    // With no account to pay into, the press closes the sheet and nothing is sent.
    if (!account) {
        m_navigation.pop();
        return;
    }
    // Another account is another withdrawal.
    if (m_attempt && m_attempt->accountId != account->id)
        m_attempt.reset();
    if (m_attempt)
        retry();
    else
        askCode();
}

// Reached from a press on the sheet and from the "Try again" button of the dialog, so it checks
// the state itself. It returns while a send is running or when no attempt is left.
void WithdrawConfirmChangeNotifier::retry()
{
    if (m_sending || !m_attempt)
        return;
    // A token that is still usable goes straight out again. An expired one needs a new code, and
    // askCode() then puts the new token into the attempt.
    if (withdrawConfirmationUsable(m_attempt->token, datetime_helper::getVNTimeNow()))
        launch(this, send());
    else
        askCode();
}

void WithdrawConfirmChangeNotifier::askCode()
{
    const std::optional<AccountBackend> account = currentAccount();
    if (!account)
        return;
    // The callback can arrive after this notifier is destroyed, so it holds a guarded pointer. The
    // account id is fixed at the time of asking, so the verified code is used for that account
    // even if the selection changes.
    const QPointer<WithdrawConfirmChangeNotifier> self(this);
    // A sheet closed without a verified code never calls back; it covers this sheet meanwhile.
    m_navigator.openVerifyOtp([self, id = account->id](const QString &token) {
        if (!self || self->m_sending)
            return;
        // The same account keeps its request id and takes only the new token. For example, an
        // attempt for account 7 with token A and request r1 becomes 7, B, r1 after a second code,
        // while a code for account 9 starts 9, B, r2.
        if (self->m_attempt && self->m_attempt->accountId == id)
            self->m_attempt->token = token;
        else
            self->m_attempt = Attempt{.accountId = id, .token = token, .requestId = newRequestId()};
        launch(self, self->send());
    });
}

// Needs m_attempt to be set: retry() checks it and askCode() fills it just before the call.
QCoro::Task<> WithdrawConfirmChangeNotifier::send()
{
    // The sheet may be closed while the answer is awaited. What is needed afterwards is taken into
    // locals first, and members are reached only through `self` once it has been checked.
    const QPointer<WithdrawConfirmChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    WithdrawConfirmNavigator &navigator = m_navigator;
    DwCreateWithdrawRequestUseCase &create = *m_create;
    const Attempt attempt = *m_attempt;
    CreateWithdrawRequestDto dto{.accountId = attempt.accountId,
                                 .amount = m_amount,
                                 .token = attempt.token,
                                 .requestId = attempt.requestId};
    // Set before the first suspension, so further presses and retries are refused for as long as
    // the request is out.
    setSending(true);
    navigation.showLoading();
    std::optional<WithdrawDetail> order;
    // The failure is carried out of the catch block so that the loading cover is removed in one
    // place for both outcomes.
    std::exception_ptr failure;
    try {
        auto creating = create.call(std::move(dto));
        WithdrawDetail made = co_await std::move(creating);
        order = std::move(made);
    } catch (...) {
        failure = std::current_exception();
    }
    navigation.hideLoading();
    // On success the sending flag stays set, so this sheet cannot order again while the detail
    // page opens.
    if (order) {
        navigator.toWithdrawDetail(*order);
        co_return;
    }
    // Separates a refusal from an unknown outcome. After a refusal the attempt is dropped and the
    // next press asks for a new code under a new request id; after an unknown outcome the next
    // press for the same account repeats the same request.
    const bool unconfirmed = mayHaveGoneThrough(failure);
    if (self) {
        // Only an answer that did not arrive whole leaves the same withdrawal to retry.
        if (!unconfirmed)
            self->m_attempt.reset();
        // Cleared before the dialog appears, because retry() does nothing while sending is set.
        self->setSending(false);
    }
    if (!unconfirmed) {
        navigation.showExceptionDialog(failure);
        co_return;
    }
    // The cash may be held already: the amount page beneath shows what is left.
    NotificationCenter::post(QLatin1String(kWithdrawalUnconfirmed));
    // Posted and shown even if the sheet is gone, since the order may exist all the same. The
    // retry button then does nothing, as `self` is null.
    navigation.showExceptionDialog(QStringLiteral("dw_withdraw_unconfirmed"),
                                   i18n(QStringLiteral("money_request_unconfirmed_title")),
                                   i18n(QStringLiteral("Try again")), [self] {
                                       if (self)
                                           self->retry();
                                   });
}

WithdrawConfirmBottomSheet::WithdrawConfirmBottomSheet(WithdrawConfirmChangeNotifier &notifier,
                                                       std::function<void()> onClose,
                                                       QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_onClose(std::move(onClose))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Only the button follows this signal. m_submit is a QPointer because the button dies with its
    // page, so it is null while the account list is shown.
    connect(&m_notifier, &WithdrawConfirmChangeNotifier::sendingChanged, this, [this] {
        if (m_submit)
            m_submit->setEnabled(!m_notifier.isSending());
    });
    render();
}

void WithdrawConfirmBottomSheet::render()
{
    // The old page goes with all its child widgets, and on the first call the pointer is null,
    // which delete accepts. Anything a page must remember has to live in the notifier.
    delete m_page;
    m_page = new QWidget(this);
    layout()->addWidget(m_page);
    if (m_notifier.isShowListBank())
        renderBanks(m_page);
    else
        renderMain(m_page);
}

void WithdrawConfirmBottomSheet::renderMain(QWidget *page)
{
    WithdrawTracking::trackBsConfirmView();
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    auto *close = new AppBarBackButton(theme.appBar.iconColor, page, AppBarBackButton::Kind::close);
    // `page` is the context object, so the connection ends when this page is replaced.
    connect(close, &QAbstractButton::clicked, page, [this] { m_onClose(); });
    column->addWidget(new BottomSheetAppBar(i18n(QStringLiteral("dw_confirm_withdrawal")),
                                            std::nullopt, close, true, page));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(16, 12, 16, 0);
    inner->setSpacing(0);
    column->addLayout(inner);
    inner->addWidget(
        dwLabel(i18n(QStringLiteral("dw_receiving_account")), theme.titleSmall, Qt::black, page));
    inner->addSpacing(12);
    auto *bank = new TapArea(
        [this] {
            WithdrawTracking::trackBsConfirmBankClick();
            m_notifier.setIsShowListBank(true);
        },
        page);
    bank->setObjectName(QStringLiteral("withdrawBankRow"));
    // A QWidget subclass paints a style sheet background only with this attribute. The id selector
    // keeps the background and radius off the labels inside the row.
    bank->setAttribute(Qt::WA_StyledBackground);
    bank->setStyleSheet(QStringLiteral("#withdrawBankRow{background:%1;border-radius:8px;}")
                            .arg(QColor(palette::kDivider).name()));
    bank->setCursor(Qt::PointingHandCursor);
    auto *bankRow = new QHBoxLayout(bank);
    bankRow->setContentsMargins(16, 12, 16, 12);
    bankRow->addWidget(accountLine(m_notifier.currentAccount(), bank), 1);
    bankRow->addWidget(dwLabel(QStringLiteral("›"), TextStyle{28, 400, 28}, Qt::black, bank));
    inner->addWidget(bank);
    inner->addSpacing(24);
    // Adds a title on the left, a value on the right and a divider below. It captures locals by
    // reference, so it must not be kept beyond this function.
    const auto row = [&](const QString &title, const QString &value, const QColor &color) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 12, 0, 12);
        line->addWidget(
            dwLabel(title, theme.titleSmall.withWeight(400), theme.unselectedWidgetColor, page));
        line->addStretch();
        line->addWidget(dwLabel(value, theme.titleSmall.withWeight(400), color, page));
        inner->addLayout(line);
        inner->addWidget(divider(page));
    };
    row(i18n(QStringLiteral("dw_amount")), dwAmount(m_notifier.amount()), Qt::black);
    row(i18n(QStringLiteral("dw_fee")), i18n(QStringLiteral("dw_free")), QColor(palette::kSuccess));
    inner->addSpacing(24);
    auto *bottom = new QHBoxLayout;
    auto *total = new QVBoxLayout;
    total->addWidget(dwLabel(i18n(QStringLiteral("Total amount")), theme.titleSmall.withWeight(400),
                             theme.unselectedWidgetColor, page));
    // The fee row above is a fixed "free" text, so the total is the amount itself with nothing
    // subtracted.
    auto *sum = dwLabel(dwAmount(m_notifier.amount()), TextStyle{24, 500, 32}, Qt::black, page);
    sum->setObjectName(QStringLiteral("withdrawTotal"));
    total->addWidget(sum);
    // Stretch factors 65 and 35 share the row: of 300 free points the total gets about 195 and the
    // button about 105.
    bottom->addLayout(total, 65);
    auto *withdraw =
        new RoundedTovraButton({.title = i18n(QStringLiteral("withdraw_func")),
                                .onPressed =
                                    [this] {
                                        // Disabled before the call so a quick second press finds
                                        // no active button. Afterwards it follows isSending():
                                        // active again while a code is being asked for, still
                                        // disabled if a retry has begun to send.
                                        m_submit->setEnabled(false);
                                        WithdrawTracking::trackBsConfirmOTPEnter();
                                        m_notifier.onWithdraw();
                                        if (m_submit)
                                            m_submit->setEnabled(!m_notifier.isSending());
                                    }},
                               page);
    withdraw->setObjectName(QStringLiteral("withdrawSubmit"));
    // A new account list can rebuild this page during a send, so the fresh button takes its state
    // from the notifier.
    withdraw->setEnabled(!m_notifier.isSending());
    m_submit = withdraw;
    bottom->addWidget(withdraw, 35);
    inner->addLayout(bottom);
}

// Builds the account picker: a way back, a button for adding an account, and one box per account
// with the current one marked.
void WithdrawConfirmBottomSheet::renderBanks(QWidget *page)
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    auto *back = new AppBarBackButton(theme.appBar.iconColor, page);
    connect(back, &QAbstractButton::clicked, page, [this] { m_notifier.setIsShowListBank(false); });
    column->addWidget(new BottomSheetAppBar(i18n(QStringLiteral("dw_bank_account")), std::nullopt,
                                            back, true, page));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(16, 12, 16, 0);
    inner->setSpacing(0);
    column->addLayout(inner);
    // The form opens without changing this notifier; an added account appears here when the stream
    // publishes a new list.
    inner->addWidget(makeAddWithdrawAccountButton(
        [] {
            WithdrawTracking::trackBsConfirmBankClickAdd();
            depositWithdrawInjector().get<AddAcountNavigator>().start();
        },
        true, page));
    inner->addSpacing(12);
    inner->addWidget(
        dwLabel(i18n(QStringLiteral("dw_choose_bank")), theme.titleSmall, Qt::black, page));
    for (int i = 0; i < m_notifier.accounts().size(); ++i) {
        inner->addSpacing(12);
        // The position in the list is the selection, so the same index marks the box here and is
        // stored when a box is tapped.
        const bool current = i == m_notifier.currentIndex();
        auto *box = new TapArea(
            [this, i] {
                m_notifier.setCurrentIndex(i);
                m_notifier.setIsShowListBank(false);
            },
            page);
        box->setObjectName(QStringLiteral("withdrawBankChoice"));
        box->setAttribute(Qt::WA_StyledBackground);
        // Every box has the same object name, but each carries its own style sheet, so only the
        // current one gets the primary colour on its border.
        box->setStyleSheet(
            QStringLiteral("#withdrawBankChoice{border:1.3px solid %1;border-radius:8px;}")
                .arg(current ? theme.primaryColor.name() : QColor(palette::kDivider).name()));
        box->setCursor(Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(16, 12, 16, 12);
        line->addWidget(accountLine(m_notifier.accounts().at(i), box), 1);
        if (current)
            line->addWidget(
                dwLabel(QStringLiteral("✓"), theme.titleSmall, theme.primaryColor, box));
        inner->addWidget(box);
    }
}

} // namespace tovra::deposit_withdraw
