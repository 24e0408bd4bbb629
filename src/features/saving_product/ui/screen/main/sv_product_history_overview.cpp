/*
 * Builds the interest payment rows and the short history section of the flexible plan's page. The
 * section's render() takes the profile, throws away the rows it had and creates new ones, or an
 * empty card when there is nothing to list. A row only lays out finished strings;
 * fromTransaction() does the formatting, so the full history can reuse the same row. The link in
 * the header leaves the page through the navigator.
 */
#include "features/saving_product/ui/screen/main/sv_product_history_overview.h"

#include "core/i18n.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "features/saving_product/ui/widget/sv_product_card_empty.h"
#include "features/saving_product/ui/widget/sv_text.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

// Upper limit for the section; shorter histories show what they have.
constexpr int kShown = 3;

} // namespace

// The texts are shown as given, except that the amount gets a "+" in front, so amountText must
// come without a sign.
SvProductHistoryCard::SvProductHistoryCard(const QString &dateText, const QString &amountText,
                                           const QString &balanceText, QWidget *parent)
    : QWidget(parent)
{
    auto *body = new QWidget();
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *first = new QHBoxLayout();
    first->addWidget(svLabel(i18n(QStringLiteral("sv_interest_paid")), 14, 700,
                             rgba(palette::kSavingBrown), body));
    first->addStretch();
    auto *amount = new SvText({.text = QStringLiteral("+") + amountText,
                               .size = 14,
                               .from = rgba(palette::kSavingGreenLight),
                               .to = rgba(palette::kSavingGreenDeep),
                               .alignment = Qt::AlignRight | Qt::AlignVCenter},
                              body);
    amount->setObjectName(QStringLiteral("sv_history_amount"));
    first->addWidget(amount);
    rows->addLayout(first);
    auto *second = new QHBoxLayout();
    QLabel *balance = svLabel(
        i18n(QStringLiteral("sv_history_new_balance"), {{QStringLiteral("balance"), balanceText}}),
        12, 400, rgba(palette::kTextHint), body);
    balance->setObjectName(QStringLiteral("sv_history_balance"));
    // One line each: wrapped inside the card's fixed height, the figure was clipped away.
    balance->setWordWrap(false);
    second->addWidget(balance);
    second->addStretch();
    QLabel *date = svLabel(dateText, 12, 400, rgba(palette::kTextHint), body);
    date->setWordWrap(false);
    second->addWidget(date);
    rows->addLayout(second);

    auto *column = new QVBoxLayout(this);
    // The 8 pixel gap below is part of the row itself. The section's list has a spacing of 0, so
    // adding spacing there would widen the gap twice over.
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(new ShadowDefaultCard(
        {.child = body, .padding = QMargins(16, 12, 16, 12), .height = 65, .cornerRadius = 16},
        this));
}

// The zone shift can change the date: a payment stamped 18:30 UTC on 1 May is 01:30 on 2 May in
// Vietnam and shows as 02/05. The balance shown is the one after the payment.
SvProductHistoryCard *SvProductHistoryCard::fromTransaction(const SvProductTransaction &item,
                                                            QWidget *parent)
{
    // The day in Vietnam, whatever zone the server wrote the time in.
    return new SvProductHistoryCard(item.updatedAt.toTimeZone(datetime_helper::locationVN())
                                        .toString(QStringLiteral("dd/MM/yyyy")),
                                    text_helper::formatDong(item.amount),
                                    text_helper::formatBalance(item.after), parent);
}

namespace {

// QLabel has no clicked signal, so the tap is taken from the mouse release. The callback is called
// without a check and must not be empty.
class SvLink final : public QLabel
{
public:
    SvLink(const QString &text, std::function<void()> onTap, QWidget *parent)
        : QLabel(text, parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(TextStyle{14, 700, 20, rgba(palette::kSavingOrange)}.styleSheet());
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_onTap(); }

private:
    std::function<void()> m_onTap;
};

} // namespace

SvProductHistoryOverview::SvProductHistoryOverview(SvProductNavigator &navigator, QWidget *parent)
    : QWidget(parent), m_list(new QVBoxLayout())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout();
    header->addWidget(svLabel(i18n(QStringLiteral("sv_history")), 16, 700, Qt::black, this));
    header->addStretch();
    // The link keeps a reference to the navigator, which therefore has to outlive this widget.
    auto *all = new SvLink(
        i18n(QStringLiteral("sv_see_all")), [&navigator] { navigator.toHistory(); }, this);
    all->setObjectName(QStringLiteral("sv_history_all"));
    header->addWidget(all);
    column->addLayout(header);
    m_list->setContentsMargins(0, 8, 0, 8);
    m_list->setSpacing(0);
    column->addLayout(m_list);
}

void SvProductHistoryOverview::render(const std::optional<SvProductProfile> &profile)
{
    // takeAt() only detaches the layout item; the widget it held stays a child of this one and
    // must be deleted separately. For the spacing added in the empty case widget() is null, and
    // deleting null does nothing.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // No profile is treated like a profile without transactions, so both end in the empty card.
    const QList<SvProductTransaction> items =
        profile ? profile->transactions : QList<SvProductTransaction>();
    if (items.isEmpty()) {
        m_list->addSpacing(32);
        m_list->addWidget(new SvProductCardEmpty(this));
        return;
    }
    // Takes the first entries in the order they arrive, without sorting. Two transactions give two
    // rows, ten give three.
    for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), kShown); ++i)
        m_list->addWidget(SvProductHistoryCard::fromTransaction(items[i], this));
}

} // namespace tovra::saving_product
