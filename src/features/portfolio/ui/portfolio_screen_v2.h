#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QPropertyAnimation;
class QStackedWidget;
class QToolButton;

namespace tovra {
class ErrorRetryNormal;
class ScrollPage;
class TovraTabBar;
} // namespace tovra

namespace tovra::portfolio {

class PortfolioChangeNotifier;
class PortfolioInvestingPage;

/// The portfolio tab: the app bar with sharing, the total and the hide switch, then the
/// statistics and securities tabs, each pulled down to refresh.
class PortfolioScreenV2 final : public QWidget
{
    Q_OBJECT

public:
    /// `notifier` outlives the screen.
    explicit PortfolioScreenV2(PortfolioChangeNotifier &notifier, QWidget *parent = nullptr);

    void setCurrentTab(int index);
    [[nodiscard]] PortfolioInvestingPage *investingPage() const { return m_investing; }
    /// The bar's title: "Tài sản", or the total once the page is scrolled.
    [[nodiscard]] QLabel *title() const { return m_title; }
    /// The outlined box of the profit percent beside the scrolled total.
    [[nodiscard]] QLabel *titlePercent() const { return m_titlePercent; }
    /// The fade the title runs when it turns between the word and the total.
    [[nodiscard]] QPropertyAnimation *titleFade() const { return m_titleFade; }
    static constexpr int kTitleFadeMs = 200;
    /// Shown in place of the tabs while the last load failed.
    [[nodiscard]] ErrorRetryNormal *loadError() const { return m_loadError; }

private:
    void render();

    PortfolioChangeNotifier &m_notifier;
    QLabel *m_title = nullptr;
    QLabel *m_titlePercent = nullptr;
    QWidget *m_titleBox = nullptr;
    QPropertyAnimation *m_titleFade = nullptr;
    std::optional<bool> m_titleShowsBalance;
    QToolButton *m_eye = nullptr;
    /// What the eye shows, so that a price push does not read its picture again.
    std::optional<bool> m_eyeCrossed;
    QStackedWidget *m_body = nullptr;
    ErrorRetryNormal *m_loadError = nullptr;
    QStackedWidget *m_pages = nullptr;
    ScrollPage *m_statistics = nullptr;
    ScrollPage *m_securities = nullptr;
    PortfolioInvestingPage *m_investing = nullptr;
    TovraTabBar *m_tabs = nullptr;
};

} // namespace tovra::portfolio
