// A live price list: 2,000 rows whose prices change 200 times a second, drawn at 60 frames a
// second. One iteration is one frame: the changes of 1/60 s arrive, the list rebinds what it
// must and the viewport is painted.
#include "widgets/lists/virtual_list_view.h"

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>

namespace {

constexpr int kRows = 2000;
constexpr int kChangesPerSecond = 200;
constexpr int kFramesPerSecond = 60;

// Holds each price as a whole number of thousandths of the figure shown, so 10000 is drawn as
// 10.00.
class PriceModel final : public QAbstractListModel
{
public:
    PriceModel()
    {
        for (int i = 0; i < kRows; ++i)
            m_prices.append(10000 + i);
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_prices.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_prices.at(index.row())) : QVariant();
    }
    void tick(int row)
    {
        // The remainder is 0, 1 or 2, so a price rises by 49, 50 or 51 and no tick leaves it
        // unchanged: 10000 % 3 is 1, which gives 10050.
        m_prices[row] += (m_prices[row] % 3) - 1 + 50;
        // Names just the one row, so the list can tell which row a change touches.
        Q_EMIT dataChanged(index(row), index(row));
    }

private:
    QList<qint64> m_prices;
};

class PriceRow final : public tovra::VirtualListRow
{
public:
    explicit PriceRow(QWidget *parent)
        : VirtualListRow(parent)
        , m_symbol(new QLabel(this))
        , m_price(new QLabel(this))
        , m_change(new QLabel(this))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->addWidget(m_symbol, 1);
        row->addWidget(m_price);
        row->addWidget(m_change);
        m_change->setFixedWidth(72);
        m_change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Sets all three labels, so a widget bound to another row keeps nothing of the row it showed
    // before.
    void bind(const QModelIndex &index) override
    {
        const qint64 price = index.data().toLongLong();
        // Pads the row number to four digits: row 7 becomes S0007.
        m_symbol->setText(QStringLiteral("S%1").arg(index.row(), 4, 10, QLatin1Char('0')));
        m_price->setText(QString::number(price / 1000.0, 'f', 2));
        // The percentage is made from the price so that it moves with each tick, between 0.00% and
        // 6.99%: 10050 % 700 is 250, shown as 2.50%.
        m_change->setText(QString::number((price % 700) / 100.0, 'f', 2) + QLatin1Char('%'));
    }

private:
    QLabel *m_symbol;
    QLabel *m_price;
    QLabel *m_change;
};

// The model is declared before the list, so it is destroyed after it and the list does not outlive
// the model it points to.
struct ListBench
{
    PriceModel model;
    tovra::VirtualListView list;
    QImage frame{375, 812, QImage::Format_ARGB32_Premultiplied};

    ListBench()
    {
        list.resize(375, 812);
        list.setRowHeight(56);
        list.setRowFactory([](QWidget *parent) { return new PriceRow(parent); });
        list.setModel(&model);
        list.show();
        // Handles the events that showing the list has queued, so that this work falls outside the
        // measured frames.
        QCoreApplication::processEvents();
    }

    void paintFrame()
    {
        // The measured loop never returns to the event loop, so pending changes are applied here
        // by hand, before the viewport is drawn.
        list.flushPendingChanges();
        QPainter painter(&frame);
        list.viewport()->render(&painter);
    }
};

// Changes spread over all rows; most land off screen.
void BM_LivePriceListFrame(benchmark::State &state)
{
    ListBench bench;
    auto *random = QRandomGenerator::global();
    double carry = 0;
    qint64 frames = 0;
    // Leaves the binds made while the list was set up out of the count per frame.
    bench.list.resetBindCount();
    for (auto _ : state) {
        // 200 changes over 60 frames is 3.33 a frame. The fraction left after the whole ticks is
        // carried on, so most frames get three changes and about one in three gets a fourth.
        carry += static_cast<double>(kChangesPerSecond) / kFramesPerSecond;
        for (; carry >= 1; carry -= 1)
            bench.model.tick(random->bounded(kRows));
        bench.paintFrame();
        ++frames;
    }
    state.counters["rows_rebuilt_per_frame"] = static_cast<double>(bench.list.bindCount()) / frames;
    state.counters["row_widgets"] = bench.list.createdRowWidgets();
}
BENCHMARK(BM_LivePriceListFrame)->Unit(benchmark::kMillisecond);

// The worst case: every change of the frame lands on a visible row, while the user scrolls.
void BM_LivePriceListFrameVisibleChangesWhileScrolling(benchmark::State &state)
{
    ListBench bench;
    auto *random = QRandomGenerator::global();
    double carry = 0;
    qint64 frames = 0;
    int y = 0;
    bench.list.resetBindCount();
    auto *bar = bench.list.verticalScrollBar();
    for (auto _ : state) {
        // Moves 23 further each frame and wraps to the top before reaching the maximum. The
        // remainder needs a maximum above zero, so the list must be longer than its viewport.
        y = (y + 23) % bar->maximum();
        bar->setValue(y);
        carry += static_cast<double>(kChangesPerSecond) / kFramesPerSecond;
        // Read after the scroll bar has moved, so the changes land on rows of the new position.
        // With rows 10 to 24 visible the span is 15, and the random offset of 0 to 14 stays within
        // them.
        const int first = bench.list.firstVisibleRow();
        const int span = bench.list.lastVisibleRow() - first + 1;
        for (; carry >= 1; carry -= 1)
            bench.model.tick(first + random->bounded(span));
        bench.paintFrame();
        ++frames;
    }
    state.counters["rows_rebuilt_per_frame"] = static_cast<double>(bench.list.bindCount()) / frames;
    state.counters["row_widgets"] = bench.list.createdRowWidgets();
}
BENCHMARK(BM_LivePriceListFrameVisibleChangesWhileScrolling)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A display alone does not change the choice here: frames are painted into an image, so the
    // rows need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
