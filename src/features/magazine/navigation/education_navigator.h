/*
 * Separates where the course, a lesson and the blog can lead from how the pages are opened: three
 * interfaces, each with an implementation that forwards to the navigation service or a hook.
 * Notifiers, screens and blocs hold the interface, so they need to know neither routes nor hooks.
 * The implementations refer to the navigation service without owning it, so it has to outlive
 * them; `MagazineInjector::initDI` resets the course and lesson navigators so that a new start
 * binds them to its own service.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/magazine/navigation/magazine_route_params.h"

namespace tovra {
// A declaration is enough, since this header uses the service by reference.
class NavigationServiceType;
}

namespace tovra::magazine {

/// Where the course leads; every operation returns at once.
class EducationNavigator
{
public:
    virtual ~EducationNavigator() = default;
    /// The magazine, on the course.
    virtual void start() = 0;
    // The values travel unchecked into `EducationDetailArgs`, so the caller answers for an id that
    // exists and an index that matches it.
    virtual void toSectionDetail(const QString &chapterId, const ChapterLabels &chapterLabels,
                                 int index, bool hasWatchList) = 0;
    virtual void toSearch() = 0;
    // This and the next two leave the magazine through hooks and do nothing when the hook is not
    // installed.
    virtual void toEkyc() = 0;
    virtual void toWatchList() = 0;
    virtual void toDeposit() = 0;
};

class EducationNavigatorImpl final : public EducationNavigator
{
public:
    explicit EducationNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation) {}

    void start() override;
    void toSectionDetail(const QString &chapterId, const ChapterLabels &chapterLabels, int index,
                         bool hasWatchList) override;
    void toSearch() override;
    void toEkyc() override;
    void toWatchList() override;
    void toDeposit() override;

private:
    // A reference cannot be bound again, so moving to another navigation service means building a
    // new navigator.
    NavigationServiceType &m_navigation;
};

/// Where a lesson leads; every operation returns at once.
class EducationDetailNavigator
{
public:
    virtual ~EducationDetailNavigator() = default;
    // Pushes a lesson page with arguments already put together, where
    // `EducationNavigator::toSectionDetail` builds them from single values.
    virtual void start(const EducationDetailArgs &args) = 0;
    virtual void toCongrats(const CongratsParams &params) = 0;
    virtual void toSurvey() = 0;
    // Pushes the saving feature's main page by its route key, so unlike the deposit or the market
    // it needs no hook.
    virtual void toSaving() = 0;
    virtual void toWatchList() = 0;
    virtual void toDeposit() = 0;
    virtual void pop() = 0;
    virtual void toEkyc() = 0;
    virtual void toMarket() = 0;
    // Like `pop`, goes straight to the navigation service, with neither a route key nor a hook.
    virtual void popToRoot() = 0;
};

class EducationDetailNavigatorImpl final : public EducationDetailNavigator
{
public:
    explicit EducationDetailNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}

    void start(const EducationDetailArgs &args) override;
    void toCongrats(const CongratsParams &params) override;
    void toSurvey() override;
    void toSaving() override;
    void toWatchList() override;
    void toDeposit() override;
    void pop() override;
    void toEkyc() override;
    void toMarket() override;
    void popToRoot() override;

private:
    NavigationServiceType &m_navigation;
};

/// Opens the blog's named routes and lends the blocs its navigation service.
class BlogsNavigator
{
public:
    // Has to be virtual: the blog pages and blocs own the implementation through a pointer to this
    // interface.
    virtual ~BlogsNavigator() = default;
    virtual void toSectionDetail(const BlogDetailParam &param) = 0;
    virtual void toSectionList(const BlogTag &tag) = 0;
    // Lends the service without giving up ownership; the reference stays valid as long as the
    // service does, not just as long as this navigator.
    [[nodiscard]] virtual NavigationServiceType &navigation() = 0;
};

// Marks the type through its return type, with the pointer parameter selecting the overload for
// this interface. It agrees with `registerFactory` in the injector, where each `create` makes a
// new navigator; registering it as a singleton would contradict the mark.
PerRequest registryKind(const BlogsNavigator *);

class BlogsNavigatorImpl final : public BlogsNavigator
{
public:
    explicit BlogsNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation) {}

    void toSectionDetail(const BlogDetailParam &param) override;
    void toSectionList(const BlogTag &tag) override;
    [[nodiscard]] NavigationServiceType &navigation() override { return m_navigation; }

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::magazine
