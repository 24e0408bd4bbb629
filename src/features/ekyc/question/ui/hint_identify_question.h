#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The bottom sheet of a question's hint: the h1 title in the header, the body as HTML and
/// "Đã hiểu". At most 95 % of the screen high; a taller body scrolls.
class HintIdentifyQuestion final : public QWidget
{
    Q_OBJECT

public:
    HintIdentifyQuestion(QString data, NavigationServiceType *navigation,
                         QWidget *parent = nullptr);

    /// The title and body pieces of a hint ("<h1>T</h1>B"); without "</h1>" the whole hint is
    /// the body and the title is empty.
    [[nodiscard]] static QPair<QString, QString> splitHint(const QString &data);
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QTextBrowser *body() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void measureOnce();

    QString m_title;
    QTextBrowser *m_body = nullptr;
    bool m_measured = false;
};

} // namespace tovra::ekyc
