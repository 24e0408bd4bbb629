/*
 * Connects the saving overview and the estimate tool to a bloc: user actions become events, and
 * each state the bloc emits comes back through render. The type, renew method and missing amount
 * are kept here between states, because the tool needs them whatever state is current. A failed
 * load swaps the whole scroll page for a retry page, and the next loaded profile swaps it back.
 * The first load is posted to the event loop once the widgets and connections are in place.
 */
#include "features/saving_product/ui/screen/main/saving_main_screen.h"

#include "core/i18n.h"
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"
#include "features/saving_product/ui/widget/saving_estimate_tool.h"
#include "features/saving_product/ui/widget/saving_profile_overview.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/palette.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::saving_product {

SavingMainScreen::SavingMainScreen(std::unique_ptr<SavingMainBloc> bloc,
                                   NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_amount(new QLineEdit())
{
    setObjectName(QStringLiteral("saving_main"));
    setStyleSheet(
        QStringLiteral("#saving_main { background: %1; }").arg(palette::css(palette::kPageTint)));
    setAttribute(Qt::WA_StyledBackground);
    m_amount->setObjectName(QStringLiteral("saving_amount"));
    // The bloc calls back into this screen, so it must not use the hook after the screen is gone;
    // the screen owns the bloc and closes it on destruction.
    m_bloc->unfocus = [this] { m_amount->clearFocus(); };
    // The back callbacks refer to the navigation service passed in, not to a member, so it must
    // outlive this screen.
    m_header = new SavingProfileOverview({
        .onProduct =
            [this](SavingType type) {
                m_bloc->add(SavingDetailLoad{type, m_bloc->profile()});
            },
        .onEye = [this](bool hidden) { m_bloc->add(HideProfile{hidden}); },
        .onInfo = [this] { m_bloc->add(SavingSeeBenefitDetail{}); },
        .onBack = [&navigation] { navigation.pop(); },
    });
    m_tool = new SavingEstimateTool(
        {.onProduct =
             [this](SavingType type) {
                 // The type is stored before the event is added, so later text changes and the
                 // save action use the new choice.
                 m_selectedType = type;
                 m_bloc->add(SavingMainEstimateProfit{type, amount()});
             },
         .onSave =
             [this] {
                 m_bloc->add(SavingMainRegister{m_selectedType, amount(), m_selectedRenew});
             },
         .onDeposit = [this] { m_bloc->add(SavingMainDeposit{m_missingAmount}); },
         .isFixedOnly = false,
         .onRenew =
             [this](SvRenew renew) {
                 m_selectedRenew = renew;
                 render();
             }},
        m_amount);
    // Has its own app bar because the header, with its back action, is hidden along with the
    // scroll page.
    m_failure = new QWidget();
    auto *failure = new QVBoxLayout(m_failure);
    failure->setContentsMargins(0, 0, 0, 0);
    failure->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("sv_title")),
                                        .onBack = [&navigation] { navigation.pop(); }}));
    failure->addWidget(new ErrorRetryNormal([this] { m_bloc->add(SavingMainLoad{false}); },
                                            QStringLiteral("sv_load_failed")),
                       1);
    // An explicit hide keeps the page hidden when the parent is shown.
    m_failure->hide();
    auto *scroll = new ScrollPage({.margins = QMargins(0, 0, 0, 16), .spacing = 16});
    m_scroll = scroll;
    scroll->column()->addWidget(m_header);
    auto *toolRow = new QVBoxLayout();
    toolRow->setContentsMargins(16, 0, 16, 0);
    toolRow->addWidget(m_tool);
    scroll->column()->addLayout(toolRow);
    scroll->column()->addStretch();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    page->addWidget(m_failure);

    // Each edit asks for a new estimate; the answer arrives later as a state, so nothing is drawn
    // here.
    connect(m_amount, &QLineEdit::textChanged, this, [this] {
        m_bloc->add(SavingMainEstimateProfit{m_selectedType, amount()});
    });
    connect(m_bloc.get(), &SavingMainBloc::stateChanged, this, [this] { render(); });
    // Gives both widgets something to show before the first state: no profile, amounts hidden, and
    // zero profit.
    m_header->render(nullptr, true);
    m_tool->render(SavingType::FixedTerm, 0, 0, m_selectedRenew);
    // The holder's first load may have failed already: a repeated failure emits nothing new.
    if (std::holds_alternative<SavingLoadFailed>(m_bloc->state()))
        render();
    // With this as context, the load is dropped if the screen is deleted before the event loop
    // reaches it.
    QTimer::singleShot(0, this, [this] { m_bloc->add(SavingMainLoad{false}); });
}

// Closes the bloc while it still exists; the unique_ptr deletes it after this body.
SavingMainScreen::~SavingMainScreen()
{
    m_bloc->close();
}

// Reads the digits alone, so "2.000.000" gives 2000000. An empty field gives 0, as does a number
// beyond the range of qint64.
qint64 SavingMainScreen::amount() const
{
    QString digits;
    for (const QChar c : m_amount->text())
        if (c.isDigit())
            digits.append(c);
    return digits.toLongLong();
}

void SavingMainScreen::render()
{
    const bool failed = std::holds_alternative<SavingLoadFailed>(m_bloc->state());
    // Only these two states decide which page is visible. An estimate state leaves the choice
    // alone, so it cannot bring the tool back over a failed load.
    if (failed || std::holds_alternative<SavingLoadedProfile>(m_bloc->state())) {
        m_failure->setVisible(failed);
        m_scroll->setVisible(!failed);
    }
    if (failed)
        return;
    if (const auto *loaded = std::get_if<SavingLoadedProfile>(&m_bloc->state())) {
        m_header->render(loaded->profile, loaded->hidden);
        // Fills an empty field only, so a reload does not overwrite what the user typed.
        if (loaded->profile && m_amount->text().isEmpty()) {
            const std::optional<QString> prefill = SavingMainBloc::prefillText(*loaded->profile);
            if (prefill)
                QTimer::singleShot(0, this, [this, text = *prefill] {
                    m_amount->setText(text);
                    m_amount->setCursorPosition(int(text.size()));
                });
        }
        return;
    }
    if (const auto *estimate = std::get_if<SavingMainEstimatedProfit>(&m_bloc->state())) {
        // Kept for the deposit action and for redraws in other states, which carry no figure of
        // their own.
        m_missingAmount = estimate->missingAmount;
        m_tool->render(estimate->type, estimate->profit, estimate->missingAmount, m_selectedRenew);
        return;
    }
    // Any other state shows a profit of 0 for the selected type, with the last known missing
    // amount.
    m_tool->render(m_selectedType, 0, m_missingAmount, m_selectedRenew);
}

} // namespace tovra::saving_product
