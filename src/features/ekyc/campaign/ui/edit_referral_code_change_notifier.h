#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>

#include <functional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

class UpdateReferralCodeUseCase;

/// The referral code being edited and the message under it.
class EditReferralCodeChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    /// Shown under the field for a code of fewer than 8 or more than 16 characters.
    [[nodiscard]] static QString lengthError();

    EditReferralCodeChangeNotifier(QString currentCode, std::function<void()> onSuccess,
                                   UpdateReferralCodeUseCase &useCase,
                                   NavigationServiceType &navigation, QObject *parent = nullptr);

    [[nodiscard]] const QString &currentCode() const { return m_currentCode; }
    [[nodiscard]] const QString &referralCode() const { return m_referralCode; }
    /// Stores the text and clears the error.
    void setReferralCode(const QString &code);
    [[nodiscard]] const QString &errorText() const { return m_errorText; }
    /// Checks the length, then sends the code under the loading overlay.
    [[nodiscard]] QCoro::Task<> submit();

private:
    QString m_currentCode;
    UpdateReferralCodeUseCase &m_useCase;
    std::function<void()> m_onSuccess;
    NavigationServiceType &m_navigation;
    QString m_referralCode;
    QString m_errorText;
};

} // namespace tovra::ekyc
