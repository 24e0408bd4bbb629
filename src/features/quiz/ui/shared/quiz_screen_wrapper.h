#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::quiz {

class QuizHeader;

/// The frame of every quiz page: the blue band with the header, the white panel that holds
/// the body, and the bottom button under it when there is one.
class QuizScreenWrapper : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title;
        QWidget *body = nullptr;
        /// None for no bottom button.
        QWidget *bottomButton = nullptr;
        std::function<void()> onBack;
    };

    QuizScreenWrapper(Args args, NavigationServiceType &navigation, QWidget *parent = nullptr);

    [[nodiscard]] QuizHeader *header() const { return m_header; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QuizHeader *m_header = nullptr;
};

} // namespace tovra::quiz
