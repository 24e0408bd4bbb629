#include "app/wiring/hook_check.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace tovra::wiring {
namespace {

struct Entry
{
    QString titleKey;
    std::function<void()> onPressed;
};

struct Desk
{
    virtual ~Desk() = default;
};

struct Inner
{
    std::function<void()> deep;
    int count = 0;
    std::shared_ptr<Desk> desk;
    int (*plain)() = nullptr;
};

struct Sample
{
    std::function<void()> filled;
    std::function<int(QString)> empty;
    Inner grid;
    std::vector<Entry> menu;
    QString label;
    std::function<void()> pageSets;
};

TEST(HookCheck, NamesEveryEmptyHookByItsPathAndLeavesFilledOnesAndOtherFieldsAlone)
{
    const Sample hooks = required<Sample>(
        "check::Sample",
        {
            .filled = [] {},
            .empty = {},
            .grid = {.deep = {}, .count = 1, .desk = {}, .plain = nullptr},
            .menu = {{QStringLiteral("menu_a"), [] {}}, {QStringLiteral("menu_b"), {}}},
            .label = QStringLiteral("x"),
            .pageSets = {},
        },
        {"pageSets"});
    EXPECT_TRUE(hooks.filled) << "the set is handed on as given";
    QStringList reported;
    for (const QString &path : emptyHooks())
        if (path.startsWith(QStringLiteral("check::Sample")))
            reported.append(path);
    EXPECT_EQ(reported, (QStringList{QStringLiteral("check::Sample.empty"),
                                     QStringLiteral("check::Sample.grid.deep"),
                                     QStringLiteral("check::Sample.grid.desk"),
                                     QStringLiteral("check::Sample.grid.plain"),
                                     QStringLiteral("check::Sample.menu[menu_b].onPressed")}));
}

} // namespace
} // namespace tovra::wiring
