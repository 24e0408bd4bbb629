/*
 * Takes the amount of a withdrawal, judges it against a minimum and what may be withdrawn, and
 * passes it on to the confirm step. The limit comes from a savings contract or from a coroutine
 * that runs at construction and again whenever kWithdrawalUnconfirmed is posted. Typed text and
 * quick picks both end in setCurrentValue(), which keeps the two flags for the button and the
 * message. The view holds no amount of its own: it redraws from the notifier in render() on each
 * change signal, and its button and keyboard submit share next().
 */
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/deposit_withdraw/domain/withdraw_tracking.h"
#include "features/deposit_withdraw/ui/deposit_input_change_notifier.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/inputs/input_suggestion.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

WithdrawInputChangeNotifier::WithdrawInputChangeNotifier(
    WithdrawInputNavigator &navigator, std::optional<SavingWithdrawSource> contract,
    std::function<QCoro::Task<qint64>()> loadAvailable, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_loadAvailable(std::move(loadAvailable))
    , m_contract(std::move(contract))
{
    // A contract fixes the limit for the notifier's whole life. The early return means
    // `loadAvailable` is never called in that case, so it may be empty, and no reload is
    // subscribed.
    if (m_contract) {
        m_available = m_contract->savingsAmount;
        return;
    }
    // Until this finishes m_available is kNotLoaded, which the view shows as a spinner.
    launch(this, load());
    NotificationCenter::subscribe(QLatin1String(kWithdrawalUnconfirmed), this,
                                  [this](const QVariant &) { launch(this, load()); });
}

WithdrawInputChangeNotifier::~WithdrawInputChangeNotifier()
{
    // This also runs for a contract, which subscribed nothing.
    NotificationCenter::unsubscribe(QLatin1String(kWithdrawalUnconfirmed), this);
}

QCoro::Task<> WithdrawInputChangeNotifier::load()
{
    // The notifier can be destroyed while the request is in flight. The guard turns null then, and
    // after the await it must be checked before any member is touched.
    const QPointer<WithdrawInputChangeNotifier> self(this);
    try {
        auto task = m_loadAvailable();
        const qint64 available = co_await std::move(task);
        if (!self)
            co_return;
        // The amount and its flags wait for the next edit.
        m_available = available;
        // This redraws the available amount; the flags still hold the result of the last
        // setCurrentValue().
        notifyListeners();
    } catch (...) {
        // The spinner stays and Next stays disabled.
        TrackingService::shared().recordError(std::current_exception());
    }
}

void WithdrawInputChangeNotifier::setCurrentValue(qint64 amount)
{
    m_currentValue = amount;
    // With 50000 available, 9999 disables the button without the error, 10000 to 50000 enable it,
    // and 50001 disables it with the error. While m_available is -1 no amount can pass both
    // bounds, so Next cannot become enabled before the load.
    const bool disabled = !(amount >= kMinimumAmount && amount <= m_available);
    const bool tooMuch = m_available < amount;
    // Listeners hear about a changed flag, not about a changed amount: going from 20000 to 30000
    // within the limit stores the value silently. Code that needs the amount must read
    // currentValue().
    if (disabled != m_isDisabledNextButton || tooMuch != m_isShowErrorMaxValue) {
        m_isDisabledNextButton = disabled;
        m_isShowErrorMaxValue = tooMuch;
        notifyListeners();
    }
}

buysell::TextEditingValue
WithdrawInputChangeNotifier::formatEditUpdate(const buysell::TextEditingValue &oldValue,
                                              const buysell::TextEditingValue &newValue) const
{
    // The overridden signature is const, yet accepting an edit has to store the amount, so the
    // cast gives access to setCurrentValue(). It is valid as long as the notifier object itself is
    // not declared const.
    auto &self = const_cast<WithdrawInputChangeNotifier &>(*this);
    const buysell::TextEditingValue filtered = dwDigitsOnly(newValue);
    // A leading zero is refused in an empty field, which therefore stays empty.
    if (oldValue.text.isEmpty() && filtered.text == QLatin1String("0"))
        return oldValue;
    // The field emptied or its first digit removed: the amount stays as it was.
    if (filtered.selectionExtent == 0)
        return filtered;
    // `ok` turns false when the digits do not fit a qint64, so an overlong paste is refused
    // instead of being read as 0.
    bool ok = false;
    const qint64 amount = filtered.text.toLongLong(&ok);
    // Past the largest money amount the keystroke is refused.
    if (!ok || amount > DepositInputChangeNotifier::kMaximumAmount)
        return oldValue;
    // An amount above the available balance is accepted here and merely flagged, so the user can
    // see the error and correct it. Outright refusal is kept for the checks above.
    self.setCurrentValue(amount);
    // The text is rebuilt from the parsed number, while the composing range comes from the edit as
    // it arrived, before filtering.
    return DepositInputChangeNotifier::createTextEditingValue(amount, newValue.composingStart,
                                                              newValue.composingEnd);
}

buysell::TextEditingValue WithdrawInputChangeNotifier::onSelectInputQuick(qint64 amount)
{
    // A quick pick skips the digit filter and the upper limit of formatEditUpdate() but gets the
    // same flags. The caller must put the returned value into the field itself.
    setCurrentValue(amount);
    return DepositInputChangeNotifier::createTextEditingValue(amount);
}

void WithdrawInputChangeNotifier::onNext()
{
    // The amount is not checked here, and the flags are not consulted. The contract travels along
    // because the savings confirm step needs it as well as the amount.
    if (m_contract)
        m_navigator.toSavingWithdrawConfirm(m_currentValue, *m_contract);
    else
        m_navigator.openWithdrawConfirm(m_currentValue);
}

WithdrawInputView::WithdrawInputView(WithdrawInputChangeNotifier &notifier,
                                     std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    const ThemeData &theme = ThemeModel::current();
    QVBoxLayout *outer =
        dwPage(*this, i18n(QStringLiteral("withdraw_func")), false, std::move(onBack));
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    outer->addWidget(body, 1);
    column->addStretch();
    // The text callback can run before the available amount is known. The quick amounts do not
    // exist until render() has seen a loaded value, hence the null check.
    m_field = dwAmountField(
        QStringLiteral("withdrawAmountField"), m_notifier, [this] { next(); }, body,
        [this](const QString &text) {
            if (m_quick)
                m_quick->setText(text);
        });
    column->addWidget(m_field);
    m_message = dwLabel({}, theme.bodyMedium, theme.unselectedWidgetColor, body);
    m_message->setObjectName(QStringLiteral("withdrawMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    column->addWidget(m_message);
    column->addStretch();

    auto *availableRow = new QHBoxLayout;
    availableRow->addStretch();
    availableRow->addWidget(dwLabel(i18n(QStringLiteral("dw_available_balance")), theme.bodyMedium,
                                    theme.unselectedWidgetColor, body));
    m_available = dwLabel({}, theme.bodyMedium, theme.unselectedWidgetColor, body);
    m_available->setObjectName(QStringLiteral("withdrawAvailable"));
    availableRow->addWidget(m_available);
    m_spinner = new ActivityIndicator(false, body);
    m_spinner->setFixedSize(16, 16);
    availableRow->addWidget(m_spinner);
    availableRow->addStretch();
    column->addLayout(availableRow);
    if (m_notifier.isEarlyWithdrawal()) {
        column->addSpacing(16);
        auto *note = new QLabel(body);
        note->setObjectName(QStringLiteral("withdrawEarlyNote"));
        note->setWordWrap(true);
        note->setFont(TextStyle{14, 400, 20}.font());
        note->setText(
            QStringLiteral("<span style='color:%1'>%2</span>")
                .arg(theme.primaryColor.name(), i18n(QStringLiteral("dw_early_withdrawal_note"))));
        note->setAttribute(Qt::WA_StyledBackground);
        // The mark is drawn in the room the padding leaves: the fonts at hand need not hold a
        // circled "i".
        note->setStyleSheet(
            QStringLiteral("QLabel{background:%1;border-radius:8px;padding:2px 12px 4px 36px;}")
                .arg(palette::css(palette::kPaleBlue)));
        // The mark lies outside any layout and is placed by hand in the note's left padding: 16 px
        // starting at x 12 end at 28, which leaves 8 px before the text at 36. Change the size,
        // the position and the padding together.
        auto *mark = new InfoButton({}, theme.primaryColor, 16, QMargins(0, 0, 0, 0), note);
        mark->setObjectName(QStringLiteral("withdrawEarlyNoteMark"));
        // The mark is decoration: it lets clicks through and stays out of the tab order.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setFocusPolicy(Qt::NoFocus);
        mark->resize(mark->sizeHint());
        mark->move(12, 4);
        column->addWidget(note);
    }
    column->addSpacing(16);
    // The button starts disabled to match the notifier's initial flag; render() touches it when
    // the two differ.
    m_next = new RoundedTovraButton({.title = i18n(QStringLiteral("continue")),
                                     .onPressed = [this] { next(); },
                                     .disabled = true},
                                    body);
    m_next->setObjectName(QStringLiteral("withdrawNext"));
    column->addWidget(m_next);
    column->addSpacing(16);
    // The holder keeps the place at the bottom of the column for the quick amounts, which are
    // created later, once there is a limit to build them from.
    m_quickHolder = new QWidget(body);
    new QVBoxLayout(m_quickHolder);
    m_quickHolder->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_quickHolder);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // The first drawing is done by hand. With a contract the amount is known from the start and no
    // load will send a change signal to trigger it.
    render();
    // Focus waits for the next turn of the event loop, after construction has ended. Using the
    // field as context drops the call if the field is gone by then.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

// The keyboard's submit goes on whatever the button shows; the backend judges the amount.
void WithdrawInputView::next()
{
    // The amount is recorded before onNext() navigates away, so a submit made while the button is
    // disabled is recorded too.
    WithdrawTracking::trackMoneyInput(m_notifier.currentValue());
    m_notifier.onNext();
}

void WithdrawInputView::render()
{
    const ThemeData &theme = ThemeModel::current();
    const bool tooMuch = m_notifier.isShowErrorMaxValue();
    // The minimum is a standing hint, shown for a valid amount as well as for one that is too
    // small. It gives way to the error when the amount is over the balance.
    m_message->setText(tooMuch ? i18n(QStringLiteral("dw_withdraw_over_balance"))
                               : i18n(QStringLiteral("dw_withdraw_minimum"),
                                      {{QStringLiteral("amount"),
                                        dwAmount(WithdrawInputChangeNotifier::kMinimumAmount)}}));
    QPalette colours = m_message->palette();
    colours.setColor(QPalette::WindowText,
                     tooMuch ? theme.errorColor : theme.unselectedWidgetColor);
    m_message->setPalette(colours);
    const qint64 available = m_notifier.availableAmount();
    const bool loaded = available != WithdrawInputChangeNotifier::kNotLoaded;
    m_spinner->setVisible(!loaded);
    m_available->setVisible(loaded);
    if (loaded) {
        m_available->setText(dwAmount(available));
        // The suggestions stop at the lower of the two limits: 250000000 available gives
        // 100000000, and 3000000 available gives 3000000.
        const qint64 maximum = std::min(WithdrawInputChangeNotifier::kQuickMaximum, available);
        // The widget is built on the first render with a loaded amount and seeded with whatever
        // was typed during the wait. Later renders, such as after a reload, just move its maximum.
        if (!m_quick) {
            m_quick = new InputSuggestion(
                m_field->text(), maximum, NumberType::Dollar,
                [this](qint64 amount) {
                    const auto value = m_notifier.onSelectInputQuick(amount);
                    m_field->setText(value.text);
                    // The cursor is set after the text because setText() moves it to the end.
                    m_field->setCursorPosition(value.selectionExtent);
                    m_quick->setText(value.text);
                },
                m_quickHolder);
            m_quick->setObjectName(QStringLiteral("withdrawQuick"));
            m_quickHolder->layout()->addWidget(m_quick);
        } else {
            m_quick->setMaximum(maximum);
        }
    }
    if (m_next->args().disabled != m_notifier.isDisabledNextButton()) {
        // The arguments are copied and one field is changed, so the title and the press handler
        // survive.
        auto args = m_next->args();
        args.disabled = m_notifier.isDisabledNextButton();
        m_next->setArgs(std::move(args));
    }
}

} // namespace tovra::deposit_withdraw
