/*
 * Stacks one card per pending order, in list order, and reports taps and cancel requests through
 * two callbacks. Each card builds its labels once from the order and keeps no link to it, so a
 * changed order needs a new widget. The callbacks receive the order that the card was built from.
 */
#include "features/portfolio/ui/widgets/portfolio_user_order_lo.h"

#include "core/i18n.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

// Has no Q_OBJECT because it declares no signals or slots; a tap goes out through a plain
// std::function.
class OrderCard final : public QWidget
{
public:
    OrderCard(const PortfolioPendingOrder &order, std::function<void()> onTap,
              std::function<void()> onCancel, QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        // Fonts and colours are read once and written into the labels, so a later theme change
        // does not reach cards already built.
        const ThemeData &theme = ThemeModel::current();
        setObjectName(QStringLiteral("pendingOrderCard"));
        // A plain QWidget subclass does not paint a style sheet background without this attribute.
        // The selector by object name below keeps the white background off the child widgets.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(
            QStringLiteral("#pendingOrderCard { background: white; border-radius: 8px; }"));
        auto *column = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        top->addWidget(new ImageCircleCompany(order.stockSymbol, 28, this));
        auto *names = new QVBoxLayout;
        auto *symbol = new QLabel(order.stockSymbol, this);
        symbol->setObjectName(QStringLiteral("pendingOrderSymbol"));
        symbol->setFont(theme.titleSmall.withWeight(700).font());
        names->addWidget(symbol);
        auto *subtitle = new QLabel(pendingOrderSubtitle(order), this);
        subtitle->setObjectName(QStringLiteral("pendingOrderSubtitle"));
        subtitle->setFont(theme.bodyMedium.font());
        // HexArgb keeps the colour's alpha; the default form of name() would drop it.
        subtitle->setStyleSheet(
            QStringLiteral("color: %1;").arg(theme.unselectedWidgetColor.name(QColor::HexArgb)));
        names->addWidget(subtitle);
        // The stretch gives the names the spare width and so holds the cancel button at the right
        // edge.
        top->addLayout(names, 1);
        auto *cancel = new QPushButton(i18n(QStringLiteral("portfolio_cancel_order")), this);
        // Both %1 places are filled by the single arg() call, so the border and the text share one
        // colour.
        cancel->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1;"
                                             " border-radius: 12px; padding: 2px 12px; }")
                                  .arg(theme.primaryColor.name()));
        // The button accepts its own mouse events, so pressing it does not also reach the card's
        // mouseReleaseEvent() and open the order.
        connect(cancel, &QPushButton::clicked, this, std::move(onCancel));
        top->addWidget(cancel);
        column->addLayout(top);
        auto *divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("pendingOrderDivider"));
        divider->setFixedHeight(1);
        divider->setStyleSheet(
            QStringLiteral("background: %1;").arg(theme.dividerColor.name(QColor::HexArgb)));
        column->addWidget(divider);
        auto *values = new QHBoxLayout;
        // Returns a layout without a parent; addLayout() takes it over. The labels already belong
        // to the card. theme is captured by reference, which is fine as the lambda is used only
        // within this constructor.
        const auto labelled = [this, &theme](const QString &label, const QString &value,
                                             const QColor &color, Qt::Alignment align) {
            auto *box = new QVBoxLayout;
            auto *title = new QLabel(label, this);
            title->setFont(theme.bodyMedium.font());
            title->setStyleSheet(QStringLiteral("color: %1;")
                                     .arg(theme.unselectedWidgetColor.name(QColor::HexArgb)));
            title->setAlignment(align);
            auto *text = new QLabel(value, this);
            text->setAlignment(align);
            text->setFont(theme.titleSmall.font());
            text->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
            box->addWidget(title);
            box->addWidget(text);
            return box;
        };
        // The side decides both the word and its colour: a buy uses kUp and a sell uses kLoss.
        values->addLayout(labelled(i18n(QStringLiteral("portfolio_trade")),
                                   i18n(order.buy ? QStringLiteral("portfolio_side_buy")
                                                  : QStringLiteral("portfolio_side_sell")),
                                   order.buy ? QColor(palette::kUp) : QColor(palette::kLoss),
                                   Qt::AlignLeft));
        values->addLayout(labelled(i18n(QStringLiteral("portfolio_order_quantity")),
                                   pendingOrderQuantityText(order.quantity), Qt::black,
                                   Qt::AlignLeft));
        values->addLayout(labelled(i18n(QStringLiteral("portfolio_order_price")),
                                   QString::number(order.price), Qt::black, Qt::AlignRight));
        column->addLayout(values);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_onTap(); }

private:
    std::function<void()> m_onTap;
};

} // namespace

// Both callbacks must be set: the cards call them unchecked, and an empty std::function throws
// std::bad_function_call.
PoftfoliUserOrderLO::PoftfoliUserOrderLO(
    QList<PortfolioPendingOrder> orders, std::function<void(const PortfolioPendingOrder &)> onTap,
    std::function<void(const PortfolioPendingOrder &)> onCancel, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(4);
    // Each lambda copies its order and callback, because orders and the parameters end with this
    // constructor while the cards live on. An empty list adds no card and leaves just the 8-pixel
    // margins above and below.
    for (const PortfolioPendingOrder &order : orders)
        column->addWidget(new OrderCard(
            order, [onTap, order] { onTap(order); }, [onCancel, order] { onCancel(order); }, this));
}

} // namespace tovra::portfolio
