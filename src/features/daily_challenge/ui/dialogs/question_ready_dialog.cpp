#include "features/daily_challenge/ui/dialogs/question_ready_dialog.h"

#include "features/daily_challenge/ui/challenge_look.h"
#include "widgets/theme/palette.h"

namespace tovra::daily_challenge {

QuestionReadyDialog::QuestionReadyDialog(std::function<void()> start, qint64 seconds,
                                         QWidget *parent)
    : QuestionDialogFrame(
          {.picture = QStringLiteral("ready.png"),
           .titleHtml = QStringLiteral("Bạn có ") +
                        coloredHtml(QString::number(seconds) + QStringLiteral(" giây "),
                                    QColor(palette::kOrange)) +
                        QStringLiteral("để trả lời câu hỏi"),
           .lines = {QStringLiteral("Thời gian sẽ được tính ngay sau khi"),
                     QStringLiteral("bạn ấn “Bắt đầu”, bạn chỉ có duy nhất 1 cơ hội"),
                     QStringLiteral("để chọn đáp án.")},
           .mainTitle = QStringLiteral("Bắt đầu"),
           .mainAction = std::move(start),
           .secondTitle = QStringLiteral("Không")},
          parent)
{
    setObjectName(QStringLiteral("QuestionReadyDialog"));
}

} // namespace tovra::daily_challenge
