/*
 * Builds the registration page: a bar, an icon, two condition lines and a card through which the
 * user picks an amount, accepts the terms and registers. The card holds no amounts itself: taps go
 * to its notifier, whose `changed` signal makes `render()` build the card's content anew.
 * Acceptance of the terms is the one input kept in the card, so ticking the box calls `render()`
 * directly. Pulling the page down asks the card to read the balance again.
 */
#include "features/mox/ui/register/mox_register_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/register/mox_register_parts.h"
#include "features/mox/ui/state/mox_deposit_notifier.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// `html` is shown as rich text, so callers must escape plain text before passing it in.
QWidget *dotLine(const QString &html, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *dot = moxLabel(QStringLiteral("●"), 8, 400, QColor::fromRgba(palette::kTextGrey), line);
    row->addWidget(dot, 0, Qt::AlignTop);
    auto *text = new QLabel(line);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setFont(ctl::font(14, 400));
    text->setText(html);
    row->addWidget(text, 1);
    return line;
}

// Escapes before adding the tags, so "1 < 2" becomes `<b>1 &lt; 2</b>` and markup in the text
// shows as plain characters.
QString b(const QString &text)
{
    return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
}

} // namespace

MoxRegisterAndDeposit::MoxRegisterAndDeposit(std::unique_ptr<MoxDepositNotifier> notifier,
                                             QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier)), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("MoxRegisterAndDeposit"));
    m_column->setContentsMargins(16, 16, 16, 16);
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

// The destructor body runs while `m_notifier` still exists, so the notifier is disposed first and
// deleted afterwards with the members.
MoxRegisterAndDeposit::~MoxRegisterAndDeposit()
{
    m_notifier->dispose();
}

// The choice is stored here because `render()` replaces the terms box; a tick kept only in that
// widget would be lost with the next amount step.
void MoxRegisterAndDeposit::moxOnChange(bool accepted)
{
    m_accepted = accepted;
    render();
}

void MoxRegisterAndDeposit::onRefreshBalance()
{
    m_notifier->refreshBalance();
}

void MoxRegisterAndDeposit::render()
{
    // The call may come from a callback of the old content, as when its terms box leads to
    // `moxOnChange()`, so that content is handed to `retireMoxWidget` and not deleted on the spot.
    if (m_content)
        retireMoxWidget(m_content);
    MoxDepositNotifier &notifier = *m_notifier;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(new TovraBalance(
        notifier.balanceLoaded() ? std::optional(notifier.availableBalance()) : std::nullopt,
        m_content));
    // Until the first read succeeds the balance is 0, and the whole amount would appear as
    // missing; the hint therefore waits for `balanceLoaded()`.
    if (!notifier.priceValid() && notifier.balanceLoaded())
        column->addWidget(new NotEnoughPrice(
            notifier.enoughPrice(), [&notifier] { notifier.toDeposit(); }, m_content));
    column->addWidget(new MoxInputPrice({.inputPrice = notifier.inputPrice(),
                                         .priceValid = notifier.priceValid(),
                                         .addPrice = [&notifier] { notifier.addPrice(); },
                                         .removePrice = [&notifier] { notifier.removePrice(); },
                                         .removeButtonActive = notifier.removeButtonActive()},
                                        m_content));
    column->addWidget(new MoxContract(
        m_accepted, [this](bool accepted) { moxOnChange(accepted); }, m_content));
    const bool active = notifier.priceValid() && m_accepted;
    // Each render makes a new button, so a pointer taken from `button()` earlier refers to retired
    // content.
    m_button = new MoxWideButton(
        i18n(QStringLiteral("mox_register_button")), active,
        [this] {
            MoxDepositNotifier &holder = *m_notifier;
            // The button reacts to taps even when grey, so the conditions are checked here with
            // the values at tap time, not with `active` from the render.
            if (holder.priceValid() && m_accepted && holder.balanceLoaded())
                launch(&holder, holder.moxRegister());
        },
        m_content);
    column->addWidget(m_button);
    m_column->addWidget(m_content);
}

void MoxRegisterAndDeposit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The extra unit left free at the bottom makes room for the shadow. At a height of 100 the
    // card spans 1 to 98 and the shadow, shifted by 1.5, spans 2.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(palette::kShadowCard));
    painter.drawRoundedRect(box.translated(0, 1.5), 12, 12);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 12, 12);
}

MoxRegisterScreen::MoxRegisterScreen(const MoxConfig &config,
                                     std::unique_ptr<MoxDepositNotifier> notifier, QWidget *parent)
    : QWidget(parent), m_refresh(new RefreshController(this))
{
    setObjectName(QStringLiteral("MoxRegisterScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new TovraAppBar({.title = i18n(QStringLiteral("mox_register_title")),
                         .onBack = [] { locator().get<NavigationServiceType>().pop(); },
                         .foregroundColor = QColor(Qt::white),
                         .titleStyle = TextStyle{18, 700, 24, Qt::white},
                         .backgroundColor = QColor::fromRgba(c::kDarkBlue)},
                        this));
    m_scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 24), .spacing = 14}, this);
    column->addWidget(m_scroll, 1);
    auto *page = m_scroll->column();
    page->addWidget(moxIcon(QStringLiteral("mox_withdraw.svg"), 140, m_scroll->content()), 0,
                    Qt::AlignHCenter);
    // Read once while the page is built; without configuration data the condition shows "-" in
    // place of the amount.
    const QString minimum = config.data()
                                ? text_helper::formatBalance(config.data()->minimumDepositAmount)
                                : QStringLiteral("-");
    page->addWidget(
        dotLine(i18n(QStringLiteral("mox_condition_1a")).toHtmlEscaped() +
                    b(i18n(QStringLiteral("mox_condition_1b")) + minimum + QStringLiteral("đ")) +
                    i18n(QStringLiteral("mox_condition_1c")).toHtmlEscaped(),
                m_scroll->content()));
    // Each piece is escaped on its own, since escaping the joined string would turn the colour tag
    // into visible text.
    page->addWidget(dotLine(
        i18n(QStringLiteral("mox_condition_2a")).toHtmlEscaped() +
            QStringLiteral("<b style=\"color:%1\">").arg(palette::css(palette::kOrange)) +
            i18n(QStringLiteral("mox_condition_2b")).toHtmlEscaped() + QStringLiteral("</b>") +
            i18n(QStringLiteral("mox_condition_2c")).toHtmlEscaped() +
            b(i18n(QStringLiteral("mox_condition_2d"))),
        m_scroll->content()));
    // Ownership of the notifier passes to the card, so `notifier` is empty after this line.
    m_card = new MoxRegisterAndDeposit(std::move(notifier), m_scroll->content());
    page->addWidget(m_card);
    page->addStretch(1);
    m_refresher = new SmartRefresher(m_scroll, *m_refresh, {.enablePullDown = true});
    // The pull gesture is completed at once, without waiting for the read; the new balance reaches
    // the card later through `changed`.
    connect(m_refresh, &RefreshController::refreshRequested, this, [this] {
        m_card->onRefreshBalance();
        m_refresh->refreshCompleted();
    });
}

} // namespace tovra::mox
