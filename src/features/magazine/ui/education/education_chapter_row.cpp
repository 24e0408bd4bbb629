/*
 * Shows one chapter as a card whose texts and picture are child widgets, while paintEvent() draws
 * the background and the check mark beneath them. The layout therefore keeps a strip free at the
 * right for the mark. The texts are read from the Args once, in the constructor, so a changed
 * chapter needs a new row.
 */
#include "features/magazine/ui/education/education_chapter_row.h"

#include "core/i18n.h"
#include "features/magazine/ui/magazine_style.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra::magazine {

namespace {

constexpr int kPicture = 56;
constexpr int kCheck = 22;

} // namespace

// The base class is initialised before m_args, so args.onTap is read before args is moved from. A
// locked row gets its tap handler too; locked only alters the look.
EducationChapterRow::EducationChapterRow(Args args, QWidget *parent)
    : TapArea(args.onTap, parent), m_args(std::move(args))
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(84);
    auto *row = new QHBoxLayout(this);
    // The right margin is 12 + 22 + 10 = 44: edge gap, painted mark and space after the picture.
    // Change it together with the check rectangle in paintEvent().
    row->setContentsMargins(14, 12, 12 + kCheck + 10, 12);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *labelLine = new QHBoxLayout;
    labelLine->setSpacing(4);
    if (m_args.locked)
        labelLine->addWidget(
            magazinePicture(QStringLiteral("icons/stock/ic_lock.svg"), QSize(14, 14), this));
    auto *label = magazineLabel(m_args.label, 12, 500, magazineMutedColor(), this);
    label->setObjectName(QStringLiteral("chapterLabel"));
    labelLine->addWidget(label, 1);
    texts->addLayout(labelLine);
    auto *main = magazineLabel(m_args.mainLine, 15, 600,
                               m_args.locked ? magazineMutedColor() : magazineTextColor(), this);
    main->setObjectName(QStringLiteral("chapterMainLine"));
    texts->addWidget(main);
    // Tests for a value, not its size, so a count of 0 still shows a badge.
    if (m_args.questions) {
        auto *badge = new QHBoxLayout;
        badge->setSpacing(4);
        badge->addWidget(
            magazinePicture(QStringLiteral("edu/edu_question.svg"), QSize(16, 16), this));
        badge->addWidget(
            magazineLabel(i18n(QStringLiteral("magazine_question_count"),
                               {{QStringLiteral("count"), QString::number(*m_args.questions)}}),
                          12, 600, magazineOrangeColor(), this),
            1);
        texts->addLayout(badge);
    }
    row->addLayout(texts, 1);
    auto *picture = new QLabel(this);
    picture->setFixedSize(kPicture, kPicture);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                               .arg(palette::css(m_args.pictureColor)));
    picture->setPixmap(
        magazinePixmap(QStringLiteral("edu/edu_chapter.png"), QSize(kPicture - 12, kPicture - 12)));
    row->addWidget(picture, 0, Qt::AlignVCenter);
}

void EducationChapterRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(palette::kTileBorder), 1));
    painter.setBrush(magazineCardColor());
    // The half pixel inset keeps the 1 pixel border line inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRectF check(width() - 12 - kCheck, (height() - kCheck) / 2.0, kCheck, kCheck);
    if (m_args.done) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(palette::kUp));
        painter.drawEllipse(check);
        QPainterPath tick;
        tick.moveTo(check.left() + 6, check.center().y());
        tick.lineTo(check.left() + 9.5, check.center().y() + 3.5);
        tick.lineTo(check.right() - 5.5, check.top() + 7.5);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(QColor(palette::kDisabled), 2));
        painter.setBrush(Qt::NoBrush);
        // The 2 pixel pen straddles its path, so shrinking by 1 on each side gives the ring the
        // same 22 pixel outer size as the filled circle.
        painter.drawEllipse(check.adjusted(1, 1, -1, -1));
    }
}

} // namespace tovra::magazine
