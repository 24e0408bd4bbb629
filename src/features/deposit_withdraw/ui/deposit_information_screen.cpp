/*
 * Shows where and how much to transfer for a gateway order, and a guide sheet explaining the
 * transfer. The notifier holds the order and the chosen bank. A tap on a bank tile sets the
 * choice, the notifier announces it, and the screen's render() replaces the tiles and the rows
 * with new ones built from the notifier's state. The heading, the reminder card and the app bar
 * are built once and stay. The guide sheet is independent of the notifier: it builds both of its
 * tabs up front and only switches which one is visible.
 */
#include "features/deposit_withdraw/ui/deposit_information_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/deposit_withdraw/domain/deposit_tracking.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/deposit_guide_pager.h"
#include "features/deposit_withdraw/ui/deposit_information_parts.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::deposit_withdraw {

// The first bank is chosen from the start. With no banks m_current stays empty, which render() has
// to allow for. The body reads m_order, since `order` has already been moved from.
DepositInformationChangeNotifier::DepositInformationChangeNotifier(
    Deposit9Pay order, DepositInformationNavigator &navigator, QObject *parent)
    : CoreChangeNotifier(parent), m_order(std::move(order)), m_navigator(navigator)
{
    if (!m_order.banks.isEmpty())
        m_current = m_order.banks.front();
}

// Banks are compared by id. A tap on the bank already chosen ends here, so the screen is not
// rebuilt for nothing. The new choice is stored before the listeners are told, because render()
// reads it back during that call.
void DepositInformationChangeNotifier::setCurrentSelectBank(const Bank9Pay &bank)
{
    if (m_current && m_current->id == bank.id)
        return;
    m_current = bank;
    notifyListeners();
}

QString DepositInformationChangeNotifier::displayValue() const
{
    return dwAmount(m_order.requestAmount);
}

DepositInformationScreen::DepositInformationScreen(DepositInformationChangeNotifier &notifier,
                                                   QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    DepositTracking::trackTransInfoView();
    const ThemeData &theme = ThemeModel::current();
    // dwPage() receives the address of `bar`, which is used right after as the parent of the guide
    // button and to add it as an action, so the page must be made first.
    TovraAppBar *bar = nullptr;
    QVBoxLayout *outer = dwPage(
        *this, i18n(QStringLiteral("dw_transfer_information")), true,
        [this] {
            DepositTracking::trackTransInfoExitClick();
            m_notifier.navigator().pop();
        },
        &bar);
    auto *guide = new QPushButton(QStringLiteral("?"), bar);
    guide->setObjectName(QStringLiteral("depositGuide"));
    guide->setFixedSize(28, 28);
    // A radius of 14 on a button of 28 by 28 makes it a circle.
    guide->setStyleSheet(
        QStringLiteral("QPushButton{border:1.5px solid %1;border-radius:14px;color:%1;}")
            .arg(theme.primaryColor.name()));
    connect(guide, &QPushButton::clicked, this, [this] {
        DepositTracking::trackTransInfoGuideClick();
        m_notifier.navigator().toDepositGuide();
    });
    bar->addAction(guide);

    auto *page = new ScrollPage({.margins = QMargins(16, 12, 16, 16), .spacing = 0}, this);
    outer->addWidget(page, 1);
    m_column = page->column();
    auto *heading = dwLabel(i18n(QStringLiteral("dw_transfer_heading")), theme.titleSmall,
                            Qt::black, page->content());
    heading->setWordWrap(true);
    m_column->addWidget(heading);
    m_column->addSpacing(16);

    auto *card = new DepositReminderCard([this] { m_notifier.navigator().toDepositGuide(); },
                                         page->content());
    m_column->addSpacing(8);
    // Two empty widgets mark where the banks and the rows belong. render() finds their positions
    // by looking them up in the column, so both must be in the layout before its first call.
    m_rows = new QWidget(page->content());
    m_banks = new QWidget(page->content());
    m_column->addWidget(m_banks);
    m_column->addWidget(m_rows);
    m_column->addSpacing(16);
    m_column->addWidget(card);
    m_column->addStretch();

    // Passing `this` as the context ends the connection with the screen, so a notifier that lives
    // longer does not call into a destroyed one.
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

namespace {

// Removes a widget whose layout item has already been taken out of the column. Deleting the item
// does not delete its widget, so the pointer is read first. Hiding acts at once and keeps the old
// content from showing beside the new, while deleteLater() waits for the event loop. The item must
// hold a widget, not a spacer.
void retire(QLayoutItem *item)
{
    QWidget *shown = item->widget();
    delete item;
    shown->hide();
    shown->deleteLater();
}

} // namespace

// Each of the two parts is built complete, then swapped in at the index of the one it replaces. If
// the banks are at index 3 and the rows at 4, taking the banks out moves the rows to 3 and
// inserting the new ones moves them back to 4, so the order of the column is kept.
void DepositInformationScreen::render()
{
    const int banksAt = m_column->indexOf(m_banks);
    auto *banks = new QWidget(m_banks->parentWidget());
    auto *tiles = new QHBoxLayout(banks);
    tiles->setContentsMargins(0, 0, 0, 8);
    tiles->setSpacing(10);
    tiles->addStretch();
    const auto &current = m_notifier.currentSelectBank();
    for (const Bank9Pay &bank : m_notifier.banks()) {
        const bool selected = current && current->id == bank.id;
        // The callback keeps its own copy of the bank. Its tap leads through the notifier back
        // into render(), which retires this very tile while the callback is still running.
        tiles->addWidget(new DepositBankTile(
            bank, selected, [this, bank] { m_notifier.setCurrentSelectBank(bank); }, banks));
    }
    tiles->addStretch();
    // Hidden when there are no banks, so the row's bottom margin of 8 takes no space either.
    banks->setVisible(!m_notifier.banks().isEmpty());
    // The tapped tile is among the old ones: they go once its tap has returned.
    retire(m_column->takeAt(banksAt));
    m_column->insertWidget(banksAt, banks);
    m_banks = banks;

    const int rowsAt = m_column->indexOf(m_rows);
    auto *rowsWidget = new QWidget(m_rows->parentWidget());
    auto *rows = new QVBoxLayout(rowsWidget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Makes the tap action for one row, holding the title and value by copy so that it does not
    // depend on locals of render().
    const auto copy = [this](QString title, QString value) {
        return [this, title, value] {
            DepositTracking::trackTransInfoCopyClick();
            launch(this, m_notifier.copy(title, value));
        };
    };
    // With no bank chosen the rows are still added, filled from a default Bank9Pay, so the number
    // of rows is the same in both cases.
    const Bank9Pay bank = current.value_or(Bank9Pay{});
    dwAddRow(rows, i18n(QStringLiteral("dw_receiving_bank")), bank.name, DwSeparator::divider);
    const QString number = i18n(QStringLiteral("account_number"));
    dwAddRow(rows, number, bank.accountNo, DwSeparator::divider, std::nullopt,
             copy(number, bank.accountNo));
    const QString receiver = i18n(QStringLiteral("receiver"));
    dwAddRow(rows, receiver, bank.accountName, DwSeparator::divider, std::nullopt,
             copy(receiver, bank.accountName));
    dwAddRow(rows, i18n(QStringLiteral("request_amount_deposit")) + QLatin1Char(' '),
             m_notifier.displayValue(), DwSeparator::divider);
    // The title is used for the row and for the copy action alike, so both get it with the added
    // space.
    const QString code = i18n(QStringLiteral("deposit_information")) + QLatin1Char(' ');
    dwAddRow(rows, code, m_notifier.order().transferCode, DwSeparator::divider, std::nullopt,
             copy(code, m_notifier.order().transferCode));
    retire(m_column->takeAt(rowsAt));
    m_column->insertWidget(rowsAt, rowsWidget);
    m_rows = rowsWidget;
}

Deposit9PayGuideBottomSheet::Deposit9PayGuideBottomSheet(std::function<void()> onClose,
                                                         QWidget *parent)
    : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    setFixedHeight(sheetHeight());
    auto *column = new QVBoxLayout(this);
    // The bottom margin is the safe-area inset but at least 12: an inset of 34 gives 34, an inset
    // of 0 gives 12.
    column->setContentsMargins(16, 16, 16, std::max(12, int(Dimens::paddingBottom())));
    auto *tabs = new QHBoxLayout;
    auto *close = new AppBarBackButton(ThemeModel::current().appBar.iconColor, this,
                                       AppBarBackButton::Kind::close);
    // `onClose` is called without a check, so it must hold a callable: std::function throws when
    // it is empty.
    connect(close, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
    tabs->addWidget(close);
    // The chips keep their width and scroll sideways when the row is too narrow for them.
    auto *chips = new QScrollArea(this);
    chips->setObjectName(QStringLiteral("depositGuideChips"));
    chips->setFrameShape(QFrame::NoFrame);
    chips->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chips->setWidgetResizable(true);
    chips->viewport()->setAutoFillBackground(false);
    auto *chipRow = new QWidget(chips);
    chipRow->setAutoFillBackground(false);
    auto *chipLine = new QHBoxLayout(chipRow);
    chipLine->setContentsMargins(0, 0, 16, 0);
    chipLine->setSpacing(10);
    auto *guideTab = new QPushButton(i18n(QStringLiteral("dw_transfer_guide")), chipRow);
    auto *infoTab = new QPushButton(i18n(QStringLiteral("dw_9pay_and_account")), chipRow);
    for (QPushButton *tab : {guideTab, infoTab}) {
        tab->setCheckable(true);
        // Auto-exclusive buttons with the same parent act as one group: checking a chip unchecks
        // the other, and a click on the checked one leaves it checked. Both chips therefore need
        // chipRow as their parent.
        tab->setAutoExclusive(true);
        tab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        tab->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid %1;border-radius:6px;"
                           "padding:3px 12px 5px 12px;background:transparent;}"
                           "QPushButton:checked{background:%2;color:%3;border:none;}")
                .arg(QColor(palette::kDivider).name(), theme.primaryColor.name(),
                     theme.scaffoldBackgroundColor.name()));
        chipLine->addWidget(tab);
    }
    chipLine->addStretch();
    chips->setWidget(chipRow);
    // The height is taken from the row's size hint, so the chips must be in it by now. A fixed
    // height keeps the scroll area from taking more of the sheet than one line of chips.
    chips->setFixedHeight(chipRow->sizeHint().height());
    tabs->addWidget(chips, 1);
    guideTab->setChecked(true);
    column->addLayout(tabs);
    column->addSpacing(12);

    m_guide = new QWidget(this);
    auto *steps = new QVBoxLayout(m_guide);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(12);
    steps->addWidget(
        dwLabel(i18n(QStringLiteral("dw_how_to_transfer")), theme.titleSmall, Qt::black, m_guide));
    // Kept while the other tab shows, so coming back finds the same picture.
    m_pager = new DepositGuidePager(m_guide);
    steps->addWidget(m_pager);
    column->addWidget(m_guide);

    m_information = new QWidget(this);
    auto *info = new QVBoxLayout(m_information);
    info->setContentsMargins(0, 0, 0, 0);
    // Pairs of a title and its answer, shown in this order.
    const QList<QPair<QString, QString>> paragraphs{
        {i18n(QStringLiteral("dw_why_9pay")), i18n(QStringLiteral("dw_why_9pay_answer"))},
        {i18n(QStringLiteral("dw_what_is_virtual_account")),
         i18n(QStringLiteral("dw_what_is_virtual_account_answer"))}};
    for (const auto &[title, text] : paragraphs) {
        info->addWidget(dwLabel(title, theme.titleSmall, Qt::black, m_information));
        auto *paragraph = dwLabel(text, theme.bodyMedium, Qt::black, m_information);
        paragraph->setWordWrap(true);
        info->addWidget(paragraph);
        info->addSpacing(16);
    }
    column->addWidget(m_information);
    column->addStretch();
    // setChecked() above does not emit clicked(), so the first tab has to be shown by the explicit
    // call at the end. That call needs both panels to exist and also hides the information before
    // the sheet first appears.
    connect(guideTab, &QPushButton::clicked, this, [this] { showTab(true); });
    connect(infoTab, &QPushButton::clicked, this, [this] { showTab(false); });
    showTab(true);
}

// A screen 390 wide with an inset of 34 gives 390 + 34 + 130 = 554, and a fraction is cut off.
// Being static, it can be asked before a sheet exists.
int Deposit9PayGuideBottomSheet::sheetHeight()
{
    return int(SizeConfig::screenWidth() + Dimens::paddingBottom() + 130);
}

// Exactly one panel is visible after this. A hidden widget takes no room in the layout, so either
// panel sits directly under the chips. The checked state of the chips is not touched here.
void Deposit9PayGuideBottomSheet::showTab(bool guide)
{
    m_guide->setVisible(guide);
    m_information->setVisible(!guide);
}

} // namespace tovra::deposit_withdraw
