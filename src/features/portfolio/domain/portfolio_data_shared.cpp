/*
 * Keeps two independent wallets for the whole process, both absent until a setter stores one;
 * passing std::nullopt clears a slot again.
 */
#include "features/portfolio/domain/portfolio_data_shared.h"

#include "features/market/domain/model/wallet.h"

namespace tovra::portfolio {

namespace {

std::optional<market::Wallet> &mainSlot()
{
    static std::optional<market::Wallet> slot;
    return slot;
}

std::optional<market::Wallet> &contestSlot()
{
    static std::optional<market::Wallet> slot;
    return slot;
}

} // namespace

// The reference is to the slot itself, so a later setCurrentWallet changes what it shows; copy it
// to keep a value.
const std::optional<market::Wallet> &currentWallet()
{
    return mainSlot();
}

void setCurrentWallet(std::optional<market::Wallet> wallet)
{
    mainSlot() = std::move(wallet);
}

const std::optional<market::Wallet> &contestWallet()
{
    return contestSlot();
}

void setContestWallet(std::optional<market::Wallet> wallet)
{
    contestSlot() = std::move(wallet);
}

market::Wallet moxWallet()
{
    return contestSlot() ? *contestSlot() : market::Wallet::empty();
}

} // namespace tovra::portfolio
