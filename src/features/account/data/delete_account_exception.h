/*
 * Carries a refused account deletion as a typed exception: a reason that code can branch on and a
 * message to show. The name table links the enumerators to text in both directions, which lets the
 * service match the backend's identifier against it and lets the reason be printed. The table has
 * to come before the inline text function that uses it, which is why the namespace is closed and
 * opened again.
 */
#pragma once

#include "core/enum_from_string.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace tovra::account {

/// Why the backend refused to delete the account.
enum class DeleteAccountError {
    // Stands for a refusal whose identifier is absent, not a text or not in the table.
    undefined,
    cash_balance_not_empty,
    stock_portfolio_not_empty,
    pending_amount_not_empty,
    block_amount_not_empty,
    processing_orders_exist,
    pending_orders_exist,
    dividend_rights_exist,
    reward_is_not_received,
    cannot_check_user_reward,
    processing_deposit_orders_exist,
    processing_withdrawal_orders_exist,
};

/// "DeleteAccountError." + name.
[[nodiscard]] QString deleteAccountErrorText(DeleteAccountError error);

/// A refused account deletion; the settings screen explains it.
class DeleteAccountException : public std::exception
{
public:
    // m_what is made from m_message, not from the parameter that was just moved from, so m_message
    // must stay declared before it.
    DeleteAccountException(DeleteAccountError error, QString message)
        : m_error(error), m_message(std::move(message)), m_what(m_message.toUtf8())
    {}

    [[nodiscard]] DeleteAccountError error() const { return m_error; }
    [[nodiscard]] const QString &message() const { return m_message; }
    // The pointer refers to the stored UTF-8 bytes and is valid only while this exception object
    // lives.
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    DeleteAccountError m_error;
    QString m_message;
    QByteArray m_what;
};

} // namespace tovra::account

namespace tovra {

template<> struct EnumNames<account::DeleteAccountError>
{
    using E = account::DeleteAccountError;
    // The spelling must equal the backend's identifier exactly; a new enumerator needs its pair
    // here as well.
    static constexpr std::array kNames{
        std::pair{E::undefined, std::string_view("undefined")},
        std::pair{E::cash_balance_not_empty, std::string_view("cash_balance_not_empty")},
        std::pair{E::stock_portfolio_not_empty, std::string_view("stock_portfolio_not_empty")},
        std::pair{E::pending_amount_not_empty, std::string_view("pending_amount_not_empty")},
        std::pair{E::block_amount_not_empty, std::string_view("block_amount_not_empty")},
        std::pair{E::processing_orders_exist, std::string_view("processing_orders_exist")},
        std::pair{E::pending_orders_exist, std::string_view("pending_orders_exist")},
        std::pair{E::dividend_rights_exist, std::string_view("dividend_rights_exist")},
        std::pair{E::reward_is_not_received, std::string_view("reward_is_not_received")},
        std::pair{E::cannot_check_user_reward, std::string_view("cannot_check_user_reward")},
        std::pair{E::processing_deposit_orders_exist,
                  std::string_view("processing_deposit_orders_exist")},
        std::pair{E::processing_withdrawal_orders_exist,
                  std::string_view("processing_withdrawal_orders_exist")},
    };
};

} // namespace tovra

namespace tovra::account {

// For example, pending_orders_exist gives "DeleteAccountError.pending_orders_exist".
inline QString deleteAccountErrorText(DeleteAccountError error)
{
    return QStringLiteral("DeleteAccountError.") + enumText(error);
}

} // namespace tovra::account
