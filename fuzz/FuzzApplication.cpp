#include "FuzzApplication.h"

#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"

#include <QApplication>

namespace
{
struct Process
{
    Process(int& argc, char** argv) : application(argc, argv) {}

    QApplication application;
    CWzHostSession session;
    CWzHostDocument document;
};

/// Never destroyed: the fuzzer ends the process with exit(), and the library's shutdown is not what is fuzzed.
Process* g_process = nullptr;
} // namespace

void WzFuzz::Start(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_process = new Process(*argc, *argv);
}

CWzHostDocument& WzFuzz::Document()
{
    return g_process->document;
}
