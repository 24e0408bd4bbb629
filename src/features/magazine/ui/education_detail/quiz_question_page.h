#pragma once

#include "features/magazine/domain/model/education_chapter.h"
#include "features/magazine/domain/quiz_question.h"
#include "widgets/controls/tap_area.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tovra::magazine {

class EducationQuizChangeNotifier;
class QuizOptionBox;

/// One question: its text, then its options, which show the answer once one is chosen.
class QuizQuestionPage final : public QWidget
{
    Q_OBJECT

public:
    QuizQuestionPage(EducationPage page, EducationQuizChangeNotifier &model,
                     QWidget *parent = nullptr);

    [[nodiscard]] const QuizQuestion &question() const { return m_question; }
    [[nodiscard]] QList<QuizOptionBox *> options() const;
    void render();

private:
    EducationPage m_page;
    QuizQuestion m_question;
    EducationQuizChangeNotifier &m_model;
};

/// One option: its text and the picture of its look, in a bordered rounded box.
class QuizOptionBox final : public TapArea
{
    Q_OBJECT

public:
    QuizOptionBox(QString text, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] int look() const { return m_look; }
    void setLook(int look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_look = 0;
    class QLabel *m_label = nullptr;
    class QLabel *m_picture = nullptr;
};

} // namespace tovra::magazine
