/*
 * A page widget for inviting friends, whose code draws on a notifier, a signed-in uid that may be
 * absent, and a settings value, each handed over at construction. Its accessors give out the live
 * model and child widgets instead of copies, so what a caller does to them acts on the page
 * itself. The widget pointers start as null, and the remaining fields hold the display state: the
 * app bar's opacity, the slide index and count, and whether the statistics are shown.
 */
#pragma once

#include "features/ekyc/campaign/domain/referral_settings.h"

#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class QVBoxLayout;

namespace tovra {
class AppBarBackButton;
class PageController;
class PageView;
class ScrollPage;
class TovraAppBar;
class TovraQrCode;
} // namespace tovra

namespace tovra::ekyc {

class InviteMeChangeNotifierV2;
class InviteMeHeaderArea;

/// The invite-friends hub: campaign slides, the user's code with copy, change and QR, the
/// reward steps, the achievement, the leaderboard, the conditions and the support hotline.
class InviteMeScreenV2 final : public QWidget
{
    Q_OBJECT

public:
    // The same figure as kSlidesHeight, but neither is derived from the other, so changing one
    // leaves the other at 362.
    static constexpr int kScrollThreshold = 362;
    static constexpr int kSlidesHeight = 362;
    static constexpr int kInitialCardHeight = 228;
    static constexpr int kFadeMs = 200;

    /// Takes `notifier`, which is disposed with the page.
    InviteMeScreenV2(InviteMeChangeNotifierV2 *notifier, std::optional<QString> signedInUid,
                     ReferralSettings settings, std::function<void()> onBack,
                     QWidget *parent = nullptr);
    ~InviteMeScreenV2() override;

    // Dereferences the stored pointer without a check, so the constructor must be given a non-null
    // notifier.
    [[nodiscard]] InviteMeChangeNotifierV2 &model() const { return *m_model; }
    [[nodiscard]] ScrollPage *scrollPage() const { return m_scroll; }
    [[nodiscard]] double appBarOpacity() const { return m_appBarOpacity; }
    /// "2/3" while slides show; empty otherwise.
    [[nodiscard]] QString slideCounter() const;
    [[nodiscard]] int headerHeight() const;
    [[nodiscard]] QLabel *codeLabel() const { return m_code; }
    [[nodiscard]] TovraQrCode *qrCode() const { return m_qr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildInviteCard(QWidget *parent);
    QWidget *buildQrTile(QWidget *parent);
    QWidget *warningCard(QWidget *parent);
    QWidget *supportCard(QWidget *parent);
    void render();
    void renderSlides();
    void renderStatistics();
    void onScrolled(int offset);
    void fadeTo(double opacity);

    InviteMeChangeNotifierV2 *m_model;
    // An absent value is distinct from a present but empty string.
    std::optional<QString> m_signedInUid;
    ReferralSettings m_settings;
    ScrollPage *m_scroll = nullptr;
    InviteMeHeaderArea *m_header = nullptr;
    PageController *m_slideController = nullptr;
    PageView *m_slides = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_code = nullptr;
    TovraQrCode *m_qr = nullptr;
    QVBoxLayout *m_statisticsSlot = nullptr;
    TovraAppBar *m_appBar = nullptr;
    AppBarBackButton *m_floatingBack = nullptr;
    QGraphicsOpacityEffect *m_appBarEffect = nullptr;
    QGraphicsOpacityEffect *m_backEffect = nullptr;
    double m_appBarOpacity = 0;
    int m_slideIndex = 0;
    // No list can have -1 entries, so this start value differs from any real count, zero included.
    int m_slideCount = -1;
    bool m_statisticsShown = false;
};

} // namespace tovra::ekyc
