/*
 * Builds the invite page from a header with slides and an invite card, followed by cards for the
 * reward conditions, the statistics, a warning and support. The constructor makes the fixed parts
 * once, and render() then brings the code, the QR code, the slides and the statistics in line with
 * the model at each change. Slides and statistics are rebuilt only under their own conditions, so
 * most changes leave them standing. The header derives its height from the invite card, which is
 * why render() ends by placing it again. Scrolling past a threshold cross-fades a floating back
 * button and the full bar, and m_appBarOpacity holds the side the fade is heading for.
 */
#include "features/ekyc/campaign/ui/invite_me_screen_v2.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/campaign/domain/referral_tracking.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/campaign/ui/achivement_overview.h"
#include "features/ekyc/campaign/ui/invitation_leader_board.h"
#include "features/ekyc/campaign/ui/invite_me_change_notifier_v2.h"
#include "features/ekyc/campaign/ui/invite_me_reward_condition.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "platform/device/url_app_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/copy_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/images/tovra_qr_code.h"
#include "widgets/lists/page_controller.h"
#include "widgets/lists/page_view.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/palette.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// Shared side distance of the cards, the invite card in the header and the slide counter.
constexpr int kSide = 16;
constexpr int kQrSide = 72;

// A null `content` gives an empty box, which the minimum height keeps visible. The style names the
// box itself, so the widgets inside do not take on its fill.
QWidget *greyBox(QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("referralGreyBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#referralGreyBox{background:%1;border-radius:6px;}")
                           .arg(referralBoxFill().name()));
    box->setMinimumHeight(36);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 6);
    if (content)
        row->addWidget(content, 1);
    return box;
}

// Without `padding` the choice is left to ShadowDefaultCard. An empty QMargins() is a value too
// and asks for no padding at all, as the leader board does.
QWidget *referralCard(QWidget *child, QWidget *parent, std::optional<QMargins> padding = {})
{
    return new ShadowDefaultCard(
        {.child = child, .padding = padding, .margin = QMargins(kSide, 0, kSide, 0)}, parent);
}

} // namespace

/// The header: the slides on top and the invite card anchored at its bottom, twice the card's
/// height tall.
class InviteMeHeaderArea final : public QWidget
{
public:
    // Gives the header a height before there is a card to measure, based on the initial card
    // height.
    explicit InviteMeHeaderArea(QWidget *parent) : QWidget(parent) { updateHeight(); }

    void setSlides(QWidget *slides)
    {
        m_slides = slides;
        place();
    }
    void setCard(QWidget *card)
    {
        m_card = card;
        place();
    }
    [[nodiscard]] int cardHeight() const { return m_cardHeight; }

    // Measures the card, adapts the header's height and then positions both children. Needed after
    // whatever may change the card's content or the header's width.
    void place()
    {
        if (m_card) {
            const int width = qMax(0, this->width() - 2 * kSide);
            // Takes the larger of the two heights, so text that wraps at this width is not cut off
            // by a size hint meant for a wider card.
            const int measured =
                qMax(m_card->sizeHint().height(),
                     m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : 0);
            // Setting the height can resize the header and lead back here. The comparison ends
            // that loop, and a width of 0 is left out because a height measured for it would mean
            // nothing.
            if (measured > 0 && measured != m_cardHeight && width > 0) {
                // Stored before the resize, so that the nested call finds the height unchanged and
                // doesn't resize again.
                m_cardHeight = measured;
                updateHeight();
            }
            // A card 220 tall gives a header of 440 and starts at y = 220, so its lower edge meets
            // the header's.
            m_card->setGeometry(kSide, height() - m_cardHeight, width, m_cardHeight);
            // New slides are created after the card and would otherwise lie above it where the two
            // overlap.
            m_card->raise();
        }
        if (m_slides)
            m_slides->setGeometry(0, 0, width(), InviteMeScreenV2::kSlidesHeight);
    }

protected:
    // A new width can wrap the card's text differently, so the card is measured again and not just
    // moved.
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void updateHeight() { setFixedHeight(2 * m_cardHeight); }

    QWidget *m_slides = nullptr;
    QWidget *m_card = nullptr;
    int m_cardHeight = InviteMeScreenV2::kInitialCardHeight;
};

// `notifier` must not be null: building the invite card already reads the referral code from it.
InviteMeScreenV2::InviteMeScreenV2(InviteMeChangeNotifierV2 *notifier,
                                   std::optional<QString> signedInUid, ReferralSettings settings,
                                   std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , m_model(notifier)
    , m_signedInUid(std::move(signedInUid))
    , m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("InviteMeScreenV2"));
    // Makes the page the model's owner. It is deleted with the page's other children, after the
    // destructor below has disposed it.
    m_model->setParent(this);
    setAutoFillBackground(true);
    // No side margins here, so the header reaches both edges; the cards bring their own.
    m_scroll = new ScrollPage({.margins = QMargins(0, 0, 0, 24), .spacing = 16}, this);
    QVBoxLayout *column = m_scroll->column();

    m_header = new InviteMeHeaderArea(m_scroll->content());
    m_header->setCard(buildInviteCard(m_header));
    column->addWidget(m_header);

    column->addWidget(referralCard(new InviteMeRewardCondition, m_scroll->content()));
    // A slot with its own layout lets renderStatistics() swap its cards while the cards around it
    // keep their places.
    auto *statistics = new QWidget(m_scroll->content());
    m_statisticsSlot = new QVBoxLayout(statistics);
    m_statisticsSlot->setContentsMargins(0, 0, 0, 0);
    m_statisticsSlot->setSpacing(16);
    column->addWidget(statistics);
    column->addWidget(warningCard(m_scroll->content()));
    column->addWidget(supportCard(m_scroll->content()));
    column->addStretch(1);

    // `onBack` is copied and not moved, as the floating button's handler below needs it as well.
    m_appBar = new TovraAppBar({.title = i18n(QStringLiteral("referral_invite_friends_title")),
                                .onBack = onBack,
                                .inverted = true,
                                .backgroundColor = QColor(palette::kPrimary)},
                               this);
    m_appBarEffect = new QGraphicsOpacityEffect(m_appBar);
    // The bar is made invisible by opacity and not by hiding, so it can fade in. It would still
    // catch clicks, which fadeTo() and resizeEvent() deal with through a mouse attribute.
    m_appBarEffect->setOpacity(0);
    m_appBar->setGraphicsEffect(m_appBarEffect);
    m_floatingBack = new AppBarBackButton(QColor(palette::kWhite), this);
    m_floatingBack->setObjectName(QStringLiteral("inviteMeFloatingBack"));
    m_backEffect = new QGraphicsOpacityEffect(m_floatingBack);
    // Set explicitly, because a QGraphicsOpacityEffect starts at 0.7.
    m_backEffect->setOpacity(1);
    m_floatingBack->setGraphicsEffect(m_backEffect);
    connect(m_floatingBack, &QAbstractButton::clicked, this, [onBack] {
        // Calling an empty std::function throws, so a page without a back action ignores the
        // click.
        if (onBack)
            onBack();
    });

    // Connected after both effects exist, as a scroll can lead straight into fadeTo(), which
    // animates them.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &InviteMeScreenV2::onScrolled);
    connect(m_model, &CoreChangeNotifier::changed, this, [this] { render(); });
    EkycTracking::trackInviteFriendView();
    // The first fill. It needs the code label, the header and the statistics slot, so it comes
    // after they are built.
    render();
}

// The model is still alive here, since child objects are deleted after this body has run.
InviteMeScreenV2::~InviteMeScreenV2()
{
    m_model->dispose();
}

// Builds the card once. What depends on the model is kept in m_code and m_qr for render() to
// update, and the button handlers read the code when pressed.
QWidget *InviteMeScreenV2::buildInviteCard(QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(
        referralLabel(i18n(QStringLiteral("invite_friends")), 18, 700, referralText(), content));
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(
        referralLabel(i18n(QStringLiteral("referral code")), 13, 400, referralMuted(), content), 1);
    auto *edit = new TapArea(
        [this] {
            ReferralTracking::trackEditRefCode();
            // The callback is handed to the edit page and may run after this page is gone. It
            // therefore holds a guarded pointer to the model and not `this`.
            const QPointer<InviteMeChangeNotifierV2> model(m_model);
            m_model->navigator().toEditReferralCode(
                EditReferralCodeArgs{m_model->referralCode(), [model] {
                                         if (model)
                                             model->refreshRefCode();
                                     }});
        },
        content);
    edit->setObjectName(QStringLiteral("inviteMeEditCode"));
    edit->setCursor(Qt::PointingHandCursor);
    auto *editRow = new QHBoxLayout(edit);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->setSpacing(4);
    editRow->addWidget(referralIcon(QStringLiteral("invitation/edit.svg"), 14, edit));
    editRow->addWidget(
        referralLabel(i18n(QStringLiteral("home.edit")), 13, 500, referralPrimary(), edit));
    codeRow->addWidget(edit);
    left->addLayout(codeRow);
    auto *codeLine = new QWidget;
    auto *codeLineRow = new QHBoxLayout(codeLine);
    codeLineRow->setContentsMargins(0, 0, 0, 0);
    // Starts empty; render() sets the text, at first from the end of the constructor.
    m_code = referralLabel(QString(), 15, 700, referralText(), codeLine);
    m_code->setObjectName(QStringLiteral("inviteMeCode"));
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    codeLineRow->addWidget(m_code, 1);
    // The code is read at the click and not captured, so an edited code is copied in its new form.
    auto *copy = new CopyButton(
        [this] {
            ReferralTracking::trackCopyReferralCode();
            launch(m_model,
                   m_model->copy(i18n(QStringLiteral("referral_id")), m_model->referralCode()));
        },
        1.0, 16, codeLine);
    copy->setObjectName(QStringLiteral("inviteMeCopy"));
    codeLineRow->addWidget(copy);
    left->addWidget(greyBox(codeLine, content));
    left->addWidget(
        referralLabel(i18n(QStringLiteral("referral_link")), 13, 400, referralMuted(), content));
    // The application has no referral link: the box stays empty.
    left->addWidget(greyBox(nullptr, content));
    // The left column takes the spare width, while the QR tile keeps its own size at the top
    // right.
    top->addLayout(left, 1);
    top->addWidget(buildQrTile(content), 0, Qt::AlignTop);
    column->addLayout(top);
    auto *share =
        new RoundedTovraButton({.title = i18n(QStringLiteral("referral_action_button")),
                                .onPressed = [] { ReferralTracking::trackShareReferralUrl(); }},
                               content);
    share->setObjectName(QStringLiteral("inviteMeShare"));
    column->addWidget(share);
    return new ShadowDefaultCard({.child = content}, parent);
}

// The preview gets the code the model holds at the tap, not the one the tile was built with.
// render() passes later codes on to the image itself.
QWidget *InviteMeScreenV2::buildQrTile(QWidget *parent)
{
    auto *tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("inviteMeQrTile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    // The name in the selector keeps the border off the QR code and the hint inside the tile.
    tile->setStyleSheet(QStringLiteral("#inviteMeQrTile{border:1px solid %1;border-radius:8px;}")
                            .arg(ctl::dividerColor().name()));
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    // The code encodes the user's referral code, which arrives with the identity record.
    m_qr = new TovraQrCode({.value = m_model->referralCode(),
                            .size = kQrSide,
                            .foreground = QColor(palette::kQrInk),
                            .background = ctl::scaffoldBackgroundColor(),
                            .level = QrErrorLevel::low,
                            .embeddedImage = referralAsset(
                                QStringLiteral("images/tovra_logo/tovra_logo_bg_circle_3x.png")),
                            .onTap =
                                [this] {
                                    ReferralTracking::trackViewQrCode();
                                    m_model->navigator().toQrPreview(QrPreviewArgs{
                                        m_model->referralCode(), m_model->referralCode()});
                                }},
                           tile);
    m_qr->setObjectName(QStringLiteral("inviteMeQr"));
    column->addWidget(m_qr, 0, Qt::AlignHCenter);
    auto *hint =
        referralLabel(i18n(QStringLiteral("referral_qr_hint")), 11, 400, referralMuted(), tile);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    return tile;
}

QWidget *InviteMeScreenV2::warningCard(QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(referralIcon(QStringLiteral("invitation/warning.svg"), 20, content));
    title->addWidget(referralLabel(i18n(QStringLiteral("referral_conditions_title")), 15, 700,
                                   referralText(), content),
                     1);
    column->addLayout(title);
    auto *bullet = new QHBoxLayout;
    // The bullet has its own column, aligned to the top, so the text's further lines start under
    // its first word and not under the bullet.
    bullet->addWidget(referralLabel(QStringLiteral("•"), 14, 400, referralText(), content), 0,
                      Qt::AlignTop);
    bullet->addWidget(referralLabel(i18n(QStringLiteral("invite_condition_first")), 14, 400,
                                    referralText(), content),
                      1);
    column->addLayout(bullet);
    // Capturing `this` is enough, as the tap area is a descendant of the page that also owns the
    // model.
    auto *more = new TapArea([this] { m_model->navigator().toTermOfCondition(); }, content);
    more->setObjectName(QStringLiteral("inviteMeViewMore"));
    more->setCursor(Qt::PointingHandCursor);
    auto *moreRow = new QHBoxLayout(more);
    moreRow->setContentsMargins(0, 0, 0, 0);
    moreRow->addWidget(
        referralLabel(i18n(QStringLiteral("view_more")), 14, 500, referralPrimary(), more));
    column->addWidget(more, 0, Qt::AlignLeft);
    return referralCard(content, parent);
}

QWidget *InviteMeScreenV2::supportCard(QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(referralIcon(QStringLiteral("invitation/phone.svg"), 20, content));
    title->addWidget(
        referralLabel(i18n(QStringLiteral("support")), 15, 700, referralText(), content), 1);
    column->addLayout(title);
    column->addWidget(referralLabel(i18n(QStringLiteral("invite_call_center_button")), 14, 400,
                                    referralText(), content));
    // A copy for the handler, which then needs nothing of the page. The number is appended as it
    // stands: 1234 becomes tel:1234.
    const QString hotline = m_settings.supportHotline;
    auto *call = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("account.help_center")),
         .onPressed =
             [hotline] { launch(nullptr, UrlAppHelper::open(QStringLiteral("tel:") + hotline)); }},
        content);
    call->setObjectName(QStringLiteral("inviteMeCall"));
    column->addWidget(call);
    return referralCard(content, parent);
}

// Sets the code first and places the header last, because new text can change the invite card's
// height and with it the header's.
void InviteMeScreenV2::render()
{
    m_code->setText(m_model->referralCode());
    if (m_qr)
        m_qr->setValue(m_model->referralCode());
    renderSlides();
    renderStatistics();
    m_header->place();
}

void InviteMeScreenV2::renderSlides()
{
    const auto &images = m_model->headerImages();
    // A model without a list of images counts as having none.
    const int count = images ? int(images->size()) : 0;
    // The number of pictures decides on a rebuild. A model change that keeps it, such as a new
    // referral code, leaves the pages and the reader's position in them alone.
    if (count == m_slideCount)
        return;
    m_slideCount = count;
    if (m_slides) {
        m_slides->deleteLater();
        m_slides = nullptr;
        m_counter = nullptr;
    }
    if (count == 0)
        return;
    // Holds the pages and the counter together. The pages fill its layout, while the counter stays
    // outside the layout to float above them.
    auto *holder = new QWidget(m_header);
    auto *stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    m_slideController = new PageController(0, holder);
    m_slides = new PageView(*m_slideController, {.viewportFraction = 1.0, .loop = false}, holder);
    // The page builder keeps this copy, so its index stays valid for the `count` pages even if the
    // model's list changes later.
    const QStringList pictures = *images;
    const QPointer<InviteMeChangeNotifierV2> model(m_model);
    m_slides->setPages(count, [pictures, model](int index, QWidget *parent) -> QWidget * {
        auto *page = new TapArea(
            [model, index] {
                // A slide opens the campaign at the same position in the model's list. With three
                // pictures and two campaigns, a tap on the third does nothing.
                if (!model || index >= model->campaigns().size())
                    return;
                ReferralTracking::trackViewCampaign();
                model->navigator().toDetailCampaign(
                    DetailCampaignArgs{model->campaigns()[index].id, true});
            },
            parent);
        auto *fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(
            new NetworkImageWithTovraHolder(pictures[index], ImageFit::cover, std::nullopt, page));
        return page;
    });
    stack->addWidget(m_slides);
    m_counter = new QLabel(holder);
    m_counter->setObjectName(QStringLiteral("inviteMeSlideCounter"));
    m_counter->setStyleSheet(
        QStringLiteral("color:%1;background:%2;border-radius:10px;padding:2px 8px;font-size:12px;")
            .arg(palette::css(palette::kWhite), palette::css(palette::kScrim)));
    m_slideIndex = 0;
    // Writes the position counted from one, so index 1 of 5 reads 2/5, then fits and places the
    // label. It runs again at each page change because the text's width can differ, as from 9/12
    // to 10/12.
    const auto placeCounter = [this] {
        m_counter->setText(QString::number(m_slideIndex + 1) + QLatin1Char('/') +
                           QString::number(m_slideCount));
        // Has to come before the move, which computes the position from the label's new size.
        m_counter->adjustSize();
        // The right edge lies kSide inside the slides. The lower edge is half a card's height plus
        // 8 above the slides' end: 108 for a card 200 tall.
        m_counter->move(m_slides->width() - m_counter->width() - kSide,
                        kSlidesHeight - m_header->cardHeight() / 2 - m_counter->height() - 8);
        m_counter->raise();
    };
    connect(m_slides, &PageView::pageChanged, this, [this, placeCounter](int page) {
        m_slideIndex = page;
        placeCounter();
    });
    // The order counts: this gives the holder its size, show() activates its layout and thereby
    // sizes the pages, and the counter is then placed by the width of the pages.
    m_header->setSlides(holder);
    // A child added to a parent that is already visible stays hidden until it is shown.
    holder->show();
    placeCounter();
}

void InviteMeScreenV2::renderStatistics()
{
    const bool shown = m_model->referralStats().has_value();
    // Rebuilds when the stats appear or disappear. The count lets the first call through, when the
    // slot is still empty and the flag may already match.
    if (m_statisticsShown == shown && m_statisticsSlot->count() > 0)
        return;
    m_statisticsShown = shown;
    // The layout item and its widget are released separately. deleteLater() lets a handler of the
    // old widget that is still running finish first.
    while (QLayoutItem *item = m_statisticsSlot->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    QWidget *slot = m_statisticsSlot->parentWidget();
    const auto &stats = m_model->referralStats();
    // Stays empty without stats; the overview is built all the same and receives the empty value.
    std::optional<MyAchievement> achievement;
    if (stats)
        achievement = stats->myAchievement;
    // The handlers below guard the model with this pointer and do nothing, tracking included, once
    // it is gone.
    const QPointer<InviteMeChangeNotifierV2> model(m_model);
    auto *overview = new AchivementOverview(
        [model, achievement] {
            if (!model)
                return;
            ReferralTracking::trackViewListOfReferrals();
            model->navigator().toMyInvitations(achievement);
        },
        [model] {
            if (!model)
                return;
            ReferralTracking::trackViewListOfRewards();
            model->navigator().toReward(0);
        },
        achievement);
    overview->setObjectName(QStringLiteral("inviteMeAchievement"));
    m_statisticsSlot->addWidget(referralCard(overview, slot, QMargins(16, 20, 16, 20)));
    // Without stats the board is given an empty list, so both cards stand in the slot in either
    // state.
    auto *board =
        new InvitationLeaderBoard(stats ? stats->top : QList<InvitationLeader>{}, m_signedInUid);
    board->setObjectName(QStringLiteral("inviteMeLeaderBoard"));
    m_statisticsSlot->addWidget(referralCard(board, slot, QMargins()));
}

int InviteMeScreenV2::headerHeight() const
{
    return m_header->height();
}

// Empty while there are no slides, as there is no counter then.
QString InviteMeScreenV2::slideCounter() const
{
    return m_counter ? m_counter->text() : QString();
}

// An offset equal to the threshold still counts as the top. The target is compared and not the
// opacity reached so far, so a long scroll starts one fade when it crosses the threshold, not one
// at each step.
void InviteMeScreenV2::onScrolled(int offset)
{
    const double opacity = offset > kScrollThreshold ? 1.0 : 0.0;
    if (opacity != m_appBarOpacity)
        fadeTo(opacity);
}

// Fades the bar to `opacity` and the floating button to its complement: with 1 the bar appears and
// the button goes out.
void InviteMeScreenV2::fadeTo(double opacity)
{
    m_appBarOpacity = opacity;
    for (auto [effect, target] :
         {std::pair{m_appBarEffect, opacity}, std::pair{m_backEffect, 1.0 - opacity}}) {
        // No start value is set, so the fade begins at the present opacity, and turning back at
        // 0.4 goes on from 0.4. Starting it stops an earlier animation of the same property, which
        // then deletes itself.
        auto *fade = new QPropertyAnimation(effect, "opacity", effect);
        fade->setDuration(kFadeMs);
        fade->setEndValue(target);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // An invisible bar would still catch clicks meant for the slides below it. The switch happens
    // as the fade starts, not when it ends.
    m_appBar->setAttribute(Qt::WA_TransparentForMouseEvents, opacity == 0);
}

void InviteMeScreenV2::resizeEvent(QResizeEvent *)
{
    m_scroll->setGeometry(rect());
    m_appBar->setGeometry(0, 0, width(), TovraAppBar::kHeight);
    // The constructor does not set this attribute, so the first resize does it, before there has
    // been a fade.
    m_appBar->setAttribute(Qt::WA_TransparentForMouseEvents, m_appBarOpacity == 0);
    const QSize back = m_floatingBack->sizeHint();
    // Centres the button in the bar's height: 40 in a bar of 56 would start at y = 8.
    m_floatingBack->setGeometry(8, (TovraAppBar::kHeight - back.height()) / 2, back.width(),
                                back.height());
    // Kept above the bar, where it also takes clicks while faded out; its handler and the bar are
    // given the same back action.
    m_floatingBack->raise();
}

} // namespace tovra::ekyc
