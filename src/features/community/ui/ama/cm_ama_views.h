#pragma once

#include "features/community/data/cm_carousel_ama.h"
#include "features/community/data/cm_post.h"
#include "features/community/ui/ama/cm_ama_timer.h"

#include <QWidget>

#include <optional>

class QLabel;
class QHBoxLayout;

namespace tovra::community {

class CmAmaListBloc;

/// An AMA post in a list, coloured by its period; registers its AMA with the clock.
class CmAmaViewFeed final : public QWidget
{
public:
    CmAmaViewFeed(QString postId, AmaPostData data, bool inRoomFeed, CmAmaTimer &timer,
                  QWidget *parent = nullptr);

    [[nodiscard]] AmaPeriodType shownType() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void render();

    QString m_postId;
    AmaPostData m_data;
    bool m_inRoomFeed;
    CmAmaTimer &m_timer;
    std::optional<AmaPeriod> m_period;
    bool m_rendered = false;
    QHBoxLayout *m_second;
    QLabel *m_button;
};

/// One AMA of the carousel: avatar by period, topic and where it takes place.
class CmAmaCarouselTile final : public QWidget
{
public:
    CmAmaCarouselTile(CmCarouselAma ama, CmAmaTimer &timer, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CmCarouselAma m_ama;
    CmAmaTimer &m_timer;
};

/// The AMAs above the timeline: a skeleton while loading, the tiles once loaded, nothing when
/// there are none.
class CmAmaCarousel final : public QWidget
{
public:
    CmAmaCarousel(CmAmaListBloc &bloc, CmAmaTimer &timer, QWidget *parent = nullptr);

private:
    void render();

    CmAmaListBloc &m_bloc;
    CmAmaTimer &m_timer;
};

} // namespace tovra::community
