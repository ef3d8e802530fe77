/*
 * Runs the cases under Google Benchmark, keeps the best figures of each and compares them with the
 * targets. AddCase wraps a case so that an exception fails that case and lets the others go on.
 * Run carries out what has been registered and leaves the figures that ReportTargets reads, so the
 * three must be called in that order. Trials share the one kept scene.
 */
#include "bench/Suite.h"

#include "sdk/rx/OdError.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error("expected " + what);
}

void RequireBetween(double value, double least, double most, const std::string& what)
{
    Require(value >= least && value <= most,
            what + QString(" to be from %1 to %2, not %3").arg(least).arg(most).arg(value).toStdString());
}

double ResidentBytes()
{
    // Freed heap memory would otherwise still count as resident and blur the difference between
    // two readings.
    malloc_trim(0);
    double totalPages = 0.0;
    double residentPages = 0.0;
    // The second field is the number of resident pages: 25600 pages of 4096 bytes are 100 MiB.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * double(sysconf(_SC_PAGESIZE));
}

/// Shows one line for each case: its fastest trial, or one that failed.
class Suite::Reporter : public benchmark::ConsoleReporter
{
public:
    Reporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        if (runs.empty() || runs.front().run_type == Run::RT_Aggregate)
            return;
        // A failed run ranks below any time, so it is the one shown even when other trials
        // succeeded.
        const auto rank = [](const Run& run) { return run.error_occurred ? -1.0 : run.real_accumulated_time; };
        ConsoleReporter::ReportRuns({*std::ranges::min_element(runs, {}, rank)});
    }
};

void Suite::AddCase(const std::string& name, int trials, std::function<void(Trial&)> run)
{
    const auto runTrial = [this, name, run](benchmark::State& state) {
        const auto fail = [&](const char* reason) {
            m_failedCases.insert(name);
            // The failed trial may have left the scene half built, and the next one would take it
            // over.
            DropScene();
            state.SkipWithError(reason);
        };
        while (state.KeepRunning())
        {
            try
            {
                Trial trial;
                run(trial);
                state.SetIterationTime(trial.Seconds());
                const Figures figures{trial.Seconds(), trial.BytesPerEntity()};
                // The first trial inserts its figures and later ones find them. Only the time is
                // improved afterwards; the memory stays that of the first trial.
                Figures& best = m_figures.try_emplace(name, figures).first->second;
                best.seconds = std::min(best.seconds, figures.seconds);
            }
            catch (const std::exception& error)
            {
                fail(error.what());
            }
            catch (const OdError& error)
            {
                fail(qPrintable(error.description()));
            }
        }
    };
    benchmark::RegisterBenchmark(name.c_str(), runTrial)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(m_isQuick ? 1 : trials)
        ->Unit(benchmark::kMillisecond);
}

bool Suite::Run()
{
    Reporter reporter;
    const std::size_t caseCount = benchmark::RunSpecifiedBenchmarks(&reporter);
    DropScene();
    for (const std::string& name : m_failedCases)
    {
        // Drops the figures of trials that did succeed, so that no target is judged by a failed
        // case.
        m_figures.erase(name);
        std::printf("FAILED: %s\n", name.c_str());
    }
    return caseCount > 0 && m_failedCases.empty();
}

void Suite::DropScene()
{
    m_sceneName.clear();
    m_scene.reset();
}

bool Suite::ReportTargets() const
{
    constexpr double kMillisecondsPerSecond = 1000.0;
    std::printf("\n| %-66s | %13s | %13s | %6s | %6s | %-6s |\n|---|--:|--:|--:|--:|---|\n", "Case", "Measured",
                "Against", "Ratio", "Target", "");
    bool areAllMet = true;
    for (const Target& target : m_targets)
    {
        // A target with a case that was filtered out or failed gets no row and doesn't count as
        // missed.
        if (!m_figures.contains(target.measured) || !m_figures.contains(target.reference))
            continue;
        const bool isTime = target.figure == Target::Figure::Time;
        const auto figureOf = [&](const std::string& name) {
            return isTime ? m_figures.at(name).seconds * kMillisecondsPerSecond : m_figures.at(name).bytesPerEntity;
        };
        const double measured = figureOf(target.measured);
        const double reference = figureOf(target.reference);
        // The limit itself still passes: 30 ms against 20 ms meets a limit of 1.5.
        const bool isMet = measured <= target.limit * reference;
        const char* unit = isTime ? "ms" : "B";
        std::printf("| %-66s | %10.2f %-2s | %10.2f %-2s | %6.2f | %6.1f | %-6s |\n", target.title.c_str(), measured,
                    unit, reference, unit, measured / reference, target.limit, isMet ? "met" : "MISSED");
        areAllMet &= isMet;
    }
    return areAllMet;
}
