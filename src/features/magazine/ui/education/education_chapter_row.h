#pragma once

#include "widgets/controls/tap_area.h"

#include <QRgb>

namespace tovra::magazine {

/// One chapter as a card: the label line (after a lock when locked), the main line, an optional
/// question badge, the chapter picture on its colour and a round check mark at the right.
class EducationChapterRow final : public TapArea
{
    Q_OBJECT

public:
    struct Args
    {
        QString label;
        QString mainLine;
        /// The quiz's question count; no badge when none.
        std::optional<qint64> questions;
        QRgb pictureColor = 0;
        bool locked = false;
        bool done = false;
        std::function<void()> onTap;
    };

    explicit EducationChapterRow(Args args, QWidget *parent = nullptr);

    [[nodiscard]] const Args &args() const { return m_args; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

} // namespace tovra::magazine
