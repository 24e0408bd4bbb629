#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::authentication {

class SignContactCheckButtonTitle;

/// The terms-update dialog: the user agrees to the new terms and the new contract is signed.
/// It stays open until the signing answered; a failed signing shows the exception dialog over it.
class SignContact final : public QWidget
{
    Q_OBJECT

public:
    struct Dependencies
    {
        NavigationServiceType *navigation = nullptr;
        /// Signs the contract code; the answer is not used.
        std::function<QCoro::Task<nlohmann::ordered_json>(QString code,
                                                          std::optional<QString> savingNumber)>
            signContract;
        /// The download address of the preview document (the saving one with a date).
        std::function<QCoro::Task<QString>(std::optional<QString> savingDate)> contractPreview;
        /// Reads the user information again into the application state.
        std::function<QCoro::Task<>()> updateUserInfo;
        /// The flexible savings profile's creation date, none without one.
        std::function<std::optional<QString>()> savingCreatedAt;
        /// Opens the contract viewer for an address.
        std::function<void(const QString &address)> openContract;
    };

    /// With the registries' dependencies.
    explicit SignContact(QWidget *parent = nullptr);
    /// Empty members take the registries'.
    explicit SignContact(Dependencies dependencies, QWidget *parent = nullptr);

    [[nodiscard]] bool isAgreed() const { return m_isAgreed; }
    [[nodiscard]] SignContactCheckButtonTitle *checkRow() const { return m_check; }
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }
    /// "contract_code_final", or "contract_code_final_saving" with a savings profile.
    [[nodiscard]] QString genContractCode() const;

    /// The confirm button: signs, then closes with true; nothing while the box is not ticked.
    [[nodiscard]] QCoro::Task<> confirm();
    /// The link of the agreement row.
    [[nodiscard]] QCoro::Task<> openContractPreview();

private:
    void setAgreed(bool agreed);
    [[nodiscard]] std::optional<QString> savingDate() const;

    Dependencies m_deps;
    bool m_isAgreed = true;
    bool m_signing = false;
    SignContactCheckButtonTitle *m_check = nullptr;
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::authentication
