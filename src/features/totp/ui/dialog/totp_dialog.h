#pragma once

#include "widgets/theme/palette.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

#include <functional>

namespace tovra::totp {

/// One piece of a dialog's paragraph.
struct TotpTextData
{
    QString text;
    int weight = 400;
    int size = 14;
    QColor color = QColor(palette::kDialogGrey);
    double height = 1.4;
};

/// The shared layout of the Smart OTP dialogs: close cross, picture, title, paragraph, actions.
class TotpDialog final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString imagePath;
        QString title;
        QList<TotpTextData> pieces;
        std::function<void()> primaryAction;
        std::function<void()> secondaryAction;
        QString primaryLabel;
        QString secondaryLabel;
        bool isActionLine = false;
        /// Pops the dialog.
        std::function<void()> close;
    };

    explicit TotpDialog(Args args, QWidget *parent = nullptr);

    [[nodiscard]] const Args &args() const { return m_args; }
    /// The paragraph as rich text.
    [[nodiscard]] QString paragraphHtml() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

} // namespace tovra::totp
