// wzbench times the library against bare OpenGL, bare QPainter and Qt's Graphics View. See docs/performance.md.

#include "bench/Suite.h"
#include "host/WzHostSession.h"
#include "host/samples/WzSamples.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <iostream>

int main(int argc, char* argv[])
{
    // With fewer, the smallest scenes have too few entities for their pictures to be checked.
    constexpr std::size_t kFewestEntities = 5000;

    QLoggingCategory::setFilterRules("default.debug=false");
    const QApplication application(argc, argv);

    const QCommandLineOption entities("entities", "The size of the largest scenes.", "count",
                                      QString::number(WzSamples::kScatterCount));
    const QCommandLineOption resultsOnly("results-only", "Tries each case once, and fails only for a wrong result.");
    QCommandLineParser parser;
    parser.setApplicationDescription("Also takes Google Benchmark's options, such as --benchmark_filter=REGEX.");
    parser.addOptions({entities, resultsOnly});
    parser.addHelpOption();
    // This has to come before benchmark::Initialize, which answers --help itself. showHelp exits
    // the program.
    if (QApplication::arguments().contains("--help"))
        parser.showHelp();
    // Takes Google Benchmark's options out of argv, so that the Qt parser, which exits on an
    // option it does not know, sees the rest.
    benchmark::Initialize(&argc, argv);
    parser.process(QStringList(argv, argv + argc));

    // Text that is no number turns into 0 and fails the check below.
    const std::size_t entityCount = parser.value(entities).toULongLong();
    if (entityCount < kFewestEntities)
    {
        std::cerr << "--entities takes a number from " << kFewestEntities << " up\n";
        return EXIT_FAILURE;
    }

    // Declared before the suite, so it is destroyed after it and outlives the drawings that the
    // suite holds.
    const CWzHostSession session;
    Suite suite(entityCount, parser.isSet(resultsOnly));
    AddReferenceCases(suite);
    AddLibraryCases(suite);
    AddTextReferenceCases(suite);
    const bool areResultsRight = suite.Run();
    // With results only, the targets are neither reported nor able to fail the run. Otherwise they
    // are reported even after a wrong result.
    const bool areTargetsMet = parser.isSet(resultsOnly) || suite.ReportTargets();
    return areResultsRight && areTargetsMet ? EXIT_SUCCESS : EXIT_FAILURE;
}
