#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace tovra {
class TovraTabBar;
}

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::market {
class StockListChangeNotifier;
}

namespace tovra::search_global {

class GlobalSearchBloc;
class InitialSearchView;
class SearchResultView;

/// The search bar: back, the field bound to the holder, its clear button and, after the first
/// search, the result tabs.
class GlobalSearchAppBar final : public QWidget
{
    Q_OBJECT

public:
    GlobalSearchAppBar(GlobalSearchBloc &bloc, std::function<void()> onBack,
                       QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *field() const { return m_field; }
    [[nodiscard]] QToolButton *clearButton() const { return m_clear; }
    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabs; }

Q_SIGNALS:
    /// The current tab was tapped again.
    void scrollToTopRequested();

private:
    void render();

    GlobalSearchBloc &m_bloc;
    QLineEdit *m_field = nullptr;
    QToolButton *m_clear = nullptr;
    TovraTabBar *m_tabs = nullptr;
};

/// The global search: the search bar over the initial view until the first search, then the
/// result tabs for the rest of its life.
class GlobalSearchScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<QString> keyword;
        std::function<void()> onBack;
    };

    /// Services and the initial view's holder from the registries.
    GlobalSearchScreen(live_stock::LiveStockBloc &liveStocks, Args args, QWidget *parent = nullptr);
    /// With a given holder and initial stock list (tests).
    GlobalSearchScreen(live_stock::LiveStockBloc &liveStocks, Args args,
                       std::unique_ptr<GlobalSearchBloc> bloc,
                       std::unique_ptr<market::StockListChangeNotifier> stocks,
                       QWidget *parent = nullptr);
    ~GlobalSearchScreen() override;

    /// Records the screen and the opener `from`, then pushes the page "/global_search_screen".
    static void push(live_stock::LiveStockBloc &liveStocks, const QString &from,
                     std::optional<QString> keyword = {});

    [[nodiscard]] GlobalSearchBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] GlobalSearchAppBar *appBar() const { return m_appBar; }
    [[nodiscard]] InitialSearchView *initialView() const { return m_initial; }
    [[nodiscard]] SearchResultView *resultView() const { return m_results; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void render();

    live_stock::LiveStockBloc &m_liveStocks;
    Args m_args;
    std::unique_ptr<GlobalSearchBloc> m_bloc;
    GlobalSearchAppBar *m_appBar = nullptr;
    QStackedWidget *m_body = nullptr;
    InitialSearchView *m_initial = nullptr;
    SearchResultView *m_results = nullptr;
};

} // namespace tovra::search_global
