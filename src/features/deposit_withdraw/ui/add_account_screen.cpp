/*
 * Collects a bank and an account number, sends them with the holder's name to create an account,
 * and reports the outcome. Edits and taps go from the widgets to the notifier, which changes its
 * state and notifies; the screen's render() then copies that state back. The bank arrives through
 * a callback from the chooser. A save is a coroutine that checks the number, waits on the use
 * case, and ends in a popped form, an inline error or a dialog.
 */
#include "features/deposit_withdraw/ui/add_account_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/account_tab/domain/account_tracking.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/domain/withdraw_tracking.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "platform/api/api_exception.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace tovra::deposit_withdraw {

namespace {

constexpr int kInlineErrorDelayMs = 200;
// The one backend status whose message is shown under the number field; other failures open the
// exception dialog.
constexpr int kInvalidNumberStatus = 406;

QLineEdit *formField(const QString &hint, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(hint);
    field->setFont(theme.titleSmall.font());
    QColor faded = theme.unselectedWidgetColor;
    faded.setAlphaF(0.5);
    QPalette colours = field->palette();
    colours.setColor(QPalette::PlaceholderText, faded);
    field->setPalette(colours);
    field->setStyleSheet(QStringLiteral("QLineEdit{border:none;border-bottom:1.5px solid %1;"
                                        "padding:0 0 12px 0;background:transparent;}"
                                        "QLineEdit:focus{border-bottom-color:%2;}")
                             .arg(QColor(palette::kDivider).name(), theme.primaryColor.name()));
    return field;
}

} // namespace

AddAccountChangeNotifier::AddAccountChangeNotifier(
    AddAcountNavigator &navigator, std::unique_ptr<DwCreateUserAccountUseCase> create,
    NavigationServiceType &navigation, QString holderName, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_create(std::move(create))
    , m_navigation(navigation)
    , m_holderName(std::move(holderName))
{}

AddAccountChangeNotifier::~AddAccountChangeNotifier() = default;

// An empty stored message selects the standard text, which covers both the local check and a
// backend reply without a message.
QString AddAccountChangeNotifier::accountNumberError() const
{
    return m_errorMessage.isEmpty() ? i18n(QStringLiteral("account_number_invalid"))
                                    : m_errorMessage;
}

// Listeners are told only when the flag flips: with a bank chosen, typing "1" into the empty field
// notifies, and going on to "12" does not.
void AddAccountChangeNotifier::updateSaveButton()
{
    // The holder's name is not looked at.
    const bool disabled = m_bankText.isEmpty() || m_numberText.isEmpty();
    if (disabled != m_isDisabledSaveButton) {
        m_isDisabledSaveButton = disabled;
        notifyListeners();
    }
}

// A real change withdraws a shown error, because that message spoke of the former number; setting
// the same text again leaves it in place.
void AddAccountChangeNotifier::setNumberText(const QString &text)
{
    if (text == m_numberText)
        return;
    m_numberText = text;
    updateSaveButton();
    if (m_isShowErrorAccountNumber) {
        m_isShowErrorAccountNumber = false;
        notifyListeners();
    }
}

void AddAccountChangeNotifier::setHolderName(QString name)
{
    m_holderName = std::move(name);
    notifyListeners();
}

// The callback holds a QPointer, so a bank picked after this notifier is destroyed is dropped.
void AddAccountChangeNotifier::onTapBankTextField()
{
    const QPointer<AddAccountChangeNotifier> self(this);
    m_navigator.openChooseBank([self](const BankBackend &bank) {
        if (self)
            self->chooseBank(bank);
    });
}

void AddAccountChangeNotifier::chooseBank(const BankBackend &bank)
{
    m_bank = bank;
    m_bankText = bank.longName;
    updateSaveButton();
    // Needed besides updateSaveButton(): swapping one bank for another changes the text but not
    // the button's flag, so that call alone would stay silent.
    notifyListeners();
}

// Length comes first: "1234" fails there, "00123" passes, and 9223372036854775808, one above the
// signed 64-bit maximum, fails the parse. The parsed value is dropped and the text itself is sent,
// so leading zeros survive.
bool AddAccountChangeNotifier::isValidAccountNumber(const QString &number)
{
    if (number.size() < 5)
        return false;
    bool ok = false;
    number.toLongLong(&ok, 10);
    return ok;
}

void AddAccountChangeNotifier::showNumberError(QString message)
{
    // Stored before the notification below, because a listener reads the message as soon as it is
    // told.
    m_errorMessage = std::move(message);
    if (!m_isShowErrorAccountNumber) {
        m_isShowErrorAccountNumber = true;
        notifyListeners();
    }
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait. It may
// be empty, and runs only after the account is created.
QCoro::Task<> AddAccountChangeNotifier::onSaveBank(std::function<void()> onSuccess)
{
    if (!isValidAccountNumber(m_numberText)) {
        showNumberError({});
        co_return;
    }
    // Taken before the wait, so that the code after it reaches the navigation objects without
    // going through this.
    const QPointer<AddAccountChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    AddAcountNavigator &navigator = m_navigator;
    // The fallback id 0 is for a call with no bank; the form does not get there, as Save stays
    // disabled until a bank name is set.
    CreateUserAccountDto dto{
        .bankId = m_bank ? m_bank->id : 0, .name = m_holderName, .number = m_numberText};
    // Each way out below has to hide the indicator again, so both catch blocks do that first.
    navigation.showLoading();
    try {
        auto task = m_create->call(std::move(dto));
        co_await std::move(task);
    } catch (const ApiException &error) {
        navigation.hideLoading();
        if (error.statusCode() != kInvalidNumberStatus) {
            navigation.showExceptionDialog(std::current_exception());
            co_return;
        }
        // The message is copied into the closure because the caught error ends with this block.
        // With self as context, the timer's call is dropped if the notifier is destroyed during
        // the delay.
        QTimer::singleShot(kInlineErrorDelayMs, self, [self, message = error.message()] {
            if (self)
                self->showNumberError(message);
        });
        co_return;
    } catch (...) {
        navigation.hideLoading();
        navigation.showExceptionDialog(std::current_exception());
        co_return;
    }
    navigation.hideLoading();
    navigator.pop();
    if (onSuccess)
        onSuccess();
    navigation.showSnackBar(i18n(QStringLiteral("create_bank_account_success")));
}

// The notifier is held by reference and must outlive the screen. The form is laid out from top to
// bottom before anything is rendered.
AddAccountScreen::AddAccountScreen(AddAccountChangeNotifier &notifier,
                                   std::function<void()> onClose, std::function<void()> onSaved,
                                   QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    WithdrawTracking::trackBankAccView();
    const ThemeData &theme = ThemeModel::current();
    const TextStyle label = theme.titleSmall.withWeight(400);
    QVBoxLayout *outer =
        dwPage(*this, i18n(QStringLiteral("dw_bank_account")), true, std::move(onClose));
    auto *page = new ScrollPage({.margins = QMargins(16, 0, 16, 16), .spacing = 0}, this);
    outer->addWidget(page, 1);
    QWidget *content = page->content();
    QVBoxLayout *column = page->column();
    column->addSpacing(12);
    auto *intro =
        dwLabel(i18n(QStringLiteral("dw_name_must_match")), theme.titleSmall, Qt::black, content);
    intro->setAlignment(Qt::AlignCenter);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addSpacing(24);
    column->addWidget(
        dwLabel(i18n(QStringLiteral("bank")), label, theme.unselectedWidgetColor, content));
    column->addSpacing(8);
    m_bank = formField(i18n(QStringLiteral("dw_choose_your_bank")), content);
    m_bank->setObjectName(QStringLiteral("addAccountBank"));
    // The text comes from the chooser, so typing is off. QLineEdit has no clicked signal; the
    // event filter stands in for one.
    m_bank->setReadOnly(true);
    m_bank->addAction(QIcon(assetsDir() + QStringLiteral("/icons/expand_more.svg")),
                      QLineEdit::TrailingPosition);
    m_bank->installEventFilter(this);
    column->addWidget(m_bank);
    column->addSpacing(8);
    column->addWidget(dwLabel(i18n(QStringLiteral("account_number")), label,
                              theme.unselectedWidgetColor, content));
    column->addSpacing(8);
    m_number = formField(i18n(QStringLiteral("dw_enter_account_number")), content);
    m_number->setObjectName(QStringLiteral("addAccountNumber"));
    // The hint only suggests a keypad to input methods; the validator is what rejects letters. Its
    // pattern also accepts no digits, so the field can be cleared.
    m_number->setInputMethodHints(Qt::ImhDigitsOnly);
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_number));
    m_number->installEventFilter(this);
    connect(m_number, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_notifier.setNumberText(text); });
    column->addWidget(m_number);
    m_error = dwLabel({}, theme.bodyMedium, theme.errorColor, content);
    m_error->setObjectName(QStringLiteral("addAccountNumberError"));
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    column->addSpacing(8);
    auto *noteRow = new QHBoxLayout;
    auto *mark = new QLabel(content);
    mark->setPixmap(QIcon(assetsDir() + QStringLiteral("/icons/error_outline.svg")).pixmap(17, 17));
    noteRow->addWidget(mark, 0, Qt::AlignTop);
    auto *note = dwLabel(i18n(QStringLiteral("dw_enter_account_number_note")), theme.bodyMedium,
                         theme.primaryColor, content);
    note->setWordWrap(true);
    noteRow->addWidget(note, 1);
    column->addLayout(noteRow);
    column->addSpacing(8);
    column->addWidget(dwLabel(i18n(QStringLiteral("dw_card_holder")), label,
                              theme.unselectedWidgetColor, content));
    column->addSpacing(8);
    m_holder = formField({}, content);
    m_holder->setObjectName(QStringLiteral("addAccountHolder"));
    m_holder->setReadOnly(true);
    column->addWidget(m_holder);
    column->addSpacing(32);
    column->addWidget(makeContactCustomerSupportButton({}, content));
    column->addStretch();
    column->addSpacing(16);
    m_save =
        new RoundedTovraButton({.title = i18n(QStringLiteral("Save")),
                                .onPressed =
                                    [this, onSaved = std::move(onSaved)] {
                                        // The save may redraw this button, so nothing of this
                                        // closure is used after.
                                        QWidget *self = this;
                                        // Runs on success only, so a failed save is not tracked.
                                        // It carries its own copy of onSaved.
                                        std::function<void()> done = [onSaved] {
                                            account_tab::AccountTracking::trackSaveBankSuccess();
                                            if (onSaved)
                                                onSaved();
                                        };
                                        auto task = m_notifier.onSaveBank(std::move(done));
                                        launch(self, std::move(task));
                                    },
                                .disabled = true},
                               content);
    m_save->setObjectName(QStringLiteral("addAccountSave"));
    column->addWidget(m_save);
    // The first render() must follow the creation of the last widget, because it dereferences the
    // holder, bank, error and Save pointers.
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

bool AddAccountScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_bank) {
            account_tab::AccountTracking::trackBankSelectBankView();
            m_notifier.onTapBankTextField();
        } else if (watched == m_number) {
            WithdrawTracking::trackBankAccBankNo();
        }
    }
    // The base call returns false, so the release still reaches the field after being observed
    // here.
    return QWidget::eventFilter(watched, event);
}

// The number field is left out because it is the source of its own text; writing it back could
// move the cursor.
void AddAccountScreen::render()
{
    m_holder->setText(m_notifier.holderName());
    if (m_bank->text() != m_notifier.bankText())
        m_bank->setText(m_notifier.bankText());
    m_error->setVisible(m_notifier.isShowErrorAccountNumber());
    m_error->setText(m_notifier.accountNumberError());
    // setArgs() is called only on a real change, with a copy of the present args, so the title and
    // press handler are kept.
    if (m_save->args().disabled != m_notifier.isDisabledSaveButton()) {
        auto args = m_save->args();
        args.disabled = m_notifier.isDisabledSaveButton();
        m_save->setArgs(std::move(args));
    }
}

} // namespace tovra::deposit_withdraw
