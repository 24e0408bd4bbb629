/*
 * Declares the savings states and ties each enumerator to the exact text the JSON records use for
 * it. The fromJson readers pass that text to enumFromString, which looks it up through the
 * EnumNames tables below. Most readers also hand over a fallback enumerator, so a table decides
 * which texts are recognised and the reader decides what happens to the rest.
 */
#pragma once

#include "core/enum_from_string.h"

namespace tovra::saving_product {

/// The plan kind: the flexible plan, the fixed-term plan, anything else.
enum class SavingType { Normal, FixedTerm, none };

/// A savings account's or contract's status.
enum class SvProductStatus { none, Deactivate, Unsubscribe, Activate, Expired };

enum class SvProductTransactionStatus { none, Completed, Pending };

/// What happens to a fixed-term contract at maturity.
enum class SvRenew { RenewPrincipal, RenewTotal, NoRenew };

enum class SavingTransactionType { SavingsWithdraw, SavingsDeposit, SavingsAccountExpired };

/// The text every screen shows for a renew method.
[[nodiscard]] QString svRenewText(SvRenew renew);

} // namespace tovra::saving_product

namespace tovra {

// The tables sit in the outer tovra namespace because a specialisation must be declared in a
// namespace enclosing its primary template.
template<> struct EnumNames<saving_product::SavingType>
{
    // The array size is deduced from the entries, so an enumerator added above without a pair here
    // still compiles.
    static constexpr std::array kNames{
        std::pair{saving_product::SavingType::Normal, std::string_view("Normal")},
        std::pair{saving_product::SavingType::FixedTerm, std::string_view("FixedTerm")},
        std::pair{saving_product::SavingType::none, std::string_view("none")}};
};

template<> struct EnumNames<saving_product::SvProductStatus>
{
    using S = saving_product::SvProductStatus;
    static constexpr std::array kNames{std::pair{S::none, std::string_view("none")},
                                       std::pair{S::Deactivate, std::string_view("Deactivate")},
                                       std::pair{S::Unsubscribe, std::string_view("Unsubscribe")},
                                       std::pair{S::Activate, std::string_view("Activate")},
                                       std::pair{S::Expired, std::string_view("Expired")}};
};

// The text "none" and a text missing from this table both end up as none, since the transaction
// readers use none as their fallback.
template<> struct EnumNames<saving_product::SvProductTransactionStatus>
{
    using S = saving_product::SvProductTransactionStatus;
    static constexpr std::array kNames{std::pair{S::none, std::string_view("none")},
                                       std::pair{S::Completed, std::string_view("Completed")},
                                       std::pair{S::Pending, std::string_view("Pending")}};
};

template<> struct EnumNames<saving_product::SvRenew>
{
    using R = saving_product::SvRenew;
    static constexpr std::array kNames{
        std::pair{R::RenewPrincipal, std::string_view("RenewPrincipal")},
        std::pair{R::RenewTotal, std::string_view("RenewTotal")},
        std::pair{R::NoRenew, std::string_view("NoRenew")}};
};

// There is no neutral enumerator here, so the transaction reader passes no fallback and an unknown
// text throws.
template<> struct EnumNames<saving_product::SavingTransactionType>
{
    using T = saving_product::SavingTransactionType;
    static constexpr std::array kNames{
        std::pair{T::SavingsWithdraw, std::string_view("SavingsWithdraw")},
        std::pair{T::SavingsDeposit, std::string_view("SavingsDeposit")},
        std::pair{T::SavingsAccountExpired, std::string_view("SavingsAccountExpired")}};
};

} // namespace tovra
