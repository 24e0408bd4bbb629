/*
 * Lays out one tappable company row and keeps pointers to the three labels that change later:
 * price, change and check mark. The constructor builds everything and ends in the state without a
 * quote; afterwards the owner pushes quotes and selection state in. The row does not track either
 * by itself, and a click leaves through the button's own signal.
 */
#include "features/market/widgets/market_stocks/market_stock_row.h"

#include "features/market/domain/model/stock.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

// Labels let mouse events through, so a press on the text reaches the button underneath.
QLabel *rowLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

MarketStockRow::MarketStockRow(const CompanySimple &company, QWidget *parent)
    : QAbstractButton(parent), m_company(company)
{
    setObjectName(QStringLiteral("MarketStockRow_") + company.symbol);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(company.symbol);
    const ThemeData &theme = ThemeModel::current();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    // A company with cwDetail takes the logo of its underlying asset, while the labels keep its
    // own symbol.
    const QString logoSymbol =
        company.cwDetail ? company.cwDetail->underlyingAsset : company.symbol;
    auto *logo = new ImageCircleCompany(logoSymbol, 36, this);
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(logo);

    auto *names = new QVBoxLayout();
    names->setSpacing(2);
    names->addWidget(rowLabel(company.symbol, theme.titleSmall.withWeight(600), this));
    auto *name = rowLabel(company.name, theme.bodySmall.withColor(QColor(0xFF697896)), this);
    // Zero minimum width and the Ignored policy keep a long name from widening the row; it gets
    // only the space the logo and prices leave.
    name->setMinimumWidth(0);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(name);
    row->addLayout(names, 1);

    auto *prices = new QVBoxLayout();
    prices->setSpacing(2);
    m_price = rowLabel(QString(), theme.titleSmall.withWeight(600), this);
    m_price->setAlignment(Qt::AlignRight);
    m_change = rowLabel(QString(), theme.bodySmall, this);
    m_change->setAlignment(Qt::AlignRight);
    prices->addWidget(m_price);
    prices->addWidget(m_change);
    row->addLayout(prices);

    m_check = rowLabel(QString(), theme.titleMedium.withColor(theme.primaryColor), this);
    m_check->setFixedWidth(24);
    m_check->setAlignment(Qt::AlignCenter);
    // While hidden, the check mark takes no space in the layout, so the prices reach the right
    // edge until selection mode shows it.
    m_check->hide();
    row->addWidget(m_check);
    // Has to come after the price and change labels exist, because it writes to both.
    setQuote(nullptr);
}

void MarketStockRow::setQuote(const Stock *quote)
{
    const ThemeData &theme = ThemeModel::current();
    m_price->setText(quote ? quote->priceStock() : QStringLiteral("--"));
    // The percent sign is added in both cases, so a row without a quote reads "--%".
    m_change->setText((quote ? quote->textPriceChangePercent() : QStringLiteral("--")) +
                      QStringLiteral("%"));
    const QColor colour = quote ? quote->colorChangeCard() : theme.bodySmall.color;
    m_change->setStyleSheet(theme.bodySmall.withColor(colour).styleSheet());
}

void MarketStockRow::setSelection(bool selecting, bool picked)
{
    m_check->setVisible(selecting);
    m_check->setText(picked ? QStringLiteral("✓") : QStringLiteral("○"));
}

QString MarketStockRow::priceText() const
{
    return m_price->text();
}

QString MarketStockRow::changeText() const
{
    return m_change->text();
}

void MarketStockRow::paintEvent(QPaintEvent *)
{
    // Only the pressed highlight is drawn here; the child labels and the logo paint themselves on
    // top of it.
    if (!isDown())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ThemeModel::current().highlightColor);
}

} // namespace tovra::market
