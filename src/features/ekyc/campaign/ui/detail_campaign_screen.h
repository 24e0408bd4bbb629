#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QStackedLayout;

namespace tovra {
class MarqueeText;
class NetworkImageWithTovraHolder;
class RoundedTovraButton;
class ScrollPage;
class TovraAppBar;
} // namespace tovra

namespace tovra::ekyc {

class DetailCampaignChangeNotifier;
struct Campaign;

/// Opens a link of campaign content: nothing for an empty one, the social network's app for
/// its links, the browser for the others.
void openCampaignLink(const QString &url);
/// "Khám phá ngay" unless the call-to-action map carries a "title".
[[nodiscard]] QString callToActionTitle(const Campaign &campaign);
/// The campaign's period, "dd/MM/yyyy HH:mm - dd/MM/yyyy HH:mm" after the label, as stored;
/// empty unless both ends are set.
[[nodiscard]] QString campaignPeriod(const Campaign &campaign);

/// One campaign: its picture under a collapsing bar, the title, the period, the HTML content
/// and, where allowed, the call-to-action button.
class DetailCampaignScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxOffsetTitle = 12;
    static constexpr int kTitleFadeMs = 50;

    /// Takes `model`; sends the page's event and starts the load at once.
    DetailCampaignScreen(DetailCampaignChangeNotifier *model, bool allowCallToAction,
                         std::function<void()> onBack, QWidget *parent = nullptr);
    ~DetailCampaignScreen() override;

    /// What the call-to-action button does with the campaign (its "redirect_to").
    void setOnCallToAction(std::function<void(const Campaign &)> follow)
    {
        m_onCallToAction = std::move(follow);
    }
    [[nodiscard]] DetailCampaignChangeNotifier &model() const { return *m_model; }
    [[nodiscard]] bool isLoaded() const;
    /// The call-to-action button; null while none is shown.
    [[nodiscard]] RoundedTovraButton *callToAction() const { return m_callToAction; }
    [[nodiscard]] bool lightStatusBar() const { return m_lightStatusBar; }
    [[nodiscard]] ScrollPage *scrollPage() const { return m_scroll; }
    [[nodiscard]] int expandedHeight() const;
    /// The bar's title and the opacity it is heading for.
    [[nodiscard]] MarqueeText *barTitle() const { return m_barTitle; }
    [[nodiscard]] double barTitleOpacity() const { return m_titleOpacity; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void onScrolled();

    DetailCampaignChangeNotifier *m_model;
    bool m_allowCallToAction;
    std::function<void()> m_onBack;
    std::function<void(const Campaign &)> m_onCallToAction;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loaded = nullptr;
    QWidget *m_failed = nullptr;
    ScrollPage *m_scroll = nullptr;
    NetworkImageWithTovraHolder *m_image = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_period = nullptr;
    QLabel *m_content = nullptr;
    TovraAppBar *m_bar = nullptr;
    MarqueeText *m_barTitle = nullptr;
    QGraphicsOpacityEffect *m_titleEffect = nullptr;
    QPropertyAnimation *m_titleFade = nullptr;
    double m_titleOpacity = 0;
    RoundedTovraButton *m_callToAction = nullptr;
    bool m_lightStatusBar = true;
};

} // namespace tovra::ekyc
