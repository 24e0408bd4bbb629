/*
 * Shows the totals of the fixed-term plan over a header picture, followed by the active contracts,
 * with the money amounts masked or in clear. The content is not updated in place: each change of
 * the hidden flag builds a new widget tree and hands it to the scroll page. The flag changes
 * either through the eye button or through the shared visibility hook, and the two are kept in
 * step. Taps lead on to the estimate, the program page, the history or the detail of one contract.
 */
#include "features/saving_product/ui/screen/fixed/saving_fixed_list_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/saving_product_routes.h"
#include "features/saving_product/ui/widget/saving_button.h"
#include "features/saving_product/ui/widget/saving_contract_card.h"
#include "features/saving_product/ui/widget/saving_product_gradient.h"
#include "features/saving_product/ui/widget/sv_back_button.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// Masks the amount whatever its value, so a zero is not given away while hidden.
QString money(qint64 value, bool hidden)
{
    return hidden ? i18n(QStringLiteral("Hidden format")) : text_helper::formatDong(value);
}

// Returns the label it was given, so that naming fits inside an addWidget call.
QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

/// The header picture with the overview card drawn over its lower third.
class ListHeader final : public QWidget
{
public:
    // The height follows the screen width at 198 to 375: a width of 375 gives 198, and 390 gives
    // 205 after truncation. It is worked out once, so a later resize stretches the picture in
    // width only.
    ListHeader(QWidget *card, std::function<void()> back, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_height(int(SizeConfig::screenWidth() * 198 / 375))
        , m_picture(
              new ImageCloudStorage({.path = QStringLiteral("public/saving/saving_fixed_bg.png"),
                                     .placeholder = new SavingProductGradient(),
                                     .height = m_height},
                                    this))
    {
        auto *column = new QVBoxLayout(this);
        // The card starts two thirds down the picture, at 132 for a height of 198, and so covers
        // the last 66 before running on below it. The picture is not in the layout, which is why
        // this margin has to make room for it.
        column->setContentsMargins(16, m_height * 2 / 3, 16, 0);
        column->addWidget(card);
        auto *backButton = new SvBackButton(this);
        connect(backButton, &QAbstractButton::clicked, this, [back = std::move(back)] { back(); });
        m_back = backButton;
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The picture and the back button lie outside the layout, so they are placed by hand on
        // each resize.
        m_picture->setGeometry(0, 0, width(), m_height);
        // Keeps the picture behind the card, while the raise below keeps the back button in front
        // where it can be clicked.
        m_picture->lower();
        m_back->move(8, 16);
        m_back->raise();
    }

private:
    // Must stay declared before m_picture, whose initializer reads it; members are initialized in
    // order of declaration.
    int m_height;
    ImageCloudStorage *m_picture;
    QWidget *m_back;
};

// Gives the look of a link only; the tap is handled by the TapArea around it. Without word wrap
// the text stays on one line.
QLabel *link(const QString &text, QWidget *parent)
{
    QLabel *label = svLabel(text, 14, 600, rgba(palette::kOrange), parent);
    label->setWordWrap(false);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

// A null profile is replaced by a default one, so the rest of the class can use m_profile without
// a check.
SavingFixedListScreen::SavingFixedListScreen(std::shared_ptr<SavingProfileV2> profile,
                                             std::unique_ptr<SvProductNavigator> navigator,
                                             NavigationServiceType &navigation,
                                             SavingFixedHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile ? std::move(profile) : std::make_shared<SavingProfileV2>())
    , m_navigator(std::move(navigator))
    , m_navigation(navigation)
    , m_hooks(std::move(hooks))
    , m_scroll(new ScrollPage({}))
{
    setObjectName(QStringLiteral("saving_fixed_list"));
    setStyleSheet(QStringLiteral("#saving_fixed_list { background: %1; }")
                      .arg(palette::css(palette::kSavingPage)));
    setAttribute(Qt::WA_StyledBackground);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_scroll, 1);
    // The cash is read when the button is pressed, not when the screen is built, so a change in
    // the shared profile is picked up. The button sits outside the scroll page and survives each
    // rebuild.
    page->addWidget(new SavingButton(i18n(QStringLiteral("sv_save_now")),
                                     [this] { m_navigator->toEst(m_profile->availableCash); }));
    render();
    // The visibility hook is optional. Without it the eye button still works, but for this screen
    // alone.
    if (m_hooks.visibility)
        m_hiddenProfileSub = m_hooks.visibility->hidden().listen([this](const bool &hidden) {
            // Drops a value the screen already shows, which includes the echo of its own toggle.
            if (hidden == m_hidden)
                return;
            m_hidden = hidden;
            render();
        });
}

SavingFixedListScreen::~SavingFixedListScreen() = default;

// The flag is changed before it is published. When the listener then receives the same value it
// finds nothing to do, so one tap draws the content once and does not loop.
void SavingFixedListScreen::toggleHidden()
{
    m_hidden = !m_hidden;
    render();
    if (m_hooks.visibility)
        m_hooks.visibility->setHidden(m_hidden);
}

void SavingFixedListScreen::render()
{
    m_scroll->setContent(buildContent());
}

// Builds the tree from the profile and hidden flag of the moment, so it must run again for either
// to show a change. The returned widget has no parent yet; render passes it straight to the scroll
// page.
QWidget *SavingFixedListScreen::buildContent()
{
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(16);
    const SavingProfileV2 &profile = *m_profile;
    const QColor grey = rgba(palette::kTextMuted);

    auto *card = new QWidget();
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(4);
    cardColumn->addWidget(
        svLabel(i18n(QStringLiteral("sv_fixed_savings")), 18, 700, Qt::black, card));
    cardColumn->addWidget(svLabel(i18n(QStringLiteral("sv_fixed_savings")), 12, 400, grey, card));
    auto *inner = new QWidget();
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(6);
    auto *titleRow = new QHBoxLayout();
    titleRow->addWidget(
        svLabel(i18n(QStringLiteral("sv_total_expected_profit")), 14, 400, grey, inner));
    auto *eye = new QPushButton(m_hidden ? QStringLiteral("◡") : QStringLiteral("◉"), inner);
    eye->setObjectName(QStringLiteral("fixed_list_eye"));
    eye->setFlat(true);
    eye->setCursor(Qt::PointingHandCursor);
    eye->setStyleSheet(
        QStringLiteral("border: none; color: %1;").arg(palette::css(palette::kTextMuted)));
    connect(eye, &QPushButton::clicked, this, [this] { toggleHidden(); });
    titleRow->addWidget(eye);
    titleRow->addStretch();
    innerColumn->addLayout(titleRow);
    const QColor orange = rgba(palette::kOrange);
    innerColumn->addWidget(
        named(svLabel(money(profile.fixedInterestAmount(), m_hidden), 20, 700, orange, inner),
              "fixed_list_interest"));
    auto *columns = new QHBoxLayout();
    // Captures locals by reference, which holds only because it is called within this function and
    // never stored. The stretch of 1 gives both columns equal weight.
    auto addColumn = [&](const QString &title, const QString &value, const char *name) {
        auto *box = new QVBoxLayout();
        box->addWidget(svLabel(title, 12, 400, grey, inner));
        box->addWidget(named(svLabel(value, 16, 700, orange, inner), name));
        columns->addLayout(box, 1);
    };
    addColumn(i18n(QStringLiteral("sv_total_principal")),
              money(profile.fixedSavingAmount(), m_hidden), "fixed_list_principal");
    // The count does not pass through money, so it stays readable while the amounts are masked.
    addColumn(i18n(QStringLiteral("sv_contract_count")), profile.totalFixedContractStr(),
              "fixed_list_count");
    innerColumn->addLayout(columns);
    cardColumn->addWidget(new ShadowDefaultCard(
        {.child = inner, .padding = QMargins(12, 12, 12, 12), .cornerRadius = 12}));
    column->addWidget(new ListHeader(
        new ShadowDefaultCard(
            {.child = card, .padding = QMargins(16, 16, 16, 16), .cornerRadius = 16}),
        [this] { m_navigation.pop(); }));

    auto *body = new QVBoxLayout();
    body->setContentsMargins(16, 0, 16, 0);
    body->setSpacing(12);
    auto *info = new TapArea([this] {
        // Worked out at the tap, so it reflects the account as it is then. A profile without a
        // flexi account counts as not active.
        const bool flexiActive =
            m_profile->flexiAccount && m_profile->flexiAccount->status == SvProductStatus::Activate;
        m_navigator->toNewSvProduct(NewSvProductParam{0, true, flexiActive, {}});
    });
    info->setObjectName(QStringLiteral("fixed_list_program"));
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->addWidget(new InfoButton({}, rgba(palette::kOrange)));
    infoRow->addWidget(link(i18n(QStringLiteral("sv_program_detail")), info));
    infoRow->addStretch();
    body->addWidget(info);
    auto *titleLine = new QHBoxLayout();
    titleLine->addWidget(
        svLabel(i18n(QStringLiteral("sv_contract_list")), 16, 700, Qt::black, content), 1);
    auto *history = new TapArea(
        [this] { launch(nullptr, m_navigation.push(saving_product::kSvProductHistoryRoute, 1)); });
    history->setObjectName(QStringLiteral("fixed_list_history"));
    (new QHBoxLayout(history))
        ->addWidget(link(i18n(QStringLiteral("sv_transaction_history")), history));
    history->layout()->setContentsMargins(0, 0, 0, 0);
    titleLine->addWidget(history);
    body->addLayout(titleLine);
    const auto contracts = profile.activedSavingContracts();
    // The notice takes the place of the cards: with no contracts the loop below adds nothing.
    if (contracts.isEmpty()) {
        QLabel *empty = svLabel(i18n(QStringLiteral("sv_no_contract")), 14, 400, grey, content);
        empty->setAlignment(Qt::AlignCenter);
        empty->setObjectName(QStringLiteral("fixed_list_empty"));
        body->addWidget(empty);
    }
    // The card gets the hidden flag by value, so a later toggle reaches it only through a rebuild.
    // The callback holds the shared pointer itself, which keeps the contract alive until the tap
    // and passes the detail route the same object, not a copy.
    for (const std::shared_ptr<SavingFixedProfile> &contract : contracts)
        body->addWidget(new SavingContractCard(*contract, m_hidden, [this, contract] {
            launch(nullptr, m_navigation.push(saving_product::kSavingFixedDetailRoute, contract));
        }));
    column->addLayout(body);
    column->addStretch();
    return content;
}

} // namespace tovra::saving_product
