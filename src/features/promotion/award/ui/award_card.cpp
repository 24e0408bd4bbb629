/*
 * Builds a clickable card as one row: a decoration, a dashed line, two text lines and, on request,
 * a second dashed line with a receive button. The constructor creates the widgets once from
 * `m_args`, which stays the source of the full texts. Each resize then cuts those texts to the
 * width the layout gave the labels, while the card paints its own background and border.
 */
#include "features/promotion/award/ui/award_card.h"

#include "core/i18n.h"
#include "features/promotion/ui/widgets/promotion_style.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/vertical_dash_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::promotion {

namespace {

constexpr double kAwardCardHeight = 80;
constexpr double kAwardCardRadius = 8;
constexpr int kAwardDecorWidth = 56;

QWidget *awardDash(QWidget *parent)
{
    auto *dash = new VerticalDashLine(4, 1, promotionBorderColor(), parent);
    dash->setFixedWidth(1);
    return dash;
}

} // namespace

AwardCard::AwardCard(Args args, QWidget *parent) : QAbstractButton(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("AwardCard"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(int(SizeConfig::calculateHeight(kAwardCardHeight)));
    // Both callbacks may be left unset, and calling an empty `std::function` throws, hence the
    // check before each call.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_args.onTap)
            m_args.onTap();
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(12);
    auto *decor =
        new QSvgWidget(promotionAsset(QStringLiteral("promotions/award_box_decor.svg")), this);
    decor->setFixedWidth(kAwardDecorWidth);
    row->addWidget(decor);
    row->addWidget(awardDash(this));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    m_name = promotionLabel(m_args.award.displayName(), 15, 600, ctl::textColor(), this);
    m_name->setObjectName(QStringLiteral("awardCardName"));
    m_name->setWordWrap(false);
    m_name->setMinimumWidth(0);
    // With `Ignored` the text's natural width no longer counts in the layout. A long name
    // therefore cannot widen the card, and the shortened text set by `elide()` does not feed back
    // into the label's width.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_name);
    m_summary = promotionLabel(m_args.award.shortDescription, 13, 400, promotionMutedColor(), this);
    m_summary->setWordWrap(false);
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_summary);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    // Without this flag `m_receive` stays null, so `receiveButton()` returns null for such a card.
    if (m_args.showReceive) {
        row->addWidget(awardDash(this));
        auto *receive = new QPushButton(i18n(QStringLiteral("award_receive")), this);
        receive->setObjectName(QStringLiteral("awardReceive"));
        receive->setFlat(true);
        receive->setCursor(Qt::PointingHandCursor);
        receive->setStyleSheet(
            QStringLiteral("QPushButton { border: none; color: %1; font-weight: 700; "
                           "font-size: 15px; padding: 0 6px; }")
                .arg(ctl::primaryColor().name()));
        // The button handles its own mouse clicks, so pressing it runs `onReceive` without also
        // triggering the card's `onTap`.
        connect(receive, &QPushButton::clicked, this, [this] {
            if (m_args.onReceive)
                m_args.onReceive();
        });
        row->addWidget(receive);
        m_receive = receive;
    }
}

// Gives the full name from the award, even while the label shows a shortened one.
QString AwardCard::shownName() const
{
    return m_args.award.displayName();
}

void AwardCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    elide();
}

void AwardCard::elide()
{
    // The layout has placed the labels by now.
    const std::pair<QLabel *, QString> lines[] = {
        {m_name, m_args.award.displayName()},
        {m_summary, m_args.award.shortDescription},
    };
    // Cuts from the stored text, not from what the label shows now; otherwise a card that was once
    // narrow would keep its ellipsis after growing wide again.
    for (const auto &[label, text] : lines)
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
}

void AwardCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(promotionBorderColor(), 1));
    painter.setBrush(Qt::white);
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole stroke inside
    // the widget: a 300 by 80 card is outlined from 0.5 to 299.5 and from 0.5 to 79.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kAwardCardRadius,
                            kAwardCardRadius);
}

} // namespace tovra::promotion
