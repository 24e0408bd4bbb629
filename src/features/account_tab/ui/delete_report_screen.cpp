/*
 * Collects the reasons for a deletion request and sends them once the user has agreed a second
 * time. Taps change m_selected and typing changes the text field; both end in render(), which
 * redraws the ticks, the visibility of the field and the colour of the confirm button from that
 * state. confirm() tests that the answer is complete, awaits DeleteAccountDialog, and passes the
 * combined reason to SettingViewModel::deleteAccount(). The view model is a child of the screen
 * and is disposed in the destructor.
 */
#include "features/account_tab/ui/delete_report_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/account_tab/ui/delete_account_dialog.h"
#include "features/account_tab/ui/setting_view_model.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::account_tab {

DeleteReportScreen::DeleteReportScreen(const AccountTabHooks &hooks,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new SettingViewModel(hooks, navigation, this))
    , m_reasons(new QWidget)
    , m_other(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("deleteReportScreen"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 16);
    auto *page = new ScrollPage({.margins = QMargins(16, 32, 16, 16), .spacing = 12}, this);
    outer->addWidget(page, 1);
    QVBoxLayout *column = page->column();
    auto *picture = new QSvgWidget(assetsDir() + QStringLiteral("/icons/account/delete_report.svg"),
                                   page->content());
    picture->setFixedSize(120, 120);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *title = new QLabel(i18n(QStringLiteral("account_delete_why")));
    QFont titleFont = theme.titleMedium.withWeight(700).font();
    titleFont.setPixelSize(18);
    title->setFont(titleFont);
    title->setWordWrap(true);
    column->addWidget(title);
    auto *hint = new QLabel(i18n(QStringLiteral("account_delete_choose_many")));
    hint->setFont(theme.bodyLarge.font());
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, QColor(palette::kTextMuted));
    hint->setPalette(grey);
    column->addWidget(hint);
    auto *reasons = new QVBoxLayout(m_reasons);
    reasons->setContentsMargins(0, 0, 0, 0);
    reasons->setSpacing(4);
    column->addWidget(m_reasons);
    m_other->setObjectName(QStringLiteral("deleteOtherReason"));
    m_other->setPlaceholderText(i18n(QStringLiteral("account_delete_enter_reason")));
    m_other->setFixedHeight(84);
    // Typing can make the answer complete or incomplete, so each edit recolours the confirm button
    // through render().
    connect(m_other, &QPlainTextEdit::textChanged, this, [this] { render(); });
    column->addWidget(m_other);
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(12);
    // The press handler keeps a reference to the navigation service, which must therefore outlive
    // this button.
    auto *cancel = new RoundedTovraButton({.title = i18n(QStringLiteral("cancel")),
                                           .onPressed = [&navigation] { navigation.pop(); },
                                           .fillColor = QColor(Qt::transparent),
                                           .borderColor = theme.primaryColor,
                                           .textColor = theme.primaryColor,
                                           .bordered = true},
                                          this);
    cancel->setFixedHeight(48);
    m_confirm = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("confirm")), .onPressed = [this] { confirm(); }}, this);
    m_confirm->setObjectName(QStringLiteral("deleteReportConfirm"));
    m_confirm->setFixedHeight(48);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_confirm, 1);
    outer->addLayout(buttons);
    // Rows are created in the order of offeredDeleteReasons(). render() finds the reason of a row
    // by its position alone, so nothing else of type TapArea may become a direct child of
    // m_reasons.
    for (ReasonDelete reason : offeredDeleteReasons()) {
        auto *row = new TapArea([this, reason] { tapReason(reason); }, m_reasons);
        row->setObjectName(QStringLiteral("deleteReason_") + QString::number(int(reason)));
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(44);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto *box = new QLabel;
        box->setObjectName(QStringLiteral("deleteReasonBox"));
        box->setFixedSize(22, 22);
        box->setAlignment(Qt::AlignCenter);
        // The labels cover the row, so they let mouse events through to the TapArea beneath;
        // otherwise a click on the box or the text would miss it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(box);
        auto *label = new QLabel(reasonDeleteTitle(reason));
        label->setFont(theme.bodyLarge.font());
        label->setWordWrap(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(label, 1);
        reasons->addWidget(row);
    }
    // The first render() has to wait until here, because it reads m_confirm and the box inside
    // each row.
    render();
}

DeleteReportScreen::~DeleteReportScreen()
{
    // Runs while the view model still exists: child objects are deleted later, by the base class
    // destructor.
    m_viewModel->dispose();
}

QString DeleteReportScreen::otherText() const
{
    return m_other->toPlainText();
}

void DeleteReportScreen::setOtherText(const QString &text)
{
    // setPlainText() emits textChanged, so render() follows without a call here.
    m_other->setPlainText(text);
}

void DeleteReportScreen::tapReason(ReasonDelete reason)
{
    // removeOne() returns true when the reason was ticked, so a second tap only unticks it. A new
    // tick is tracked and goes to the end: tapping A, B, A, A leaves B, A.
    if (!m_selected.removeOne(reason)) {
        trackReasonDelete(reason, otherText());
        m_selected.append(reason);
    }
    render();
}

void DeleteReportScreen::confirm()
{
    // The button is only greyed by render(), not disabled, so an incomplete answer has to be
    // stopped here.
    if (!isDeleteReportComplete(m_selected, otherText()))
        return;
    const QPointer<DeleteReportScreen> self(this);
    // The lambda captures nothing and takes the pointer as a parameter, because parameters are
    // copied into the coroutine frame, while captures would die with the lambda object when
    // confirm() returns.
    auto task = [](QPointer<DeleteReportScreen> screen) -> QCoro::Task<> {
        NavigationServiceType &navigation = screen->m_viewModel->navigation();
        auto asking = navigation.showDialogPage(new DeleteAccountDialog);
        const bool confirmed = co_await std::move(asking);
        // The screen may be destroyed while the dialog is open. The QPointer is then null and must
        // be tested before the selection and the text are read.
        if (!screen || !confirmed)
            co_return;
        const QString reason = deleteReportResult(screen->m_selected, screen->otherText());
        // The result is dropped, since deleteAccount() shows its own failure dialogs.
        [[maybe_unused]] const bool sent = co_await screen->m_viewModel->deleteAccount(reason);
    };
    launch(this, task(self));
}

void DeleteReportScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    const QList<ReasonDelete> offered = offeredDeleteReasons();
    const QList<TapArea *> rows = m_reasons->findChildren<TapArea *>(Qt::FindDirectChildrenOnly);
    // Row i belongs to reason i. The double bound stops at the shorter list, should the two ever
    // differ in length.
    for (qsizetype i = 0; i < rows.size() && i < offered.size(); ++i) {
        const bool ticked = m_selected.contains(offered.at(i));
        auto *box = rows.at(i)->findChild<QLabel *>(QStringLiteral("deleteReasonBox"));
        box->setText(ticked ? QStringLiteral("✓") : QString());
        box->setStyleSheet(
            ticked ? QStringLiteral("QLabel { background: %1; color: %2; border-radius: 4px;"
                                    " font-weight: bold; }")
                         .arg(theme.primaryColor.name(), QColor(palette::kWhite).name())
                   : QStringLiteral("QLabel { border: 1px solid %1; border-radius: 4px; }")
                         .arg(QColor(palette::kBorderGrey).name()));
    }
    // Unticking hides the field but keeps its text, so otherText() still returns it and a new tick
    // brings it back.
    m_other->setVisible(m_selected.contains(ReasonDelete::other));
    // Changing a copy of the current arguments keeps the title and the press handler; only the
    // fill colour differs.
    RoundedTovraButton::Args args = m_confirm->args();
    args.fillColor = isDeleteReportComplete(m_selected, otherText()) ? theme.primaryColor
                                                                     : theme.unselectedWidgetColor;
    m_confirm->setArgs(args);
}

} // namespace tovra::account_tab
