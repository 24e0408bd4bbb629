#pragma once

#include "widgets/controls/tap_area.h"

#include <QHash>
#include <QStringList>

#include <functional>

class QLineEdit;
class QVariantAnimation;

namespace tovra {
class ExpandedSection;
}

namespace tovra::ekyc {

/// One option of a question: a rounded box with the option text and, when chosen, a check
/// mark; an option that asks for inputs opens its fields under the text while chosen.
class AnswerOptionBox final : public TapArea
{
    Q_OBJECT

public:
    struct Args
    {
        QString option;
        QStringList inputNames;
        bool selected = false;
        std::function<void()> onTap;
        std::function<void(const QString &name, const QString &text)> onInput;
        /// Text already entered under a name.
        std::function<QString(const QString &name)> inputText;
    };

    explicit AnswerOptionBox(Args args, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] const QString &option() const { return m_args.option; }
    /// The field of an input name; nullptr when the option has none of that name.
    [[nodiscard]] QLineEdit *field(const QString &name) const { return m_fields.value(name); }

protected:
    void paintEvent(QPaintEvent *event) override;
    /// Only the header with the option text is the tap target; the fields under it are not.
    [[nodiscard]] bool acceptsTapAt(const QPoint &point) const override;

private:
    [[nodiscard]] int headerHeight() const;

    Args m_args;
    bool m_selected = false;
    double m_shown = 0;
    QVariantAnimation *m_fade = nullptr;
    ExpandedSection *m_section = nullptr;
    QHash<QString, QLineEdit *> m_fields;
};

} // namespace tovra::ekyc
