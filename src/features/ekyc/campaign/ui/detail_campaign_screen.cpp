/*
 * Shows one campaign as a scrolling page with a picture at the top, a fixed bar over it and an
 * optional button below. The constructor builds the loading and loaded pages, subscribes to the
 * model and starts the load; render() then runs at each model change and picks the loading, failed
 * or loaded page. The bar, title and button are placed by hand in resizeEvent(), which ends in
 * onScrolled(), where the scroll offset sets the bar's colour and the title's fade.
 */
#include "features/ekyc/campaign/ui/detail_campaign_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/campaign/domain/referral_tracking.h"
#include "features/ekyc/campaign/ui/detail_campaign_change_notifier.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "features/ekyc/data/campaigns_response.h"
#include "platform/device/url_app_helper.h"
#include "widgets/animation/marquee_text.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

namespace {

// Height kept free at the bottom for the button. It is also the scroll content's lower margin, so
// the last lines can be scrolled clear of the button.
constexpr int kBottomStrip = 72;
const QString kPeriodFormat = QStringLiteral("dd/MM/yyyy HH:mm");

// Blends each channel linearly from white at 0 to black at 1, so 0.5 gives a mid grey; the clamp
// keeps a ratio outside that range from producing an invalid colour.
QColor campaignBackColor(double ratio)
{
    const QColor top(palette::kWhite);
    const QColor collapsed(palette::kBlack);
    const double t = qBound(0.0, ratio, 1.0);
    return QColor::fromRgbF(top.redF() + (collapsed.redF() - top.redF()) * t,
                            top.greenF() + (collapsed.greenF() - top.greenF()) * t,
                            top.blueF() + (collapsed.blueF() - top.blueF()) * t);
}

} // namespace

void openCampaignLink(const QString &url)
{
    if (url.isEmpty())
        return;
    if (UrlAppHelper::isFacebookUrl(url))
        launch(nullptr, UrlAppHelper::openFacebook(url));
    else
        launch(nullptr, UrlAppHelper::open(url));
}

QString callToActionTitle(const Campaign &campaign)
{
    // find() gives end() when the key is absent or the value is no object, and the type check
    // keeps get<std::string>() from throwing, so a missing or non-string title falls back to the
    // translated default.
    const auto title = campaign.callToAction.find("title");
    if (title != campaign.callToAction.end() && title->is_string())
        return QString::fromStdString(title->get<std::string>());
    return i18n(QStringLiteral("referral_discover_now"));
}

QString campaignPeriod(const Campaign &campaign)
{
    // Both ends are required: with one missing the text is empty, and render() hides the label.
    if (!campaign.from || !campaign.to)
        return {};
    return i18n(QStringLiteral("time")) + QStringLiteral(": ") +
           campaign.from->toString(kPeriodFormat) + QStringLiteral(" - ") +
           campaign.to->toString(kPeriodFormat);
}

DetailCampaignScreen::DetailCampaignScreen(DetailCampaignChangeNotifier *model,
                                           bool allowCallToAction, std::function<void()> onBack,
                                           QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_allowCallToAction(allowCallToAction)
    , m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("DetailCampaignScreen"));
    // The model goes with the screen: Qt deletes it as a child after the destructor has called
    // dispose().
    m_model->setParent(this);
    setAutoFillBackground(true);
    m_stack = new QStackedLayout(this);

    auto *loading = new QWidget(this);
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->addWidget(new TovraAppBar({.onBack = m_onBack}, loading));
    loadingColumn->addWidget(new ActivityIndicator(true, loading), 1);
    // Added first, so it is index 0 and the loaded page index 1; render() selects them by number.
    // The failed page is appended later and leaves both unchanged.
    m_stack->addWidget(loading);

    m_loaded = new QWidget(this);
    m_scroll =
        new ScrollPage({.margins = QMargins(0, 0, 0, kBottomStrip), .spacing = 12}, m_loaded);
    QVBoxLayout *column = m_scroll->column();
    m_image = new NetworkImageWithTovraHolder(std::nullopt, ImageFit::fill, std::nullopt,
                                              m_scroll->content());
    column->addWidget(m_image);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 4, 16, 0);
    body->setSpacing(10);
    m_title = referralLabel(QString(), 20, 700, referralText(), m_scroll->content());
    m_title->setObjectName(QStringLiteral("campaignTitle"));
    body->addWidget(m_title);
    m_period = referralLabel(QString(), 13, 500, referralSuccess(), m_scroll->content());
    m_period->setObjectName(QStringLiteral("campaignPeriod"));
    body->addWidget(m_period);
    column->addLayout(body);
    auto *band = new QWidget(m_scroll->content());
    band->setFixedHeight(8);
    band->setAutoFillBackground(true);
    QPalette bandColours = band->palette();
    bandColours.setColor(QPalette::Window, QColor(palette::kBand));
    band->setPalette(bandColours);
    column->addWidget(band);
    m_content = referralLabel(QString(), 15, 400, referralText(), m_scroll->content(), true);
    m_content->setObjectName(QStringLiteral("campaignContent"));
    m_content->setContentsMargins(16, 0, 16, 0);
    // With external opening on, QLabel would open links itself and not emit linkActivated.
    m_content->setOpenExternalLinks(false);
    connect(m_content, &QLabel::linkActivated, this, &openCampaignLink);
    column->addWidget(m_content);
    column->addStretch(1);

    // A child of the loaded page, outside the scroll area, so it stays put while the picture moves
    // beneath it.
    m_bar =
        new TovraAppBar({.onBack = m_onBack, .foregroundColor = campaignBackColor(0)}, m_loaded);
    m_barTitle =
        new MarqueeText(TextStyle{17, 600, 22, referralText()}.font(), referralText(), m_bar);
    m_barTitle->setObjectName(QStringLiteral("campaignBarTitle"));
    m_barTitle->setFixedHeight(24);
    m_titleEffect = new QGraphicsOpacityEffect(m_barTitle);
    m_titleEffect->setOpacity(0);
    m_barTitle->setGraphicsEffect(m_titleEffect);
    m_titleFade = new QPropertyAnimation(m_titleEffect, "opacity", m_titleEffect);
    m_titleFade->setDuration(kTitleFadeMs);
    // A title nobody sees does not scroll.
    connect(m_titleFade, &QPropertyAnimation::finished, this,
            [this] { m_barTitle->setPaused(m_titleOpacity <= 0); });
    m_barTitle->setPaused(true);
    m_stack->addWidget(m_loaded);

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DetailCampaignScreen::onScrolled);
    // A changed content height alters the maximum, and with it the scroll ratio, even when the
    // offset stays.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &DetailCampaignScreen::onScrolled);
    // Connected before loadData() so that no notification is missed.
    connect(m_model, &CoreChangeNotifier::changed, this, [this] { render(); });
    ReferralTracking::trackCampaignDetailScreen(m_model->id());
    m_model->loadData();
    render();
}

DetailCampaignScreen::~DetailCampaignScreen()
{
    m_model->dispose();
}

bool DetailCampaignScreen::isLoaded() const
{
    return m_model->campaign().has_value();
}

// Height of the picture at the current width. Multiplying first matters in integers: 657 / 1148
// alone is 0, while a width of 400 gives 262800 / 1148 = 228.
int DetailCampaignScreen::expandedHeight() const
{
    // The picture is 1148 by 657; the desktop window has no top inset.
    return 657 * width() / 1148;
}

void DetailCampaignScreen::render()
{
    const auto &campaign = m_model->campaign();
    // Only a failure without a campaign shows the error page; a campaign already loaded stays on
    // view.
    if (!campaign && m_model->failure()) {
        // A load that failed says so and offers to try again, rather than spinning on.
        // The old page may hold the retry button being clicked: it goes after its event.
        if (m_failed) {
            m_stack->removeWidget(m_failed);
            m_failed->hide();
            m_failed->deleteLater();
        }
        m_failed = new QWidget(this);
        m_failed->setObjectName(QStringLiteral("campaignLoadFailed"));
        auto *column = new QVBoxLayout(m_failed);
        column->setContentsMargins(0, 0, 0, 0);
        // No picture behind it: the back arrow is dark on the light page.
        column->addWidget(new TovraAppBar(
            {.onBack = m_onBack, .foregroundColor = campaignBackColor(1)}, m_failed));
        column->addStretch(1);
        column->addWidget(
            new ErrorRetryNormal([this] { m_model->loadData(); }, m_model->failure(), m_failed));
        column->addStretch(2);
        m_stack->addWidget(m_failed);
        m_stack->setCurrentWidget(m_failed);
        return;
    }
    if (!campaign) {
        m_stack->setCurrentIndex(0);
        return;
    }
    m_image->setUrl(campaign->image);
    m_title->setText(campaign->title);
    m_barTitle->setText(campaign->title);
    const QString period = campaignPeriod(*campaign);
    m_period->setText(period);
    m_period->setVisible(!period.isEmpty());
    m_content->setText(campaign->contentHtml);
    const bool showButton = m_allowCallToAction && !campaign->callToAction.empty();
    // The button is made once, on the first render that calls for it, and later renders leave its
    // title as it was. A click reads the campaign and the handler at that moment, so a handler set
    // after construction works.
    if (showButton && !m_callToAction) {
        m_callToAction = new RoundedTovraButton({.title = callToActionTitle(*campaign),
                                                 .onPressed =
                                                     [this] {
                                                         const auto &shown = m_model->campaign();
                                                         if (shown && m_onCallToAction)
                                                             m_onCallToAction(*shown);
                                                     }},
                                                m_loaded);
        m_callToAction->setObjectName(QStringLiteral("campaignCallToAction"));
        m_callToAction->show();
    }
    m_stack->setCurrentIndex(1);
    // Run by hand because a new button has no geometry yet and no resize need follow; the event is
    // not read, so null will do.
    resizeEvent(nullptr);
}

void DetailCampaignScreen::onScrolled()
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    const double offset = bar->value();
    // With nothing to scroll the maximum is 0, and the ratio is set to 0 instead of dividing by
    // it; 150 of 600 gives 0.25.
    const double ratio = bar->maximum() > 0 ? offset / bar->maximum() : 0.0;
    m_bar->setForegroundColor(campaignBackColor(ratio));
    const bool light = ratio <= 0.5;
    if (light != m_lightStatusBar)
        m_lightStatusBar = light;
    // v is 0 until the offset is within kMaxOffsetTitle of the picture's height and reaches 1 at
    // that height. Halfway, v is 0.5: the title sits kMaxOffsetTitle / 2 below its place and its
    // target opacity is 0.5.
    const double v = qBound(0.0, 1 + (offset - expandedHeight()) / kMaxOffsetTitle, 1.0);
    const double dy = kMaxOffsetTitle * (1 - v);
    const double opacity = 1 - dy / kMaxOffsetTitle;
    // The fade restarts only for a new target, and from the opacity now on screen, so one cut
    // short goes on without a jump. The marquee resumes before a title fades in, but pauses only
    // after it has faded out.
    if (opacity != m_titleOpacity) {
        m_titleOpacity = opacity;
        m_titleFade->stop();
        m_titleFade->setStartValue(m_titleEffect->opacity());
        m_titleFade->setEndValue(opacity);
        if (opacity > 0)
            m_barTitle->setPaused(false);
        m_titleFade->start();
    }
    m_barTitle->move(56, int((TovraAppBar::kHeight - m_barTitle->height()) / 2 + dy));
    // The collapsed bar takes the page's colour under its title.
    m_bar->setAutoFillBackground(v > 0);
}

void DetailCampaignScreen::resizeEvent(QResizeEvent *)
{
    if (!m_loaded)
        return;
    m_scroll->setGeometry(m_loaded->rect());
    m_image->setFixedHeight(expandedHeight());
    m_bar->setGeometry(0, 0, m_loaded->width(), TovraAppBar::kHeight);
    // 56 is kept free on each side, matching the x position set in onScrolled(): a width of 400
    // leaves 288, and below 112 the result is 0 rather than negative.
    m_barTitle->setFixedWidth(qMax(0, m_loaded->width() - 112));
    m_bar->raise();
    if (m_callToAction) {
        // With a strip of 72 the button starts 60 above the bottom and is 48 high, leaving 12
        // above and below.
        m_callToAction->setGeometry(16, m_loaded->height() - kBottomStrip + 12,
                                    m_loaded->width() - 32, kBottomStrip - 24);
        m_callToAction->raise();
    }
    // Comes last, since a new width changes the picture's height and so the offset at which the
    // title appears.
    onScrolled();
}

} // namespace tovra::ekyc
