/*
 * Drives a signed-in person's trading and cash journeys through the app's on-screen controls and
 * checks the outcome against the sandbox's books. A typical step reads a snapshot with books,
 * walks the pages with small helpers that tap, scroll and type, then reads the books again and
 * expects the difference the screen announced. The steps share one JourneyTest and one person's
 * credentials and keep no other state, so results such as a bank account id travel by return
 * value. They enter through openMainTab, which waits for a bare tab bar, so a step that leaves a
 * page open fails the next one.
 */
#include "trading_steps.h"

#include "shared/text/text_helper.h"
#include "widgets/controls/figure_label.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/inputs/boxed_code_field.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimeZone>

#include <cmath>

namespace tovra::test {

namespace {

/// The text a control shows before the page scrolls it into view.
QString tradingShownText(const QWidget *widget)
{
    // The first cast that fits decides, so a RoundedTovraButton is read from the title in its args
    // before the general button case is reached.
    if (const auto *button = qobject_cast<const RoundedTovraButton *>(widget))
        return button->args().title.trimmed();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text().trimmed();
    if (const auto *figure = qobject_cast<const FigureLabel *>(widget))
        return figure->text().trimmed();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().trimmed();
    // Any other widget is known only by its accessible name. Without one the result is empty and
    // matches no text a step looks for.
    return widget->accessibleName().trimmed();
}

/// The person's holding of `symbol` in the sandbox's books; null when none.
nlohmann::ordered_json tradingHolding(const nlohmann::ordered_json &holdings, const QString &symbol)
{
    // The first entry with the symbol wins. The nullptr returned otherwise becomes a JSON null,
    // which callers must test with is_null() before reading fields from it.
    for (const auto &holding : holdings) {
        if (holding.value("stock_symbol", "") == symbol.toStdString())
            return holding;
    }
    return nullptr;
}

} // namespace

qint64 nextTradingMorningMs()
{
    // A fixed offset of 25,200 seconds east of UTC, so neither the machine's own zone nor an
    // installed time zone database affects the result.
    const QTimeZone vietnam = QTimeZone(7 * 3600);
    const QDateTime now = QDateTime::currentDateTime().toTimeZone(vietnam);
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so up to 5 is a weekday.
    const auto weekday = [](const QDate &day) { return day.dayOfWeek() <= 5; };
    const QTime morning(10, 0);
    QDate day = now.date();
    // Thursday 09:59 keeps Thursday. Friday at 10:00 sharp is already too late and moves over
    // Saturday and Sunday to Monday. The loop steps before it tests because today may itself be a
    // weekday whose morning has passed.
    if (!weekday(day) || now.time() >= morning) {
        do
            day = day.addDays(1);
        while (!weekday(day));
    }
    return QDateTime(day, morning, vietnam).toMSecsSinceEpoch();
}

// The journey is kept by reference and must outlive the steps; the person is the object's own
// copy.
TradingSteps::TradingSteps(JourneyTest &journey, TradingPerson person)
    : m_journey(journey), m_person(std::move(person))
{}

// Asks the sandbox anew on each call, so a result kept from earlier stays a snapshot. The before
// and after comparisons depend on that. A query string may be part of the path.
nlohmann::ordered_json TradingSteps::books(const QString &path) const
{
    return m_journey.sandbox().backendData(m_person.email, m_person.password, path);
}

void TradingSteps::endTourIfShown()
{
    m_journey.walkTourIfShown(0);
}

// The tour goes first because it would stand over the page. The page scrolls only when the text is
// not already seen, and since scrollTo reports nothing when it finds no match, the tap follows
// either way.
void TradingSteps::tap(const QString &text)
{
    endTourIfShown();
    if (!m_journey.sees(text))
        scrollTo(text);
    m_journey.tap(text);
}

void TradingSteps::scrollTo(const QString &text)
{
    QWidget *route = m_journey.topRoute();
    if (!route)
        return;
    for (QWidget *widget : route->findChildren<QWidget *>()) {
        // isVisibleTo leaves out widgets that are hidden within the route but keeps those merely
        // scrolled out of the viewport, which are the ones sought here.
        if (!widget->isVisibleTo(route) || tradingShownText(widget) != text)
            continue;
        // Climbs to the nearest enclosing scroll area and moves only that one. A match outside any
        // scroll area does not end the search, so a later widget with the same text can still be
        // brought into view.
        for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(parent)) {
                // Keeps 80 pixels free above or below the widget, so that it does not end up right
                // at the edge of the viewport.
                scroll->ensureWidgetVisible(widget, 0, 80);
                m_journey.idle(100);
                return;
            }
        }
    }
}

void TradingSteps::tapTab(const QString &text)
{
    endTourIfShown();
    TovraTabBar *bar = nullptr;
    int index = -1;
    // The bar may appear only after a page has slid in, so the whole search is repeated until it
    // succeeds. The bar and the index are set together, and an index still at -1 means that
    // neither is known.
    const bool found = m_journey.waitFor([&] {
        // Goes from the top route down, so a tab on the page in front wins over one with the same
        // text further below. The inner break leaves only the loop over one route's bars; the test
        // of index ends this one.
        for (int i = m_journey.navigation().routeCount() - 1; i >= 0 && index < 0; --i) {
            QWidget *route = m_journey.navigation().routeWidget(i);
            for (TovraTabBar *candidate :
                 route ? route->findChildren<TovraTabBar *>() : QList<TovraTabBar *>()) {
                if (candidate->isVisible() && candidate->tabs().contains(text)) {
                    bar = candidate;
                    index = int(candidate->tabs().indexOf(text));
                    break;
                }
            }
        }
        return index >= 0;
    });
    ASSERT_TRUE(found) << "no tab reads \"" << text.toStdString() << "\"\n"
                       << m_journey.screenTexts().toStdString();
    // A tab is reached by its rectangle within the bar, so the tap is aimed at a point of the bar.
    // The assertion above returns before a null bar could be used here.
    m_journey.tapAt(bar, bar->tabRect(index).center().toPoint());
    m_journey.idle(250);
}

// Looks for a visible label reading exactly the title, then takes the first other label below the
// same parent, whether a QLabel or a FigureLabel. A box with several texts must therefore hold its
// value before the others. When nothing matches, a failure is recorded and an empty string
// returned.
QString TradingSteps::valueUnder(const QString &title) const
{
    QWidget *route = m_journey.topRoute();
    for (QLabel *label : route ? route->findChildren<QLabel *>() : QList<QLabel *>()) {
        if (!label->isVisible() || label->text() != title || !label->parentWidget())
            continue;
        for (QWidget *value : label->parentWidget()->findChildren<QWidget *>()) {
            const bool text = qobject_cast<QLabel *>(value) || qobject_cast<FigureLabel *>(value);
            if (value != label && text)
                return tradingShownText(value);
        }
    }
    ADD_FAILURE() << "no value under \"" << title.toStdString() << "\"\n"
                  << m_journey.screenTexts().toStdString();
    return {};
}

// Finds the field by its name instead of its shown text. The pointer is assigned inside the wait
// and stays null until a line edit of that name exists, in which case the assertion leaves before
// typing.
void TradingSteps::typeInto(const QString &fieldName, const QString &text)
{
    QLineEdit *field = nullptr;
    ASSERT_TRUE(m_journey.waitFor([&] {
        return (field = qobject_cast<QLineEdit *>(m_journey.named(fieldName)));
    })) << "no field "
        << fieldName.toStdString() << "\n"
        << m_journey.screenTexts().toStdString();
    m_journey.tapAndType(field, text);
}

// Only waits and expects; it presses nothing, so the caller must already have closed its pages.
// The route count of 1 proves that no other page is left in the stack, which the top page's name
// alone would not.
void TradingSteps::backToTabBar()
{
    EXPECT_TRUE(m_journey.waitFor([&] {
        return m_journey.topPageName() == QStringLiteral("main_tab_bar") &&
               m_journey.navigation().routeCount() == 1;
    })) << m_journey.screenTexts().toStdString();
}

// The longer wait for the tour belongs here because the check inside tap passes 0 and would miss a
// tour that has yet to start.
void TradingSteps::openMainTab(const QString &text)
{
    backToTabBar();
    // A tour may greet the return to the tab bar; it starts a moment later.
    m_journey.walkTourIfShown(1'500);
    tap(text);
}

qint64 TradingSteps::cashAmount() const
{
    return books(QStringLiteral("balances")).value("amount", qint64(0));
}

// Relies on the sandbox listing the newest order first, so one item of page one is enough. Call it
// before anything else places an order.
nlohmann::ordered_json TradingSteps::newestOrder() const
{
    const auto page = books(QStringLiteral("stock-orders?page=1&limit=1"));
    // The array given as default makes a page without items count as empty. Indexing a const JSON
    // object needs the key to exist, and this branch is reached only when it does and holds an
    // entry.
    return page.value("items", nlohmann::ordered_json::array()).empty() ? nlohmann::ordered_json()
                                                                        : page["items"].front();
}

// Handles both ways an order can go through: with a code sheet, or straight on when an earlier
// code still serves. Callers then wait for the result text themselves.
void TradingSteps::confirmOrder(const QString &button)
{
    // The page has slid into place once its bottom button shows.
    m_journey.waitForText(button);
    // Without Smart OTP set up, the person confirms with the code the sandbox mails.
    if (QWidget *method = m_journey.named(QStringLiteral("methodSelector"));
        method && !tradingShownText(method).startsWith(QStringLiteral("Email OTP"))) {
        m_journey.tapWidget(method);
        m_journey.tapContaining(QStringLiteral("Email OTP"));
        EXPECT_TRUE(m_journey.waitFor([&] {
            QWidget *picked = m_journey.named(QStringLiteral("methodSelector"));
            return picked && tradingShownText(picked).startsWith(QStringLiteral("Email OTP"));
        })) << m_journey.screenTexts().toStdString();
    }
    // Counted before the tap, because the tap is what sends the mail. With 3 mails here the code
    // is looked for from the fourth on; a count taken after the tap could already include it, and
    // the wait would pass it over.
    const int mails = int(m_journey.sandbox().mailsTo(m_person.email).size());
    m_journey.tap(button);
    // A code confirmed a quarter of an hour ago still serves: the sheet then does not ask.
    const bool asked = m_journey.waitFor(
        [&] {
            // Either the code sheet is up or the confirmation page has been left, and both end the
            // wait. The sheet is therefore looked for once more afterwards to tell which of the
            // two happened.
            return m_journey.sees(QStringLiteral("Tôi không nhận được mã OTP")) ||
                   m_journey.topPageName() != QStringLiteral("buy_sell_confirm");
        },
        15'000);
    ASSERT_TRUE(asked) << m_journey.screenTexts().toStdString();
    if (m_journey.sees(QStringLiteral("Tôi không nhận được mã OTP")))
        enterMailedCode(mails);
}

void TradingSteps::enterMailedCode(int mailsBefore)
{
    m_journey.waitForText(QStringLiteral("Tôi không nhận được mã OTP"));
    // The sheet names the address the code went to, once the code is on its way.
    m_journey.waitForTextContaining(m_person.email);
    const QString code = m_journey.sandbox().waitForNewCode(m_person.email, mailsBefore);
    // Guards the typing below: a result of any other length than six characters means that no
    // usable code came, and the sheet is left untouched.
    ASSERT_EQ(code.size(), 6) << "no code reached the mailbox";
    auto *cells = m_journey.findControl<BoxedCodeField>();
    ASSERT_NE(cells, nullptr) << m_journey.screenTexts().toStdString();
    // typeIntoFocus types wherever the focus is, so the cells are tapped first to take it.
    m_journey.tapWidget(cells);
    m_journey.typeIntoFocus(code);
    m_journey.screenshot(QStringLiteral("trading-email-code"));
    m_journey.tap(QStringLiteral("Xác nhận"));
}

void TradingSteps::leaveOrderResult()
{
    // The feedback center offers itself a moment after an order's result, once a month.
    if (m_journey.waitFor(
            [&] { return m_journey.topPageName() == QStringLiteral("/feedbackCenter"); }, 4'000))
        m_journey.tap(QStringLiteral("Quay lại"));
    m_journey.tap(QStringLiteral("Xem danh mục"));
    backToTabBar();
}

double TradingSteps::sellPartOfHolding(const QString &symbol)
{
    // The holding and the cash are both read before any tap, since the checks at the end compare
    // against them. The function returns a value, which rules out the ASSERT macros and explains
    // the plain return after the failed expectation.
    const auto before = tradingHolding(books(QStringLiteral("portfolios")), symbol);
    EXPECT_FALSE(before.is_null()) << "no holding of " << symbol.toStdString();
    if (before.is_null())
        return 0;
    // Halves the shares free to sell and rounds down: 5 gives 2 and 3 gives 1, while a single
    // share gives 0 and fails the next expectation.
    const double quantity = std::floor(before.value("av_qty", 0.0) / 2);
    EXPECT_GE(quantity, 1) << "too few shares of " << symbol.toStdString() << " to sell part";
    const qint64 cashBefore = cashAmount();

    openMainTab(QStringLiteral("Tài sản"));
    tapTab(QStringLiteral("Chứng khoán"));
    tap(symbol);
    tap(QStringLiteral("Bán"));
    // Goes through an integer because QString::number on a double switches to exponent form for
    // large values; 1234567 would be typed as 1.23457e+06.
    m_journey.type(QStringLiteral("Số cổ phiếu"), QString::number(qint64(quantity)));
    m_journey.tapNamed(QStringLiteral("tradeAction"));
    m_journey.waitForText(QStringLiteral("Tóm tắt giao dịch"));
    confirmOrder(QStringLiteral("Bán ") + symbol);
    m_journey.waitForText(QStringLiteral("Khớp lệnh thành công"), 30'000);
    m_journey.screenshot(QStringLiteral("trading-sold"));

    // Booked as the screen says: the shares left the holding, the proceeds reached the cash.
    const auto order = newestOrder();
    EXPECT_EQ(order.value("stock_symbol", ""), symbol.toStdString());
    EXPECT_EQ(order.value("order_buy_sell", ""), "Sell");
    EXPECT_EQ(order.value("status", ""), "Filled");
    EXPECT_DOUBLE_EQ(order.value("quantity", 0.0), quantity);
    // The sale was sized from av_qty but is checked against quantity, the whole holding. With 7
    // shares of which 5 are free, 2 are sold and 5 must remain. A holding that has vanished counts
    // as 0.
    const auto after = tradingHolding(books(QStringLiteral("portfolios")), symbol);
    EXPECT_DOUBLE_EQ(after.is_null() ? 0.0 : after.value("quantity", 0.0),
                     before.value("quantity", 0.0) - quantity);
    // The cash must grow by exactly the order's total_value, so it has to be booked by the time
    // the screen reports the match.
    EXPECT_EQ(cashAmount() - cashBefore, order.value("total_value", qint64(0)));
    leaveOrderResult();
    return quantity;
}

void TradingSteps::restAndCancelLimitOrder(const QString &symbol)
{
    // Both the cash and the blocked amount are needed later, so the whole balance is kept.
    const auto heldBefore = books(QStringLiteral("balances"));
    openMainTab(QStringLiteral("Tài sản"));
    tapTab(QStringLiteral("Chứng khoán"));
    tap(symbol);
    tap(QStringLiteral("Mua"));
    m_journey.tapNamed(QStringLiteral("orderTypeChooser"));
    tap(QStringLiteral("Mua giới hạn"));
    m_journey.waitForText(QStringLiteral("Giá đặt lệnh"));
    // At the floor: the simulator's price stays well above it, so the order rests.
    typeInto(QStringLiteral("limitPriceField"), valueUnder(QStringLiteral("Sàn")));
    typeInto(QStringLiteral("limitQuantityField"), QStringLiteral("1"));
    m_journey.tapNamed(QStringLiteral("tradeAction"));
    m_journey.waitForText(QStringLiteral("Tóm tắt giao dịch"));
    confirmOrder(QStringLiteral("Mua ") + symbol);
    m_journey.waitForText(QStringLiteral("Đặt lệnh thành công"), 30'000);
    const auto order = newestOrder();
    EXPECT_EQ(order.value("status", ""), "Pending") << order.dump();
    // What the order is expected to block. If 50,000 was blocked before and the order costs
    // 20,000, the block must now read 70,000 while the amount stays as it was.
    const qint64 cost = order.value("total_value", qint64(0));
    const auto resting = books(QStringLiteral("balances"));
    EXPECT_EQ(resting.value("block_amount", qint64(0)),
              heldBefore.value("block_amount", qint64(0)) + cost);
    // The balance's amount still counts what the order holds.
    EXPECT_EQ(resting.value("amount", qint64(0)), heldBefore.value("amount", qint64(0)));
    leaveOrderResult();

    // The order book of the account's history.
    openMainTab(QStringLiteral("Tài khoản"));
    tap(QStringLiteral("Lịch sử tài khoản"));
    tapTab(QStringLiteral("Lịch sử đặt lệnh"));
    m_journey.waitForText(QStringLiteral("Chờ khớp"));
    tap(QStringLiteral("Chờ khớp"));
    // The newest resting order is the first card.
    m_journey.waitForText(QString::fromStdString(order.value("id", "")));
    tap(QStringLiteral("Huỷ lệnh"));
    m_journey.waitForText(QStringLiteral("Bạn muốn huỷ giao dịch"));
    tap(QStringLiteral("Xác nhận"));
    m_journey.waitForText(QStringLiteral("Lỗi"));
    // An order that is no longer pending must not offer cancelling again.
    EXPECT_FALSE(m_journey.sees(QStringLiteral("Huỷ lệnh")));
    tap(QStringLiteral("Đóng"));

    // The card reads as the order now is, without a pull to refresh.
    EXPECT_TRUE(m_journey.waitFor([&] {
        // The page just closed read "Lỗi" too, so the list has to be on top before that text can
        // speak for the card.
        return m_journey.topPageName() == QStringLiteral("main_tab_bar-account/account_activity");
    }));
    EXPECT_TRUE(m_journey.waitFor([&] { return m_journey.sees(QStringLiteral("Lỗi")); }, 3'000))
        << m_journey.screenTexts().toStdString();
    EXPECT_FALSE(m_journey.sees(QStringLiteral("Chờ khớp")))
        << m_journey.screenTexts().toStdString();
    m_journey.screenshot(QStringLiteral("trading-cancelled-card"));

    // The hold is released whole.
    const auto cancelled = newestOrder();
    // A cancelled order shares the status "Error", so the description is what shows that it was
    // the cancelling that ended it.
    EXPECT_EQ(cancelled.value("status", ""), "Error");
    EXPECT_EQ(cancelled.value("description", ""), "Đã huỷ lệnh");
    const auto released = books(QStringLiteral("balances"));
    EXPECT_EQ(released.value("block_amount", qint64(0)),
              heldBefore.value("block_amount", qint64(0)));
    EXPECT_EQ(released.value("amount", qint64(0)), heldBefore.value("amount", qint64(0)));
    tap(QStringLiteral("Quay lại"));
    backToTabBar();
}

qint64 TradingSteps::addBankAccountFromAccountTab(const QString &number)
{
    // Kept for two checks: whether the form or the list should open first, and that exactly one
    // account is added.
    const auto before = books(QStringLiteral("deposit-withdraw/v1/accounts"));
    openMainTab(QStringLiteral("Tài khoản"));
    tap(QStringLiteral("Tài khoản ngân hàng"));
    // Without an account the form opens at once, else the list of accounts offers it.
    if (!m_journey.waitFor([&] {
            return m_journey.sees(QStringLiteral("Tên chủ thẻ")) ||
                   m_journey.sees(QStringLiteral("Tài khoản rút tiền"));
        })) {
        // A fatal assertion is not possible in a function returning a value, so a missing page is
        // reported this way and 0 returned, which callers can tell from a booked id.
        ADD_FAILURE() << "no bank account form nor list\n" << m_journey.screenTexts().toStdString();
        return 0;
    }
    EXPECT_EQ(m_journey.sees(QStringLiteral("Tài khoản rút tiền")), !before.empty());
    if (!m_journey.sees(QStringLiteral("Tên chủ thẻ")))
        m_journey.tapNamed(QStringLiteral("addWithdrawAccount"));
    m_journey.waitForText(QStringLiteral("Tên chủ thẻ"));
    // The holder is the verified name, filled in from the identity record.
    QLineEdit *holder = nullptr;
    if (!m_journey.waitFor([&] {
            return (holder = qobject_cast<QLineEdit *>(
                        m_journey.named(QStringLiteral("addAccountHolder"))));
        })) {
        ADD_FAILURE() << "no holder's field\n" << m_journey.screenTexts().toStdString();
        return 0;
    }
    // The name may arrive after the field does. Reading it too early would keep an empty string
    // and spoil the comparison with the booked account below.
    EXPECT_TRUE(m_journey.waitFor([&] { return !holder->text().isEmpty(); }))
        << "no holder's name on the form";
    const QString holderName = holder->text();

    m_journey.tapNamed(QStringLiteral("addAccountBank"));
    m_journey.waitForText(QStringLiteral("Chọn ngân hàng"));
    QWidget *tile = nullptr;
    if (!m_journey.waitFor([&] { return (tile = m_journey.named(QStringLiteral("bankTile"))); })) {
        ADD_FAILURE() << "no bank to choose\n" << m_journey.screenTexts().toStdString();
        return 0;
    }
    QString bank;
    // Each label with text overwrites the one before, so the last in the tile is taken as the
    // bank's name and later compared with the booked bank_name.
    for (const QLabel *label : tile->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            bank = label->text();
    }
    m_journey.tapWidget(tile);
    m_journey.waitForText(QStringLiteral("Tên chủ thẻ"));
    typeInto(QStringLiteral("addAccountNumber"), number);
    m_journey.tapNamed(QStringLiteral("addAccountSave"));

    // Saved, the list of accounts shows it, over a tab bar left whole.
    const QString masked = QStringLiteral("****") + number.right(4);
    m_journey.waitForText(masked);
    EXPECT_TRUE(m_journey.sees(QStringLiteral("Tài khoản rút tiền")));
    EXPECT_EQ(m_journey.navigation().routeName(0), QStringLiteral("main_tab_bar"));
    m_journey.screenshot(QStringLiteral("trading-bank-accounts"));
    const auto after = books(QStringLiteral("deposit-withdraw/v1/accounts"));
    EXPECT_EQ(after.size(), before.size() + 1);
    qint64 id = 0;
    for (const auto &account : after) {
        // Found by the full number, as two accounts can share their last four digits. The id stays
        // 0 when no entry matches, which the expectation after the loop reports.
        if (account.value("number", "") == number.toStdString()) {
            id = account.value("id", qint64(0));
            EXPECT_EQ(account.value("bank_name", ""), bank.toStdString());
            // Banks keep the holder's name in capitals.
            EXPECT_EQ(QString::fromStdString(account.value("name", ""))
                          .compare(holderName, Qt::CaseInsensitive),
                      0)
                << account.dump();
        }
    }
    EXPECT_NE(id, 0) << "the account is not booked: " << after.dump();

    // The saved notice is a route of its own while it shows: back would close it first.
    EXPECT_TRUE(m_journey.waitFor([&] {
        const int top = m_journey.navigation().routeCount() - 1;
        return m_journey.navigation().routeKind(top) != RouteKind::SnackBar;
    }));
    tap(QStringLiteral("Quay lại"));
    backToTabBar();
    EXPECT_TRUE(m_journey.sees(QStringLiteral("Đăng xuất")))
        << m_journey.screenTexts().toStdString();
    EXPECT_TRUE(m_journey.sees(QStringLiteral("Trang chủ")))
        << m_journey.screenTexts().toStdString();
    return id;
}

void TradingSteps::withdrawWithEmailCode(qint64 accountId, qint64 amount)
{
    QString masked;
    // Turns the id into the masked text by which the account is picked on screen. An unknown id
    // leaves it empty and ends the step before anything is tapped.
    for (const auto &account : books(QStringLiteral("deposit-withdraw/v1/accounts"))) {
        if (account.value("id", qint64(0)) == accountId)
            masked = QStringLiteral("****") +
                     QString::fromStdString(account.value("number", "")).right(4);
    }
    ASSERT_FALSE(masked.isEmpty()) << "no bank account " << accountId;
    const auto before = books(QStringLiteral("balances"));
    const qint64 heldBefore = before.value("block_amount", qint64(0));
    const qint64 cashBefore = before.value("amount", qint64(0));

    openMainTab(QStringLiteral("Tài khoản"));
    tap(QStringLiteral("Rút tiền"));
    m_journey.waitForText(QStringLiteral("Số dư khả dụng:"));
    // The field has the keyboard as the page opens.
    m_journey.typeIntoFocus(QString::number(amount));
    tap(QStringLiteral("Tiếp tục"));
    m_journey.waitForText(QStringLiteral("Xác nhận rút tiền"));
    m_journey.waitForText(text_helper::formatDong(amount));
    // The receiving account: the one asked for, chosen from the sheet's list.
    m_journey.tapNamed(QStringLiteral("withdrawBankRow"));
    m_journey.waitForText(QStringLiteral("Chọn ngân hàng"));
    tap(masked);
    m_journey.waitForText(QStringLiteral("Tài khoản nhận tiền"));
    EXPECT_TRUE(m_journey.sees(masked)) << m_journey.screenTexts().toStdString();
    // Taken before the submit, as in confirmOrder, so that the code's mail counts as new.
    const int mails = int(m_journey.sandbox().mailsTo(m_person.email).size());
    m_journey.tapNamed(QStringLiteral("withdrawSubmit"));
    enterMailedCode(mails);

    // The detail replaces the input: pending, and the sandbox holds the amount.
    m_journey.waitForText(QStringLiteral("Chi tiết giao dịch"), 30'000);
    m_journey.waitForText(QStringLiteral("Chờ xác nhận"));
    EXPECT_TRUE(m_journey.sees(text_helper::formatDong(amount)));
    m_journey.screenshot(QStringLiteral("trading-withdrawal-pending"));
    const auto page = books(QStringLiteral("payment/withdrawals?page=1&limit=1"));
    const auto withdrawal = page.value("items", nlohmann::ordered_json::array()).empty()
                                ? nlohmann::ordered_json()
                                : page["items"].front();
    EXPECT_EQ(withdrawal.value("account_id", qint64(0)), accountId) << withdrawal.dump();
    EXPECT_EQ(withdrawal.value("amount", qint64(0)), amount);
    EXPECT_EQ(withdrawal.value("status", ""), "pending");
    // The code may come with the detail's own read, after the status.
    const QString txCode = QString::fromStdString(withdrawal.value("tx_code", ""));
    EXPECT_FALSE(txCode.isEmpty()) << withdrawal.dump();
    if (!txCode.isEmpty())
        m_journey.waitForText(txCode);
    const auto held = books(QStringLiteral("balances"));
    // Pending money is blocked, not yet taken. With 20,000 blocked and 100,000 withdrawn, the
    // block reads 120,000 and the amount is unchanged; once paid, the block is back at 20,000 and
    // the amount is 100,000 lower.
    EXPECT_EQ(held.value("block_amount", qint64(0)), heldBefore + amount);
    EXPECT_EQ(held.value("amount", qint64(0)), cashBefore);

    // Paid a minute and a half later: the open detail learns it, the cash leaves the account.
    m_journey.waitForText(QStringLiteral("Thành công"), 150'000);
    m_journey.screenshot(QStringLiteral("trading-withdrawal-paid"));
    const auto paid = books(QStringLiteral("balances"));
    EXPECT_EQ(paid.value("block_amount", qint64(0)), heldBefore);
    EXPECT_EQ(paid.value("amount", qint64(0)), cashBefore - amount);
    // Read by its own id instead of from the newest entry, so the status is surely that of this
    // withdrawal.
    const auto done = books(QStringLiteral("payment/withdraw-order/") +
                            QString::number(withdrawal.value("id", qint64(0))));
    EXPECT_EQ(done.value("status", ""), "success") << done.dump();
    tap(QStringLiteral("Đóng"));
    backToTabBar();
}

void TradingSteps::logOut()
{
    // The name has to be read while the person is still signed in on the screen, since the
    // walkthrough is searched for it at the end.
    const QString name =
        QString::fromStdString(books(QStringLiteral("ekyc/v2/user/info")).value("full_name", ""));
    openMainTab(QStringLiteral("Tài khoản"));
    tap(QStringLiteral("Đăng xuất"));
    m_journey.waitForText(QStringLiteral("Bạn có chắc chắn muốn thoát tài khoản?"));
    tap(QStringLiteral("Có"));

    // The walkthrough alone, as at a first start.
    EXPECT_TRUE(m_journey.waitFor(
        [&] {
            return m_journey.topPageName() == QStringLiteral("walkthrough") &&
                   m_journey.navigation().routeCount() == 1;
        },
        30'000))
        << m_journey.screenTexts().toStdString();
    m_journey.waitForText(QStringLiteral("Đăng nhập"));
    // Gives anything that shows late a second to appear before the texts are collected once.
    m_journey.idle(1'000);
    for (const QString &text : m_journey.visibleTexts()) {
        // Three traces are looked for: the address, the name in any case, and a text ending in
        // "đ", which is taken as a sum of money. The empty name is left out because every string
        // contains the empty string, and each text would then fail.
        EXPECT_FALSE(text.contains(m_person.email, Qt::CaseInsensitive) ||
                     (!name.isEmpty() && text.contains(name, Qt::CaseInsensitive)) ||
                     text.endsWith(QStringLiteral("đ")))
            << "left of the person on the walkthrough: " << text.toStdString();
    }
    m_journey.screenshot(QStringLiteral("trading-logged-out"));
}

} // namespace tovra::test
