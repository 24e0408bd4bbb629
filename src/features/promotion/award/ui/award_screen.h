#pragma once

#include "features/promotion/award/data/award.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace tovra {
class ScrollPage;
class SmartRefresher;
class TovraTabBar;
} // namespace tovra

namespace tovra::promotion {

class AwardChangeNotifier;

/// The header of the awards screen: the gradient band with the title, the box that leads to
/// the promotion code and the two tabs.
class AwardAppBarDelegate final : public QWidget
{
    Q_OBJECT

public:
    AwardAppBarDelegate(int initialTab, std::function<void()> onBack,
                        std::function<void()> onPromotion, QWidget *parent = nullptr);

    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabs; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TovraTabBar *m_tabs = nullptr;
    int m_bandHeight = 0;
};

/// One tab: the loading indicator, the error block, the empty view or the award cards, with
/// pull-down to reload and pull-up while more awards exist.
class AwardTabPage final : public QWidget
{
    Q_OBJECT

public:
    AwardTabPage(AwardChangeNotifier &notifier, AwardStatus status, QWidget *parent = nullptr);
    ~AwardTabPage() override;

    [[nodiscard]] ScrollPage *list() const { return m_list; }

private:
    void render();

    AwardChangeNotifier &m_notifier;
    AwardStatus m_status;
    ScrollPage *m_list = nullptr;
    SmartRefresher *m_refresher = nullptr;
};

/// "/award": the unreceived and received awards. Owns its state holder.
class AwardScreen final : public QWidget
{
    Q_OBJECT

public:
    AwardScreen(std::unique_ptr<AwardChangeNotifier> notifier, int initialTab,
                std::function<void()> onBack, QWidget *parent = nullptr);
    ~AwardScreen() override;

    [[nodiscard]] AwardChangeNotifier &notifier() { return *m_notifier; }
    [[nodiscard]] int currentTab() const;
    [[nodiscard]] AwardTabPage *page(int index) const;

private:
    std::unique_ptr<AwardChangeNotifier> m_notifier;
    AwardAppBarDelegate *m_header = nullptr;
    QStackedWidget *m_pages = nullptr;
};

} // namespace tovra::promotion
