/*
 * Fills the contest account's asset card from the notifier's wallet. The constructor builds every
 * row once with "--", connects the notifier's change signal to render() and runs render() itself,
 * so a wallet that is already loaded shows at once. render() copies the amounts into the labels
 * and into m_split, which the split bar reads by reference when it paints, so each new pair is
 * followed by an update() of the bar. Two widgets take turns as the headline: a plain label
 * without a wallet, the animated total with one.
 */
#include "features/mox/ui/contestant/mox_contestant_asset_view.h"

#include "core/i18n.h"
#include "features/mox/ui/controls/mox_animated_text.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// The cast drops the fraction, so an in-between value such as 1234.9 is formatted as 1234.
QString dongText(double value)
{
    return text_helper::formatBalance(qint64(value)) + QStringLiteral("đ");
}

// The blue share of the stocks and the green share of the cash, by integer weights.
class SplitBar final : public QWidget
{
public:
    explicit SplitBar(const std::pair<qint64, qint64> &split, QWidget *parent)
        : QWidget(parent), m_split(split)
    {
        setFixedHeight(8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qint64 total = m_split.first + m_split.second;
        // Without a wallet both weights are 0; returning here leaves the bar blank and keeps the
        // division below from having a zero divisor.
        if (total <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), 4, 4);
        // The clip rounds the outer ends of the bar while the join between the two colours stays
        // straight.
        painter.setClipPath(track);
        // Weights {300, 100} on a bar 200 wide give 150 to the stocks, and the cash fill takes the
        // remaining 50.
        const double stocks = width() * double(m_split.first) / double(total);
        painter.fillRect(QRectF(0, 0, stocks, height()), QColor::fromRgba(c::kStockShare));
        painter.fillRect(QRectF(stocks, 0, width() - stocks, height()),
                         QColor::fromRgba(c::kCashShare));
    }

private:
    // A reference to the view's own pair, not a copy: new weights need only an update(), but the
    // pair must outlive the bar.
    const std::pair<qint64, qint64> &m_split;
};

// The indent sets the style as well as the margin: 0 gives a main row with a strong 14 caption,
// anything above gives a grey, regular 13 sub-row. The returned value label is what render() fills
// later.
QLabel *valueRow(QVBoxLayout *column, const QString &icon, const QString &key, int indent,
                 QWidget *parent)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(indent, 0, 0, 0);
    row->setSpacing(8);
    if (!icon.isEmpty())
        row->addWidget(moxIcon(icon, 16, parent));
    const int size = indent > 0 ? 13 : 14;
    row->addWidget(
        moxLabel(i18n(key), size, indent > 0 ? 400 : 600,
                 QColor::fromRgba(indent > 0 ? palette::kTextGrey : palette::kTextStrong), parent),
        1);
    auto *value =
        moxLabel(QStringLiteral("--"), size, 700, QColor::fromRgba(palette::kTextStrong), parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    column->addLayout(row);
    return value;
}

} // namespace

MoxContestantAssetView::MoxContestantAssetView(MoxPortfolioNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    setObjectName(QStringLiteral("MoxContestantAssetView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    column->addWidget(moxLabel(i18n(QStringLiteral("mox_assets_title")), 14, 600,
                               QColor::fromRgba(palette::kTextGrey), this));
    m_noTotal = moxLabel(QStringLiteral("--"), 24, 800, QColor::fromRgba(c::kDarkBlue), this);
    column->addWidget(m_noTotal);
    m_total =
        new MoxAnimatedText(0, &dongText, ctl::font(24, 800), QColor::fromRgba(c::kDarkBlue), this);
    column->addWidget(m_total);
    m_bar = new SplitBar(m_split, this);
    column->addWidget(m_bar);
    m_stockValue = valueRow(column, QStringLiteral("ic_stock_value.svg"),
                            QStringLiteral("mox_stock_value"), 0, this);
    m_cash = valueRow(column, QStringLiteral("ic_cash_value.svg"), QStringLiteral("mox_cash_total"),
                      0, this);
    m_held = valueRow(column, {}, QStringLiteral("mox_cash_held"), 24, this);
    m_buyingPower = valueRow(column, {}, QStringLiteral("mox_buying_power"), 24, this);
    m_pending = valueRow(column, {}, QStringLiteral("mox_cash_pending"), 24, this);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

// Reads whichever of the two headline widgets render() left visible.
QString MoxContestantAssetView::totalText() const
{
    return m_hasWallet ? dongText(m_total->value()) : m_noTotal->text();
}

QString MoxContestantAssetView::stockValueText() const
{
    return m_stockValue->text();
}

QString MoxContestantAssetView::cashText() const
{
    return m_cash->text();
}

void MoxContestantAssetView::render()
{
    const std::optional<market::Wallet> &wallet = m_notifier.wallet();
    // The first wallet shows its total at once; later ones count from the shown total.
    const bool first = !m_hasWallet && wallet.has_value();
    // Must follow the computation of first, which needs the previous flag; set earlier, first
    // would always be false and the total would never jump. A wallet that goes away and returns
    // counts as first again.
    m_hasWallet = wallet.has_value();
    m_noTotal->setVisible(!wallet);
    m_total->setVisible(wallet.has_value());
    if (!wallet) {
        m_split = {0, 0};
        for (QLabel *value : {m_stockValue, m_cash, m_held, m_buyingPower, m_pending})
            value->setText(QStringLiteral("--"));
        m_bar->update();
        return;
    }
    if (first)
        m_total->jumpTo(double(wallet->getTotalValue()));
    else
        m_total->setValue(double(wallet->getTotalValue()));
    const qint64 stocks = wallet->getStockValue();
    // An amount of 500 with 200 pending shows 700 as total cash and weighs 700 in the bar; the
    // pending row shows the 200 on its own as well.
    const qint64 cash = wallet->amount + wallet->pendingAmount;
    m_split = {stocks, cash};
    m_bar->update();
    m_stockValue->setText(text_helper::formatBalance(stocks));
    m_cash->setText(text_helper::formatBalance(cash));
    // Each cash row changes only when its own value does.
    const auto set = [](QLabel *label, qint64 value) {
        const QString text = text_helper::formatBalance(value);
        if (label->text() != text)
            label->setText(text);
    };
    set(m_held, wallet->blockAmount);
    set(m_buyingPower, wallet->buyingPower);
    set(m_pending, wallet->pendingAmount);
}

// Uniting the rounded card with a plain rectangle over its lower half squares off the bottom
// corners only, so the card meets the action bar that the screen puts directly beneath it.
void MoxContestantAssetView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    const QRectF box(rect());
    card.addRoundedRect(box, 10, 10);
    QPainterPath lower;
    lower.addRect(box.adjusted(0, box.height() / 2, 0, 0));
    painter.fillPath(card.united(lower), Qt::white);
}

} // namespace tovra::mox
