#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace tovra {

class PageController;
class PageView;

/// One banner of the carousel: its small picture and whether it carries the "new" badge.
struct CarouselCampaign
{
    QString smallImage;
    bool isNew = false;
};

/// The campaign carousel of the home screen: a title, the banners (sliding and looping when
/// there are two or more, auto-playing every 4 s) and a row of dots; a skeleton while loading.
class CarouselSliderWidget final : public QWidget
{
    Q_OBJECT

public:
    CarouselSliderWidget(QList<CarouselCampaign> campaigns, bool loading,
                         std::function<void(int index)> onTap, QWidget *parent = nullptr);
    ~CarouselSliderWidget() override;

    void setCampaigns(QList<CarouselCampaign> campaigns);
    void setLoading(bool loading);
    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] bool isSliding() const { return m_pages != nullptr; }
    [[nodiscard]] QString indicatorText() const;
    [[nodiscard]] PageView *pageView() const { return m_pages; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    /// Plays on while the window can be seen and nobody holds the pages.
    void playIfSeen();
    [[nodiscard]] QWidget *content();
    [[nodiscard]] QWidget *carouselItems(QWidget *parent);
    [[nodiscard]] QWidget *buildItem(int index, QWidget *parent);
    [[nodiscard]] QWidget *skeleton();
    void indicator();

    QList<CarouselCampaign> m_campaigns;
    bool m_loading;
    std::function<void(int)> m_onTap;
    int m_current = 0;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_dots = nullptr;
    PageView *m_pages = nullptr;
    PageController *m_controller = nullptr;
    QTimer *m_autoPlay = nullptr;
    bool m_interacting = false;
};

} // namespace tovra
