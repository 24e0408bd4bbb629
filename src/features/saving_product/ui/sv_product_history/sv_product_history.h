#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
class PageController;
class PageView;
class TovraTabBar;
} // namespace tovra

namespace tovra::saving_product {

class SavingTransactionChangeNotifier;

/// "/sv_product/history": the flexible plan's payments and the fixed-term transactions.
class SvProductHistory final : public QWidget
{
public:
    /// `initialTab` 0: "Hằng ngày", 1: "Hai tháng".
    SvProductHistory(std::unique_ptr<SavingTransactionChangeNotifier> model,
                     std::optional<int> initialTab, NavigationServiceType &navigation,
                     QWidget *parent = nullptr);
    ~SvProductHistory() override;

    /// The tabs' page change while a tap moves the pages.
    static constexpr int kPageMs = 300;

    [[nodiscard]] SavingTransactionChangeNotifier &model() const { return *m_model; }
    [[nodiscard]] int currentTab() const;
    [[nodiscard]] TovraTabBar &tabs() const { return *m_tabs; }
    /// The two tabs' pages, side by side: a swipe moves between them.
    [[nodiscard]] PageView &pages() const { return *m_pages; }

private:
    void render();

    std::unique_ptr<SavingTransactionChangeNotifier> m_model;
    NavigationServiceType &m_navigation;
    TovraTabBar *m_tabs;
    PageController *m_pageController;
    PageView *m_pages;
    std::array<QWidget *, 2> m_history{};
};

} // namespace tovra::saving_product
