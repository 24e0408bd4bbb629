/*
 * Shows a fixed-term contract and lets the user change its renewal method or start a withdrawal.
 * The detail screen has two modes held in m_editing: render() swaps the part under the card and
 * the button's title, and onAction() reads the same flag to decide between withdrawing and saving.
 * The second screen starts from an id only: it shows an indicator, awaits the loader, and then
 * puts the widget made by the detail factory in its place, or leaves and reports the failure.
 */
#include "features/saving_product/ui/screen/fixed/saving_fixed_detail_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/ui/bloc/fixed/saving_settlement_saver.h"
#include "features/saving_product/ui/bloc/saving_failure.h"
#include "features/saving_product/ui/widget/renew_list_view.h"
#include "features/saving_product/ui/widget/saving_detail_card.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/palette.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// Read when used: the texts are loaded after start-up.
QString detailRenewRowLabel()
{
    // This text is also the key by which render() finds the row in the card, so the row must be
    // created and updated with this same function.
    return i18n(QStringLiteral("sv_renew_method"));
}

/// The detail's renew card: a white card titled "Phương thức gia hạn" over the chooser.
class SvFixedRenew final : public QWidget
{
public:
    SvFixedRenew(SvRenew selected, std::function<void(SvRenew)> onChange, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("fixed_renew_card"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        column->addWidget(svLabel(detailRenewRowLabel(), 14, 700, Qt::black, this));
        column->addWidget(new RenewListView(std::move(onChange), selected, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(rgba(palette::kWhite));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

} // namespace

// The contract must not be null, as it is read while the members are set up. m_svRenew starts as a
// copy of the contract's settlement type and holds the user's choice from then on; this screen
// doesn't write it back to the contract.
SavingFixedDetailScreen::SavingFixedDetailScreen(std::shared_ptr<SavingFixedProfile> contract,
                                                 std::unique_ptr<SvProductNavigator> navigator,
                                                 std::unique_ptr<SavingSettlementSaver> saver,
                                                 NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_contract(std::move(contract))
    , m_navigator(std::move(navigator))
    , m_saver(std::move(saver))
    , m_navigation(navigation)
    , m_svRenew(m_contract->settlementType)
{
    setObjectName(QStringLiteral("saving_fixed_detail"));
    setStyleSheet(QStringLiteral("#saving_fixed_detail { background: %1; }")
                      .arg(palette::css(palette::kSavingPage)));
    setAttribute(Qt::WA_StyledBackground);
    const SavingFixedProfile &c = *m_contract;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("sv_contract_detail")),
                                     .onBack = [this] { m_navigation.pop(); },
                                     .inverted = true,
                                     .backgroundColor = rgba(palette::kSavingOrange)}));
    auto *scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 16});
    m_card = new SavingDetailCard(
        text_helper::formatDong(c.savingsAmount),
        {{i18n(QStringLiteral("sv_contract_no")), c.contractCode},
         {i18n(QStringLiteral("sv_profit")), c.interestRateStr()},
         {i18n(QStringLiteral("sv_expected_profit")), text_helper::formatDong(c.interestAmount())},
         {i18n(QStringLiteral("sv_deposit_date")), SavingFixedProfile::dayText(c.transactionDate)},
         {i18n(QStringLiteral("sv_maturity_date")), SavingFixedProfile::dayText(c.maturityDate)},
         {i18n(QStringLiteral("sv_days_saved")),
          i18n(QStringLiteral("sv_days"),
               {{QStringLiteral("days"), QString::number(c.registeredDays())}})},
         {detailRenewRowLabel(), svRenewText(m_svRenew)},
         {i18n(QStringLiteral("sv_early_profit")),
          text_helper::formatDong(c.withdrawInterestAmount())}});
    scroll->column()->addWidget(m_card);
    // Holds the one widget that render() swaps: the link that starts a change, or the renew
    // chooser.
    m_under = new QVBoxLayout();
    scroll->column()->addLayout(m_under);
    scroll->column()->addStretch();
    page->addWidget(scroll, 1);
    auto *bottom = new QVBoxLayout();
    bottom->setContentsMargins(16, 8, 16, 16);
    auto *action = new RoundedTovraButton({.title = i18n(QStringLiteral("sv_withdraw")),
                                           .onPressed = [this] { onAction(); },
                                           .fillColor = rgba(palette::kWhite),
                                           .borderColor = rgba(palette::kSavingOrange),
                                           .textColor = rgba(palette::kSavingOrange),
                                           .bordered = true});
    action->setObjectName(QStringLiteral("fixed_detail_action"));
    action->setFixedHeight(48);
    m_action = action;
    bottom->addWidget(action);
    page->addLayout(bottom);
    // Called last because it uses m_card, m_under and m_action, which must all exist by now.
    render();
}

// Defined here, where the included headers give the full types of the navigator and the saver that
// the unique_ptr members delete.
SavingFixedDetailScreen::~SavingFixedDetailScreen() = default;

// Brings the page in line with m_editing and m_svRenew. Call it after each change of either; it
// builds a new editor every time.
void SavingFixedDetailScreen::render()
{
    if (m_editor) {
        m_under->removeWidget(m_editor);
        m_editor->hide();
        // Not deleted directly, because render() is often called from this very widget's own
        // callback, and destroying it there would pull the object away from under the running
        // code.
        m_editor->deleteLater();
    }
    // Shows the choice at once, so the row already follows the chooser before anything is saved.
    m_card->setValue(detailRenewRowLabel(), svRenewText(m_svRenew));
    if (m_editing) {
        m_editor = new SvFixedRenew(m_svRenew, [this](SvRenew renew) {
            // Stored before the call, as the new chooser is built with m_svRenew as its selected
            // entry.
            m_svRenew = renew;
            render();
        });
    } else {
        auto *change = new TapArea([this] {
            m_editing = true;
            render();
        });
        change->setObjectName(QStringLiteral("fixed_detail_change"));
        auto *row = new QVBoxLayout(change);
        row->setContentsMargins(0, 0, 0, 0);
        QLabel *text = svLabel(i18n(QStringLiteral("sv_change_renew")), 14, 700,
                               rgba(palette::kSavingOrange), change);
        text->setAlignment(Qt::AlignCenter);
        row->addWidget(text);
        m_editor = change;
    }
    m_under->addWidget(m_editor);
    auto *action = static_cast<RoundedTovraButton *>(m_action);
    // Starts from the button's current arguments and changes the title alone, so the handler and
    // the colours set in the constructor are kept.
    RoundedTovraButton::Args args = action->args();
    args.title =
        m_editing ? i18n(QStringLiteral("sv_save_changes")) : i18n(QStringLiteral("sv_withdraw"));
    action->setArgs(std::move(args));
}

void SavingFixedDetailScreen::onAction()
{
    // The button has one handler for both titles, so the mode decides: outside editing it
    // withdraws, while editing it saves the choice.
    if (!m_editing) {
        m_navigator->toWithdrawFromSaving(m_contract);
        return;
    }
    // The save isn't awaited here: the screen leaves editing straight away and the row keeps the
    // chosen method.
    launch(this, m_saver->save(m_contract, m_svRenew));
    m_editing = false;
    render();
}

FixedDetailFcmScreen::FixedDetailFcmScreen(QString id, Loader loader,
                                           NavigationServiceType &navigation, DetailFactory detail,
                                           QWidget *parent)
    : QWidget(parent)
    , m_loader(std::move(loader))
    , m_navigation(navigation)
    , m_detail(std::move(detail))
    , m_page(new QVBoxLayout(this))
    , m_loading(new PlatformLoadingIndicator(20))
{
    setObjectName(QStringLiteral("saving_fixed_detail_fcm"));
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->addWidget(m_loading, 0, Qt::AlignCenter);
    // Started last, since the task runs at once and a loader that finishes without waiting would
    // use m_page and m_loading before the constructor returns.
    launch(this, load(std::move(id)));
}

QCoro::Task<> FixedDetailFcmScreen::load(QString id)
{
    QPointer<FixedDetailFcmScreen> self(this);
    // Taken before the wait, because the failure path needs the service even when the page, and
    // m_navigation with it, is gone. The service itself must outlive the task.
    NavigationServiceType &navigation = m_navigation;
    std::shared_ptr<SavingFixedProfile> contract;
    try {
        auto loading = m_loader(std::move(id));
        SavingFixedProfile loaded = co_await std::move(loading);
        contract = std::make_shared<SavingFixedProfile>(std::move(loaded));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Pops only while this page still exists; if the user has already left, a pop would close
        // some other page. The failure is shown in both cases.
        if (self)
            navigation.pop();
        showSavingFailure(navigation, error);
        co_return;
    }
    // The user left during the load, so the loaded contract is dropped and no member is touched.
    if (!self)
        co_return;
    // A hidden widget takes no space in the layout, so the detail, added with a stretch of 1, can
    // fill the page.
    m_loading->hide();
    m_page->addWidget(m_detail(std::move(contract)), 1);
}

} // namespace tovra::saving_product
