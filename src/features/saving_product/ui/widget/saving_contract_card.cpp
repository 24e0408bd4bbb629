/*
 * Shows one fixed-term contract as a tappable card: its code, four label and value rows, and a
 * progress bar beside the days left. The constructor reads the contract once and turns it into
 * label texts, keeping no reference to it, so changed data or a changed hidden flag needs a new
 * card. The bar is a separate widget that paints from a fraction fixed when it is built.
 */
#include "features/saving_product/ui/widget/saving_contract_card.h"

#include "core/i18n.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::saving_product {

// The finite test comes first because std::clamp would let NaN through to the painted width. NaN
// and both infinities give 0, while a finite 1.4 is held at 1.
SavingProgressBar::SavingProgressBar(double fraction, QWidget *parent)
    : QWidget(parent), m_fraction(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SavingProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgba(palette::kDivider));
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
    painter.setBrush(rgba(palette::kOrange));
    // The fill is laid over the full track: at 200 wide and a fraction of 0.25 it covers 50.
    painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), 3, 3);
}

SavingContractCard::SavingContractCard(const SavingFixedProfile &contract, bool hidden,
                                       std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("saving_contract_card"));
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *top = new QHBoxLayout();
    QLabel *code = svLabel(contract.contractCode, 14, 700, rgba(palette::kOrange), body);
    code->setWordWrap(false);
    code->setMinimumWidth(0);
    // Ignored drops the text's width from the layout's minimum, so a long code is cut off instead
    // of widening the card.
    code->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(code, 1);
    top->addWidget(svLabel(QStringLiteral("›"), 18, 700, rgba(palette::kTextMuted), body));
    column->addLayout(top);
    const auto row = [&](const QString &label, const QString &value, const QColor &color,
                         int weight, const char *name) {
        auto *line = new QHBoxLayout();
        line->addWidget(svLabel(label, 14, 700, Qt::black, body), 1);
        QLabel *text = svLabel(value, 14, weight, color, body);
        text->setWordWrap(false);
        text->setObjectName(QLatin1String(name));
        line->addWidget(text);
        column->addLayout(line);
    };
    // Hiding replaces the two money amounts only; the code, maturity, renew method, progress and
    // days left stay readable.
    const QString masked = i18n(QStringLiteral("Hidden format"));
    row(i18n(QStringLiteral("sv_principal")),
        hidden ? masked : text_helper::formatDong(contract.savingsAmount), Qt::black, 400,
        "contract_principal");
    row(i18n(QStringLiteral("sv_expected_profit")),
        hidden ? masked : text_helper::formatDong(contract.interestAmount()), rgba(palette::kUp),
        700, "contract_interest");
    row(i18n(QStringLiteral("sv_maturity")), SavingFixedProfile::dayText(contract.maturityDate),
        Qt::black, 400, "contract_maturity");
    row(i18n(QStringLiteral("sv_renew_method")), svRenewText(contract.settlementType), Qt::black,
        400, "contract_renew");
    auto *progress = new QHBoxLayout();
    progress->setSpacing(12);
    progress->addWidget(new SavingProgressBar(contract.percentage(), body), 1);
    QLabel *left = svLabel(i18n(QStringLiteral("sv_days_left"),
                                {{QStringLiteral("days"), QString::number(contract.remainDay())}}),
                           12, 400, rgba(palette::kTextMuted), body);
    left->setObjectName(QStringLiteral("contract_days_left"));
    left->setWordWrap(false);
    progress->addWidget(left);
    column->addLayout(progress);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The outer layout makes the shadow card a child of this widget; the body, built without a
    // parent, goes in as its child argument.
    outer->addWidget(new ShadowDefaultCard({.child = body,
                                            .onTap = std::move(onTap),
                                            .padding = QMargins(16, 12, 16, 12),
                                            .cornerRadius = 12}));
}

} // namespace tovra::saving_product
