#pragma once

#include <QStringList>

#include <functional>
#include <memory>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::magazine {

class BlogBloc;
class BlogTagBloc;
class BlogsNavigator;
class MagazineBlogService;

/// What every blog screen reads: the two app-wide holders, the navigators and the settings.
struct BlogScreenDeps
{
    BlogBloc &bloc;
    BlogTagBloc &tagBloc;
    std::shared_ptr<BlogsNavigator> navigator;
    NavigationServiceType &navigation;
    /// T1 (the strip of new posts) to T4.
    QStringList tagIds;
    std::function<std::unique_ptr<MagazineBlogService>()> service;
};

} // namespace tovra::magazine
