#pragma once

#include "core/enum_from_string.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;

namespace tovra {

enum class NumberType : quint8 { Dollar };

template<> struct EnumNames<NumberType>
{
    static constexpr std::array kNames{std::pair{NumberType::Dollar, std::string_view("Dollar")}};
};

/// The amounts proposed for what has been typed: the typed digits scaled up by powers of ten
/// that fit under the maximum, or three round amounts when nothing is typed and there is no
/// maximum. Never fails, whatever the text.
[[nodiscard]] QList<qint64> inputSuggestionValues(const QString &text,
                                                  std::optional<qint64> maximum);

/// The row of quick-amount chips under a money field; a tap hands the amount to the screen.
class InputSuggestion final : public QWidget
{
    Q_OBJECT

public:
    using Select = std::function<void(qint64 amount)>;

    InputSuggestion(QString text, std::optional<qint64> maximum, NumberType type, Select onSelect,
                    QWidget *parent = nullptr);

    /// The field's text changed: proposals are recomputed only for a different text.
    void setText(const QString &text);
    /// A new maximum is used from the next change of text on.
    void setMaximum(std::optional<qint64> maximum);
    [[nodiscard]] const QList<qint64> &values() const { return m_values; }
    [[nodiscard]] qint64 maxNum() const;
    /// The chip texts in order, as shown.
    [[nodiscard]] QStringList chipTexts() const;
    /// Presses the chip at `index` as a tap would.
    void tapChip(int index);
    [[nodiscard]] QSize sizeHint() const override;

private:
    void initValue();
    void items();

    QString m_text;
    std::optional<qint64> m_maximum;
    NumberType m_type;
    Select m_onSelect;
    QList<qint64> m_values{100000, 500000, 1000000};
    QScrollArea *m_scroll = nullptr;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
};

} // namespace tovra
