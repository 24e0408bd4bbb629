#include "features/daily_challenge/ui/dialogs/daily_challenge_detail_dialog.h"

#include "features/daily_challenge/ui/challenge_look.h"

#include <QLabel>

namespace tovra::daily_challenge {

namespace {

QString explanation(const QString &term, const QString &first, const QString &second)
{
    return boldHtml(term) + QString(first + second).toHtmlEscaped();
}

} // namespace

DailyChallengeDetailDialog::DailyChallengeDetailDialog(QWidget *parent)
    : QuestionDialogFrame(
          {.titleHtml = QStringLiteral("Chi tiết các thông số"),
           .lines = {explanation(QStringLiteral("Số ngày"),
                                 QStringLiteral(" là tổng số ngày bạn tham gia"),
                                 QStringLiteral(" thử thách")),
                     explanation(QStringLiteral("Chuỗi đúng"),
                                 QStringLiteral(" là tổng số ngày trả lời đúng liên"),
                                 QStringLiteral(" tục dài nhất")),
                     explanation(QStringLiteral("Tỷ lệ đúng"),
                                 QStringLiteral(" là số ngày tham gia có câu trả lời"),
                                 QStringLiteral(" đúng trên tổng số ngày tham gia thử thách"))},
           .mainTitle = QStringLiteral("Đã hiểu")},
          parent)
{
    setObjectName(QStringLiteral("DailyChallengeDetailDialog"));
    for (auto *line : findChildren<QLabel *>(QStringLiteral("challengeDialogLine")))
        line->setAlignment(Qt::AlignLeft);
}

} // namespace tovra::daily_challenge
