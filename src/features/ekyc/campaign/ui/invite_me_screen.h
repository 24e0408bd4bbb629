#pragma once

#include "core/clock.h"

#include <QWidget>

#include <array>
#include <functional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QVBoxLayout;

namespace tovra {
class NetworkImageWithTovraHolder;
class ScrollPage;
class TovraAppBar;
} // namespace tovra

namespace tovra::ekyc {

class InviteMeChangeNotifier;

/// The open flags after tapping step group `index`: at most one group open; a tap on a group
/// past the third changes nothing.
[[nodiscard]] std::array<bool, 3> toggledStepGroups(std::array<bool, 3> flags, int index);
/// The collapsing header's title opacity at its `current` extent: it fades in over the last 56
/// of the collapse.
[[nodiscard]] double inviteMeTitleOpacity(double current, double minimum, double maximum);

/// The older invite-friends page: one campaign, the code with copy, and the friends' steps,
/// under a header that collapses into the bar.
class InviteMeScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeaderImageHeight = 362;
    static constexpr int kStepExpandMs = 350;
    static constexpr int kScrollDelayMs = 300;
    static constexpr int kScrollMs = 500;

    /// Takes `model`, disposed with the page.
    InviteMeScreen(InviteMeChangeNotifier *model, std::function<void()> onBack,
                   QWidget *parent = nullptr);
    ~InviteMeScreen() override;

    [[nodiscard]] const std::array<bool, 3> &openFlags() const { return m_open; }
    void tapStepGroup(int index);

    /// 362 + 0.63 × the invite card's width + its bottom offset − the bar's height.
    [[nodiscard]] double expandedHeight() const;
    [[nodiscard]] double inviteCardWidth() const { return m_cardWidth; }
    [[nodiscard]] double titleOpacity() const;
    [[nodiscard]] ScrollPage *scrollPage() const { return m_scroll; }
    /// The scroll to the end after a step group was tapped; tests drive its clock.
    [[nodiscard]] QPropertyAnimation *scrollAnimation() const { return m_scrollToEnd; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void layoutHeader();
    void onScrolled();

    InviteMeChangeNotifier *m_model;
    ScrollPage *m_scroll = nullptr;
    QWidget *m_header = nullptr;
    NetworkImageWithTovraHolder *m_background = nullptr;
    QWidget *m_inviteCard = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QWidget *m_barBackdrop = nullptr;
    TovraAppBar *m_bar = nullptr;
    QGraphicsOpacityEffect *m_titleEffect = nullptr;
    QPropertyAnimation *m_scrollToEnd = nullptr;
    TimerHandle m_scrollDelay;
    double m_cardWidth = 228;
    std::array<bool, 3> m_open{true, false, false};
};

} // namespace tovra::ekyc
