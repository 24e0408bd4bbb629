#pragma once

#include "core/bases/core_change_notifier.h"

#include <QString>

#include <functional>
#include <memory>

namespace tovra::ekyc {

class EkycCurrentUserBackendUseCase;
class VerifyPhoneNavigator;

/// State of the two-page phone screen: the page shown and the number entered on the first one.
class VerifyPhoneNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    static constexpr int kPageCount = 2;

    /// Reads the current identity record (no request) for the number to start from.
    VerifyPhoneNotifier(VerifyPhoneNavigator &navigator, std::function<void()> completion,
                        std::shared_ptr<EkycCurrentUserBackendUseCase> currentUserBackend,
                        QObject *parent = nullptr);
    ~VerifyPhoneNotifier() override;

    [[nodiscard]] VerifyPhoneNavigator &navigator() const { return m_navigator; }
    [[nodiscard]] const std::function<void()> &completion() const { return m_completion; }
    [[nodiscard]] const QString &phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &number) { m_phoneNumber = number; }

    [[nodiscard]] int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    void nextPage();
    void backPage();

private:
    VerifyPhoneNavigator &m_navigator;
    std::function<void()> m_completion;
    std::shared_ptr<EkycCurrentUserBackendUseCase> m_currentUserBackend;
    QString m_phoneNumber;
    int m_currentPage = 0;
};

} // namespace tovra::ekyc
