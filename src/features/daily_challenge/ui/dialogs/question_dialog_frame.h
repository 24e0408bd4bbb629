#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;

namespace tovra::daily_challenge {

/// The frame of the challenge's dialogs: the picture with a close icon at its top right, the
/// centred title (text or rich text), the centred body lines, the main button and an optional
/// second action written as a link. The close icon closes without a result.
class QuestionDialogFrame : public DialogCard
{
    Q_OBJECT

public:
    struct Args
    {
        /// Empty for no picture.
        QString picture;
        /// Rich text; none for no title.
        std::optional<QString> titleHtml;
        QStringList lines;
        QString mainTitle;
        /// Runs after the dialog closed with `mainResult`.
        std::function<void()> mainAction;
        std::any mainResult;
        /// A link under the main button; none for none.
        std::optional<QString> secondTitle;
        std::function<void()> secondAction;
        std::any secondResult;
        /// The picture's shared-element tag, empty for none.
        QString heroTag;
    };

    explicit QuestionDialogFrame(Args args, QWidget *parent = nullptr);

    [[nodiscard]] QAbstractButton *mainButton() const { return m_main; }
    [[nodiscard]] QAbstractButton *secondButton() const { return m_second; }
    [[nodiscard]] QAbstractButton *closeButton() const { return m_close; }

private:
    Args m_args;
    QAbstractButton *m_main = nullptr;
    QAbstractButton *m_second = nullptr;
    QAbstractButton *m_close = nullptr;
};

} // namespace tovra::daily_challenge
