#pragma once

#include <QWidget>

class QLabel;

namespace tovra::quiz {

/// A field's title on one line, with a red error mark after it while the field is missing.
class InfoInputTitle final : public QWidget
{
    Q_OBJECT

public:
    InfoInputTitle(const QString &title, bool error, QWidget *parent = nullptr);

    void setError(bool error);
    [[nodiscard]] bool hasError() const;

private:
    QLabel *m_title = nullptr;
    QWidget *m_error = nullptr;
};

} // namespace tovra::quiz
