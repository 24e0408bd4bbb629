#pragma once

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace tovra::community {

/// An outlined one-line field with a grey hint; every change hands over the whole text.
[[nodiscard]] QLineEdit *cmRoomLineField(const QString &text, const QString &hint,
                                         std::function<void(const QString &)> onChanged,
                                         QWidget *parent);

/// An outlined field of several lines that takes at most `maxLength` characters, with the
/// count below it.
class CmRoomTextArea final : public QWidget
{
    Q_OBJECT

public:
    CmRoomTextArea(const QString &text, const QString &hint, int lines, int maxLength,
                   std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    /// Types as a user would: the whole new text, cut at the limit.
    void setText(const QString &text);

private:
    void onEdited();

    QPlainTextEdit *m_edit;
    QLabel *m_counter;
    int m_maxLength;
    std::function<void(const QString &)> m_onChanged;
};

/// The years-of-experience field: digits only, a whole number 0 to 99 ("07" becomes "7"); any
/// other edit keeps the previous text. The suffix "năm" follows.
class CmRoomExperienceField final : public QWidget
{
    Q_OBJECT

public:
    CmRoomExperienceField(const QString &text, std::function<void(const QString &)> onChanged,
                          QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *edit() const { return m_edit; }

private:
    QLineEdit *m_edit;
    QString m_accepted;
};

} // namespace tovra::community
