#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace tovra {
class NavigationServiceType;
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

    [[nodiscard]] SavingTransactionChangeNotifier &model() const { return *m_model; }
    [[nodiscard]] int currentTab() const;

private:
    void render();

    std::unique_ptr<SavingTransactionChangeNotifier> m_model;
    NavigationServiceType &m_navigation;
    TovraTabBar *m_tabs;
    QStackedWidget *m_pages;
};

} // namespace tovra::saving_product
