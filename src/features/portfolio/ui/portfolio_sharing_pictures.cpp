/*
 * Builds the widgets that become sharing pictures: three kinds of content and the frame that goes
 * around one of them. Each class lays itself out once, in its constructor, from the data passed
 * in; none keeps that data or updates later, so changed figures need a new widget. The content is
 * made first and handed to SharingTemplate, which places it in the upper band and puts the brand
 * and QR code below. Money held or gained is replaced by hiddenFormat(), while percentages and the
 * price column stay readable.
 */
#include "features/portfolio/ui/portfolio_sharing_pictures.h"

#include "core/i18n.h"
#include "features/portfolio/ui/portfolio_ui_parts.h"
#include "features/portfolio/ui/widgets/portfolio_doughnut.h"
#include "shared/config/app_links.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/images/tovra_qr_code.h"
#include "widgets/theme/palette.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

/// The upper band: a vertical blue gradient.
class GradientBand final : public QWidget
{
public:
    explicit GradientBand(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Built anew at each paint from the current height, so the whole blend from navy to the
        // primary colour fits whatever height the layout gives.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(palette::kNavy));
        gradient.setColorAt(1, QColor(palette::kPrimary));
        painter.fillRect(rect(), gradient);
    }
};

// The style rule is tied to the object name, so the white ground and rounded corners stay on the
// card and do not spread to the widgets put inside it. The caller adds the layout.
QWidget *whiteCard(QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("shareCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#shareCard { background: white; border-radius: 8px; }"));
    return card;
}

QLabel *plain(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    if (bold) {
        // Changes a copy of the label's own font, which keeps its family and size.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// Content must not be null. It becomes a child of the upper band, so it is deleted together with
// this frame and the caller must not delete it as well.
SharingTemplate::SharingTemplate(QWidget *content, ShareTemplateMeidQuery mode, QWidget *parent)
    : QWidget(parent), m_mode(mode)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("SharingTemplate { background: %1; }")
                      .arg(palette::css(palette::kPageTint)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *upper = new GradientBand(this);
    auto *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(16, 24, 16, 24);
    content->setParent(upper);
    upperLayout->addWidget(content);
    // In material_app mode the stretch of 1 gives spare height to the gradient band, while the
    // brand band, at 0, does not claim it. The other modes give both bands 0. This is the one
    // place where the mode affects the layout.
    column->addWidget(upper, mode == ShareTemplateMeidQuery::material_app ? 1 : 0);

    auto *lower = new QWidget(this);
    auto *row = new QHBoxLayout(lower);
    row->setContentsMargins(16, 12, 16, 12);
    auto *brand = new QVBoxLayout;
    auto *logoRow = new QHBoxLayout;
    auto *icon = new QLabel(lower);
    icon->setPixmap(QPixmap(assetsDir() + QStringLiteral("/portfolio/ic_tovra.png"))
                        .scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logoRow->addWidget(icon);
    auto *wordmark = new QLabel(lower);
    // QIcon draws the SVG at the size asked for, at most 84 by 24, where the logo above is a
    // bitmap that has to be scaled.
    wordmark->setPixmap(
        QIcon(assetsDir() + QStringLiteral("/portfolio/sharing_tovra.svg")).pixmap(84, 24));
    logoRow->addWidget(wordmark);
    logoRow->addStretch();
    brand->addLayout(logoRow);
    brand->addWidget(plain(i18n(QStringLiteral("portfolio_share_slogan")), lower));
    // The stretch gives the brand column the spare width, which keeps the QR code at the right
    // edge.
    row->addLayout(brand, 1);
    row->addWidget(new TovraQrCode(appDownloadUrl(), 72, lower));
    column->addWidget(lower);
}

ProfitLossSharing::ProfitLossSharing(const market::Wallet &wallet, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = whiteCard(this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->addWidget(plain(i18n(QStringLiteral("portfolio_profit_loss")), card, true));
    // Each percentage comes ready from the wallet; nothing is added up here, and a kind that is
    // not held still gets its row.
    const std::pair<QString, double> rows[3] = {
        {i18n(QStringLiteral("portfolio_stock")), wallet.stockNormalPercentChange()},
        {i18n(QStringLiteral("portfolio_cw")), wallet.stockCWPercentChange()},
        {i18n(QStringLiteral("portfolio_etf")), wallet.stockETFPercentChange()},
    };
    for (const auto &[label, percent] : rows) {
        auto *line = new QHBoxLayout;
        line->addWidget(plain(label, card));
        line->addStretch();
        // The masked amount shows only the sign of a gain: 2.5 gives "+" and the mask, while 0 and
        // -2.5 give the mask alone.
        line->addWidget(
            plain(percent > 0 ? QLatin1Char('+') + hiddenFormat() : hiddenFormat(), card));
        auto *mark = new PercentMark(card);
        mark->setValue(percent);
        line->addWidget(mark);
        column->addLayout(line);
    }
    auto *band = new QWidget(card);
    band->setObjectName(QStringLiteral("shareBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#shareBand { background: %1; border-radius: 6px; }")
                            .arg(palette::css(palette::kCream)));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->addWidget(plain(i18n(QStringLiteral("portfolio_total_profit_loss")), band, true));
    bandRow->addStretch();
    bandRow->addWidget(plain(hiddenFormat(), band));
    auto *total = new PercentMark(band);
    // The wallet's own overall percentage, not a sum or average of the three rows above.
    total->setValue(wallet.totalPercentProfitLoss());
    bandRow->addWidget(total);
    column->addWidget(band);
}

ShareDistribution::ShareDistribution(const QList<AssetsChartSector> &sectors, qint64 totalValue,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = whiteCard(this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->addWidget(plain(i18n(QStringLiteral("portfolio_distribution_title")), card, true));
    auto *chart = new PortfolioDoughnut(card);
    chart->setFixedHeight(200);
    // The third field stays empty; the on-screen distribution chart puts the group's name and
    // amount there as text, and this picture carries no amounts.
    QList<DoughnutSlice> slices;
    for (const auto &sector : sectors)
        slices.append({sector.percent, sector.color, {}});
    chart->setSlices(slices);
    chart->setCenter(i18n(QStringLiteral("portfolio_total")), hiddenFormat());
    column->addWidget(chart);
    auto *header = new QHBoxLayout;
    header->addWidget(plain(i18n(QStringLiteral("portfolio_sector")), card));
    header->addStretch();
    header->addWidget(plain(i18n(QStringLiteral("portfolio_value_unit"),
                                 {{QStringLiteral("unit"), QStringLiteral("%")}}),
                            card));
    column->addLayout(header);
    for (const auto &sector : sectors) {
        auto *line = new QHBoxLayout;
        line->addWidget(new ColorDot(sector.color, 8, card));
        auto *name = plain(sector.sector, card);
        // With its size hint ignored, a long group name takes only the width that is left and is
        // cut off, instead of widening the row and pushing the percentage out.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(name, 1);
        // The share is of totalValue, not of the groups listed, so rows covering part of it add up
        // to less than 100. Dividing as double keeps fractions: 1,250,000 of 10,000,000 gives
        // 12.5. With groups present, totalValue must not be 0.
        line->addWidget(plain(percentText(sector.totalAmount * 100 / double(totalValue)), card));
        line->addWidget(plain(QStringLiteral("›"), card));
        column->addLayout(line);
    }
}

ShareStock::ShareStock(const QList<market::HoldingStock> &holdings, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QHBoxLayout;
    for (const char *key :
         {"portfolio_asset", "portfolio_avg_cost", "portfolio_market", "portfolio_profit_loss"}) {
        auto *title = plain(i18n(QString::fromLatin1(key)), this);
        // The titles stand outside the cards, directly on the blue band of SharingTemplate, hence
        // white text.
        title->setStyleSheet(QStringLiteral("color: white;"));
        titles->addWidget(title, 1);
    }
    column->addLayout(titles);
    for (const auto &holding : holdings) {
        auto *card = whiteCard(this);
        auto *row = new QHBoxLayout(card);
        const bool warrant = holding.stockInfo.type == market::StockType::covered_warrant;
        auto *asset = new QHBoxLayout;
        // A warrant shows the picture of its underlying asset, while the text beside it stays the
        // warrant's own symbol.
        asset->addWidget(new ImageCircleCompany(
            warrant ? holding.stockInfo.underlyingAsset : holding.stockSymbol, 24, card));
        asset->addWidget(plain(holding.stockSymbol, card, true));
        row->addLayout(asset, 1);
        // The second column is the average cost, which is masked; the next one shows the price.
        // All four columns have stretch 1, like the titles, so they line up roughly under them.
        row->addWidget(plain(hiddenFormat(), card), 1);
        row->addWidget(plain(holding.priceStock(), card), 1);
        const double percent = holding.percentProfitLossValue();
        // An unchanged holding, at exactly 0, gets no arrow.
        const QString arrow =
            percent > 0 ? QStringLiteral("▲ ") : (percent < 0 ? QStringLiteral("▼ ") : QString());
        auto *badge = new QLabel(card);
        badge->setTextFormat(Qt::RichText);
        // The three-argument arg() fills all places in one pass, so a percent sign inside a value
        // is not taken for another place.
        badge->setText(QStringLiteral("<span style=\"color:%1\">%2%3</span>")
                           .arg(holding.colorProfitLossChange().name(), arrow,
                                holding.percentProfitLossWithoutUnit()));
        row->addWidget(badge, 1);
        column->addWidget(card);
    }
}

} // namespace tovra::portfolio
