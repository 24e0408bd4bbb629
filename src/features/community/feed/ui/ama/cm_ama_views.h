#pragma once

#include "features/community/data/cm_carousel_ama.h"
#include "features/community/data/cm_post.h"
#include "features/community/feed/ui/ama/cm_ama_timer.h"
#include "widgets/controls/tap_area.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QHBoxLayout;

namespace tovra {
class FigureLabel;
} // namespace tovra

namespace tovra::community {

class CmAmaListBloc;

/// An AMA post in a list, coloured by its period; registers its AMA with the clock.
class CmAmaViewFeed final : public QWidget
{
public:
    CmAmaViewFeed(QString postId, AmaPostData data, bool inRoomFeed, CmAmaTimer &timer,
                  QWidget *parent = nullptr);

    [[nodiscard]] AmaPeriodType shownType() const;
    /// Told when this AMA goes live (true), at once when it is live already, and when it ends
    /// after being live (false); only a card in a room's post list reports.
    void setOnLiveChanged(std::function<void(bool live)> onLiveChanged);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void render();
    void buildSecondRow(AmaPeriodType type, bool countdown);

    QString m_postId;
    AmaPostData m_data;
    bool m_inRoomFeed;
    /// The clock is dropped at sign-out, possibly before this view.
    QPointer<CmAmaTimer> m_timer;
    std::optional<AmaPeriod> m_period;
    QHBoxLayout *m_second;
    /// What the second row was built for: a new period of the same kind changes only the
    /// countdown's text.
    std::optional<std::pair<AmaPeriodType, bool>> m_secondBuiltFor;
    FigureLabel *m_countdown = nullptr;
    QLabel *m_button;
    std::function<void(bool)> m_onLiveChanged;
};

/// One AMA of the carousel: avatar by period, topic and where it takes place.
class CmAmaCarouselTile final : public TapArea
{
public:
    CmAmaCarouselTile(CmCarouselAma ama, CmAmaTimer &timer, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    CmCarouselAma m_ama;
    QPointer<CmAmaTimer> m_timer;
    /// The ring depends on the period's kind only: the countdown's ticks do not repaint it.
    AmaPeriodType m_shownType = AmaPeriodType::past;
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
