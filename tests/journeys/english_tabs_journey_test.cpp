#include "journey_test.h"

#include "app/app_localization.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace tovra::test {
namespace {

/// Letters only Vietnamese writes: a label holding one was not translated.
bool looksVietnamese(const QString &text)
{
    static const QRegularExpression marks(
        QStringLiteral("[àáạảãâầấậẩẫăằắặẳẵèéẹẻẽêềếệểễìíịỉĩòóọỏõôồốộổỗơờớợởỡùúụủũưừứựửữỳýỵỷỹđ]"),
        QRegularExpression::CaseInsensitiveOption);
    // The đồng's sign after a figure is no word.
    static const QRegularExpression money(QStringLiteral("\\d\\s?đ"));
    return marks.match(QString(text).remove(money)).hasMatch();
}

/// Everything the sandbox serves from its seed: names of people, companies, posts and rooms
/// are data, whatever the language.
QString seededData()
{
    QString all;
    const QDir folder(QStringLiteral(TOVRA_JOURNEY_FIXTURES));
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    return all;
}

class EnglishTabsJourney : public JourneyTest
{
protected:
    /// The labels in Vietnamese the current page shows, scrolled from top to bottom.
    QStringList vietnameseLabels(const QString &data)
    {
        QStringList found;
        const auto collect = [&] {
            for (const QString &text : visibleTexts()) {
                const QStringList lines = text.split(QLatin1Char('\n'));
                const bool isData =
                    std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
                        // A text cut to its label's width ends in "…", a room's name in
                        // its emoji.
                        static const QRegularExpression tail(QStringLiteral("[^\\p{L}\\p{N}]+$"));
                        const QString shown = line.trimmed().remove(tail);
                        // Data starts a text of its own in the seed, not a part of one.
                        return !shown.isEmpty() && data.contains(QLatin1Char('"') + shown);
                    });
                if (looksVietnamese(text) && !isData && !found.contains(text))
                    found.append(text);
            }
        };
        collect();
        QWidget *route = topRoute();
        QList<QPointer<QScrollArea>> scrolls;
        for (QScrollArea *scroll :
             route ? route->findChildren<QScrollArea *>() : QList<QScrollArea *>())
            scrolls.append(scroll);
        // A page may rebuild while it is read: a scroll area gone is skipped.
        for (const QPointer<QScrollArea> &scroll : scrolls) {
            while (scroll && scroll->isVisible() &&
                   scroll->verticalScrollBar()->value() < scroll->verticalScrollBar()->maximum()) {
                QScrollBar *bar = scroll->verticalScrollBar();
                bar->setValue(bar->value() + scroll->viewport()->height() / 2);
                idle(300);
                collect();
            }
            if (scroll)
                scroll->verticalScrollBar()->setValue(0);
        }
        return found;
    }
};

TEST_F(EnglishTabsJourney, EveryTabSpeaksEnglishOnceTheUserChoseIt)
{
    tap(QStringLiteral("Đăng nhập"));
    type(QStringLiteral("Email"), QStringLiteral("demo@tovra.vn"));
    type(QStringLiteral("Mật khẩu"), QStringLiteral("Tovra@2026"));
    tap(QStringLiteral("Đăng nhập"));
    // The terms changed since the demo user last agreed.
    waitForText(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG"), 30'000);
    // The box comes ticked.
    tap(QStringLiteral("Xác nhận"));
    ASSERT_TRUE(waitFor([&] { return !sees(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG")); }));

    // As the language page does; the pages built from now on speak English.
    ASSERT_TRUE(setAppLocale(QStringLiteral("en")));
    restartApplication();
    waitForText(QStringLiteral("Home"), 30'000);

    const QString data = seededData();
    for (const QString &tab :
         {QStringLiteral("Home"), QStringLiteral("Portfolio"), QStringLiteral("Community"),
          QStringLiteral("Market"), QStringLiteral("Account")}) {
        tap(tab);
        idle(3'000);
        screenshot(QStringLiteral("english-") + tab.toLower());
        const QStringList untranslated = vietnameseLabels(data);
        EXPECT_TRUE(untranslated.isEmpty())
            << "Vietnamese on the tab " << tab.toStdString() << ":\n"
            << untranslated.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
} // namespace tovra::test
