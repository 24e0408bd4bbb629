#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/user_backend.h"
#include "features/update_account/data/update_account_params.h"

#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::update_account {

class UpdateAccountNavigator;
class UpdateAccountUseCase;

/// The form's values: the record's contact details until the user changes them.
struct UpdateAccountForm
{
    QString phone;
    QString email;
    QString fullName;
    QString addressContact;
    std::optional<account::Location> province;
    std::optional<account::Location> district;
    std::optional<account::Location> ward;
    QString frontImage;
    QString backImage;
};

/// The message key of the first check the form fails, in the order the form is checked;
/// none when it passes.
[[nodiscard]] std::optional<QString> updateAccountRefusal(const UpdateAccountForm &form);

/// The profile update request: the form, the address cascade and the send after a confirmed
/// dialog and a verified e-mail code.
class UpdateAccountChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    UpdateAccountChangeNotifier(UpdateAccountNavigator &navigator, UpdateAccountUseCase &useCase,
                                NavigationServiceType &navigation, account::UserBackend record,
                                QObject *parent = nullptr);
    ~UpdateAccountChangeNotifier() override;

    [[nodiscard]] const UpdateAccountForm &form() const { return m_form; }
    void setPhone(const QString &phone) { m_form.phone = phone; }
    void setEmail(const QString &email) { m_form.email = email; }
    void setFullName(const QString &name) { m_form.fullName = name; }
    void setAddressContact(const QString &address) { m_form.addressContact = address; }

    [[nodiscard]] QCoro::Task<> openSelectProvince();
    [[nodiscard]] QCoro::Task<> openSelectDistrict();
    [[nodiscard]] QCoro::Task<> openSelectWard();
    /// Checks the form, asks, verifies the e-mail typed in the form, then sends.
    [[nodiscard]] QCoro::Task<> updateAccount();
    /// Sends `params` under the loading overlay; the success dialog or the exception dialog.
    [[nodiscard]] QCoro::Task<> sendRequestUpdateAccount(UpdateAccountParams params);

    /// The street field takes the focus after a ward was chosen.
    std::function<void()> focusStreet;

    void dispose() override;

private:
    void unsubscribe();

    UpdateAccountNavigator &m_navigator;
    UpdateAccountUseCase &m_useCase;
    NavigationServiceType &m_navigation;
    UpdateAccountForm m_form;
};

} // namespace tovra::update_account
