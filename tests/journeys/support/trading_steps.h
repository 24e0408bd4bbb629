#pragma once

#include "journey_test.h"

#include <nlohmann/json.hpp>

namespace tovra::test {

/// 10:00 in Vietnam, in the continuous session of every exchange: today when it is a weekday
/// there before 10:00, else the next weekday. A journey that trades starts the sandbox clock
/// there (`JourneyTest::sandboxClockStartMs`), so that orders match whatever the hour.
[[nodiscard]] qint64 nextTradingMorningMs();

/// Who is signed in: the steps read the sandbox's books as this person's own client does.
struct TradingPerson
{
    QString email;
    QString password;
};

/// The journey after a first buy, step by step, through the real controls only (taps, typing,
/// the harness's waits), each checking the sandbox's books after it. Every step but `logOut`
/// starts and ends on the main tab bar with nothing above it, on whichever tab it leaves, and
/// makes no assumption about who the person is beyond what its comment says.
class TradingSteps
{
public:
    TradingSteps(JourneyTest &journey, TradingPerson person);

    /// Sells part of the person's holding of `symbol` at the market price: the share count a
    /// person types, below what is free to sell. Assumes a holding of `symbol` with at least two
    /// shares free to sell, during trading hours. Returns the shares sold.
    double sellPartOfHolding(const QString &symbol);

    /// Places a limit buy of one lot of `symbol` at the day's floor price, so that it rests
    /// ("Chờ khớp"), then cancels it from the account history's order list. Assumes cash for
    /// one lot at the floor. Checks the card turns at once and the sandbox releases the hold.
    void restAndCancelLimitOrder(const QString &symbol);

    /// Adds the bank account `number` at the first bank of the chooser from the account tab,
    /// then goes back to the tab bar. Assumes a verified person (the holder's name comes from the
    /// identity record); works with or without bank accounts already. Returns the account's id.
    qint64 addBankAccountFromAccountTab(const QString &number);

    /// Withdraws `amount` to the bank account `accountId` from the account tab, confirmed with
    /// the code the sandbox mails (read from its mailbox page). Assumes `amount` is free cash
    /// and the account exists. Checks the withdrawal is held pending, then paid about 90 s later.
    void withdrawWithEmailCode(qint64 accountId, qint64 amount);

    /// Logs out from the account tab and checks the walkthrough shows with nothing of the
    /// person left: no tab bar below it, no name, no figures.
    void logOut();

    /// What the sandbox holds for the person at GET `path` under "/api/".
    [[nodiscard]] nlohmann::ordered_json books(const QString &path) const;

private:
    /// Goes through the tour of a first start when it stands in the way.
    void endTourIfShown();
    void tap(const QString &text);
    /// Scrolls the page, as a person does, until `text` shows; false when the page has none.
    bool scrollTo(const QString &text);
    /// Taps the tab reading `text` of a row of tabs.
    void tapTab(const QString &text);
    /// Opens the tab `text` of the main tab bar, back on it first when a page is above.
    void openMainTab(const QString &text);
    void backToTabBar();
    /// The figure a box shows under its title ("Sàn" and the floor price).
    [[nodiscard]] QString valueUnder(const QString &title) const;
    /// Clicks into the field named `fieldName` (one labelled apart) and types `text`.
    void typeInto(const QString &fieldName, const QString &text);
    /// On the order's confirmation: confirms with the mailed code, tapping `button`.
    void confirmOrder(const QString &button);
    /// Types the code of the newest mail beyond the first `mailsBefore` into the code sheet.
    void enterMailedCode(int mailsBefore);
    /// From an order's result back to the tab bar.
    void leaveOrderResult();
    [[nodiscard]] qint64 freeCash() const;
    [[nodiscard]] nlohmann::ordered_json newestOrder() const;

    JourneyTest &m_journey;
    TradingPerson m_person;
};

} // namespace tovra::test
