/*
 * Builds the sheet once in the constructor, from title bar, scrolling body, agreement row and join
 * button, and afterwards restyles just the parts that depend on the agreement. A tap on the box
 * flips the flag in the view model, whose changed signal leads to renderAgreement(), and that arms
 * or disarms the join button. A tap on the armed button sends the join through the view model to
 * the shared user bloc. The sheet does not wait for a result there: it listens to the bloc's state
 * and closes itself when that reports success.
 */
#include "features/community/profiles/ui/create_profile/cm_create_profile_dialog.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_injector.h"
#include "features/community/feed/ui/bloc/cm_user_bloc.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/navigation/community_navigator.h"
#include "features/community/profiles/ui/create_profile/cm_create_profile_view_model.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/community_profile_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace profileColors = palette::community_profile;

// Makes a wrapping label in the given text style; the parent widget owns it.
QLabel *sheetLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(style.styleSheet());
    return label;
}

} // namespace

CmCreateProfileDialog::CmCreateProfileDialog(std::unique_ptr<CmCreateProfileViewModel> viewModel,
                                             NavigationServiceType &navigation,
                                             std::function<void()> onDone, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel.release())
    , m_navigation(navigation)
    , m_onDone(std::move(onDone))
{
    // The unique_ptr was released in the initialiser list, so this parent link is what deletes the
    // view model with the sheet. The pointer is used without a check from here on and must not be
    // null.
    m_viewModel->setParent(this);
    setObjectName(QStringLiteral("cmCreateProfileDialog"));
    // A plain QWidget subclass paints no stylesheet background without this attribute. The object
    // name set above is the selector, which keeps the white, rounded background off the child
    // widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#cmCreateProfileDialog{background:white;"
                                 "border-top-left-radius:16px;border-top-right-radius:16px;}"));
    const QColor ink(palette::community::kInk);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *title = new QWidget(this);
    title->setFixedHeight(52);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 16, 0);
    titleRow->addSpacing(56);
    auto *titleText =
        sheetLabel(i18n(QStringLiteral("tovra_community")), TextStyle{16, 600, 22, ink}, title);
    titleText->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(titleText, 1);
    // Closing by hand just pops the sheet; m_onDone does not run, as nothing was joined.
    m_close = new TapArea([this] { m_navigation.pop(); }, title);
    m_close->setObjectName(QStringLiteral("cmJoinClose"));
    m_close->setFixedSize(24, 24);
    cmSvg(QStringLiteral("ic_close.svg"), QSize(24, 24), m_close)
        ->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(m_close);
    column->addWidget(title);
    column->addWidget(new CmFullWidthDivider(1, QColor(palette::community::kTabLine), this));

    // The body takes all spare height (stretch 1 below), so on a short window it scrolls while the
    // agreement and the join button stay in view.
    auto *scroll = new ScrollPage({.margins = {16, 16, 16, 16}, .spacing = 16}, this);
    QWidget *body = scroll->content();
    body->setObjectName(QStringLiteral("cmJoinBody"));
    body->setStyleSheet(QStringLiteral("#cmJoinBody{background:white;}"));
    QVBoxLayout *bodyColumn = scroll->column();
    auto *banner = new QLabel(body);
    const QPixmap picture(cmAsset(QStringLiteral("tovra_community_banner.png")));
    banner->setPixmap(picture.scaledToWidth(340, Qt::SmoothTransformation));
    banner->setAlignment(Qt::AlignCenter);
    bodyColumn->addWidget(banner);
    bodyColumn->addWidget(sheetLabel(i18n(QStringLiteral("tovra_community_description")),
                                     TextStyle{16, 400, 22, ink}, body));
    // The index picks both the icon and the texts: 2 gives ic_feature_2.svg, cm_feature_2 and
    // cm_feature_2_description. A fourth row would need all three to exist.
    for (int i = 1; i <= 3; ++i) {
        auto *row = new QHBoxLayout();
        row->setSpacing(12);
        row->addWidget(cmSvg(QStringLiteral("ic_feature_%1.svg").arg(i), QSize(27, 27), body), 0,
                       Qt::AlignTop);
        auto *texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(sheetLabel(i18n(QStringLiteral("cm_feature_%1").arg(i)),
                                    TextStyle{16, 600, 22, ink}, body));
        texts->addWidget(sheetLabel(i18n(QStringLiteral("cm_feature_%1_description").arg(i)),
                                    TextStyle{14, 400, 20, QColor(palette::community::kMuted)},
                                    body));
        row->addLayout(texts, 1);
        bodyColumn->addLayout(row);
    }
    column->addWidget(scroll, 1);
    column->addWidget(new CmFullWidthDivider(1, QColor(palette::community::kTabLine), this));

    auto *agreementRow = new QHBoxLayout();
    agreementRow->setContentsMargins(16, 12, 16, 12);
    agreementRow->setSpacing(10);
    m_check = new TapArea(
        [this] {
            // Toggle first, track second: the event reads the flag back and so reports the value
            // after the tap, true for a box just ticked.
            m_viewModel->toggleConditionAgreed();
            TrackingService::shared().trackFirebaseEvent(
                QStringLiteral("action_click_box_community_standard"),
                QVariantMap{{QStringLiteral("checked"), m_viewModel->conditionAgreed()}});
        },
        this);
    m_check->setObjectName(QStringLiteral("cmJoinCheck"));
    m_check->setFixedSize(22, 22);
    m_check->setAttribute(Qt::WA_StyledBackground, true);
    m_tick = cmSvg(QStringLiteral("ic_check.svg"), QSize(13, 13), m_check);
    // The tick is placed by hand because the box has no layout: (22 - 13) / 2 is 4.5, rounded down
    // to 4 on both axes.
    m_tick->move(4, 4);
    // Without this the tick would take the mouse press itself, and a tap on the middle of a ticked
    // box would not reach m_check.
    m_tick->setAttribute(Qt::WA_TransparentForMouseEvents);
    agreementRow->addWidget(m_check, 0, Qt::AlignTop);
    m_agreement = new QLabel(this);
    m_agreement->setWordWrap(true);
    m_agreement->setTextFormat(Qt::RichText);
    // The text is rich text with a colour placeholder, filled with a #rrggbb name so that it
    // follows the palette.
    m_agreement->setText(i18n(QStringLiteral("cm_profile_policy_agree"),
                              {{QStringLiteral("colour"), QColor(profileColors::kAction).name()}}));
    m_agreement->setStyleSheet(TextStyle{14, 400, 20, ink}.styleSheet());
    // QLabel does not open links itself unless told to; it emits linkActivated, and the policy
    // page is opened from here with a navigator requested at each click.
    connect(m_agreement, &QLabel::linkActivated, this,
            [] { communityInjector().create<CommunityNavigator>()->toPolicy(); });
    agreementRow->addWidget(m_agreement, 1);
    column->addLayout(agreementRow);

    // Starts with an empty tap handler; renderAgreement() installs the real one while the
    // agreement is ticked.
    m_join = new TapArea({}, this);
    m_join->setObjectName(QStringLiteral("cmJoinButton"));
    m_join->setAttribute(Qt::WA_StyledBackground, true);
    m_join->setFixedHeight(48);
    auto *joinRow = new QHBoxLayout(m_join);
    auto *joinText = sheetLabel(i18n(QStringLiteral("cm_discover_tovra_community")),
                                TextStyle{14, 700, 20, Qt::white}, m_join);
    joinText->setAlignment(Qt::AlignCenter);
    joinText->setAttribute(Qt::WA_TransparentForMouseEvents);
    joinRow->addWidget(joinText);
    auto *joinBox = new QVBoxLayout();
    joinBox->setContentsMargins(16, 0, 16, 16);
    joinBox->addWidget(m_join);
    column->addLayout(joinBox);

    connect(m_viewModel, &CoreChangeNotifier::changed, this, [this] { renderAgreement(); });
    // The bloc is shared and can signal many times, so m_done lets the closing steps run once. It
    // is set before pop() so that a state change raised during the closing cannot pop a second
    // page. States other than success, a failed join included, leave the sheet open for another
    // try. A success state already present when the sheet opens has no effect until the next
    // signal.
    connect(&m_viewModel->userBloc(), &CmUserBloc::stateChanged, this, [this] {
        if (m_done || !m_viewModel->userBloc().state().isLoadSuccess())
            return;
        m_done = true;
        m_navigation.pop();
        if (m_onDone)
            m_onDone();
    });
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("impression_community_intro_dialog"));
    // The changed signal comes with a toggle, so the first, unticked look has to be drawn by hand.
    renderAgreement();
    setMinimumHeight(560);
}

// Brings box, tick and join button in line with the view model's flag. It sets every property for
// both cases, so it can be called at any time and in any order of toggles.
void CmCreateProfileDialog::renderAgreement()
{
    const bool agreed = m_viewModel->conditionAgreed();
    m_check->setStyleSheet(agreed
                               ? QStringLiteral("#cmJoinCheck{background:%1;border-radius:3px;}")
                                     .arg(QColor(profileColors::kAction).name())
                               : QStringLiteral("#cmJoinCheck{background:white;border:1px solid %1;"
                                                "border-radius:3px;}")
                                     .arg(QColor(profileColors::kCheckBorder).name()));
    m_tick->setVisible(agreed);
    m_join->setStyleSheet(
        QStringLiteral("#cmJoinButton{background:%1;border-radius:8px;}")
            .arg(QColor(agreed ? profileColors::kAction : profileColors::kActionDisabled).name()));
    // The handler itself is the gate: unticking swaps it for an empty one, so the greyed button
    // does nothing when tapped. Any new way to start the join has to check the agreement on its
    // own, because createProfile() does not look at it.
    if (agreed)
        m_join->setOnTap([this] {
            m_viewModel->createProfile();
            TrackingService::shared().trackFirebaseEvent(
                QStringLiteral("action_click_community_introduction"));
        });
    else
        m_join->setOnTap({});
}

} // namespace tovra::community
