#include "journey_test.h"

#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/magazine_tab_bar/magazine_tab_bar.h"
#include "screens/tutorial/hint_popup.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/states/refresh_header_indicator.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QWindow>

#include <algorithm>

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

    /// Scrolls the visible list of the topmost route to the entry reading `text` and taps it.
    void tapListItem(const QString &text)
    {
        QListWidget *list = nullptr;
        QListWidgetItem *item = nullptr;
        if (!waitFor([&] {
                list = topRoute() ? topRoute()->findChild<QListWidget *>() : nullptr;
                const auto found =
                    list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem *>();
                item = found.isEmpty() ? nullptr : found.first();
                return list && list->isVisible() && item;
            }))
            FAIL() << "no list entry reads " << text.toStdString() << "\n"
                   << screenTexts().toStdString();
        list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        idle(100);
        tapAt(list->viewport(), list->visualItemRect(item).center());
    }

    /// Scrolls the topmost page to its end, as a person does to reach what follows the text.
    void scrollToEnd()
    {
        if (QWidget *route = topRoute()) {
            for (QScrollArea *scroll : route->findChildren<QScrollArea *>()) {
                if (scroll->isVisible())
                    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            }
        }
        idle(300);
    }

    /// The home's first tour: each hint's drawn button, until the last one ends it.
    void walkHomeTour()
    {
        const auto hint = [&]() -> screens::HintPopup * {
            for (auto *popup : window().findChildren<screens::HintPopup *>()) {
                if (popup->isVisible())
                    return popup;
            }
            return nullptr;
        };
        ASSERT_TRUE(waitFor([&] { return hint() != nullptr; })) << screenTexts().toStdString();
        for (int step = 0; step < 4 && hint(); ++step) {
            screens::HintPopup *popup = hint();
            const QString button = popup->buttonText();
            tapAt(popup, popup->buttonRect().center());
            idle(250);
            if (button == QStringLiteral("Đã hiểu"))
                break;
        }
        EXPECT_TRUE(waitFor([&] { return hint() == nullptr; })) << screenTexts().toStdString();
    }

    /// Scrolls the topmost page to its end until `text` shows there.
    void scrollUntilSeen(const QString &text)
    {
        if (!waitFor(
                [&] {
                    scrollToEnd();
                    return sees(text);
                },
                30'000))
            FAIL() << text.toStdString() << " did not show\n" << screenTexts().toStdString();
        checkScreen(qPrintable(QStringLiteral("showing ") + text));
    }

    /// Taps the back arrow of the topmost route.
    void tapBack()
    {
        AppBarBackButton *back = nullptr;
        if (!waitFor([&] {
                QWidget *route = topRoute();
                const auto arrows =
                    route ? route->findChildren<AppBarBackButton *>() : QList<AppBarBackButton *>();
                const auto shown = std::find_if(arrows.begin(), arrows.end(),
                                                [](QWidget *arrow) { return arrow->isVisible(); });
                back = shown == arrows.end() ? nullptr : *shown;
                return back != nullptr;
            }))
            FAIL() << "no back arrow\n" << screenTexts().toStdString();
        tapWidget(back);
    }

    /// The magazine's bar draws its two tabs side by side; `second` taps the blog's.
    void tapMagazineTab(bool second)
    {
        auto *bar = topRoute() ? topRoute()->findChild<magazine::MagazineBottomBar *>() : nullptr;
        ASSERT_NE(bar, nullptr) << screenTexts().toStdString();
        tapAt(bar, QPoint(bar->width() * (second ? 3 : 1) / 4, bar->height() / 2));
    }

    void signIn()
    {
        tap(QStringLiteral("Đăng nhập"));
        type(QStringLiteral("Email"), QStringLiteral("demo@tovra.vn"));
        type(QStringLiteral("Mật khẩu"), QStringLiteral("Tovra@2026"));
        tap(QStringLiteral("Đăng nhập"));
        // The terms changed since the demo user last agreed.
        waitForText(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG"), 30'000);
        // The box comes ticked.
        tap(QStringLiteral("Xác nhận"));
        EXPECT_TRUE(waitFor([&] { return !sees(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG")); }))
            << screenTexts().toStdString();
    }

    /// The course from the home's shortcut, or from the guide the home offers a first time.
    void openCourse()
    {
        waitForText(QStringLiteral("Học đầu tư"), 30'000);
        idle(1'000);
        if (sees(QStringLiteral("Xem ngay")))
            tap(QStringLiteral("Xem ngay"));
        else
            tap(QStringLiteral("Học đầu tư"));
    }
};

TEST_F(LearningJourney, ALessonItsQuizABlogPostAndTheDailyChallenge)
{
    signIn();
    openCourse();
    waitForText(QStringLiteral("Bạn đã học được 2 / 15 bài"), 30'000);

    // The narrated lesson: on a machine without a sound device it says so, or plays.
    tap(QStringLiteral("Để đồng tiền làm việc cho bạn"));
    waitForText(QStringLiteral("Đầu tư là gì?"), 30'000);
    tapNamed(QStringLiteral("narrationPlay"));
    idle(2'000);
    screenshot(QStringLiteral("learning-narrated-lesson"));
    // Where nothing can play, the button keeps showing "play".
    if (sees(QStringLiteral("Không phát được bài nghe."))) {
        const auto *picture = named(QStringLiteral("narrationPlay"))->findChild<QLabel *>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(
            picture->pixmap().toImage(),
            magazine::magazinePixmap(QStringLiteral("edu/edu_play.svg"), QSize(40, 40)).toImage());
    }
    scrollToEnd();
    tap(QStringLiteral("Xem chương tiếp theo"));

    // The next lesson leads to the part's quiz.
    waitForText(QStringLiteral("Lãi suất kép"), 30'000);
    scrollToEnd();
    tap(QStringLiteral("Câu hỏi tổng kết"));
    for (int question = 1; question <= 3; ++question) {
        waitForText(QStringLiteral("Câu hỏi %1/3").arg(question), 30'000);
        // The questions slide in: the options are tapped where they come to rest.
        idle(500);
        QWidget *option = nullptr;
        ASSERT_TRUE(waitFor([&] {
            return (option = named(QStringLiteral("quizOption"))) != nullptr;
        })) << screenTexts().toStdString();
        tapWidget(option);
        if (question == 1)
            screenshot(QStringLiteral("learning-quiz"));
        tap(question < 3 ? QStringLiteral("Câu tiếp theo") : QStringLiteral("Hoàn thành"));
    }
    waitForText(QStringLiteral("Hoàn thành bài học"), 30'000);
    tap(QStringLiteral("Trở về trang Kiến thức"));
    waitForText(QStringLiteral("Bạn đã học được 3 / 15 bài"), 30'000);

    // The quiz's result is kept: the course shows it after the application is opened again.
    restartApplication();
    openCourse();
    waitForText(QStringLiteral("Bạn đã học được 3 / 15 bài"), 30'000);

    // The second part opened with the quiz; its second lesson waits for its first, and the
    // dialog saying so shows its picture.
    for (int step = 0; step < 30 && !sees(QStringLiteral("HOSE, HNX và UPCoM")); ++step) {
        for (QScrollArea *scroll : topRoute()->findChildren<QScrollArea *>())
            if (scroll->isVisible())
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 150);
        idle(150);
    }
    tap(QStringLiteral("HOSE, HNX và UPCoM"));
    waitForText(QStringLiteral("Bạn chưa hoàn thành chương trước"));
    auto *picture = qobject_cast<QSvgWidget *>(named(QStringLiteral("picture")));
    ASSERT_NE(picture, nullptr) << screenTexts().toStdString();
    EXPECT_TRUE(picture->renderer()->isValid());
    screenshot(QStringLiteral("learning-locked-chapter"));
    // Escape closes it, as any dialog, and the course is there again.
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !sees(QStringLiteral("Bạn chưa hoàn thành chương trước")); }));
    waitForText(QStringLiteral("HOSE, HNX và UPCoM"));

    // A blog post, from the magazine's second tab.
    tapMagazineTab(true);
    waitForTextContaining(QStringLiteral("Quỹ dự phòng"), 30'000);
    tapContaining(QStringLiteral("Quỹ dự phòng"));
    EXPECT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("/blogs/detail"); }, 30'000))
        << screenTexts().toStdString();
    screenshot(QStringLiteral("learning-blog-post"));
    tapBack();
    tapBack();

    // The daily challenge, open since the user signed in.
    tap(QStringLiteral("Thử thách"));
    waitForText(QStringLiteral("Thử thách Tovra"), 30'000);
    screenshot(QStringLiteral("learning-daily-challenge"));
    // Pulled down, the spinner comes above the title, which moves down out of its way.
    {
        QWidget *title = findTextContaining(QStringLiteral("Tham gia trắc nghiệm mỗi ngày"));
        ASSERT_NE(title, nullptr) << screenTexts().toStdString();
        const QPoint from = title->window()->windowHandle()->mapFromGlobal(
            title->mapToGlobal(title->rect().center()));
        drag(from, from + QPoint(0, 260), 20);
        RefreshHeaderIndicator *spinner = nullptr;
        ASSERT_TRUE(waitFor(
            [&] {
                spinner = topRoute()->findChild<RefreshHeaderIndicator *>();
                return spinner && spinner->isVisible() && spinner->geometry().bottom() > 0;
            },
            3'000))
            << "no spinner came down";
        const QRect spun(spinner->mapToGlobal(QPoint(0, 0)), spinner->size());
        const QRect titled(title->mapToGlobal(QPoint(0, 0)), title->size());
        screenshot(QStringLiteral("learning-daily-challenge-pulled"));
        EXPECT_FALSE(spun.intersects(titled)) << "the spinner covers the title";
        EXPECT_TRUE(waitFor([&] { return !spinner->isVisible(); }));
    }
    // Sharing the results puts their card on the clipboard, and says so.
    tapNamed(QStringLiteral("challengeShare"));
    waitForText(QStringLiteral("Đã sao chép thẻ thành tích, dán vào nơi bạn muốn chia sẻ"));
    EXPECT_FALSE(QGuiApplication::clipboard()->pixmap().isNull());
    tapBack();
}

TEST_F(LearningJourney, TheRiskQuizItsResultAndItsSuggestedListKeptAfterARestart)
{
    signIn();
    // The guide the home offers a first time waits for later; its tour is walked through.
    waitForText(QStringLiteral("Học đầu tư"), 30'000);
    idle(1'000);
    if (sees(QStringLiteral("Xem ngay")))
        tapNamed(QStringLiteral("firstTimeClose"));
    walkHomeTour();

    // Tovra's suggestion, from the menu beside the home's watch lists.
    tapNamed(QStringLiteral("watchListPlus"));
    tap(QStringLiteral("Tovra gợi ý"));
    waitForText(QStringLiteral("Khảo sát khẩu vị đầu tư"), 30'000);
    // No identity record was read in this run: the investor gives gender and year too.
    tapNamed(QStringLiteral("quizGenderMale"));
    tap(QStringLiteral("Chọn năm sinh"));
    tapListItem(QStringLiteral("1990"));
    tap(QStringLiteral("Chọn mức thu nhập"));
    tap(QStringLiteral("Dưới 10 triệu"));
    screenshot(QStringLiteral("learning-risk-quiz-info"));
    tap(QStringLiteral("Bắt đầu"));
    const QStringList answers{QStringLiteral("Từ 1 đến 3 năm"), QStringLiteral("Từ 1 đến 3 năm"),
                              QStringLiteral("Từ 30% đến 50%"),
                              QStringLiteral("Giữ nguyên và theo dõi"),
                              QStringLiteral("Tăng trưởng vốn ổn định")};
    for (qsizetype step = 0; step < answers.size(); ++step) {
        tap(answers.at(step));
        if (step == 0)
            screenshot(QStringLiteral("learning-risk-quiz-question"));
        tap(step + 1 < answers.size() ? QStringLiteral("Tiếp theo")
                                      : QStringLiteral("Xem kết quả"));
    }
    waitForText(QStringLiteral("Khẩu vị rủi ro của bạn là"), 30'000);
    waitForText(QStringLiteral("CÂN BẰNG"));
    idle(1'500);
    screenshot(QStringLiteral("learning-risk-quiz-result"));

    // The suggested list, saved among the watch lists.
    tap(QStringLiteral("Xem cổ phiếu gợi ý"));
    waitForText(QStringLiteral("Danh sách cổ phiếu"));
    screenshot(QStringLiteral("learning-risk-quiz-stocks"));
    tap(QStringLiteral("Thêm vào danh sách theo dõi"));
    // The home's watch lists show it, chosen, at the end of the page.
    scrollUntilSeen(QStringLiteral("Xem lại kết quả khảo sát"));
    screenshot(QStringLiteral("learning-risk-quiz-saved"));

    // Kept: after the application is opened again the stored result opens as it was.
    restartApplication();
    waitForText(QStringLiteral("Học đầu tư"), 30'000);
    scrollUntilSeen(QStringLiteral("Tovra gợi ý"));
    // The lists settle first: the home reloads them once it shows again.
    idle(1'500);
    tap(QStringLiteral("Tovra gợi ý"));
    scrollUntilSeen(QStringLiteral("Xem lại kết quả khảo sát"));
    tap(QStringLiteral("Xem lại kết quả khảo sát"));
    waitForText(QStringLiteral("CÂN BẰNG"), 30'000);
    tap(QStringLiteral("Xem cổ phiếu gợi ý"));
    waitForText(QStringLiteral("Danh sách cổ phiếu"));
    EXPECT_FALSE(sees(QStringLiteral("Thêm vào danh sách theo dõi")))
        << "a stored suggestion is not saved again";
}

} // namespace
} // namespace tovra::test
