// Off-screen contexts, their allocator, and the driver table that can forbid them.
#include "gl/resources/driver/WzDriverBlacklist.h"
#include "gl/resources/offscreen/WzGLContextAllocator.h"
#include "gl/resources/offscreen/WzQGLContext.h"
#include "kernel/WzGLDriverInfo.h"
#include "kernel/WzSystemServices.h"
#include "os/WzSystemFacts.h"

#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gmock/gmock.h>

#include <latch>

using namespace testing;

namespace
{
constexpr QSize kSize(80, 60);

// Needs the context to be current. TakeImage moves the picture out, so the context holds none
// afterwards. The conversion matters because images of different formats never compare equal, and
// Plain makes ARGB32.
QImage ClearedTo(CWzQGLContext& context, const QColor& colour)
{
    glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    context.ReadPixels();
    QImage image;
    context.TakeImage(&image);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage Plain(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

/// Each on a thread of its own, while the GUI thread goes on with its events.
void RunOnThreads(const std::vector<std::function<void()>>& jobs)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (const auto& job : jobs)
        threads.emplace_back(QThread::create(job))->start();
    // Waits in steps of a millisecond with events handled in between, since a job may need the GUI
    // thread to make a surface for it; a plain wait could then block both threads for good.
    for (const auto& thread : threads)
        while (!thread->wait(1))
            QCoreApplication::processEvents();
}

class Offscreen : public Test
{
protected:
    Offscreen() { CWzDriverBlacklist::DriverFlags(); }
    ~Offscreen() override
    {
        // The reservation is dropped along with the contexts, so neither reaches the next test.
        // The verdict is forgotten once the real facts are back, as it would otherwise go on
        // judging the pretended driver.
        m_allocator.reserve({}, 0);
        m_allocator.deallocateContexts();
        wzSetSystemFacts(std::nullopt);
        CWzGLDriverInfo::Override(kCompatibilityProfile, std::nullopt);
        CWzDriverBlacklist::ForgetVerdict();
    }

    // Starts from the facts in force and replaces three of them, so details such as the GLSL
    // version stay as they were. Omitted arguments become empty rather than keeping the values of
    // an earlier call. The kept verdict has to be forgotten for the new facts to count.
    static void Pretend(int windows6Minor, const char* renderer, const char* vendor = "", const char* version = "",
                        std::vector<CWzSystemModule> modules = {})
    {
        wzSetSystemFacts(CWzSystemFacts{6, windows6Minor, std::move(modules), {}, {}});
        CWzGLDriverInfo::Facts facts = CWzGLDriverInfo::GetFacts();
        facts.renderer = renderer;
        facts.vendor = vendor;
        facts.version = version;
        CWzGLDriverInfo::Override(kCompatibilityProfile, facts);
        CWzDriverBlacklist::ForgetVerdict();
    }

    CWzGLContextAllocator& m_allocator = CWzGLContextAllocator::globalAllocator();
};
} // namespace

TEST_F(Offscreen, ContextIsLimitedInSizeAndReadsBack)
{
    for (const bool useFramebuffer : {true, false})
    {
        const std::unique_ptr<CWzQGLContext> context(CreateQGLContext({}, {0, 100}, nullptr, useFramebuffer));
        EXPECT_FALSE(context->CreateSurface());
        context->Resize({3000, 1500});
        ASSERT_TRUE(context->Create() && context->MakeCurrent());
        QSize size, maximum;
        context->GetSizes(size, maximum);
        // The size is reduced in proportion until it fits: 3000 by 1500 becomes 1024 by 512, where
        // cutting each side on its own would give 1024 by 1024. The later 800 by 600 fits and is
        // taken unchanged.
        EXPECT_EQ(std::pair(size, maximum), std::pair(QSize(1024, 512), QSize(1024, 1024)));

        context->Resize({800, 600});
        EXPECT_TRUE(ClearedTo(*context, Qt::red) == Plain({800, 600}, Qt::red)) << useFramebuffer;
        EXPECT_TRUE(context->GetImage().isNull());
    }
}

TEST_F(Offscreen, EachThreadHasItsOwnSlots)
{
    std::latch bothHaveOne(2);
    std::array<CWzQGLContext*, 2> contexts{};
    const auto work = [&](int thread, QColor colour) {
        CWzQGLContext* context = contexts[thread] = m_allocator.allocateContext(0, kSize);
        // Both threads hold a context here at the same time. Otherwise one could finish early and
        // its context might serve the other, which would make the final comparison meaningless.
        // The check for null comes after the latch, so a failed allocation cannot leave the other
        // thread waiting.
        bothHaveOne.arrive_and_wait();
        ASSERT_NE(context, nullptr);
        // Asking again for an occupied slot gives the same context, now resized to 160 by 120.
        EXPECT_EQ(m_allocator.allocateContext(0, kSize * 2), context);
        EXPECT_TRUE(ClearedTo(*context, colour) == Plain(kSize * 2, colour));
        EXPECT_TRUE(m_allocator.deallocateContext(0));
        EXPECT_FALSE(m_allocator.releaseContext(0));
    };
    RunOnThreads({[&] { work(0, Qt::red); }, [&] { work(1, Qt::blue); }});
    EXPECT_NE(contexts[0], contexts[1]);
    EXPECT_EQ(m_allocator.allocateContext(16, kSize), nullptr);
}

TEST_F(Offscreen, ReleasedContextServesAnotherThread)
{
    CWzQGLContext* released = m_allocator.allocateContext(15);
    ASSERT_EQ(m_allocator.allocateContext(15, kSize), released);
    // Releasing keeps the context alive but makes it no longer current, which it must be before
    // another thread can use it. Afterwards it is tied neither to slot 15 nor to this thread: the
    // job below receives it in slot 3.
    EXPECT_TRUE(m_allocator.releaseContext(15));
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    RunOnThreads({[&] {
        ASSERT_EQ(m_allocator.allocateContext(3, kSize), released);
        EXPECT_NE(released->GetPlatformContext(), nullptr);
        EXPECT_TRUE(ClearedTo(*released, Qt::green) == Plain(kSize, Qt::green));
        m_allocator.releaseContext(3);
    }});
}

TEST_F(Offscreen, ReserveMakesSurfacesAhead)
{
    const int windows = QGuiApplication::allWindows().size();
    m_allocator.reserve(kSize, 2);
    EXPECT_NE(m_allocator.allocateContext(0, kSize), nullptr);
    // Still two windows after an allocation, so the context took one of the surfaces made ahead
    // instead of adding a third.
    EXPECT_EQ(QGuiApplication::allWindows().size(), windows + 2);
}

TEST_F(Offscreen, NoContextWhereOneIsForbiddenOrImpossible)
{
    QSurfaceFormat impossible;
    impossible.setRenderableType(QSurfaceFormat::OpenVG);
    EXPECT_EQ(m_allocator.allocateContext(0, &impossible), nullptr);
    // A failed allocation leaves the slot empty, so there is nothing to release.
    EXPECT_FALSE(m_allocator.releaseContext(0));

    GetWzSystemServices()->ForbidContextCreation(true);
    EXPECT_EQ(m_allocator.allocateContext(0, kSize), nullptr);
    // Lifted here because the fixture's destructor does not do it. The expectation above does not
    // end the test when it fails, so this line is reached either way.
    GetWzSystemServices()->ForbidContextCreation(false);

    Pretend(1, "GDI Generic");
    EXPECT_EQ(m_allocator.allocateContext(0, kSize), nullptr);
}

TEST_F(Offscreen, DriverTableJudgesByNameVersionAndModule)
{
    using List = CWzDriverBlacklist;
    const auto verdict = [] {
        return std::tuple(int(List::DriverFlags()), List::DisplayOptions(), List::IsXorModeDisabled());
    };
    EXPECT_EQ(verdict(), std::tuple(-2, 0, false));
    Pretend(1, "GDI Generic");
    EXPECT_EQ(verdict(), std::tuple(0, 0, true));
    Pretend(1, "Intel(R) HD Graphics 630", "Intel");
    EXPECT_EQ(verdict(), std::tuple(-2, 0x80, true));
    Pretend(1, "Intel(R) HD Graphics 4000", "Intel", "4.0.0 - Build 9.17.10.2875");
    EXPECT_EQ(verdict(), std::tuple(-2, 0x20008A, true));

    for (const auto& [build, isInRange] : {std::pair("4.4.0 - Build 21.20.16.4550", true),
                                           {"4.4.0 - Build 23.20.16.4000", false},
                                           {"4.4.0 - Build 21.0.0.0", false},
                                           {"4.4.0", false}})
    {
        Pretend(2, "Intel(R) HD Graphics 630", "Intel", build);
        EXPECT_EQ(List::DisplayOptions(), isInRange ? 0x82 : 0x80) << build;
        EXPECT_EQ(List::GetBlackListedDriverInfo(), CWzString(isInRange ? build : ""));
    }
    // The parts are compared as numbers: 999 is older than 1462, though as text it would sort
    // after it. A version that lacks the fourth part counts as older too.
    for (const auto& [version, isOlder] : {std::pair("7.14.10.999", true), {"7.14.10", true}, {"7.14.10.1462", false}})
    {
        Pretend(1, "Intel 965/963 Graphics Media Accelerator", "", "",
                {{"C:\\Windows\\IG4.DLL", "Intel Graphics Accelerator Drivers for Windows NT(R)", version}});
        EXPECT_EQ(List::IsIntelProblem(), isOlder) << version;
    }
}

TEST_F(Offscreen, ReportIsWrittenOnce)
{
    const QTemporaryDir folder;
    int calls = 0;
    const CWzDriverBlacklist::FinishedCallback callback{&calls, [](void* count) { ++*static_cast<int*>(count); }};
    EXPECT_FALSE(CWzDriverBlacklist::WaitForGLInfoFileReady(1, false));
    CWzString path;
    CWzDriverBlacklist::WriteGLInfoFile(false, folder.path(), path, &callback);
    EXPECT_TRUE(CWzDriverBlacklist::WaitForGLInfoFileReady(0, false));

    QFile file(folder.filePath("gl_info.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_THAT(file.readAll().toStdString(),
                AllOf(StartsWith("OpenGL Information:\nProfile - Compatibility\nVendor - "),
                      HasSubstr("\n\nProfile - Core\n"), HasSubstr(" DriverBlackFlag=-2\n"),
                      HasSubstr("\nGL_ARB_multitexture\n")));
    file.remove();
    // The report is written once in a process. The second call neither brings back the deleted
    // file nor runs the callback, which leaves the count at 1.
    CWzDriverBlacklist::WriteGLInfoFile(false, folder.path(), path, &callback);
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(calls, 1);
}
