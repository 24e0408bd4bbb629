/*
 * Shows which account is being traded as a tappable card and changes it through a popup menu. The
 * constructor gives PopupMenuBuilder two callbacks: one builds the card and keeps its label in
 * m_label, the other builds the two account rows. A tapped row writes the wallet type to the
 * notifier and then ends the menu, and the rebuilt card reads the type back from the notifier, so
 * this widget keeps no copy of the choice. Nothing here listens for changes made elsewhere;
 * render() brings the label up to date after one.
 */
#include "features/trading/ui/components/trading_wallet_switch.h"

#include "core/i18n.h"
#include "features/trading/ui/trading_change_notifier.h"
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgWidget>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace tovra::trading {

namespace {

// menuRow() sets these object names and choose() searches by them, so both must keep using the
// same constants.
const QString kContestRow = QStringLiteral("walletSwitchContest");
const QString kOwnRow = QStringLiteral("walletSwitchOwn");

/// "Tài khoản" in regular weight, then the account's name in bold.
QString accountLine(bool contest)
{
    // Both texts are escaped because the label renders rich text: a translated "A & B" becomes "A
    // &amp; B" and a "<" is not taken for a tag. Only the bold tags are real markup.
    const QString name =
        i18n(contest ? QStringLiteral("trading_wallet_mox") : QStringLiteral("trading_wallet_own"));
    return i18n(QStringLiteral("trading_wallet_account")).toHtmlEscaped() + QStringLiteral("<b>") +
           name.toHtmlEscaped() + QStringLiteral("</b>");
}

QLabel *lineLabel(bool contest, QWidget *parent)
{
    auto *label = new QLabel(accountLine(contest), parent);
    label->setTextFormat(Qt::RichText);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px;").arg(palette::css(palette::kTextInk)));
    // A rich-text label takes the press for its links: the words are part of the switch or the
    // row they sit on.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The row is made without a parent and is passed on to DefaultPopupMenu; choose() later expects to
// find it among the descendants of the menu's route.
TapArea *menuRow(bool contest, std::function<void()> onTap)
{
    auto *row = new TapArea(std::move(onTap));
    row->setObjectName(contest ? kContestRow : kOwnRow);
    row->setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(lineLabel(contest, row));
    layout->addStretch();
    return row;
}

} // namespace

// The notifier is held by reference and read again whenever the card is rebuilt, so it must
// outlive this widget.
TradingWalletSwitch::TradingWalletSwitch(TradingChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 4);

    PopupMenuBuilder::Args args;
    args.screenPadding = QMarginsF(16, 16, 16, 16);
    args.gap = 4;
    // The builder makes the anchor again after every choice; the label shown is the newest.
    args.anchorBuilder = [this](const QVariant &, std::function<void()> open,
                                QWidget *parent) -> QWidget * {
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        m_label = lineLabel(m_notifier.isWalletMox(), content);
        row->addWidget(m_label, 1);
        auto *icon = new QSvgWidget(assetsDir() + QStringLiteral("/mox/dropdown.svg"), content);
        icon->setFixedSize(20, 20);
        row->addWidget(icon);
        return new ShadowDefaultCard({.child = content,
                                      .onTap = std::move(open),
                                      .padding = QMargins(12, 10, 12, 10),
                                      .cornerRadius = 8,
                                      .borderColor = QColor::fromRgba(palette::kDivider),
                                      .shadows = QList<BoxShadow>{BoxShadow{
                                          QColor::fromRgba(palette::kShadow), QPointF(0, 2), 4}}},
                                     parent);
    };
    args.menuBuilder = [this](const QVariant &, std::function<void(const QVariant &)> select,
                              QWidget *) -> QWidget * {
        // Each row's handler holds its own copy of `select`, since the tap comes long after this
        // builder call has returned.
        const auto pick = [this, select](WalletType type) {
            return [this, select, type] {
                // The account first: closing the menu rebuilds the anchor from it.
                m_notifier.setWalletType(type);
                // The value is empty because the choice travels through the notifier; both
                // builders ignore the value they are given.
                select(QVariant());
            };
        };
        const QList<QWidget *> rows{menuRow(true, pick(WalletType::mox)),
                                    menuRow(false, pick(WalletType::normal))};
        // As wide as the switch, less the menu's frame.
        for (QWidget *row : rows)
            row->setMinimumWidth(m_menu->width() - 10);
        return new DefaultPopupMenu(rows, QColor::fromRgba(palette::kDivider));
    };
    // The menu callback reads m_menu for its width, so it may run only after this assignment, not
    // while PopupMenuBuilder is being constructed.
    m_menu = new PopupMenuBuilder(std::move(args), this);
    layout->addWidget(m_menu);
}

void TradingWalletSwitch::render()
{
    // Needs the anchor callback to have run at least once, as nothing else sets m_label.
    m_label->setText(accountLine(m_notifier.isWalletMox()));
}

QString TradingWalletSwitch::shownText() const
{
    // Going through an HTML fragment drops the bold tags and also turns entities back into
    // characters, "&amp;" into "&".
    return QTextDocumentFragment::fromHtml(m_label->text()).toPlainText();
}

void TradingWalletSwitch::open()
{
    m_menu->pushMenu();
}

bool TradingWalletSwitch::isMenuShown() const
{
    return m_menu->route() != nullptr;
}

bool TradingWalletSwitch::choose(bool contest)
{
    // The route still exists while the menu fades out, so a null check alone would let a second
    // choice through during the fade.
    if (!m_menu->route() || m_menu->route()->isPopping())
        return false;
    auto *row = m_menu->route()->findChild<TapArea *>(contest ? kContestRow : kOwnRow);
    if (!row)
        return false;
    // Runs the row's own tap handler, so the notifier is updated and the menu closed just as for a
    // user's tap.
    row->tap();
    return true;
}

} // namespace tovra::trading
