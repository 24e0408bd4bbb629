#pragma once

#include "core/rx/subscription.h"
#include "features/community/data/cm_post.h"
#include "features/community/feed/ui/newsfeed/cm_tab_notifier.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <memory>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tovra {
class SmartRefresher;
class TimerHandle;
} // namespace tovra

namespace tovra::community {

class CmBackToTopButton;
class CmFeedSlot;
class CmGlobalFeedBlocBase;
class CmPostCard;
class CmFeedProviders;

/// One post tab: its top parts, the posts with dividers, pull to refresh and pull up for more.
class CmGlobalFeedTab final : public QScrollArea
{
    Q_OBJECT

public:
    CmGlobalFeedTab(CmFeedTab tab, CmGlobalFeedBlocBase &bloc, CmFeedProviders &providers,
                    QWidget *parent = nullptr);
    ~CmGlobalFeedTab() override;

    [[nodiscard]] CmFeedTab tab() const { return m_tab; }
    [[nodiscard]] CmGlobalFeedBlocBase &bloc() const { return m_bloc; }
    /// The cards built so far, in the list's order: those of the posts that came near the view.
    [[nodiscard]] QList<CmPostCard *> cards() const;
    /// How many posts the list holds, their cards built or not.
    [[nodiscard]] int postCount() const { return int(m_slots.size()); }
    /// The card of a listed post, built now if it was not yet; null for a post not listed.
    [[nodiscard]] CmPostCard *cardOf(const QString &postId);
    /// The trending-room carousel, built once the list first holds five posts.
    [[nodiscard]] QWidget *roomCarousel() const { return m_roomCarousel; }
    /// Ease to the top: a short way in 100 ms, a long way at once.
    void scrollToTopForNewPost();

private:
    void render();
    /// Whether `posts` begins with the posts shown, in their order and unchanged.
    [[nodiscard]] bool extendsShown(const QList<CmPost> &posts) const;
    /// Adds the next post at the end (with its divider, and the room carousel in its slot).
    void appendPost(const CmPost &post, CmFeedSlot *kept);
    /// Builds the cards near the view and lets the pictures of those far from it go.
    void settleNearView();
    void onUpdateGlobalFeed(const QVariant &payload);

    CmFeedTab m_tab;
    CmGlobalFeedBlocBase &m_bloc;
    CmFeedProviders &m_providers;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QWidget *m_top = nullptr;
    QWidget *m_list;
    QVBoxLayout *m_rows;
    /// The posts in the order shown.
    QList<QPointer<CmFeedSlot>> m_slots;
    QPointer<QWidget> m_roomCarousel;
    SmartRefresher *m_refresher;
    std::unique_ptr<TimerHandle> m_pending;
};

/// The community tab's body: app bar, tab bar, the four tab pages and the back-to-top button.
class CmGlobalFeedMainView final : public QWidget
{
    Q_OBJECT

public:
    CmGlobalFeedMainView(CmTabNotifier &notifier, CmFeedProviders &providers,
                         QWidget *parent = nullptr);
    ~CmGlobalFeedMainView() override;

    [[nodiscard]] int currentTab() const;
    /// As the tab bar does on a tap.
    void tapTab(int index);
    /// Switches the page only (after publishing a post, say).
    void showTab(int index);
    [[nodiscard]] CmGlobalFeedTab *postTab(CmFeedTab tab) const;
    [[nodiscard]] CmBackToTopButton *backToTop() const { return m_backToTop; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildAppBar();
    QWidget *buildTabBar();
    void renderTabBar();
    void onScrolled(QScrollArea *area, int previous, int value);
    void backToTopTapped();

    CmTabNotifier &m_notifier;
    CmFeedProviders &m_providers;
    QStackedWidget *m_pages;
    QList<QLabel *> m_tabLabels;
    QList<QWidget *> m_indicators;
    CmBackToTopButton *m_backToTop;
};

/// The community tab of the main tab bar: the feed and the create-post button.
class CmGlobalFeedScreen final : public QWidget
{
    Q_OBJECT

public:
    CmGlobalFeedScreen(CmFeedProviders &providers, QWidget *parent = nullptr);
    ~CmGlobalFeedScreen() override;

    [[nodiscard]] CmTabNotifier &tabNotifier() const { return *m_notifier; }
    [[nodiscard]] CmGlobalFeedMainView *mainView() const { return m_mainView; }
    [[nodiscard]] QWidget *createPostButton() const { return m_createPost; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void renderCreatePost();

    std::unique_ptr<CmTabNotifier> m_notifier;
    CmGlobalFeedMainView *m_mainView;
    QWidget *m_createPost;
    rx::Subscription m_userChanges;
};

} // namespace tovra::community
