/*
 * Draws the ranking of inviters: a painted banner, a line of column titles, then one row per entry
 * or a note when there are none. leaderRows first decides which entries appear and which is the
 * user's own row; leaderRow then builds a widget for each of these decisions. A decision carries
 * only an index, so it has to be read against the same list it was made from. Rank numbers and
 * icons come from the position in that list, so its order is the ranking.
 */
#include "features/ekyc/campaign/ui/invitation_leader_board.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// Serves both as the number of rows shown by default and as the index from which the user's entry
// counts as an own row.
constexpr int kLeaderTop = 5;
constexpr int kBannerHeight = 88;
constexpr int kRowHeight = 48;

class LeaderBanner final : public QWidget
{
public:
    explicit LeaderBanner(QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(kBannerHeight);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(2);
        column->addWidget(referralLabel(i18n(QStringLiteral("ranking")).toUpper(), 20, 700,
                                        QColor(palette::kWhite), this));
        column->addWidget(referralLabel(i18n(QStringLiteral("invite_new_friend")).toUpper(), 13,
                                        500, QColor(palette::kWhite), this));
    }

protected:
    // Qt paints child widgets after their parent, so the two labels stay on top of the gradient
    // and the circles.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(palette::kBrandDeep));
        gradient.setColorAt(1, QColor(palette::kPrimary));
        QPainterPath path;
        path.addRoundedRect(rect(), 8, 8);
        painter.fillPath(path, gradient);
        // Decorations: soft rings at the right.
        painter.setPen(Qt::NoPen);
        QColor ring(palette::kWhite);
        ring.setAlphaF(0.12);
        painter.setBrush(ring);
        // Painting is clipped to the widget, so the circles are cut off. This one reaches 24
        // pixels above the top and 4 past the right edge; the next is centred 10 pixels below the
        // bottom, so only its upper part is seen.
        painter.drawEllipse(QPointF(width() - 40, 20), 44, 44);
        painter.drawEllipse(QPointF(width() - 110, height() + 10), 36, 36);
    }
};

// An own row starts with the first letter of the name in a disc and shows no rank number. Other
// rows start with the rank, index 0 giving 1, and its icon. Name and count follow in both.
QWidget *leaderRow(const InvitationLeader &leader, LeaderRowKind kind, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(kind.own ? QStringLiteral("leaderOwnRow") : QStringLiteral("leaderRow"));
    row->setFixedHeight(kRowHeight);
    // A plain child widget does not paint its Window colour by itself; without this the row
    // colours set below would not show.
    row->setAutoFillBackground(true);
    QPalette colours = row->palette();
    colours.setColor(QPalette::Window, kind.own              ? referralOwnRow()
                                       : kind.index % 2 == 0 ? QColor(palette::kBand)
                                                             : QColor(palette::kWhite));
    row->setPalette(colours);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 0);
    line->setSpacing(8);
    if (kind.own) {
        auto *avatar =
            referralLabel(leader.name.left(1).toUpper(), 14, 700, QColor(palette::kWhite), row);
        avatar->setObjectName(QStringLiteral("leaderAvatar"));
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setFixedSize(28, 28);
        // setStyleSheet replaces the whole sheet, so the label's existing style is put in front.
        // The radius of 14 is half of the 28 pixel side, which makes the square a disc.
        avatar->setStyleSheet(avatar->styleSheet() +
                              QStringLiteral("background:%1;border-radius:14px;")
                                  .arg(palette::css(palette::kOrange)));
        line->addWidget(avatar);
    } else {
        auto *rank = referralLabel(QString::number(kind.index + 1), 14, 700, referralText(), row);
        rank->setObjectName(QStringLiteral("leaderRank"));
        rank->setFixedWidth(24);
        line->addWidget(rank);
        line->addWidget(referralIcon(leaderRankIcon(kind.index), 24, row));
    }
    auto *name = referralLabel(leader.name, 14, 700, referralText(), row);
    name->setObjectName(QStringLiteral("leaderName"));
    line->addWidget(name, 1);
    auto *count =
        referralLabel(QString::number(leader.successfulInvite), 14, 700, referralText(), row);
    count->setObjectName(QStringLiteral("leaderCount"));
    line->addWidget(count);
    line->addWidget(referralIcon(kind.own ? QStringLiteral("invitation/invite_people_orange.svg")
                                          : QStringLiteral("invitation/invite_people.svg"),
                                 18, row));
    return row;
}

} // namespace

QList<LeaderRowKind> leaderRows(const QList<InvitationLeader> &leaders,
                                const std::optional<QString> &signedInUid)
{
    QList<LeaderRowKind> rows;
    // Must come before last(), which may not be called on an empty list.
    if (leaders.isEmpty())
        return rows;
    // With 6 entries and the user last, all 6 are shown and index 5 is the own row. With 6 entries
    // and someone else last, 5 are shown and none is an own row. With 3 entries and the user last,
    // all 3 are shown as normal rows, since index 2 is within the first five.
    const bool lastIsMine = leaders.last().mySelf(signedInUid);
    const int shown = lastIsMine ? int(leaders.size()) : qMin(kLeaderTop, int(leaders.size()));
    for (int i = 0; i < shown; ++i)
        rows.append({i, leaders[i].mySelf(signedInUid) && i >= kLeaderTop});
    return rows;
}

QString leaderRankIcon(int index)
{
    // Indexes 0, 1 and 2 each have their own picture, with the index in its file name; from 3 on
    // the medal is shared.
    return index < 3 ? QStringLiteral("invitation/invite_bull_%1.svg").arg(index)
                     : QStringLiteral("invitation/invite_medal.svg");
}

InvitationLeaderBoard::InvitationLeaderBoard(QList<InvitationLeader> leaders,
                                             std::optional<QString> signedInUid, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    column->addWidget(new LeaderBanner(this));
    auto *titles = new QHBoxLayout;
    titles->setContentsMargins(16, 12, 16, 8);
    titles->addWidget(referralLabel(i18n(QStringLiteral("rank")), 12, 500, referralMuted(), this));
    titles->addSpacing(24);
    titles->addWidget(
        referralLabel(i18n(QStringLiteral("user_name")), 12, 500, referralMuted(), this), 1);
    titles->addWidget(
        referralLabel(i18n(QStringLiteral("success_invitation")), 12, 500, referralMuted(), this));
    column->addLayout(titles);
    const QList<LeaderRowKind> rows = leaderRows(leaders, signedInUid);
    // The banner and the column titles are already in place here, so an empty list still shows
    // them above the note.
    if (rows.isEmpty()) {
        auto *empty =
            referralLabel(i18n(QStringLiteral("Have no data")), 14, 400, referralMuted(), this);
        empty->setObjectName(QStringLiteral("leaderEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(16, 16, 16, 16);
        column->addWidget(empty);
        return;
    }
    for (const LeaderRowKind &kind : rows)
        column->addWidget(leaderRow(leaders[kind.index], kind, this));
}

} // namespace tovra::ekyc
