#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"

#include <QAbstractButton>
#include <QFont>
#include <QPixmap>
#include <QRgb>

#include <functional>
#include <optional>
#include <utility>

class QToolButton;

namespace tovra {
class FigureGlyphs;
class ImageCircleCompany;
class PacedAnimation;
} // namespace tovra

namespace tovra::market {

/// The trailing control of a stock row.
enum class StockCardStatus : quint8 { none, add, pick, picked };

/// What a row showed last: change percent and matched price.
struct StockPreviousValue
{
    double changePercent = 0;
    qint64 matchedPrice = 0;

    bool operator==(const StockPreviousValue &) const = default;
};

/// One stock row with its live price: logo, symbol and name, the price in thousands and the
/// change, each animated from what the row showed before, a change mark and an optional
/// watch-list control. Rows are reused by long lists, so `setData` sets everything; a row nobody
/// can see shows a change at once. A row is a hero tagged with its symbol
/// (widgets/navigation/hero.h).
class LiveStockCard final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Data
    {
        std::optional<Stock> stock;
        QString symbol;
        std::optional<CWDetail> cwDetail;
        QString name;
        std::optional<StockPreviousValue> previousValue;
        StockCardStatus status = StockCardStatus::none;
        bool hideWatchedMark = false;
        /// Given: the control shows membership of this list only.
        std::optional<QStringList> watchListSymbols;
        /// Whether the symbol is in any of the user's watch lists.
        bool watched = false;
        /// The first-generation watch list's row: the horizontal spacing inside, the change mark
        /// before the price column and a smaller percent.
        bool watchRow = false;
    };

    struct Callbacks
    {
        std::function<void(const std::optional<Stock> &)> onTap;
        /// The pick / picked control and the given list's control.
        std::function<void()> onStatusTap;
        /// The add control and the watched mark: the add-to-watch-lists sheet.
        std::function<void()> onAddToWatchList;
    };

    explicit LiveStockCard(QWidget *parent = nullptr);

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    void setData(Data data);
    [[nodiscard]] const Data &data() const { return m_data; }

    [[nodiscard]] QString priceText() const;
    [[nodiscard]] QString changeText() const;
    [[nodiscard]] QColor changeColor() const;
    /// The trailing icon's asset path relative to the assets folder; empty for none.
    [[nodiscard]] QString statusIcon() const;
    [[nodiscard]] QToolButton *statusButton() const { return m_statusButton; }
    [[nodiscard]] bool isAnimating() const;

    static constexpr int kHeight = 72;
    static constexpr int kPriceMs = 300;
    static constexpr int kChangeMs = 1000;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class StatusAction : quint8 { none, statusTap, addSheet };

    /// The figures a frame of the animations draws: a frame that draws the same is not painted.
    struct PriceFrame
    {
        QString price;
        QString change;
        int priceSize = 0;
        int changeSize = 0;

        bool operator==(const PriceFrame &) const = default;
    };

    /// Where a frame's figures go; the names take what the figures leave.
    struct FrameLayout
    {
        /// The figures' glyphs at the frame's sizes.
        const FigureGlyphs *priceGlyphs = nullptr;
        const FigureGlyphs *changeGlyphs = nullptr;
        QRect price;
        QRect change;
        QRectF mark;
        int namesRight = 0;

        /// What the figures and the mark cover, with room for antialiased edges.
        [[nodiscard]] QRect column() const;
    };

    [[nodiscard]] StatusAction statusAction() const;
    [[nodiscard]] int padding() const;
    [[nodiscard]] int changeSize() const;
    [[nodiscard]] PriceFrame priceFrame() const;
    [[nodiscard]] FrameLayout layoutOf(const PriceFrame &frame) const;
    [[nodiscard]] QRect nameRect(const FrameLayout &layout) const;
    [[nodiscard]] QString shownName(int width) const;
    [[nodiscard]] QPixmap face() const;
    /// Reads the fonts and the name's measures of the data.
    void measureTexts();
    void onAnimationFrame();
    /// Repaints what showing `next` over the last painted frame changes.
    void updateFigures(const PriceFrame &next);
    void placeStatus();
    void onStatusClicked();
    void animate(PacedAnimation *animation, double from, double to, int durationMs);

    Data m_data;
    Callbacks m_callbacks;
    ImageCircleCompany *m_logo = nullptr;
    QToolButton *m_statusButton = nullptr;
    PacedAnimation *m_priceAnimation = nullptr;
    PacedAnimation *m_changeAnimation = nullptr;
    double m_priceFrom = 0;
    double m_changeFrom = 0;
    PriceFrame m_painted;
    /// Where the last paint put the figures and the name, and the name as it showed.
    QRect m_paintedColumn;
    QRect m_paintedNameRect;
    QString m_paintedName;
    /// The figures' fonts before the count-up swells them, and the symbol's, read when the data
    /// comes.
    QFont m_priceFont;
    QFont m_changeFont;
    QFont m_symbolFont;
    /// The face painted last, for its fill and size.
    mutable QPixmap m_face;
    mutable QRgb m_faceFill = 0;
    mutable QSize m_faceSize;
    /// The last frame measured, for the width and data it was measured at.
    mutable std::optional<std::pair<PriceFrame, FrameLayout>> m_measured;
    /// The name's width unelided and its line's height, measured when the data comes.
    int m_nameAdvance = 0;
    int m_nameHeight = 0;
    /// Below the symbol, whose font a long symbol shrinks.
    int m_nameTop = 0;
};

/// The placeholder of one row.
class LiveStockCardSkeleton final : public QWidget
{
    Q_OBJECT

public:
    explicit LiveStockCardSkeleton(QWidget *parent = nullptr);
};

/// `itemCount` row placeholders, 0.75 vertical spacings apart.
class StockListSkeleton final : public QWidget
{
    Q_OBJECT

public:
    explicit StockListSkeleton(int itemCount = 5, QWidget *parent = nullptr);
};

} // namespace tovra::market
