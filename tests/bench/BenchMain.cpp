// The benchmark runner: a Qt application on the offscreen platform with
// settings in a folder of its own, then Google Benchmark.

#include "BenchSupport.h"
#include "FastPaths.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    setenv("VELLUMORE_CONFIG_DIR", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    // VM_FAST_PATHS=0 measures the general drawing paths alone.
    if (const char* mask = std::getenv("VM_FAST_PATHS"))
        gdi::SetFastPaths(unsigned(std::strtoul(mask, nullptr, 0)));
    std::setlocale(LC_ALL, "C");
    // A child asked for one first drawing measures it and ends.
    if (RunFirstInProcess(argc, argv)) {
        BenchRemoveFiles();
        config.remove();
        std::_Exit(0);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchRemoveFiles();
    config.remove();
    // The shared view and its window live until the process ends.
    std::_Exit(0);
}
