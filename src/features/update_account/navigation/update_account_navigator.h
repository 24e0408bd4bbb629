#pragma once

#include "features/account/data/location.h"
#include "features/account/data/user_backend.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tovra::update_account {

enum class LocationLevel : quint8 { province, district, ward };

/// What the profile update takes from the identity feature.
struct UpdateAccountHooks
{
    /// The e-mail code sheet for `email`; `onSuccess` runs once the code was verified.
    std::function<void(const QString &email, std::function<void(QString token)> onSuccess)>
        verifyEmail;
    /// The address picker of `level` under `parentId` (none for provinces); none when it was
    /// closed without a choice.
    std::function<QCoro::Task<std::optional<account::Location>>(
        LocationLevel level, std::optional<account::Location> selected,
        std::optional<qint64> parentId)>
        pickLocation;
    /// The identity-document page in its account mode.
    std::function<void()> updateDocument;
};

void configureUpdateAccount(UpdateAccountHooks hooks);
[[nodiscard]] const UpdateAccountHooks &updateAccountHooks();

class UpdateAccountNavigator
{
public:
    virtual ~UpdateAccountNavigator() = default;
    /// "/update_account_screen" with the record.
    virtual void start(const account::UserBackend &record) = 0;
    virtual void toVerifyOTP(const QString &email,
                             std::function<void(QString token)> onSuccess) = 0;
};

class UpdateAccountNavigatorImpl final : public UpdateAccountNavigator
{
public:
    void start(const account::UserBackend &record) override;
    void toVerifyOTP(const QString &email, std::function<void(QString token)> onSuccess) override;
};

} // namespace tovra::update_account
