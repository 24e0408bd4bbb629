#pragma once

#include "widgets/controls/tap_area.h"

#include <QColor>

#include <functional>
#include <optional>

class QLabel;

namespace tovra::quiz {

/// A bordered box with a text and, optionally, a small down-arrow; a tap anywhere runs the
/// action (none makes it inert). Selected, its border is the primary colour.
class ChooseButton final : public TapArea
{
    Q_OBJECT

public:
    struct Args
    {
        QString text;
        std::function<void()> onTap;
        bool selected = false;
        /// The default grey when none.
        std::optional<QColor> textColor;
        bool arrow = false;
    };

    explicit ChooseButton(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    [[nodiscard]] const Args &args() const { return m_args; }
    [[nodiscard]] QString text() const { return m_args.text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    QLabel *m_label = nullptr;
};

} // namespace tovra::quiz
