/*
 * Splits the add-account form into a notifier, which holds the entered values and performs the
 * save, and a widget that displays them. The widget passes input to the notifier's setters and
 * redraws when it signals a change. Neither the button flag nor the error flag is set by the
 * widget itself; both follow from the notifier's own checks.
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/deposit_withdraw/domain/dw_account_records.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::deposit_withdraw {

class AddAcountNavigator;
class DwCreateUserAccountUseCase;

/// The add-account form: a bank from the chooser, a number checked before it is sent, and the
/// holder's name from the identity record.
class AddAccountChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    AddAccountChangeNotifier(AddAcountNavigator &navigator,
                             std::unique_ptr<DwCreateUserAccountUseCase> create,
                             NavigationServiceType &navigation, QString holderName,
                             QObject *parent = nullptr);
    // Defined in the source file, where the use case type is complete, as unique_ptr needs in
    // order to delete it.
    ~AddAccountChangeNotifier() override;

    [[nodiscard]] const QString &bankText() const { return m_bankText; }
    [[nodiscard]] const QString &numberText() const { return m_numberText; }
    [[nodiscard]] const QString &holderName() const { return m_holderName; }
    // Says only that a text is still missing; a number that is too short is caught later, by
    // onSaveBank().
    [[nodiscard]] bool isDisabledSaveButton() const { return m_isDisabledSaveButton; }
    [[nodiscard]] bool isShowErrorAccountNumber() const { return m_isShowErrorAccountNumber; }
    /// The backend's message, or the standard text when it gave none.
    [[nodiscard]] QString accountNumberError() const;

    void setNumberText(const QString &text);
    void setHolderName(QString name);
    void onTapBankTextField();
    void chooseBank(const BankBackend &bank);
    [[nodiscard]] QCoro::Task<> onSaveBank(std::function<void()> onSuccess);

    /// At least five digits that fit a signed 64-bit integer.
    [[nodiscard]] static bool isValidAccountNumber(const QString &number);

private:
    void updateSaveButton();
    void showNumberError(QString message);

    // This and m_navigation are not owned and must outlive the notifier, including a save still
    // under way.
    AddAcountNavigator &m_navigator;
    std::unique_ptr<DwCreateUserAccountUseCase> m_create;
    NavigationServiceType &m_navigation;
    QString m_bankText;
    QString m_numberText;
    QString m_holderName;
    // Set together with m_bankText by chooseBank(): the record supplies the id to send, the text
    // is what the field shows.
    std::optional<BankBackend> m_bank;
    QString m_errorMessage;
    // Starts true to match the two empty texts, since updateSaveButton() notifies only on a
    // difference.
    bool m_isDisabledSaveButton = true;
    bool m_isShowErrorAccountNumber = false;
};

/// "Tài khoản ngân hàng".
class AddAccountScreen final : public QWidget
{
    Q_OBJECT

public:
    AddAccountScreen(AddAccountChangeNotifier &notifier, std::function<void()> onClose,
                     std::function<void()> onSaved, QWidget *parent = nullptr);

    // The three getters return widgets owned by the screen through Qt's parent chain; callers must
    // not delete them.
    [[nodiscard]] QLineEdit *bankField() const { return m_bank; }
    [[nodiscard]] QLineEdit *numberField() const { return m_number; }
    [[nodiscard]] RoundedTovraButton *saveButton() const { return m_save; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();

    AddAccountChangeNotifier &m_notifier;
    QLineEdit *m_bank = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_holder = nullptr;
    QLabel *m_error = nullptr;
    RoundedTovraButton *m_save = nullptr;
};

} // namespace tovra::deposit_withdraw
