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
/// the harness's waits), each checking the sandbox's books after it. Each step starts from the
/// main tab bar with nothing above it, on any tab; every step but `logOut` ends there too. They
/// assume a signed-in, verified person and nothing else beyond what their comments say. The
/// orders match only in the sandbox's matching sessions: start its clock at
/// `nextTradingMorningMs()`.
class TradingSteps
{
public:
    TradingSteps(JourneyTest &journey, TradingPerson person);

    /// Sells half of the whole shares of `symbol` free to sell, at the market price, from the
    /// portfolio tab's holdings, confirmed with the mailed code when the order asks for one.
    /// Assumes at least two shares of `symbol` free to sell. Returns the shares sold.
    double sellPartOfHolding(const QString &symbol);

    /// Places a limit buy of one share of `symbol` at the day's floor price, so that it rests
    /// ("Chờ khớp"), then cancels it from the order list of the account's history. Assumes cash
    /// for one share at the floor and no other resting order. Checks the card turns at once and
    /// the sandbox releases the hold.
    void restAndCancelLimitOrder(const QString &symbol);

    /// Adds the bank account `number` at the first bank of the chooser from the account tab,
    /// then goes back to the tab bar and checks it whole. Works with or without bank accounts
    /// already (the holder's name comes from the identity record). Returns the account's id.
    qint64 addBankAccountFromAccountTab(const QString &number);

    /// Withdraws `amount` to the bank account `accountId` from the account tab, confirmed with
    /// the code the sandbox mails (read from its mailbox page). Assumes `amount` is available to
    /// withdraw (free cash beyond any flexible savings). Checks the withdrawal is held pending,
    /// then paid: the sandbox pays 90 s later, so the step takes about two minutes.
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
    /// Scrolls the page, as a person does, until `text` shows, when the page holds it.
    void scrollTo(const QString &text);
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
    /// The balance's amount: the cash, what resting orders hold included.
    [[nodiscard]] qint64 cashAmount() const;
    [[nodiscard]] nlohmann::ordered_json newestOrder() const;

    JourneyTest &m_journey;
    TradingPerson m_person;
};

} // namespace tovra::test
