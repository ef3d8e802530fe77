#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

/// One run of a case. Only what is passed to `Time` counts, so that a case can prepare its work and check the result.
class Trial
{
public:
    template <class Work>
    void Time(Work&& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    /// For work too short to be timed once: the figure is that of one of so many operations.
    void SetOperationCount(std::size_t count) { m_operations = count; }
    void SetBytesPerEntity(double bytes) { m_bytesPerEntity = bytes; }

    double Seconds() const { return m_seconds / double(m_operations); }
    double BytesPerEntity() const { return m_bytesPerEntity; }

private:
    double m_seconds = 0.0;
    std::size_t m_operations = 1;
    double m_bytesPerEntity = 0.0;
};

/// These fail the running case, by throwing, when its work has not given the right result.
void Require(bool condition, const std::string& what);
void RequireBetween(double value, double least, double most, const std::string& what);

/// The memory that the process holds in RAM, after giving back what it has freed.
double ResidentBytes();

/// A limit on the ratio of two cases' figures.
struct Target
{
    enum class Figure
    {
        Time,
        Memory
    };

    std::string title;
    std::string measured;
    std::string reference;
    double limit;
    Figure figure = Figure::Time;
};

/// The cases, which Google Benchmark runs in the order of their adding, and the targets that their figures must meet.
/// A case's figure is that of its fastest trial, since other work on the machine can only add to a time.
class Suite
{
public:
    /// A quick suite tries each case once.
    Suite(std::size_t entityCount, bool isQuick) : m_entityCount(entityCount), m_isQuick(isQuick) {}

    /// By how much one scene of a growth step is larger than the next.
    static constexpr std::size_t kGrowthStep = 10;

    /// Of the largest scenes.
    std::size_t EntityCount() const { return m_entityCount; }
    /// Of the scenes of other content than lines, which take longer to fill.
    std::size_t OtherContentCount() const { return m_entityCount / kGrowthStep; }
    void AddCase(const std::string& name, int trials, std::function<void(Trial&)> run);
    void AddTarget(Target target) { m_targets.push_back(std::move(target)); }

    /// Runs the cases that pass the filter. False when one has failed, or there is none.
    bool Run();
    /// Prints a row for each target whose cases have run. False when one is missed.
    bool ReportTargets() const;

    /// Large scenes take long to build and much memory, so the last one, and only that, is kept for the next case.
    /// This gives the one kept under the name, or else the one that `make` returns as a shared pointer.
    template <class Make>
    auto& Scene(const std::string& name, Make make)
    {
        if (m_sceneName != name)
        {
            DropScene();
            m_scene = make();
            m_sceneName = name;
        }
        return *static_cast<typename decltype(make())::element_type*>(m_scene.get());
    }
    void DropScene();

private:
    class Reporter;

    struct Figures
    {
        double seconds;
        double bytesPerEntity;
    };

    const std::size_t m_entityCount;
    const bool m_isQuick;
    std::vector<Target> m_targets;
    std::map<std::string, Figures> m_figures;
    std::set<std::string> m_failedCases;
    std::string m_sceneName;
    std::shared_ptr<void> m_scene;
};

void AddReferenceCases(Suite& suite);
void AddLibraryCases(Suite& suite);
/// After the others, so that what it leaves on the heap changes no figure of memory.
void AddTextReferenceCases(Suite& suite);
