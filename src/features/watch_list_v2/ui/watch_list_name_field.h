#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tovra::watch_list_v2 {

/// The name field of the create and rename sheets: one line of at most 30 characters, a
/// counter and a clear button at its end, and the special-character error below it.
class WatchListNameField final : public QWidget
{
    Q_OBJECT

public:
    /// Starts with `name` cut to the field's length.
    explicit WatchListNameField(const QString &name, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] bool showsError() const;
    /// Not empty and without the error: what the sheets may send.
    [[nodiscard]] bool isAcceptable() const;
    [[nodiscard]] QLineEdit *input() const { return m_input; }

Q_SIGNALS:
    void textChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();

    QWidget *m_box = nullptr;
    QLineEdit *m_input = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace tovra::watch_list_v2
