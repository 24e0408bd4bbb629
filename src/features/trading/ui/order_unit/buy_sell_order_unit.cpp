/*
 * Builds the list of ways to place an order for one side and reports the row picked as a pair of
 * order unit and order type. The constructor chooses the texts for buying or selling once, then
 * stacks a close button, two market-order rows and, if the configuration enables it, a limit-order
 * row with a question mark. The rows and the introduction sheet's start action all end in
 * choose(), which passes the pair to the owner and then asks it to close the picker. Opening and
 * closing are left to the callbacks in Args.
 */
#include "features/trading/ui/order_unit/buy_sell_order_unit.h"

#include "core/i18n.h"
#include "features/trading/ui/order_unit/introducing_limit_order.h"
#include "features/trading/ui/trading_colors.h"
#include "shared/config/config.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::trading {

namespace {

// Used only in the description texts here; no amount is checked against it in this picker.
constexpr qint64 kMinimumAmount = 10000;

QString iconPath(const char *name)
{
    return assetsDir() + QLatin1String(name);
}

// What differs between rows. The market rows leave the last two members at their defaults and so
// get neither a badge nor a question mark.
struct OptionTexts
{
    const char *icon;
    QString title;
    QString description;
    bool isNew = false;
    std::function<void()> onTapQuestionMark;
};

// Lays out a row as icon, text column and arrow. Only the column has a stretch factor, so it takes
// the spare width and the arrow stays at the right edge.
QWidget *optionUnit(QWidget *parent, const OptionTexts &texts, std::function<void()> onTap)
{
    auto *row = new TapArea(std::move(onTap), parent);
    // Every row gets this same name, so a search by it matches two rows, or three with limit
    // orders enabled; the title text tells them apart.
    row->setObjectName(QStringLiteral("optionUnit"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(8);

    auto *icon = new QLabel(row);
    icon->setPixmap(QIcon(iconPath(texts.icon)).pixmap(40, 40));
    icon->setFixedSize(44, 44);
    // The badge is a child of the icon label, outside any layout, so it is placed by hand:
    // starting at x 22 and up to 22 wide, it ends at 44, the label's right edge, slightly past the
    // 40-pixel picture.
    if (texts.isNew) {
        auto *badge = new QLabel(icon);
        badge->setPixmap(QIcon(iconPath("/icons/stock/ic_new.svg")).pixmap(22, 12));
        badge->move(22, 0);
    }
    layout->addWidget(icon, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(texts.title, row);
    title->setObjectName(QStringLiteral("optionTitle"));
    QFont titleFont = ThemeModel::current().titleSmall.font();
    titleFont.setPixelSize(14);
    title->setFont(titleFont);
    titleRow->addWidget(title);
    // An empty function means no question mark. The button takes its own mouse press, which Qt
    // then does not pass up to the row, so asking for help does not also pick the option.
    if (texts.onTapQuestionMark) {
        titleRow->addSpacing(4);
        auto *question = new QToolButton(row);
        question->setObjectName(QStringLiteral("questionMark"));
        question->setAutoRaise(true);
        question->setText(QStringLiteral("?"));
        question->setFixedSize(18, 18);
        question->setStyleSheet(QStringLiteral("border: 1px solid; border-radius: 9px;"));
        // With the row as context object, the connection ends when the row is destroyed.
        QObject::connect(question, &QToolButton::clicked, row, texts.onTapQuestionMark);
        titleRow->addWidget(question);
    }
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    auto *description = new QLabel(texts.description, row);
    description->setObjectName(QStringLiteral("optionDescription"));
    description->setWordWrap(true);
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
    QFont small = description->font();
    small.setPixelSize(12);
    description->setFont(small);
    // QColor::name() gives "#RRGGBB", so only the colour's red, green and blue reach the style
    // sheet, not its alpha.
    description->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(kHintGrey).name()));
    column->addWidget(description);
    layout->addLayout(column, 1);

    auto *arrow = new QLabel(row);
    arrow->setPixmap(QIcon(iconPath("/icons/ic_arrow_right_main.svg")).pixmap(16, 16));
    layout->addWidget(arrow);
    return row;
}

QLabel *sectionTitle(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("sectionTitle"));
    QFont font = ThemeModel::current().titleMedium.font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The side is read only while building; showing the other side takes a new picker.
BuySellOrderUnit::BuySellOrderUnit(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    const bool buy = m_args.side == OrderBuySell::Buy;
    // Returns the text key for the side. QLatin1String does not copy the characters, which is fine
    // for the string literals passed here since they live as long as the program.
    const auto pick = [buy](const char *buyKey, const char *sellKey) {
        return QLatin1String(buy ? buyKey : sellKey);
    };
    const QHash<QString, QString> named{
        {QStringLiteral("stock_type"), i18n(QStringLiteral("trading_stock_type_shares"))},
        {QStringLiteral("minimum"), text_helper::compactLongText(kMinimumAmount)}};
    // For the shares title, which is given no minimum; the descriptions of both market rows use
    // `named`.
    const QHash<QString, QString> typeOnly{
        {QStringLiteral("stock_type"), i18n(QStringLiteral("trading_stock_type_shares"))}};

    auto *layout = new QVBoxLayout(this);
    const int side = int(SizeConfig::horizontalPadding());
    layout->setContentsMargins(side, 12, side, 12);
    layout->setSpacing(4);

    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    close->setIcon(QIcon(iconPath("/icons/stock/ic_close.svg")));
    close->setIconSize(QSize(24, 24));
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_args.close)
            m_args.close();
    });
    layout->addWidget(close, 0, Qt::AlignLeft);
    layout->addSpacing(24);
    layout->addWidget(sectionTitle(this, i18n(QStringLiteral("market_order"))));

    layout->addWidget(
        optionUnit(this,
                   {"/icons/stock/ic_cash.svg", i18n(pick("Buy by VND", "Sell by VND")),
                    i18n(pick("Buy {stock} shares with a specific amount, from {minimum}",
                              "Sell {stock} shares with a specific amount, from {minimum}"),
                         named)},
                   [this] {
                       // OrderUnit::Dollars stands for an amount of money in general: it is what
                       // the row titled by VND reports.
                       choose({OrderUnit::Dollars, OrderType::MO});
                   }));
    layout->addWidget(optionUnit(this,
                                 {"/icons/stock/ic_shares.svg",
                                  i18n(pick("Buy by Shares", "Sell by Shares"), typeOnly),
                                  i18n(pick("Buy {stock} shares by quantity, from {minimum}",
                                            "Sell {stock} shares by quantity, from {minimum}"),
                                       named)},
                                 [this] {
                                     choose({OrderUnit::Shares, OrderType::MO});
                                 }));

    // Read once during construction, so a later change of the setting does not add or remove the
    // section in a picker already built. When it is off, the heading is left out along with the
    // row.
    if (Config::isEnableLimitOrder()) {
        layout->addSpacing(16);
        layout->addWidget(sectionTitle(this, i18n(QStringLiteral("conditional_orders"))));
        OptionTexts limit{"/icons/stock/ic_limitorder.svg",
                          i18n(pick("buy_limit_order", "sell_limit_order")),
                          i18n(pick("buy_limit_order_description", "sell_limit_order_description")),
                          true, [this] {
                              // The sheet is built only if there is a callback to receive it;
                              // otherwise a widget without a parent would be left with no owner.
                              if (m_args.showSheet)
                                  m_args.showSheet(makeIntroducingLimitOrder());
                          }};
        layout->addWidget(optionUnit(this, limit, [this] {
            choose({OrderUnit::Shares, OrderType::LO});
        }));
    }
    layout->addStretch(1);
}

QWidget *BuySellOrderUnit::makeIntroducingLimitOrder()
{
    // The sheet starts a limit order by money, unlike the limit-order row.
    return new IntroducingLimitOrder(m_args.closeSheet, [this] {
        // Captures this picker, so the sheet must not start an order after the picker is
        // destroyed. Starting one reports Dollars with LO and closes the picker too, through
        // choose().
        choose({OrderUnit::Dollars, OrderType::LO});
    });
}

void BuySellOrderUnit::choose(const BuySellOptionDto &option)
{
    // The choice is reported before closing, so the owner has it by the time the picker goes.
    // onSelected must not destroy the picker, because m_args is read again right after it. Either
    // callback may be empty and is then skipped.
    if (m_args.onSelected)
        m_args.onSelected(option);
    if (m_args.close)
        m_args.close();
}

} // namespace tovra::trading
