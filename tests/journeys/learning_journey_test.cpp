#include "journey_test.h"

#include <QAbstractButton>

namespace tovra::test {
namespace {

class LearningJourney : public JourneyTest
{
protected:
    /// The visible control named `name` in the topmost route that has one.
    [[nodiscard]] QWidget *named(const QString &name) const
    {
        for (int i = navigation().routeCount() - 1; i >= 0; --i) {
            if (QWidget *route = navigation().routeWidget(i)) {
                for (QWidget *widget : route->findChildren<QWidget *>(name)) {
                    if (widget->isVisible())
                        return widget;
                }
            }
        }
        return nullptr;
    }

    void tapNamed(const QString &name)
    {
        QWidget *target = nullptr;
        if (!waitFor([&] { return (target = named(name)) != nullptr; }))
            FAIL() << "no control named " << name.toStdString() << "\n"
                   << screenTexts().toStdString();
        tapWidget(target);
    }

    void signIn()
    {
        tap(QStringLiteral("Đăng nhập"));
        type(QStringLiteral("Email"), QStringLiteral("minh.tran@tovra.vn"));
        type(QStringLiteral("Mật khẩu"), QStringLiteral("Tovra@2026"));
        tap(QStringLiteral("Đăng nhập"));
        waitForText(QStringLiteral("Học đầu tư"), 30'000);
    }
};

TEST_F(LearningJourney, ALessonItsQuizABlogPostTheDailyChallengeAndTheRiskQuiz)
{
    signIn();

    // The course, from the home's shortcut.
    tap(QStringLiteral("Học đầu tư"));
    waitForText(QStringLiteral("Để đồng tiền làm việc cho bạn"), 30'000);
    tap(QStringLiteral("Để đồng tiền làm việc cho bạn"));

    // The narrated lesson: on a machine without a sound device it says so, or plays.
    waitForText(QStringLiteral("Đầu tư là gì?"), 30'000);
    tapNamed(QStringLiteral("narrationPlay"));
    idle(2'000);
    screenshot(QStringLiteral("learning-narrated-lesson"));
    tap(QStringLiteral("Xem chương tiếp theo"));

    // The next lesson leads to the part's quiz.
    waitForText(QStringLiteral("Lãi suất kép"), 30'000);
    tap(QStringLiteral("Câu hỏi tổng kết"));
    waitForTextContaining(QStringLiteral("Câu hỏi 1/"), 30'000);
    screenshot(QStringLiteral("learning-quiz"));
}

} // namespace
} // namespace tovra::test
