/*
 * Builds the invite-friends page as a scrolling column under a bar that stays in place. The
 * constructor makes the fixed widgets once: the header with its picture and invite card, the slot
 * for the cards below, and the bar. Each change of the model runs render(), which empties that
 * slot and builds the campaign and guide cards again from the model and the stored open flags.
 * layoutHeader() sizes the header from the measured card width and ends in onScrolled(), which
 * turns the scroll offset into the title's opacity and the part of the bar's backdrop that shows.
 * A tap on a step group changes the existing widgets without a render, then scrolls to the end
 * after a delay.
 */
#include "features/ekyc/campaign/ui/invite_me_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/campaign/ui/invite_me_change_notifier.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "features/ekyc/campaign/ui/simple_number_step.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "shared/layout/size_config.h"
#include "widgets/animation/expanded_section.h"
#include "widgets/animation/measure_size.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/controls/copy_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/palette.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::ekyc {

namespace {

// Side margin of the invite card and of the cards below the header, so their edges line up.
constexpr int kInviteCardMargin = 16;
// Least height of the invite card per unit of width: a card 343 wide is at least 216 tall (343 ×
// 0.63 = 216.09).
constexpr double kInviteCardAspect = 0.63;

// Lays `left` out with the free width and `right` at its own size. A null `right` leaves the whole
// row to `left`. The style is bound to the box's object name, so the fill and the rounded corners
// do not spread to the widgets inside.
QWidget *inviteMeBox(QWidget *left, QWidget *right, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("inviteMeBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#inviteMeBox{background:%1;border-radius:6px;}")
                           .arg(referralBoxFill().name()));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(left, 1);
    if (right)
        row->addWidget(right);
    return box;
}

// Loaded on the first call, which comes from a paint, because a QPixmap needs the GUI application
// to exist. Both backdrops then share the one picture.
const QPixmap &inviteMeBackdropPicture()
{
    static const QPixmap picture(assetsDir() +
                                 QStringLiteral("/images/ekyc/invite_me_header_bg.png"));
    return picture;
}

/// The header's backdrop picture, covering the widget below `top`.
class InviteMeBackdrop final : public QWidget
{
public:
    explicit InviteMeBackdrop(QWidget *parent) : QWidget(parent) {}

    // Runs after each resize. The header uses it to lay itself out; the bar's backdrop leaves it
    // empty.
    std::function<void()> onResize;

    void setTop(int top)
    {
        // Scrolling calls this at each step, mostly with the same clamped value; returning here
        // saves those repaints.
        if (top == m_top)
            return;
        m_top = top;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_top >= height())
            return;
        const QPixmap &picture = inviteMeBackdropPicture();
        if (picture.isNull())
            return;
        QPainter painter(this);
        // The clip moves with m_top while the picture keeps its place, so scrolling uncovers the
        // picture instead of sliding it.
        painter.setClipRect(QRect(0, m_top, width(), height() - m_top));
        // Covers the whole widget, so the bar's strip and the header match where they meet.
        const QSize cover = picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        // Centred across and aligned to the top, so the excess is cut at both sides or at the
        // bottom. A 400 × 200 picture in a 300 × 300 widget scales to 600 × 300 and is drawn from
        // x = -150.
        painter.drawPixmap(QRect(QPoint((width() - cover.width()) / 2, 0), cover), picture);
    }

    // layoutHeader() fixes the header's height from here and so may cause another resize. That
    // settles at once, as the height follows from m_cardWidth and not from the header's present
    // height.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }

private:
    int m_top = 0;
};

/// The step group's arrow: down while closed, turned half a turn while open.
class InviteMeArrow final : public QWidget
{
public:
    explicit InviteMeArrow(QWidget *parent) : QWidget(parent) { setFixedSize(20, 20); }

    [[nodiscard]] bool open() const { return m_open; }
    void setOpen(bool open)
    {
        m_open = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With the origin in the middle, the half turn keeps the chevron in place: its tip goes
        // from (0, 2.5) to (0, -2.5) and points up.
        painter.translate(width() / 2.0, height() / 2.0);
        if (m_open)
            painter.rotate(180);
        QPainterPath chevron(QPointF(-5, -2.5));
        chevron.lineTo(0, 2.5);
        chevron.lineTo(5, -2.5);
        painter.setPen(QPen(referralPrimary(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
    }

private:
    bool m_open = false;
};

} // namespace

// Works on its own copy of the flags. From {true, false, false}, index 1 gives {false, true,
// false}, while index 0 closes the open group and leaves none open.
std::array<bool, 3> toggledStepGroups(std::array<bool, 3> flags, int index)
{
    if (index < 0 || index >= 3)
        return flags;
    for (int j = 0; j < 3; ++j)
        flags[j] = j == index ? !flags[j] : false;
    return flags;
}

// `t` is the progress of the collapse, 0 at `maximum` and 1 at `minimum`. With a minimum of 56 and
// a maximum of 336 the range is 280 and the fade starts at 0.8; at a current extent of 84, t is
// 0.9 and the opacity 0.5.
double inviteMeTitleOpacity(double current, double minimum, double maximum)
{
    const double range = maximum - minimum;
    // A header that cannot collapse shows its title in full; this also keeps the divisions below
    // away from zero.
    if (range <= 0)
        return 1;
    const double t = std::clamp(1 - (current - minimum) / range, 0.0, 1.0);
    // A range shorter than 56 would give a negative start; clamped to 0, the fade then takes up
    // the whole collapse.
    const double start = std::max(0.0, 1 - 56 / range);
    return t <= start ? 0 : (t - start) / (1 - start);
}

// `model` must not be null, as it is used at once and without a check.
InviteMeScreen::InviteMeScreen(InviteMeChangeNotifier *model, std::function<void()> onBack,
                               QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("InviteMeScreen"));
    // As a child of the page the model is deleted by the base class destructor, after the page's
    // own destructor has disposed it.
    m_model->setParent(this);
    setAutoFillBackground(true);
    m_scroll = new ScrollPage({.margins = QMargins(0, 0, 0, 24), .spacing = 16}, this);

    auto *header = new InviteMeBackdrop(m_scroll->content());
    header->setObjectName(QStringLiteral("inviteMeHeader"));
    header->onResize = [this] { layoutHeader(); };
    m_header = header;
    m_background = new NetworkImageWithTovraHolder(m_model->backgroundImage(), ImageFit::cover,
                                                   std::nullopt, m_header);

    auto *invite = new QWidget;
    auto *inviteColumn = new QVBoxLayout(invite);
    inviteColumn->setContentsMargins(0, 0, 0, 0);
    inviteColumn->setSpacing(10);
    // Together with the stretch at the end this centres the content when the card's proportional
    // height exceeds what the content needs.
    inviteColumn->addStretch(1);
    auto *title =
        referralLabel(i18n(QStringLiteral("invite_friends")), 18, 700, referralText(), invite);
    title->setAlignment(Qt::AlignCenter);
    inviteColumn->addWidget(title);
    auto *hint = referralLabel(i18n(QStringLiteral("send_the_referral_code_below_to_your_friends")),
                               13, 400, referralMuted(), invite);
    hint->setAlignment(Qt::AlignCenter);
    inviteColumn->addWidget(hint);
    auto *codeRow = new QWidget;
    auto *codeLine = new QHBoxLayout(codeRow);
    codeLine->setContentsMargins(0, 0, 0, 0);
    codeLine->addWidget(
        referralLabel(i18n(QStringLiteral("referral_id")), 13, 400, referralMuted(), codeRow), 1);
    auto *code = referralLabel(m_model->referralCode(), 14, 700, referralText(), codeRow);
    code->setObjectName(QStringLiteral("inviteMeCode"));
    codeLine->addWidget(code);
    // Turns null when the model is destroyed, so the copy handler can check before using it.
    const QPointer<InviteMeChangeNotifier> held(m_model);
    auto *copy = new CopyButton(
        [held] {
            if (held)
                launch(held, held->copy(i18n(QStringLiteral("referral_id")), held->referralCode()));
        },
        1.0, 16);
    copy->setObjectName(QStringLiteral("inviteMeCopy"));
    inviteColumn->addWidget(inviteMeBox(codeRow, copy, invite));
    // No referral link exists: the indicator keeps turning.
    inviteColumn->addWidget(inviteMeBox(
        referralLabel(i18n(QStringLiteral("referral_link")), 13, 400, referralMuted(), invite),
        new PlatformLoadingIndicator(16), invite));
    inviteColumn->addWidget(
        new RoundedTovraButton({.title = i18n(QStringLiteral("invite_friends"))}, invite));
    inviteColumn->addStretch(1);
    auto *card = new ShadowDefaultCard({.child = invite});
    // Placing the card in layoutHeader() can report a size again. Comparing widths ends that loop,
    // as a change of height alone does not affect the header's height.
    m_inviteCard = new MeasureSize(
        card,
        [this](QSize size) {
            if (size.width() == m_cardWidth)
                return;
            m_cardWidth = size.width();
            layoutHeader();
        },
        m_header);
    m_inviteCard->setObjectName(QStringLiteral("inviteMeCard"));
    m_scroll->column()->addWidget(m_header);

    // The changing cards get a widget of their own, so render() can empty its layout without
    // touching the header or the stretch below.
    auto *slot = new QWidget(m_scroll->content());
    m_cards = new QVBoxLayout(slot);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(16);
    m_scroll->column()->addWidget(slot);
    m_scroll->column()->addStretch(1);

    auto *barBackdrop = new InviteMeBackdrop(this);
    // A top equal to the bar's height paints nothing, which suits a page that starts unscrolled.
    barBackdrop->setTop(TovraAppBar::kHeight);
    m_barBackdrop = barBackdrop;
    auto *barTitle = referralLabel(i18n(QStringLiteral("refer_friends")), 17, 600,
                                   QColor(palette::kWhite), nullptr);
    barTitle->setWordWrap(false);
    barTitle->setAlignment(Qt::AlignCenter);
    // The label takes ownership of the effect once it is set; the page keeps the pointer to change
    // and read the opacity.
    m_titleEffect = new QGraphicsOpacityEffect(barTitle);
    m_titleEffect->setOpacity(0);
    barTitle->setGraphicsEffect(m_titleEffect);
    m_bar = new TovraAppBar({.onBack = std::move(onBack),
                             .titleWidget = barTitle,
                             .foregroundColor = QColor(palette::kWhite)},
                            this);

    // Start and end are left open here, since they depend on the scroll position and range when
    // the delay after a tap has run out.
    m_scrollToEnd = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
    m_scrollToEnd->setDuration(kScrollMs);
    m_scrollToEnd->setEasingCurve(linearToEaseOut());
    // Connected after the title effect and the bar's backdrop exist, as onScrolled() uses both. It
    // reads the scroll bar itself and ignores the signals' arguments.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &InviteMeScreen::onScrolled);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &InviteMeScreen::onScrolled);
    // The opening group still grows while the list scrolls: the end follows it.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, m_scrollToEnd,
            [this](int, int maximum) {
                // Outside a run the range may change freely without moving the list. During one, a
                // maximum that grows from 400 to 520 moves the target along, so the scroll does
                // not stop short.
                if (m_scrollToEnd->state() == QAbstractAnimation::Running)
                    m_scrollToEnd->setEndValue(maximum);
            });
    connect(m_model, &CoreChangeNotifier::changed, this, [this] { render(); });
    EkycTracking::trackInviteFriendView();
    // Fills the page with what the model already holds, without waiting for its next change.
    render();
}

// The children still exist while this body runs, so the model can be disposed before it is
// deleted.
InviteMeScreen::~InviteMeScreen()
{
    m_model->dispose();
}

// Uses the width the card last reported, or 228 before the first report: 362 + 143.64 plus the
// bottom offset, less the bar's height. The result is not rounded; layoutHeader() does that for
// the widget.
double InviteMeScreen::expandedHeight() const
{
    return kHeaderImageHeight + kInviteCardAspect * m_cardWidth + SizeConfig::calculateHeight(12) -
           TovraAppBar::kHeight;
}

double InviteMeScreen::titleOpacity() const
{
    return m_titleEffect->opacity();
}

// Changes the present sections and arrows in place, so the sections can animate, and keeps the
// flags in m_open, from which a later render() restores the same state.
void InviteMeScreen::tapStepGroup(int index)
{
    if (index < 0 || index >= 3)
        return;
    m_open = toggledStepGroups(m_open, index);
    // The search covers all descendants of the slot. An ExpandedSection without the stepGroup
    // property would read as group 0, so a new one placed here needs its own index.
    for (auto *section : m_cards->parentWidget()->findChildren<ExpandedSection *>()) {
        const int group = section->property("stepGroup").toInt();
        // Steps past the third have no flag; the test keeps the index inside the array and those
        // sections closed.
        section->setExpand(group < 3 && m_open[std::size_t(group)]);
    }
    for (auto *arrow :
         m_cards->parentWidget()->findChildren<QWidget *>(QStringLiteral("inviteMeArrow"))) {
        const int group = arrow->property("stepGroup").toInt();
        // InviteMeArrow has no Q_OBJECT, so it can't be searched for by type. The cast relies on
        // the object name: no other widget in the slot may be called inviteMeArrow.
        static_cast<InviteMeArrow *>(arrow)->setOpen(group < 3 && m_open[std::size_t(group)]);
    }
    // The opening takes 350 ms and the scroll starts after 300, when most of the new height should
    // count in the maximum; the rangeChanged handler covers the rest. Closing a group scrolls as
    // well.
    m_scrollDelay = clock().singleShot(std::chrono::milliseconds(kScrollDelayMs), [this] {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // A scroll still running is stopped first and the new one starts from the present
        // position, so the list doesn't jump.
        m_scrollToEnd->stop();
        m_scrollToEnd->setStartValue(bar->value());
        m_scrollToEnd->setEndValue(bar->maximum());
        m_scrollToEnd->start();
    });
}

// Places the header's children by hand, as it has no layout: the image from the top and the card
// up from the bottom.
void InviteMeScreen::layoutHeader()
{
    const int width = m_header->width();
    const int height = qRound(expandedHeight());
    m_header->setFixedHeight(height);
    m_background->setGeometry(0, 0, width, kHeaderImageHeight);
    // A header 375 wide gives a card of 343; below 32 the width stays at 0 instead of turning
    // negative.
    const int cardWidth = std::max(0, width - 2 * kInviteCardMargin);
    const int content = m_inviteCard->hasHeightForWidth() ? m_inviteCard->heightForWidth(cardWidth)
                                                          : m_inviteCard->sizeHint().height();
    // Longer texts may need more than the proportional height. With 216 from the width and 240
    // from the content, the card is 240 tall and grows upwards over the image, since its lower
    // edge is fixed.
    const int cardHeight = std::max(qRound(kInviteCardAspect * m_cardWidth), content);
    const int bottom = qRound(SizeConfig::calculateHeight(12));
    m_inviteCard->setGeometry(kInviteCardMargin, height - bottom - cardHeight, cardWidth,
                              cardHeight);
    // The title's fade depends on expandedHeight(), which may have changed even though the list
    // has not moved.
    onScrolled();
}

// The backdrop's top is where the image's lower edge lies on the screen: at offset 340 it is 362 -
// 340 = 22, so the strip below 22 is painted; from offset 362 on the bar is covered in full.
void InviteMeScreen::onScrolled()
{
    const int offset = m_scroll->verticalScrollBar()->value();
    const double maximum = expandedHeight();
    const double minimum = TovraAppBar::kHeight;
    // The extent shrinks one for one with the offset and stops at the bar's height: for a maximum
    // of 520, an offset of 100 leaves 420.
    const double current = std::max(minimum, maximum - offset);
    m_titleEffect->setOpacity(inviteMeTitleOpacity(current, minimum, maximum));
    // The bar shows the backdrop where the header's picture has scrolled away beneath it.
    static_cast<InviteMeBackdrop *>(m_barBackdrop)
        ->setTop(std::clamp(kHeaderImageHeight - offset, 0, TovraAppBar::kHeight));
}

void InviteMeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    m_barBackdrop->setGeometry(0, 0, width(), TovraAppBar::kHeight);
    m_bar->setGeometry(0, 0, width(), TovraAppBar::kHeight);
    // The order matters: the backdrop must cover the list, and the bar must lie above the backdrop
    // or its title and back button would be hidden.
    m_barBackdrop->raise();
    m_bar->raise();
}

void InviteMeScreen::render()
{
    m_background->setUrl(m_model->backgroundImage());
    // takeAt() hands over the layout item but not its widget, so both are released. The widget
    // goes through deleteLater(), as the change may have been set off by a handler of a widget
    // inside it.
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    QWidget *parent = m_cards->parentWidget();
    const QPointer<InviteMeChangeNotifier> model(m_model);
    const auto &campaign = m_model->campaign();
    if (campaign && campaign->isActive()) {
        auto *card = new QWidget;
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->addWidget(referralLabel(campaign->shortTitle, 16, 700, referralText(), card));
        cardColumn->addWidget(
            referralLabel(campaign->shortDescription, 14, 400, referralMuted(), card));
        // Copied for the tap handler, which runs later, when the model may hold another campaign.
        const QString id = campaign->id;
        auto *details = new TapArea(
            [model, id] {
                if (model)
                    model->navigator().toDetailCampaign(DetailCampaignArgs{id, true});
            },
            card);
        details->setObjectName(QStringLiteral("inviteMeSeeDetails"));
        auto *detailsRow = new QHBoxLayout(details);
        detailsRow->setContentsMargins(0, 0, 0, 0);
        detailsRow->addWidget(referralLabel(i18n(QStringLiteral("see_details")), 14, 500,
                                            referralPrimary(), details));
        cardColumn->addWidget(details, 0, Qt::AlignLeft);
        auto *image =
            new NetworkImageWithTovraHolder(campaign->smallImage, ImageFit::cover, 8.0, card);
        image->setFixedHeight(140);
        cardColumn->addWidget(image);
        auto *campaignCard = new ShadowDefaultCard(
            {.child = card, .margin = QMargins(kInviteCardMargin, 0, kInviteCardMargin, 0)},
            parent);
        campaignCard->setObjectName(QStringLiteral("inviteMeCampaign"));
        m_cards->addWidget(campaignCard);
    }
    // Activity is not tested here: an inactive campaign loses its own card but still shows its
    // steps.
    const QList<nlohmann::ordered_json> steps =
        campaign ? campaign->steps() : QList<nlohmann::ordered_json>{};
    // What follows builds the guide card alone, so a card that does not depend on the steps has to
    // be added above this return.
    if (steps.isEmpty())
        return;
    auto *guide = new QWidget;
    auto *guideColumn = new QVBoxLayout(guide);
    guideColumn->setContentsMargins(0, 0, 0, 0);
    guideColumn->setSpacing(8);
    guideColumn->addWidget(
        referralLabel(i18n(QStringLiteral("instruct_your_friends_to_perform_the_following_steps")),
                      15, 700, referralText(), guide));
    for (int i = 0; i < steps.size(); ++i) {
        // Takes the state from m_open, so a rebuild keeps the opened group. The bound comes first
        // because there may be more steps than flags.
        const bool open = i < 3 && m_open[std::size_t(i)];
        auto *group = new TapArea([this, i] { tapStepGroup(i); }, guide);
        group->setObjectName(QStringLiteral("inviteMeStepGroup%1").arg(i));
        auto *groupRow = new QHBoxLayout(group);
        groupRow->setContentsMargins(10, 8, 10, 8);
        // A missing title gives an empty label. value() throws when the step is not a JSON object
        // or its title is not a string.
        groupRow->addWidget(referralLabel(QString::fromStdString(steps[i].value("title", "")), 14,
                                          600, referralText(), group),
                            1);
        auto *arrow = new InviteMeArrow(group);
        arrow->setObjectName(QStringLiteral("inviteMeArrow"));
        // The same index goes on the section below; tapStepGroup() uses it to find the arrow and
        // the section of a group.
        arrow->setProperty("stepGroup", i);
        arrow->setOpen(open);
        groupRow->addWidget(arrow);
        // The arrow sits inside the tap area and not in the box's right place, so a tap on it
        // toggles the group too.
        guideColumn->addWidget(inviteMeBox(group, nullptr, guide));
        QStringList subSteps;
        // A missing list gives no sub-steps, and entries that are not strings are skipped, so the
        // numbering runs on without a gap.
        for (const auto &sub : steps[i].value("sub_title", nlohmann::ordered_json::array()))
            if (sub.is_string())
                subSteps << QString::fromStdString(sub.get<std::string>());
        auto *numbered = new SimpleNumberStep(subSteps, true);
        numbered->setContentsMargins(8, 4, 8, 4);
        auto *section = new ExpandedSection(numbered, open, kStepExpandMs, guide);
        section->setProperty("stepGroup", i);
        guideColumn->addWidget(section);
    }
    auto *guideCard = new ShadowDefaultCard(
        {.child = guide, .margin = QMargins(kInviteCardMargin, 0, kInviteCardMargin, 0)}, parent);
    guideCard->setObjectName(QStringLiteral("inviteMeGuide"));
    m_cards->addWidget(guideCard);
}

} // namespace tovra::ekyc
