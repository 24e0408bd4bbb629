/*
 * Builds the estimate card from a fixed top, with the title and the amount field, and a lower part
 * that render replaces whole on each call. The constructor makes only the top, so the owner must
 * call render once to complete the card. Taps just run the callbacks in the arguments; the card
 * neither computes the profit nor remembers the chosen product or renew method, so a change shows
 * only after another render. The amount field comes from the caller and stays outside the replaced
 * part, which keeps its text, caret and focus across renders.
 */
#include "features/saving_product/ui/widget/saving_estimate_tool.h"

#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/ui/widget/renew_list_view.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::saving_product {

namespace {

constexpr int kMaxLength = 15;

// The chip is not checkable: its selected look is just the star and the style, both fixed at
// creation, so showing another choice takes a new chip.
QPushButton *productChip(const QString &title, bool selected, QWidget *parent)
{
    auto *chip =
        new QPushButton((selected ? QStringLiteral("★ ") : QStringLiteral("☆ ")) + title, parent);
    chip->setObjectName(QStringLiteral("product_chip"));
    chip->setMinimumHeight(40);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(
        selected ? QStringLiteral("background: white; border: 1px solid %1; border-radius: 20px; "
                                  "color: %1; font-weight: 700;")
                       .arg(palette::css(palette::kSavingOrange))
                 : QStringLiteral("background: %1; border: none; border-radius: 20px; color: %2;")
                       .arg(palette::css(palette::kChipFill), palette::css(palette::kTextMuted)));
    return chip;
}

} // namespace

void SavingEstimateTool::formatAmountField(QLineEdit *field)
{
    QString digits;
    for (const QChar c : field->text())
        if (c.isDigit())
            digits.append(c);
    // An empty field stays empty, so the placeholder shows, instead of turning into a zero.
    // Otherwise 1.2345 gives the digits 12345 and is set as 12.345; leading zeros vanish in the
    // number.
    const QString grouped =
        digits.isEmpty() ? QString() : text_helper::formatBalance(digits.toLongLong());
    // Text that is already grouped is left alone, so the caret jumps to the end only when the text
    // changes.
    if (grouped != field->text()) {
        field->setText(grouped);
        field->setCursorPosition(int(grouped.size()));
    }
}

SavingEstimateTool::SavingEstimateTool(Args args, QLineEdit *amountField, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(12);
    m_column->addWidget(
        svLabel(i18n(QStringLiteral("sv_estimate_title")), 16, 700, Qt::black, this));
    // The card becomes the field's parent and deletes it with itself, so the caller must not use
    // the pointer after the card has gone.
    amountField->setParent(this);
    amountField->setPlaceholderText(i18n(QStringLiteral("sv_enter_amount")));
    amountField->setMaxLength(kMaxLength);
    amountField->setMinimumHeight(44);
    amountField->setStyleSheet(
        QStringLiteral(
            "QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 12px; "
            "font-size: 16px; background: white; } QLineEdit:focus { border-color: %2; }")
            .arg(palette::css(palette::kDivider), palette::css(palette::kSavingOrange)));
    amountField->setInputMethodHints(Qt::ImhDigitsOnly);
    // textEdited fires for the user's edits and not for setText, so the formatter can set the text
    // without calling itself again; code that sets an amount has to run the formatter on its own.
    QObject::connect(amountField, &QLineEdit::textEdited, amountField,
                     [amountField] { formatAmountField(amountField); });
    auto *fieldRow = new QHBoxLayout();
    fieldRow->addWidget(amountField, 1);
    fieldRow->addWidget(svLabel(QStringLiteral("đ"), 16, 400, rgba(palette::kTextMuted), this));
    m_column->addLayout(fieldRow);
}

void SavingEstimateTool::render(SavingType type, qint64 profit, qint64 missingAmount, SvRenew renew)
{
    // A chip of the old part may be the one calling: it goes once its click has returned.
    if (m_dynamic) {
        m_column->removeWidget(m_dynamic);
        // Deletion waits for the event loop, so hiding keeps the old part from showing beside the
        // new one until then.
        m_dynamic->hide();
        m_dynamic->deleteLater();
    }
    m_dynamic = new QWidget(this);
    auto *column = new QVBoxLayout(m_dynamic);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Zero or a negative amount means nothing is missing, and the row with the deposit button is
    // left out.
    if (missingAmount > 0) {
        auto *row = new QHBoxLayout();
        QLabel *missing =
            svLabel(i18n(QStringLiteral("sv_estimate_missing"),
                         {{QStringLiteral("amount"), text_helper::formatDong(missingAmount)}}),
                    12, 400, rgba(palette::kLoss), m_dynamic);
        missing->setObjectName(QStringLiteral("estimate_missing"));
        row->addWidget(missing, 1);
        auto *deposit = new QPushButton(i18n(QStringLiteral("sv_deposit_more")), m_dynamic);
        deposit->setObjectName(QStringLiteral("estimate_deposit"));
        deposit->setFlat(true);
        deposit->setCursor(Qt::PointingHandCursor);
        deposit->setStyleSheet(QStringLiteral("border: none; color: %1; font-weight: 700;")
                                   .arg(ThemeModel::current().primaryColor.name()));
        // The callback is run without a check, as the others here are, so the owner must set each
        // one whose control can appear; onSave is not needed when isFixedOnly is true.
        QObject::connect(deposit, &QPushButton::clicked, m_dynamic, [this] { m_args.onDeposit(); });
        row->addWidget(deposit);
        column->addLayout(row);
    }
    column->addWidget(svLabel(m_args.isFixedOnly ? i18n(QStringLiteral("sv_plan"))
                                                 : i18n(QStringLiteral("sv_choose_plan")),
                              14, 700, Qt::black, m_dynamic));
    auto *chips = new QHBoxLayout();
    chips->setSpacing(16);
    QPushButton *fixed = productChip(i18n(QStringLiteral("sv_fixed_plan")),
                                     type == SavingType::FixedTerm, m_dynamic);
    QObject::connect(fixed, &QPushButton::clicked, m_dynamic,
                     [this] { m_args.onProduct(SavingType::FixedTerm); });
    chips->addWidget(fixed, 1);
    if (m_args.isFixedOnly) {
        // The stretch takes the second chip's place, so the lone chip keeps about half the width.
        chips->addStretch(1);
    } else {
        QPushButton *flexi = productChip(i18n(QStringLiteral("sv_flexi_plan_daily")),
                                         type == SavingType::Normal, m_dynamic);
        QObject::connect(flexi, &QPushButton::clicked, m_dynamic,
                         [this] { m_args.onProduct(SavingType::Normal); });
        chips->addWidget(flexi, 1);
    }
    column->addLayout(chips);
    // The rate is only for the caption: the profit shown beside it comes from the caller, who must
    // have worked it out for the same type.
    const double rate = type == SavingType::FixedTerm ? SavingRateConfig::fixedInterestRate
                                                      : SavingRateConfig::flexiInterestRate;
    auto *profitRow = new QHBoxLayout();
    profitRow->addWidget(
        svLabel(i18n(QStringLiteral("sv_estimate_profit"),
                     {{QStringLiteral("rate"), SavingRateConfig::percentText(rate)}}),
                14, 400, rgba(palette::kTextMuted), m_dynamic),
        1);
    QLabel *shown =
        svLabel(text_helper::formatDong(profit), 20, 700, rgba(palette::kUp), m_dynamic);
    shown->setObjectName(QStringLiteral("estimate_profit"));
    shown->setWordWrap(false);
    profitRow->addWidget(shown);
    column->addLayout(profitRow);
    column->addWidget(svLabel(i18n(QStringLiteral("sv_estimate_note")), 12, 400,
                              rgba(palette::kTextHint), m_dynamic));
    // The renew chooser depends on the selected product and not on isFixedOnly; it is built anew
    // with the given choice on each render.
    if (type == SavingType::FixedTerm) {
        column->addWidget(
            svLabel(i18n(QStringLiteral("sv_renew_method")), 14, 700, Qt::black, m_dynamic));
        column->addWidget(new RenewListView(m_args.onRenew, renew, m_dynamic));
    }
    if (!m_args.isFixedOnly) {
        auto *save = new RoundedTovraButton({.title = i18n(QStringLiteral("sv_save_now")),
                                             .onPressed = [this] { m_args.onSave(); },
                                             .fillColor = rgba(palette::kSavingOrange)},
                                            m_dynamic);
        save->setObjectName(QStringLiteral("estimate_save"));
        column->addWidget(save);
    }
    m_column->addWidget(m_dynamic);
}

void SavingEstimateTool::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(rgba(palette::kDivider), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tovra::saving_product
