// The report of the OpenGL installation.
#include "gl/resources/driver/WzDriverIssues.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzSystemServices.h"
#include "os/WzSystemFacts.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <memory>

namespace
{
constexpr const char* kFileName = "gl_info.txt";

/// Appends the list of extensions to the report.
class CWzWriteGLInfoThread : public QThread
{
public:
    // Asks for the driver facts here, on the thread that creates the object, so that run needs
    // only its own copies. Members are set in the order of their declaration, which puts
    // CheckOpenGL before glExtensions.
    explicit CWzWriteGLInfoThread(QString path)
        : m_path(std::move(path)), m_hasOpenGL(CWzGLDriverInfo::CheckOpenGL()),
          m_extensions(CWzGLDriverInfo::glExtensions())
    {
    }
    // Qt aborts the program when a running QThread is destroyed, and run still uses the members.
    ~CWzWriteGLInfoThread() override { wait(); }

    bool IsReady() const { return m_isReady; }

private:
    void run() override
    {
        if (QFile file(m_path); file.open(QIODevice::Append | QIODevice::Text))
        {
            QTextStream out(&file);
            out << "OpenGL extensions:" << '\n';
            if (!m_hasOpenGL)
                out << "Not available" << '\n';
            for (const CWzString& extension : m_extensions)
                out << extension.toQString() << '\n';
            out << '\n';
        }
        // Set after the stream and the file have gone out of scope, so a ready report has been
        // flushed and closed. It is also set when the file could not be opened, or callers would
        // never see the end.
        m_isReady = true;
    }

    const QString m_path;
    const bool m_hasOpenGL;
    const std::vector<CWzString> m_extensions;
    std::atomic<bool> m_isReady = false;
};

/// Null until the report has been written.
std::unique_ptr<CWzWriteGLInfoThread> g_writer;

QString ReportPath(const CWzString& folder)
{
    std::optional<QDir> directory = GetWzSystemServices()->GetDiagnosticsFolder();
    // The caller's folder wins over the diagnostics folder only if it exists; it is not created.
    // With neither, the bare name refers to the current folder.
    if (!folder.isEmpty() && QDir(folder.toQString()).exists())
        directory = QDir(folder.toQString());
    return directory ? QDir::toNativeSeparators(directory->filePath(kFileName)) : kFileName;
}

QString Dimensions(QSize size)
{
    return QString("%1 x %2").arg(size.width()).arg(size.height());
}

void WriteProfile(QTextStream& out, OPENGL_PROFILE profile)
{
    if (profile == kCoreProfile && !CWzGLDriverInfo::canUseCoreProfile())
    {
        out << "Core profile is not supported!" << '\n';
        return;
    }
    const CWzGLDriverInfo::Facts& facts = CWzGLDriverInfo::GetFacts(profile);
    out << (profile == kCoreProfile ? "Profile - Core" : "Profile - Compatibility") << '\n';
    out << "Vendor - " << facts.vendor.toQString() << '\n';
    out << "Renderer - " << facts.renderer.toQString() << '\n';
    out << "Version - " << facts.version.toQString() << '\n';
    out << "Max texture size - " << facts.maxTextureSize << '\n';
    out << "Max view size - " << Dimensions(facts.maxViewSize) << '\n';
    out << "Max vertices/indices - " << facts.maxElemVertices << '/' << facts.maxElemIndices << '\n';
    out << "Max lineWidth/pointSize - " << facts.maxLineWidth << '/' << facts.maxPointSize << '\n';
}

void WriteProfiles(QTextStream& out)
{
    if (!CWzGLDriverInfo::CheckOpenGL())
    {
        out << "OpenGL context creation failed." << '\n';
        return;
    }
    WriteProfile(out, kCompatibilityProfile);
    out << '\n';
    WriteProfile(out, kCoreProfile);
}

void WriteDisplays(QTextStream& out, const CWzSystemFacts& system)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    out << "Display monitors count - " << QGuiApplication::screens().size() << '\n';
    // Without a screen the primary one is null, and the report shows 0 x 0.
    out << "Primary display monitor resolution - " << Dimensions(primary ? primary->size() : QSize(0, 0)) << '\n';
    out << "Virtual screen resolution - " << Dimensions(system.virtualScreenSize) << '\n';
}

void WriteIcd(QTextStream& out, const std::optional<CWzOpenGLIcd>& icd)
{
    out << "OpenGL ICD:" << '\n';
    if (!icd || icd->name.isEmpty())
    {
        out << "Failed to retrieve ICD." << '\n';
        return;
    }
    out << icd->name << ".dll (" << icd->driverVersion << ")\n";
    if (!icd->productName.isEmpty() || !icd->productVersion.isEmpty())
        out << icd->productName << " (" << icd->productVersion << ")\n";
}

void WriteIssues(QTextStream& out)
{
    using namespace WzDriverIssues;
    constexpr std::pair<const char*, Issue> kLabels[] = {
        {" Black=", kBlackListed},      {" NoXOR=", kNoXor},
        {" BackB=", kBackBuffer},       {" Intel=", kIntel},
        {" IAtom=", kIntelAtom},        {" IMonoTex=", kIntelMonochromeTextures},
        {" IMaxFloat=", kIntelMaxFloat}};

    // Reads the verdict without judging, so writing the report never causes a judgement. Before
    // the first query, all issues print as 0 and the flag as -2.
    const Verdict verdict = CurrentVerdict();
    out << "DriverIssues:" << '\n';
    for (const auto& [label, issue] : kLabels)
        out << label << int(verdict.Has(issue)) << '\n';
    out << " DriverBlackFlag=" << int(verdict.flag) << '\n';
    out << " DisplayOptions=" << verdict.displayOptions << '\n';
    if (!verdict.information.isEmpty())
        out << " Info:" << verdict.information.toQString() << '\n';
}

bool WriteReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;

    const CWzSystemFacts system = wzGetSystemFacts();
    // Declared after the file, so it is flushed before the file closes. Both happen on return,
    // before the writer thread opens the same path to append.
    QTextStream out(&file);
    out << "OpenGL Information:" << '\n';
    WriteProfiles(out);
    WriteDisplays(out << '\n', system);
    WriteIcd(out << '\n', system.icd);
    WriteIssues(out << '\n');
    out << '\n';
    return true;
}
} // namespace

void CWzDriverBlacklist::WriteGLInfoFile(bool async, const CWzString& folder, CWzString& path,
                                         const FinishedCallback* callback)
{
    // A call after a written report leaves the path as it was and does not call back.
    if (g_writer)
        return;
    path = ReportPath(folder);
    // On failure g_writer stays null, so a later call can try again.
    if (!WriteReport(path.toQString()))
        return;

    g_writer = std::make_unique<CWzWriteGLInfoThread>(path.toQString());
    // The callback is copied because an asynchronous call may return before it runs, and the
    // caller's struct may be gone by then. Connecting before the start means that a quick finish
    // is not missed. With no receiver object given, Qt runs the function on the thread that emits
    // the signal.
    if (callback && callback->function)
        QObject::connect(g_writer.get(), &QThread::finished, [call = *callback] { call.function(call.context); });
    g_writer->start();
    if (!async)
        g_writer->wait();
}

bool CWzDriverBlacklist::WaitForGLInfoFileReady(int milliseconds, bool)
{
    // A negative time would be converted to an unsigned one and wait almost without end, so only
    // positive times wait. With 0 the call just asks.
    if (g_writer && !g_writer->IsReady() && milliseconds > 0)
        g_writer->wait(milliseconds);
    // Asked again, since the wait may have run out of time. The answer is also false when no
    // report has been written.
    return g_writer && g_writer->IsReady();
}
